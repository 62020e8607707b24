/*
 * Implements the self-drawn controls. The generic check box turns a press and release inside it
 * into a wxEVT_CHECKBOX. The step buttons paint two themed halves and send spin up or down events
 * that repeat while a half is held. The spin edit pairs a slim text field with those buttons and
 * keeps its numeric value apart from the shown text: typing only marks the text, and Return,
 * losing the focus, a step or an arrow key commits the text's leading number and sends
 * wxEVT_SPINCTRLDOUBLE. Steps clamp into the range and rewrite the text with the set decimals, and
 * each resize lays out the children again.
 */
#include "GenericControls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

// The padding between a numeric field's frame and its text, and the frame's own width.
constexpr int kFieldPadding = 2;
constexpr int kFieldBorder = 1;

// A held step button steps again after the first delay, then at the repeat rate.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

// The single-line field of a numeric item. GTK's theme gives an entry 8 pixels of padding on each
// side and a minimum height of 34 pixels, so a field of the layouts' 18 to 20 pixels showed two or
// three characters of its text: the field takes the padding and height its item has room for.
class NumericTextField : public wxTextCtrl {
public:
    // Only under GTK 3 is the entry's theme overridden; other ports keep their native field
    // metrics.
    NumericTextField(wxWindow *parent, long style)
        : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator,
                     "text")
    {
#ifdef __WXGTK3__
        // 96 bytes hold the rule with a padding value of a few digits.
        char css[96];
        std::snprintf(css, sizeof css, "entry { min-height: 0; padding: 0 %dpx; }", kFieldPadding);
        GTKApplyCssStyle(css);
#endif
    }
};

// The leading number of a text in the current locale; false when it does not start with one.
bool LeadingNumber(const wxString &text, double &number)
{
    // strtod reads the UTF-8 bytes using the C library's current numeric locale and stops at the
    // first character that is not part of a number, so "3 cm" yields 3.
    const std::string bytes = text.utf8_string();
    char *end = nullptr;
    const double parsed = std::strtod(bytes.c_str(), &end);
    // If no characters were consumed there is no number, and the output is left untouched, so
    // callers keep their previous value.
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
    // The press and the release must both land on this control: pressing inside and releasing
    // outside does nothing, and so does releasing after a press elsewhere.
    const bool click = pressed_ && GetClientRect().Contains(event.GetPosition());
    pressed_ = false;
    if (!click || !IsEnabled())
        return;
    // The value changes before the event is sent, so handlers see the new value both from GetValue
    // and from the event's int.
    SetValue(ValueAfterClick());
    wxCommandEvent changed(wxEVT_CHECKBOX, GetId());
    changed.SetEventObject(this);
    changed.SetInt(value_ ? 1 : 0);
    HandleWindowEvent(changed);
}

StepButtons::StepButtons(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size)
{
    // With wxBG_STYLE_PAINT all background drawing is left to OnPaint, which clears with the
    // parent's colour.
    Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "stepButtons");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The timer belongs to this control and is stopped and deleted in the destructor; its ticks
    // come to OnRepeat.
    repeat_ = new wxTimer(this);
    Bind(wxEVT_PAINT, &StepButtons::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &StepButtons::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &StepButtons::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &StepButtons::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &StepButtons::OnCaptureLost, this);
    Bind(wxEVT_TIMER, &StepButtons::OnRepeat, this);
}

StepButtons::~StepButtons()
{
    repeat_->Stop();
    delete repeat_;
}

int StepButtons::WidthFor(int height)
{
    // Three quarters of the height, kept between 12 and 18 pixels: a 20-pixel field gives 15, a
    // 10-pixel one 12, and a 30-pixel one 18.
    return std::clamp(height * 3 / 4, 12, 18);
}

wxSize StepButtons::DoGetBestSize() const
{
    // The best width follows the current height; the best height is 14 pixels, 7 per half.
    return {WidthFor(GetSize().y), 2 * 7};
}

StepButtons::Half StepButtons::HalfAt(const wxPoint &point) const
{
    const wxSize size = GetClientSize();
    // Points outside the client area hit neither half. The split is at half the height rounded
    // down, so with a height of 21 the upper half gets rows 0 to 9 and the lower half the other
    // 11.
    if (point.x < 0 || point.x >= size.x || point.y < 0 || point.y >= size.y)
        return Half::none;
    return point.y < size.y / 2 ? Half::up : Half::down;
}

void StepButtons::OnPaint(wxPaintEvent &)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const int middle = size.y / 2;
    const wxColour arrow = wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT);
    for (Half half : {Half::up, Half::down}) {
        const wxRect rect = half == Half::up ? wxRect(0, 0, size.x, middle) : wxRect(0, middle, size.x, size.y - middle);
        int flags = IsEnabled() ? 0 : int(wxCONTROL_DISABLED);
        if (pressed_ == half)
            flags |= wxCONTROL_PRESSED;
        wxRendererNative::Get().DrawPushButton(this, dc, rect, flags);
        // A small triangle pointing up or down, centred in its half.
        const int width = std::max(3, std::min(rect.width - 6, 2 * (rect.height - 5)) | 1);
        const int height = (width + 1) / 2;
        // Continuing that example, left is x + 3 and top is y + 2 within the half.
        const int left = rect.x + (rect.width - width) / 2, top = rect.y + (rect.height - height) / 2;
        const wxPoint up[] = {{left, top + height}, {left + width, top + height}, {left + width / 2, top}};
        const wxPoint down[] = {{left, top}, {left + width, top}, {left + width / 2, top + height}};
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(arrow));
        dc.DrawPolygon(3, half == Half::up ? up : down);
    }
}

void StepButtons::OnLeftDown(wxMouseEvent &event)
{
    const Half half = HalfAt(event.GetPosition());
    // A press outside both halves, or on a disabled control, starts nothing.
    if (half == Half::none || !IsEnabled())
        return;
    pressed_ = half;
    // Capturing the mouse keeps the release coming here even after the pointer leaves, so the
    // repeat always ends.
    if (!HasCapture())
        CaptureMouse();
    Refresh();
    // The first step goes out at once. The timer then fires once after 400 ms, and OnRepeat
    // switches it to repeats every 60 ms.
    Send(half);
    repeat_->StartOnce(kFirstRepeatMs);
}

void StepButtons::OnLeftUp(wxMouseEvent &)
{
    Release();
}

void StepButtons::OnCaptureLost(wxMouseCaptureLostEvent &)
{
    // Losing the capture ends the press like a release, but does not call ReleaseMouse on a
    // capture this control no longer holds.
    pressed_ = Half::none;
    repeat_->Stop();
    Refresh();
}

void StepButtons::OnRepeat(wxTimerEvent &)
{
    // Only while the pointer is still over the button that was pressed.
    if (pressed_ == Half::none || HalfAt(ScreenToClient(wxGetMousePosition())) != pressed_)
        return Release();
    Send(pressed_);
    // Start makes the timer repeat at the faster rate.
    repeat_->Start(kRepeatMs);
}

void StepButtons::Send(Half half)
{
    // The event is handled on this window, where SpinEdit binds its OnStep.
    wxSpinEvent step(half == Half::up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
    step.SetEventObject(this);
    HandleWindowEvent(step);
}

void StepButtons::Release()
{
    repeat_->Stop();
    if (HasCapture())
        ReleaseMouse();
    pressed_ = Half::none;
    Refresh();
}

SpinEdit::SpinEdit(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size, long textStyle)
{
    Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "wxSpinCtrlDouble");
    // wxTE_PROCESS_ENTER makes Return arrive as wxEVT_TEXT_ENTER, which commits the text.
    text_ = new NumericTextField(this, textStyle | wxTE_PROCESS_ENTER);
    buttons_ = new StepButtons(this, wxID_ANY, wxDefaultPosition, wxDefaultSize);
    text_->Bind(wxEVT_TEXT, &SpinEdit::OnTyped, this);
    text_->Bind(wxEVT_TEXT_ENTER, &SpinEdit::OnEnter, this);
    text_->Bind(wxEVT_KILL_FOCUS, &SpinEdit::OnKillFocus, this);
    text_->Bind(wxEVT_KEY_DOWN, &SpinEdit::OnArrowKey, this);
    buttons_->Bind(wxEVT_SPIN_UP, &SpinEdit::OnStep, this);
    buttons_->Bind(wxEVT_SPIN_DOWN, &SpinEdit::OnStep, this);
    // Shows 0 with the default of 0 decimals before the first layout.
    SetValue(0.0);
    ArrangeChildren(size.x, size.y);
}

SpinEdit::~SpinEdit()
{
    // The unbinding comes first, so a focus loss during destruction neither commits nor sends an
    // event.
    text_->Unbind(wxEVT_KILL_FOCUS, &SpinEdit::OnKillFocus, this);
}

void SpinEdit::SetValue(double value)
{
    value_ = value;
    char number[64];
    // The digits act as the precision: with 2 digits, 3.14159 shows as 3.14 while value_ keeps the
    // unrounded number.
    std::snprintf(number, sizeof number, "%.*f", static_cast<int>(digits_), value);
    // ChangeValue sends no wxEVT_TEXT, so setting a value does not count as typing; clearing
    // typed_ also drops any uncommitted edit.
    text_->ChangeValue(wxString::FromUTF8(number));
    typed_ = false;
}

void SpinEdit::SetValue(const wxString &text)
{
    text_->ChangeValue(text);
    // A text without a leading number keeps the previous value: "12.5 mm" sets 12.5, while "auto"
    // leaves it as it was.
    LeadingNumber(text, value_);
    typed_ = false;
}

wxString SpinEdit::GetText() const
{
    return text_->GetValue();
}

void SpinEdit::SetRange(double minimum, double maximum)
{
    // The order is not checked here; Step treats a maximum below the minimum as equal to the
    // minimum.
    minimum_ = minimum;
    maximum_ = maximum;
}

bool SpinEdit::SetFont(const wxFont &font)
{
    const bool changed = wxControl::SetFont(font);
    // The field is given the font as well, since it draws all of this control's text.
    text_->SetFont(font);
    return changed;
}

void SpinEdit::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    const wxSize client = GetClientSize();
    // The children are laid out again from the client size after every resize or move.
    ArrangeChildren(client.x, client.y);
}

wxSize SpinEdit::DoGetBestSize() const
{
    const wxSize field = text_->GetBestSize();
    // As high as the field wants, and as wide as the field plus the buttons' width for that
    // height.
    return {field.x + StepButtons::WidthFor(field.y), field.y};
}

int SpinEdit::TextInset()
{
    // The padding plus the frame, 2 + 1 = 3 pixels.
    return kFieldPadding + kFieldBorder;
}

void SpinEdit::ArrangeChildren(int width, int height)
{
    // Nothing is arranged until both children exist.
    if (!text_ || !buttons_)
        return;
    // The buttons beside the field, as high as it; the field takes what is left.
    const int buttons = std::min(StepButtons::WidthFor(height), std::max(width - 1, 0));
    text_->SetSize(0, 0, std::max(width - buttons, 1), std::max(height, 1));
    buttons_->SetSize(width - buttons, 0, buttons, std::max(height, 1));
}

void SpinEdit::OnTyped(wxCommandEvent &)
{
    // Only marks the text as typed; the value changes at the next commit.
    typed_ = true;
}

void SpinEdit::OnEnter(wxCommandEvent &)
{
    CommitTyped();
}

void SpinEdit::OnKillFocus(wxFocusEvent &event)
{
    CommitTyped();
    // Skipped so the field's own focus handling still runs.
    event.Skip();
}

void SpinEdit::OnStep(wxSpinEvent &event)
{
    Step(event.GetEventType() == wxEVT_SPIN_UP ? 1 : -1);
}

void SpinEdit::OnArrowKey(wxKeyEvent &event)
{
    // Up and down step the value instead of moving the caret; any other key goes on to the field.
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
    // std::max keeps the upper bound no lower than the minimum, which std::clamp requires. With a
    // range of 0 to 100, an increment of 1 and a value of 100, an up step stays at 100.
    SetValue(std::clamp(value_ + direction * increment_, minimum_, std::max(minimum_, maximum_)));
    // The change is sent even when clamping left the value where it was.
    SendChange();
}

void SpinEdit::CommitTyped()
{
    // Without typing since the last set or commit there is nothing to take and no event.
    if (!typed_)
        return;
    typed_ = false;
    // A text with no leading number keeps the last value, but the change is still sent.
    LeadingNumber(text_->GetValue(), value_);
    SendChange();
}

void SpinEdit::SendChange()
{
    // The event carries this control's id and the committed value.
    wxSpinDoubleEvent changed(wxEVT_SPINCTRLDOUBLE, GetId(), value_);
    changed.SetEventObject(this);
    HandleWindowEvent(changed);
}
