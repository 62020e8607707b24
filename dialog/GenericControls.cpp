#include "GenericControls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace {

// The spin buttons keep their own position far from any end, so they always step.
constexpr int kSpinButtonRange = 1000000;

// The leading number of a text in the current locale; false when it does not start with one.
bool LeadingNumber(const wxString &text, double &number)
{
    const std::string bytes = text.utf8_string();
    char *end = nullptr;
    const double parsed = std::strtod(bytes.c_str(), &end);
    if (end == bytes.c_str())
        return false;
    number = parsed;
    return true;
}

} // namespace

GenericCheckBox::GenericCheckBox(wxWindow *parent, wxWindowID id, const wxString &label, const wxPoint &pos,
                                 const wxSize &size, const wxString &name)
{
    Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, name);
    SetLabel(label);
    Bind(wxEVT_LEFT_DOWN, &GenericCheckBox::OnLeftDown, this);
    // A quick second click arrives as a double click; it is a click all the same.
    Bind(wxEVT_LEFT_DCLICK, &GenericCheckBox::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &GenericCheckBox::OnLeftUp, this);
}

void GenericCheckBox::SetValue(bool value)
{
    value_ = value;
    Refresh();
}

void GenericCheckBox::OnLeftDown(wxMouseEvent &event)
{
    pressed_ = true;
    event.Skip();
}

void GenericCheckBox::OnLeftUp(wxMouseEvent &event)
{
    event.Skip();
    const bool click = pressed_ && GetClientRect().Contains(event.GetPosition());
    pressed_ = false;
    if (!click || !IsEnabled())
        return;
    SetValue(ValueAfterClick());
    wxCommandEvent changed(wxEVT_CHECKBOX, GetId());
    changed.SetEventObject(this);
    changed.SetInt(value_ ? 1 : 0);
    HandleWindowEvent(changed);
}

SpinEdit::SpinEdit(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size, long textStyle)
{
    Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "wxSpinCtrlDouble");
    text_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           textStyle | wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    buttons_ = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
    buttons_->SetRange(-kSpinButtonRange, kSpinButtonRange);
    buttons_->SetValue(0);
    text_->Bind(wxEVT_TEXT, &SpinEdit::OnTyped, this);
    text_->Bind(wxEVT_TEXT_ENTER, &SpinEdit::OnEnter, this);
    text_->Bind(wxEVT_KILL_FOCUS, &SpinEdit::OnKillFocus, this);
    text_->Bind(wxEVT_KEY_DOWN, &SpinEdit::OnArrowKey, this);
    buttons_->Bind(wxEVT_SPIN_UP, &SpinEdit::OnStep, this);
    buttons_->Bind(wxEVT_SPIN_DOWN, &SpinEdit::OnStep, this);
    SetValue(0.0);
    ArrangeChildren(size.x, size.y);
}

SpinEdit::~SpinEdit()
{
    text_->Unbind(wxEVT_KILL_FOCUS, &SpinEdit::OnKillFocus, this);
}

void SpinEdit::SetValue(double value)
{
    value_ = value;
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", static_cast<int>(digits_), value);
    text_->ChangeValue(wxString::FromUTF8(number));
    typed_ = false;
}

void SpinEdit::SetValue(const wxString &text)
{
    text_->ChangeValue(text);
    LeadingNumber(text, value_);
    typed_ = false;
}

wxString SpinEdit::GetText() const
{
    return text_->GetValue();
}

void SpinEdit::SetRange(double minimum, double maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

bool SpinEdit::SetFont(const wxFont &font)
{
    const bool changed = wxControl::SetFont(font);
    text_->SetFont(font);
    return changed;
}

void SpinEdit::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    const wxSize client = GetClientSize();
    ArrangeChildren(client.x, client.y);
}

wxSize SpinEdit::DoGetBestSize() const
{
    const wxSize field = text_->GetBestSize();
    const wxSize buttons = buttons_->GetBestSize();
    return {field.x + buttons.x, std::max(field.y, buttons.y)};
}

void SpinEdit::ArrangeChildren(int width, int height)
{
    if (!text_ || !buttons_)
        return;
    // GTK's spin buttons refuse less than their best size; the field takes what is left.
    const wxSize best = buttons_->GetBestSize();
    text_->SetSize(0, 0, std::max(width - best.x, 1), std::max(height, 1));
    buttons_->SetSize(std::max(width - best.x, 0), 0, best.x, std::max(height, best.y));
}

void SpinEdit::OnTyped(wxCommandEvent &)
{
    typed_ = true;
}

void SpinEdit::OnEnter(wxCommandEvent &)
{
    CommitTyped();
}

void SpinEdit::OnKillFocus(wxFocusEvent &event)
{
    CommitTyped();
    event.Skip();
}

void SpinEdit::OnStep(wxSpinEvent &event)
{
    Step(event.GetEventType() == wxEVT_SPIN_UP ? 1 : -1);
}

void SpinEdit::OnArrowKey(wxKeyEvent &event)
{
    if (event.GetKeyCode() == WXK_UP)
        Step(1);
    else if (event.GetKeyCode() == WXK_DOWN)
        Step(-1);
    else
        event.Skip();
}

void SpinEdit::Step(int direction)
{
    // Text the user typed counts before the step, so "3 cm" steps from 30 mm.
    CommitTyped();
    SetValue(std::clamp(value_ + direction * increment_, minimum_, std::max(minimum_, maximum_)));
    SendChange();
}

void SpinEdit::CommitTyped()
{
    if (!typed_)
        return;
    typed_ = false;
    LeadingNumber(text_->GetValue(), value_);
    SendChange();
}

void SpinEdit::SendChange()
{
    wxSpinDoubleEvent changed(wxEVT_SPINCTRLDOUBLE, GetId(), value_);
    changed.SetEventObject(this);
    HandleWindowEvent(changed);
}
