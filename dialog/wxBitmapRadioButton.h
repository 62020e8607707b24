// The control of a picture radio button item: a check box that paints itself as a picture inside
// a small rounded frame, filled when selected. Built on a generic control, since GTK's native
// check box gets no paint events; it keeps the check box's interface (value, check-box events).
// A click always selects it and is delivered as a check-box event; it has no group logic.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

class wxBitmapRadioButton : public wxControl {
public:
    // The label is kept but never drawn.
    wxBitmapRadioButton(wxWindow *parent, wxWindowID id, const wxString &label, const wxPoint &position,
                        const wxSize &size);
    ~wxBitmapRadioButton() override;

    void SetBitmap(const wxBitmap &bitmap) { normal_ = bitmap; Refresh(); }
    void SetBitmapSelected(const wxBitmap &bitmap) { selected_ = bitmap; Refresh(); }
    void SetBitmapDisabled(const wxBitmap &bitmap) { disabled_ = bitmap; Refresh(); }

    bool GetValue() const { return value_; }
    bool IsChecked() const { return value_; }
    void SetValue(bool value);

    // Paints the control's look on a context of the size (the paint handler's work).
    void PaintOn(wxDC &dc, const wxSize &size);

private:
    void OnPaint(wxPaintEvent &event);
    void OnClicked(wxCommandEvent &event);
    void OnMouseUp(wxMouseEvent &event);

    wxBitmap normal_, selected_, disabled_;
    bool value_ = false;

    wxDECLARE_EVENT_TABLE();
};
