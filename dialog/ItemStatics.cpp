// The display kinds: static texts (one line and several), frames, pictures and user items. A
// click is their change.
#include <wx/dcclient.h>
#include <wx/generic/statbmpg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
#include <wx/textctrl.h>

#include "ItemKinds.h"
#include "LayerVariant.h"
#include "frame/Globals.h"

namespace {

// Static texts numbered from here on keep the toolkit's default font.
constexpr ASInt32 kFirstDefaultFontStaticText = 1000;

// Grey is the frame pen in dark appearance and kLightFrame the one in light appearance; the two
// backgrounds are the multi-line statics' in dark and light appearance.
const wxColour kGrey(128, 128, 128);
const wxColour kLightFrame(192, 192, 192);
const wxColour kDarkTextBackground(38, 38, 38);
const wxColour kLightTextBackground(230, 230, 230);

// Read each time a static text is made, so a later change of the justification leaves texts
// already made as they are; values other than 1 and 2 give left alignment.
long StaticTextAlignment()
{
    if (!kProfile.dialogs.justifiesStaticTexts)
        return wxALIGN_LEFT;
    switch (Frame().staticTextJustify) {
    case 1:
        return wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL;
    case 2:
        return wxALIGN_RIGHT;
    default:
        return wxALIGN_LEFT;
    }
}

wxString FirstLine(const wxString &text)
{
    return text.BeforeFirst('\n');
}

// What the display kinds share: a click is their change.
class DisplayItem : public WxADMItem {
protected:
    using WxADMItem::WxADMItem;
    void SendChange() override { SendMouseChange(); }
};

class StaticTextItem : public DisplayItem {
public:
    // The last argument is true only for item numbers below kFirstDefaultFontStaticText: 999 gives
    // true, 1000 gives false.
    StaticTextItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : DisplayItem(new wxStaticText(p.dialog, p.id, wxEmptyString, p.pos, p.size, StaticTextAlignment(),
                                       "staticText"),
                      type, userData, p.itemID < kFirstDefaultFontStaticText)
    {
    }

protected:
    void ShowText(const wxString &text) override { ShowLabel(text); }
    wxString ShownText() const override { return ShownLabel(); }

    // GTK's native static text gets no paint events, so a static text given a draw procedure
    // becomes a generic static text in its place (same number, rectangle, text, font, alignment
    // and state), which is painted as the other self-drawing kinds are.
    void PrepareForDrawing() override
    {
        // Once the control has been replaced the cast fails, so a second call does nothing.
        auto *native = dynamic_cast<wxStaticText *>(control_);
        if (!native)
            return;
        // Only the alignment bits and wxST_NO_AUTORESIZE carry over from the native style.
        constexpr long kAlignment = wxALIGN_LEFT | wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT | wxST_NO_AUTORESIZE;
        auto *generic = new wxGenericStaticText(native->GetParent(), native->GetId(), native->GetLabel(),
                                                native->GetPosition(), native->GetSize(),
                                                native->GetWindowStyleFlag() & kAlignment, native->GetName());
        generic->SetFont(native->GetFont());
        generic->SetToolTip(native->GetToolTipText());
        generic->Enable(native->IsEnabled());
        generic->Show(native->IsShown());
        // Placed right after the native text in tab order before the swap, so keyboard navigation
        // keeps its place.
        generic->MoveAfterInTabOrder(native);
        ReplaceControl(generic);
    }
};

// A rich text control when the profile asks for one, with the vertical scroll bar never shown and
// any caret hidden; otherwise a borderless read-only multi-line text control.
wxWindow *MakeMultiLineControl(const ItemPlace &p)
{
    if (kProfile.dialogs.richTextMultiLineStatics) {
        auto *rich = new wxRichTextCtrl(p.dialog, p.id, wxEmptyString, p.pos, p.size, wxRE_MULTILINE | wxRE_READONLY);
        rich->ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_NEVER);
        if (rich->GetCaret())
            rich->GetCaret()->Hide();
        return rich;
    }
    return new wxTextCtrl(p.dialog, p.id, wxEmptyString, p.pos, p.size,
                          wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE, wxDefaultValidator, "text");
}

class StaticMultiLineItem : public DisplayItem {
public:
    StaticMultiLineItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : DisplayItem(MakeMultiLineControl(p), type, userData, true)
    {
    }

protected:
    // Each call disables the control, so the text takes no input, and picks colours by the
    // appearance in effect at that moment; the default style is set before SetValue so the new
    // text is drawn with it.
    void ShowText(const wxString &text) override
    {
        const bool dark = DarkAppearanceInEffect();
        const wxColour &background = dark ? kDarkTextBackground : kLightTextBackground;
        control_->Disable();
        if (kProfile.dialogs.colouredMultiLineStatics)
            static_cast<wxTextCtrl *>(control_)->SetDefaultStyle(wxTextAttr(dark ? *wxWHITE : *wxBLACK, background));
        control_->SetBackgroundColour(background);
        TextEntry()->SetValue(text);
    }
    // Only the first line is reported, though every line is shown.
    wxString ShownText() const override { return FirstLine(TextEntry()->GetValue()); }

private:
    wxTextEntryBase *TextEntry() const { return dynamic_cast<wxTextEntryBase *>(control_); }
};

wxWindow *MakeFrameControl(const ItemPlace &p)
{
    // Only a rectangle wider and taller than one pixel becomes a native box; 1×200 or 200×1
    // becomes a bare control that OnFramePaint draws as a line.
    if (p.size.x > 1 && p.size.y > 1)
        return new wxStaticBox(p.dialog, p.id, wxEmptyString, p.pos, p.size, 0, "groupBox");
    // A line is drawn by the frame painter, which a native box never runs on GTK.
    return new wxControl(p.dialog, p.id, p.pos, p.size, wxBORDER_NONE, wxDefaultValidator, "staticBitmap");
}

class FrameItem : public DisplayItem {
public:
    FrameItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : DisplayItem(MakeFrameControl(p), type, userData, true)
    {
        // Bound for both controls, so the painter below decides at each paint.
        control_->Bind(wxEVT_PAINT, &FrameItem::OnFramePaint, this);
    }

protected:
    void ShowText(const wxString &text) override { ShowLabel(text); }
    wxString ShownText() const override { return ShownLabel(); }

private:
    void OnFramePaint(wxPaintEvent &event)
    {
        // A labelled frame is left to the default painting.
        if (!control_->GetLabel().empty()) {
            event.Skip();
            return;
        }
        wxPaintDC dc(control_);
        dc.Clear();
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        const wxSize size = control_->GetClientSize();
        // In dark appearance a width of 1 or less gives a vertical line, else a height of 2 or
        // more a rectangle, else a horizontal line: 200×1 draws a line along the top, and 1×1 a
        // vertical line.
        if (DarkAppearanceInEffect()) {
            dc.SetPen(wxPen(kGrey, 1, wxPENSTYLE_SOLID));
            if (size.x <= 1)
                dc.DrawLine(0, 0, 0, size.y);
            else if (size.y >= 2)
                dc.DrawRectangle(0, 0, size.x, size.y);
            else
                dc.DrawLine(0, 0, size.x, 0);
            return;
        }
        // In light appearance every unlabelled frame is a rectangle, whatever its size.
        dc.SetPen(wxPen(kLightFrame, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
};

// A user item is a bare picture window that its draw procedure paints.
class UserItem : public DisplayItem {
public:
    // Starts with an empty bitmap.
    UserItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : DisplayItem(new wxGenericStaticBitmap(p.dialog, p.id, wxBitmap(), p.pos, p.size, 0, "staticBitmap"), type,
                      userData, true)
    {
    }
};

class PictureStaticItem : public UserItem {
public:
    using UserItem::UserItem;

protected:
    void ShowPicture(PictureKind, const wxBitmap &picture) override
    {
        // An invalid picture leaves the current one showing; the kind is ignored, so a picture of
        // any kind replaces the shown bitmap.
        if (picture.IsOk())
            static_cast<wxGenericStaticBitmap *>(control_)->SetBitmap(picture);
    }
};

} // namespace

// Each maker returns a new item of its kind; WxDestroy in the item suite deletes it.
WxADMItem *MakeStaticTextItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new StaticTextItem(place, type, userData);
}

WxADMItem *MakeStaticMultiLineItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new StaticMultiLineItem(place, type, userData);
}

WxADMItem *MakeFrameItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new FrameItem(place, type, userData);
}

WxADMItem *MakePictureStaticItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new PictureStaticItem(place, type, userData);
}

WxADMItem *MakeUserItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new UserItem(place, type, userData);
}
