/*
 * Draws a picture button. Each paint first fills the client area with the background colour. When
 * the control is shown, it then draws a rounded frame, filled with the frame colour when checked,
 * and centres the bitmap for the current state on top. The three setters store a bitmap and
 * refresh, so the next paint uses it. A click sets the value to true and lets the event go on.
 */
#include "wxBitmapRadioButton.h"

#include <wx/dcclient.h>

namespace {

const wxColour kEnabledFrame(128, 128, 128);
const wxColour kDisabledFrame(160, 160, 160);
constexpr double kCornerRadius = 2.0;

} // namespace

wxBEGIN_EVENT_TABLE(wxBitmapRadioButton, GenericCheckBox)
    EVT_PAINT(wxBitmapRadioButton::OnPaint)
    EVT_CHECKBOX(wxID_ANY, wxBitmapRadioButton::OnClicked)
wxEND_EVENT_TABLE()

wxBitmapRadioButton::wxBitmapRadioButton(wxWindow *parent, wxWindowID id, const wxString &label,
                                         const wxPoint &position, const wxSize &size)
    : GenericCheckBox(parent, id, label, position, size, "check")
{
    // The paint handler fills the whole client area itself, so no separate erase is asked for.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

wxBitmapRadioButton::~wxBitmapRadioButton() = default;

void wxBitmapRadioButton::SetBitmap(const wxBitmap &bitmap)
{
    normal_ = bitmap;
    Refresh();
}

void wxBitmapRadioButton::SetBitmapSelected(const wxBitmap &bitmap)
{
    selected_ = bitmap;
    Refresh();
}

void wxBitmapRadioButton::SetBitmapDisabled(const wxBitmap &bitmap)
{
    disabled_ = bitmap;
    Refresh();
}

void wxBitmapRadioButton::PaintOn(wxDC &dc, const wxSize &size)
{
    // The background colour comes from the context's brush when it has one, else the control's
    // colour, else the parent's.
    wxColour background = dc.GetBackground().IsOk() ? dc.GetBackground().GetColour() : GetBackgroundColour();
    if (!background.IsOk())
        background = GetParent()->GetBackgroundColour();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // A hidden control gets only the background.
    if (!IsShown())
        return;
    const bool enabled = IsEnabled();
    const bool selected = GetValue();
    // Disabled wins over selected: a disabled, selected control shows the disabled picture inside
    // a filled frame.
    const wxBitmap &picture = !enabled ? disabled_ : selected ? selected_ : normal_;
    const wxColour &frame = enabled ? kEnabledFrame : kDisabledFrame;
    dc.SetPen(wxPen(frame, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(selected ? frame : background, wxBRUSHSTYLE_SOLID));
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, kCornerRadius);
    if (picture.IsOk())
        dc.DrawBitmap(picture, (size.x - picture.GetWidth()) / 2, (size.y - picture.GetHeight()) / 2, false);
}

// The size is the control's own: on GTK 3 the paint context of a child reports its top
// window's size.
void wxBitmapRadioButton::OnPaint(wxPaintEvent &)
{
    wxPaintDC dc(this);
    PaintOn(dc, GetClientSize());
}

void wxBitmapRadioButton::OnClicked(wxCommandEvent &event)
{
    // Skip lets the event go on to handlers past this one.
    SetValue(true);
    event.Skip();
}
