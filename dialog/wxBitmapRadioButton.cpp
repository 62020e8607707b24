#include "wxBitmapRadioButton.h"

#include <wx/dcclient.h>

namespace {

const wxColour kEnabledFrame(128, 128, 128);
const wxColour kDisabledFrame(160, 160, 160);
constexpr double kCornerRadius = 2.0;

} // namespace

wxBEGIN_EVENT_TABLE(wxBitmapRadioButton, wxControl)
    EVT_PAINT(wxBitmapRadioButton::OnPaint)
    EVT_CHECKBOX(wxID_ANY, wxBitmapRadioButton::OnClicked)
    EVT_LEFT_UP(wxBitmapRadioButton::OnMouseUp)
wxEND_EVENT_TABLE()

wxBitmapRadioButton::wxBitmapRadioButton(wxWindow *parent, wxWindowID id, const wxString &label,
                                         const wxPoint &position, const wxSize &size)
    : wxControl(parent, id, position, size, wxBORDER_NONE, wxDefaultValidator, "check")
{
    SetLabel(label);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

wxBitmapRadioButton::~wxBitmapRadioButton() = default;

void wxBitmapRadioButton::SetValue(bool value)
{
    if (value_ != value) {
        value_ = value;
        Refresh();
    }
}

void wxBitmapRadioButton::PaintOn(wxDC &dc, const wxSize &size)
{
    wxColour background = dc.GetBackground().IsOk() ? dc.GetBackground().GetColour() : GetBackgroundColour();
    if (!background.IsOk())
        background = GetParent()->GetBackgroundColour();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (!IsShown())
        return;
    const bool enabled = IsEnabled();
    const wxBitmap &picture = !enabled ? disabled_ : value_ ? selected_ : normal_;
    const wxColour &frame = enabled ? kEnabledFrame : kDisabledFrame;
    dc.SetPen(wxPen(frame, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(value_ ? frame : background, wxBRUSHSTYLE_SOLID));
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, kCornerRadius);
    if (picture.IsOk())
        dc.DrawBitmap(picture, (size.x - picture.GetWidth()) / 2, (size.y - picture.GetHeight()) / 2, false);
}

void wxBitmapRadioButton::OnPaint(wxPaintEvent &)
{
    wxPaintDC dc(this);
    PaintOn(dc, dc.GetSize());
}

// The value is selected before the event goes on, so every handler of the click sees it.
void wxBitmapRadioButton::OnClicked(wxCommandEvent &event)
{
    SetValue(true);
    event.Skip();
}

// A release inside the control is a click: selected first, then the check-box event.
void wxBitmapRadioButton::OnMouseUp(wxMouseEvent &event)
{
    event.Skip();
    if (!IsEnabled() || !GetClientRect().Contains(event.GetPosition()))
        return;
    SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, GetId());
    click.SetEventObject(this);
    click.SetInt(1);
    HandleWindowEvent(click);
}
