// The control of a picture radio button item: a check box that paints itself as a picture inside
// a small rounded frame, filled when selected. Built on the generic check box, since GTK's native
// check box gets no paint events; it keeps the check box's interface (value, check-box events).
// A click always selects it and is delivered as a check-box event; it has no group logic. Its
// label is kept but never drawn.
#pragma once

#include <wx/bitmap.h>

#include "GenericControls.h"

class wxDC;

class wxBitmapRadioButton : public GenericCheckBox {
public:
    wxBitmapRadioButton(wxWindow *parent, wxWindowID id, const wxString &label, const wxPoint &position,
                        const wxSize &size);
    ~wxBitmapRadioButton() override;

    void SetBitmap(const wxBitmap &bitmap);
    void SetBitmapSelected(const wxBitmap &bitmap);
    void SetBitmapDisabled(const wxBitmap &bitmap);
    const wxBitmap &GetBitmapNormal() const { return normal_; }
    const wxBitmap &GetBitmapSelected() const { return selected_; }
    const wxBitmap &GetBitmapDisabled() const { return disabled_; }

    // Paints the control's look on a context of the size (the paint handler's work).
    void PaintOn(wxDC &dc, const wxSize &size);

protected:
    // Selected before the click's event is sent, so every handler of the click sees it.
    bool ValueAfterClick() const override { return true; }

private:
    void OnPaint(wxPaintEvent &event);
    // A check-box event sent to the control (not only a click) selects it too.
    void OnClicked(wxCommandEvent &event);

    wxBitmap normal_, selected_, disabled_;

    wxDECLARE_EVENT_TABLE();
};
