// The button kinds: push buttons with a text or a picture, check boxes with a text or a
// picture, radio buttons with a text or a picture. A command event carrying the state is their
// change.
#include <cstring>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/tglbtn.h>

#include "BundleResources.h"
#include "GenericControls.h"
#include "ItemKinds.h"
#include "LayerVariant.h"
#include "frame/Globals.h"
#include "wxBitmapRadioButton.h"

namespace {

// The text radio button's own pictures, by state.
constexpr ASInt32 kRadioCheckedPicture = 9998;
constexpr ASInt32 kRadioUncheckedPicture = 9999;
constexpr ASInt32 kRadioDisabledCheckedPicture = 9996;
constexpr ASInt32 kRadioDisabledUncheckedPicture = 9997;
// The state picture is drawn 3 pixels down, while the label starts 16 pixels in, scaled by the
// dialog scale.
constexpr int kRadioPictureTop = 3;
constexpr int kRadioLabelLeft = 16;

// The text colour of a disabled text radio button.
const wxColour kGrey(128, 128, 128);

// A transparent bitmap: the button shows no picture until one is set.
wxBitmap EmptyBitmap(const wxSize &size)
{
    // A size of 0 x 0 still gives a 1 x 1 bitmap, so the button never gets an empty one.
    wxImage image(std::max(size.x, 1), std::max(size.y, 1));
    image.InitAlpha();
    // One alpha byte per pixel, width times height in all, set to 0 so the whole bitmap is
    // transparent.
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(image.GetWidth()) * image.GetHeight());
    return wxBitmap(image);
}

// What the button kinds share: a command event carrying the state is their change.
class ButtonItem : public WxADMItem {
protected:
    ButtonItem(wxWindow *control, const ItemType &type, ADMUserData userData)
        : WxADMItem(control, type, userData, true)
    {
    }
    // Each button kind reports its change as a command event through the item's SendCommandChange.
    void SendChange() override { SendCommandChange(); }
};

class TextPushButtonItem : public ButtonItem {
public:
    TextPushButtonItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : ButtonItem(new wxButton(p.dialog, p.id, wxEmptyString, p.pos, p.size, 0, wxDefaultValidator, "button"),
                     type, userData)
    {
    }

protected:
    void ShowText(const wxString &text) override { ShowLabel(text); }
    wxString ShownText() const override { return ShownLabel(); }
};

// The buttons that show a picture per state on the toolkit's button. A picture is given even when
// nothing loaded: the button then shows no picture for that state.
class PictureButtonItem : public ButtonItem {
protected:
    using ButtonItem::ButtonItem;
    void ShowPicture(PictureKind kind, const wxBitmap &picture) override
    {
        // control_ is the button made by the subclass: a wxButton, a wxBitmapButton or a
        // wxBitmapToggleButton, all of them wxAnyButton.
        auto *button = static_cast<wxAnyButton *>(control_);
        // The normal picture sits left of any label and the selected one shows while the button is
        // pressed; any other kind goes to the disabled state.
        if (kind == kNormalPicture)
            button->SetBitmap(picture, wxLEFT);
        else if (kind == kSelectedPicture)
            button->SetBitmapPressed(picture);
        else
            button->SetBitmapDisabled(picture);
    }
};

wxWindow *MakePicturePushButton(const ItemPlace &p)
{
    // The profile picks either a bitmap button or a borderless plain button; both get their
    // pictures through ShowPicture.
    if (kProfile.dialogs.bitmapPicturePushButtons)
        return new wxBitmapButton(p.dialog, p.id, wxBitmap(), p.pos, p.size, 0);
    return new wxButton(p.dialog, p.id, wxEmptyString, p.pos, p.size, wxBORDER_NONE, wxDefaultValidator, "button");
}

class PicturePushButtonItem : public PictureButtonItem {
public:
    PicturePushButtonItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : PictureButtonItem(MakePicturePushButton(p), type, userData)
    {
    }
};

class PictureCheckBoxItem : public PictureButtonItem {
public:
    PictureCheckBoxItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : PictureButtonItem(new wxBitmapToggleButton(p.dialog, p.id, EmptyBitmap(p.size), p.pos, p.size, 0,
                                                     wxDefaultValidator, "check"),
                            type, userData)
    {
    }

protected:
    void ShowBoolean(bool value) override { Toggle()->SetValue(value); }
    bool ShownBoolean() const override { return Toggle()->GetValue(); }

private:
    wxBitmapToggleButton *Toggle() const { return static_cast<wxBitmapToggleButton *>(control_); }
};

class TextCheckBoxItem : public ButtonItem {
public:
    TextCheckBoxItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : ButtonItem(new wxCheckBox(p.dialog, p.id, wxEmptyString, p.pos, p.size, 0, wxDefaultValidator, "check"),
                     type, userData)
    {
    }

protected:
    void ShowText(const wxString &text) override { ShowLabel(text); }
    wxString ShownText() const override { return ShownLabel(); }
    void ShowBoolean(bool value) override { Box()->SetValue(value); }
    bool ShownBoolean() const override { return Box()->GetValue(); }

private:
    wxCheckBox *Box() const { return static_cast<wxCheckBox *>(control_); }
};

// The radio buttons, on the layer's generic check box.
class RadioItem : public ButtonItem {
protected:
    using ButtonItem::ButtonItem;
    void ShowBoolean(bool value) override { Radio()->SetValue(value); }
    bool ShownBoolean() const override { return Radio()->GetValue(); }
    GenericCheckBox *Radio() const { return static_cast<GenericCheckBox *>(control_); }
};

// A text radio button paints its state's picture and its text itself; a click or a change
// always leaves it on.
class TextRadioButtonItem : public RadioItem {
public:
    TextRadioButtonItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : RadioItem(new GenericCheckBox(p.dialog, p.id, wxEmptyString, p.pos, p.size, "check"), type, userData)
    {
        // The check box has already toggled by the time this handler runs, so it turns an
        // unchecking click back on; the event's int still carries the toggled value.
        control_->Bind(wxEVT_CHECKBOX, &TextRadioButtonItem::OnRadioClicked, this);
        control_->Bind(wxEVT_PAINT, &TextRadioButtonItem::OnRadioPaint, this);
    }

protected:
    void ShowText(const wxString &text) override { ShowLabel(text); }
    wxString ShownText() const override { return ShownLabel(); }
    void BeforeNotify() override { Radio()->SetValue(true); }

private:
    void OnRadioClicked(wxCommandEvent &event)
    {
        Radio()->SetValue(true);
        // Skipped so the item's own handling of the change still runs.
        event.Skip();
    }

    void OnRadioPaint(wxPaintEvent &)
    {
        wxPaintDC dc(control_);
        // Clears to the background first, since the generic window draws nothing itself.
        dc.Clear();
        const bool enabled = control_->IsEnabled();
        const bool checked = Radio()->GetValue();
        // Chooses one of four pictures by enabled and checked state; for example, disabled and
        // unchecked picks kRadioDisabledUncheckedPicture.
        const ASInt32 picture = enabled ? (checked ? kRadioCheckedPicture : kRadioUncheckedPicture)
                                        : (checked ? kRadioDisabledCheckedPicture : kRadioDisabledUncheckedPicture);
        const wxBitmap bitmap = LoadBundleAppearancePicture(pluginRef_, picture);
        // A picture that failed to load is skipped, but the text is still drawn.
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, 0, kRadioPictureTop, false);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetFont(control_->GetFont());
        dc.SetTextForeground(enabled ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT) : kGrey);
        // GetLabelText strips mnemonics; at a dialog scale of 1.5 the text starts 24 pixels in.
        dc.DrawText(static_cast<wxControl *>(control_)->GetLabelText(),
                    static_cast<int>(kRadioLabelLeft * DialogScale()), 0);
    }
};

class PictureRadioButtonItem : public RadioItem {
public:
    PictureRadioButtonItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : RadioItem(new wxBitmapRadioButton(p.dialog, p.id, wxEmptyString, p.pos, p.size), type, userData)
    {
    }

protected:
    void ShowPicture(PictureKind kind, const wxBitmap &picture) override
    {
        // Unlike PictureButtonItem, a picture that did not load is ignored, so that state keeps
        // whatever picture it had.
        if (!picture.IsOk())
            return;
        auto *radio = static_cast<wxBitmapRadioButton *>(control_);
        if (kind == kNormalPicture)
            radio->SetBitmap(picture);
        else if (kind == kSelectedPicture)
            radio->SetBitmapSelected(picture);
        else
            radio->SetBitmapDisabled(picture);
    }
};

} // namespace

// Each factory returns a new item whose control is made on the place's dialog with the place's id,
// position and size.
WxADMItem *MakeTextPushButtonItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new TextPushButtonItem(place, type, userData);
}

WxADMItem *MakePicturePushButtonItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new PicturePushButtonItem(place, type, userData);
}

WxADMItem *MakeTextCheckBoxItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new TextCheckBoxItem(place, type, userData);
}

WxADMItem *MakeTextRadioButtonItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new TextRadioButtonItem(place, type, userData);
}

WxADMItem *MakePictureRadioButtonItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new PictureRadioButtonItem(place, type, userData);
}

WxADMItem *MakePictureCheckBoxItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new PictureCheckBoxItem(place, type, userData);
}
