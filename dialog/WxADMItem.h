// An item of a dialog: one toolkit control, chosen by the item's type name, whose window id is
// the item number and whose client data is the item, so the layer finds the item of a control.
// The item owns its control (and the entry list of list-carrying kinds). It keeps the values the
// control does not: units, precision, limits, increments, picture and cursor ids, the plug-in's
// procedures, and connects the control's events to them.
//
// This class is what every kind has. What differs by kind (the control it makes, how it shows a
// text, a number, a state or a picture, which events are its changes, what it paints) is a class
// of that kind, derived from this one and chosen once by Create from the type name (the type
// table in ItemFactory.cpp, the kinds' classes in the Item*.cpp files, declared in ItemKinds.h).
#pragma once

#include <set>
#include <vector>

#include <wx/event.h>

#include "hostapi/ADMTypes.h"

class wxBitmap;
class wxWindow;
class wxTimer;
class wxTimerEvent;
class wxPaintEvent;
class wxSpinDoubleEvent;
class wxKeyEvent;
class wxMouseEvent;
class WxADMItem;
class WxADMList;
struct ItemPlace;
struct ItemType;

// The item kinds, one per type name of the type table.
enum class ItemKind {
    StaticText,
    TextEdit,
    TextPushButton,
    PicturePushButton,
    SpinEdit,
    PopupList,
    TextEditPopup,
    ListBox,
    TextCheckBox,
    TextRadioButton,
    PictureRadioButton,
    PictureStatic,
    Frame,
    User,
    Scrollbar,
    Slider,
    PictureCheckBox,
    StaticMultiLine,
};

using MakeItem = WxADMItem *(*)(const ItemPlace &place, const ItemType &type, ADMUserData userData);

// A row of the type table (ItemFactory.cpp): the exact type name, its kind, its change events, the
// event the item sends for a change of its own, and the function that makes the item of its kind.
struct ItemType {
    const char *name;
    ItemKind kind;
    std::vector<wxEventType> changeEvents; // the events that call the notify procedure
    wxEventType sentEvent;                 // the event ADM_SendNotify sends
    MakeItem make;
};

// The interface's item number for an item without a number of its own: the toolkit picks an id.
constexpr ASInt32 kADMUniqueItemID = 0x7FFFFFFF;

// Picture kinds of an item.
enum PictureKind { kNormalPicture = 0, kSelectedPicture = 1, kDisabledPicture = 2 };

class WxADMItem : public wxEvtHandler {
public:
    // The item of that type in the dialog, with the control made as the type table says; none
    // for a name that is no item type.
    static WxADMItem *Create(wxWindow *dialog, ASInt32 itemID, const char *typeName, const ADMRect &rect,
                             ADMUserData userData);
    // Stops its timer, then deletes its list and its control.
    ~WxADMItem() override;
    WxADMItem(const WxADMItem &) = delete;
    WxADMItem &operator=(const WxADMItem &) = delete;

    wxWindow *Control() const { return control_; }
    ItemKind Kind() const;
    // The item a control carries; none for a control that is no item's.
    static WxADMItem *OfControl(const wxWindow *control);

    ASInt32 ADM_GetID() const;
    void ADM_SetPluginRef(SPPluginRef pluginRef) { pluginRef_ = pluginRef; }
    SPPluginRef ADM_GetPluginRef() const { return pluginRef_; }
    void ADM_SetUserData(ADMUserData userData) { userData_ = userData; }
    ADMUserData ADM_GetUserData() const { return userData_; }
    const char *ADM_GetItemType() const;
    void ADM_SetItemStyle(ADMItemStyle style) { itemStyle_ = style; }
    ADMItemStyle ADM_GetItemStyle() const { return static_cast<ADMItemStyle>(itemStyle_); }
    WxADMList *ADM_GetList() const { return list_; }

    // Geometry. Local rectangles are (0, 0, width - 1, height - 1); bounds rectangles are in the
    // dialog with right and bottom inclusive.
    void ADM_SetLocalRect(const ADMRect &rect);
    ADMRect ADM_GetLocalRect() const;
    void ADM_SetBoundsRect(const ADMRect &rect);
    ADMRect ADM_GetBoundsRect() const;
    ADMPoint ADM_GetBestSize() const;
    void ADM_LocalToScreen(ADMPoint &point) const;
    void ADM_ScreenToLocal(ADMPoint &point) const;
    void ADM_LocalToScreen(ADMRect &rect) const;
    void ADM_ScreenToLocal(ADMRect &rect) const;

    // Cursors, pictures, tool tips and fonts.
    bool ADM_SetCursorID(ASInt32 cursorID);
    ASInt32 ADM_GetCursorID() const { return cursorID_; }
    void ADM_SetPictureID(PictureKind kind, ASInt32 pictureID);
    ASInt32 ADM_GetPictureID(PictureKind kind) const { return pictureIDs_[kind]; }
    void ADM_SetTipString(const char *tip);
    void ADM_GetTipString(char *tip, ASInt32 length) const;
    void ADM_SetFont(ADMFont font);
    ADMFont ADM_GetFont() const { return fontCode_; }

    // Texts: UTF-8 in, the host's platform encoding out.
    void ADM_SetText(const char *text);
    void ADM_GetText(char *text, ASInt32 length) const;
    ASInt32 ADM_GetTextLength() const;
    void ADM_SetJustify(ADMJustify justify);
    ADMJustify ADM_GetJustify() const { return justify_; }

    // Values. Lengths are in points; the unit is how the item shows them.
    void ADM_SetUnits(ADMUnits units);
    ADMUnits ADM_GetUnits() const { return units_; }
    void ADM_SetPrecision(ASInt32 precision);
    ASInt32 ADM_GetPrecision() const { return precision_; }
    void ADM_SetFloatValue(ADMFloat value);
    ADMFloat ADM_GetFloatValue() const;
    void ADM_SetIntValue(ASInt32 value);
    ASInt32 ADM_GetIntValue() const;
    void ADM_SetBooleanValue(bool value);
    bool ADM_GetBooleanValue() const;
    void ADM_SetMinFloatValue(ADMFloat minimum);
    ADMFloat ADM_GetMinFloatValue() const { return minimum_; }
    void ADM_SetMaxFloatValue(ADMFloat maximum);
    ADMFloat ADM_GetMaxFloatValue() const { return maximum_; }
    void ADM_SetSmallIncrement(ADMFloat increment);
    ADMFloat ADM_GetSmallIncrement() const { return smallIncrement_; }
    void ADM_SetLargeIncrement(ADMFloat increment);
    ADMFloat ADM_GetLargeIncrement() const { return largeIncrement_; }

    // Procedures of the plug-in and the events that call them.
    void ADM_SetNotifyProc(ADMItemNotifyProc notifyProc);
    ADMItemNotifyProc ADM_GetNotifyProc() const { return notifyProc_; }
    // Sends the kind's change event as if the user had acted.
    void ADM_SendNotify();
    void ADM_SetDrawProc(ADMItemDrawProc drawProc);
    ADMItemDrawProc ADM_GetDrawProc() const { return drawProc_; }
    void ADM_SetTrackProc(ADMItemTrackProc trackProc);
    ADMItemTrackProc ADM_GetTrackProc() const { return trackProc_; }
    void ADM_SetMask(ADMActionMask mask);
    ADMActionMask ADM_GetMask() const { return mask_; }
    ADMTimerRef ADM_CreateTimer(std::uint32_t milliseconds, ADMItemTimerProc timerProc,
                                ADMItemTimerAbortProc abortProc);
    void ADM_AbortTimer(ADMTimerRef timer);

    static WxADMItem *FromRef(ADMItemRef ref) { return reinterpret_cast<WxADMItem *>(ref); }
    ADMItemRef ToRef() { return reinterpret_cast<ADMItemRef>(this); }

protected:
    // Takes the control a kind made for a row of the type table; with smallFont the control gets
    // the toolkit's small font.
    WxADMItem(wxWindow *control, const ItemType &type, ADMUserData userData, bool smallFont);

    // What the kinds change. The defaults are those of a kind without that feature: it shows no
    // text, number, state or picture, and takes its number from its text.

    // Shows the text (the label, the field, the selected entry); the item's rectangle is kept
    // around the call.
    virtual void ShowText(const wxString &) {}
    // The text shown; empty for a kind without one.
    virtual wxString ShownText() const { return wxString(); }
    // Shows the value, already within the limits, before it is shown as the item's text too; a
    // kind that rounds it leaves it rounded, and the text shows it so.
    virtual void ShowFloat(float & /*value*/) {}
    virtual ADMFloat ShownFloat() const;
    virtual void ShowInt(ASInt32 value);
    virtual ASInt32 ShownInt() const;
    virtual void ShowBoolean(bool) {}
    virtual bool ShownBoolean() const { return false; }
    // Shows a picture that was asked for by a picture id other than 0 (picture may not be ok).
    virtual void ShowPicture(PictureKind, const wxBitmap &) {}
    // Gives the control the limits, the unit and the increments of the item.
    virtual void ApplyRange() {}
    virtual void MaximumChanged() {}
    virtual void SmallIncrementChanged() {}
    virtual void LargeIncrementChanged() {}
    // The window that justification changes.
    virtual wxWindow *JustifiedWindow() const { return control_; }
    // The rectangle the control takes for bounds of that top and height.
    virtual void FitBounds(int & /*top*/, int & /*height*/) const {}
    // Sends the kind's change event (the type table's sent event), made from this item.
    virtual void SendChange() = 0;
    // Runs before the notify procedure on each change event.
    virtual void BeforeNotify() {}
    // Makes the control able to run a draw procedure.
    virtual void PrepareForDrawing() {}
    // Connects the events the action mask chooses to the track procedure, when the procedure is
    // set and when the mask changes while one is set.
    virtual void ConnectTrackProc() { ConnectTracking(); }
    virtual void ConnectMaskedTracking() { ConnectTracking(); }

    // For the kinds.
    const ItemType &Type() const { return type_; }
    wxEventType SentEvent() const;
    void SendMouseChange();
    void SendCommandChange();
    // The text of the kinds whose text is the control's label: a new one is drawn at once.
    void ShowLabel(const wxString &text);
    wxString ShownLabel() const;
    void SetList(WxADMList *list) { list_ = list; }
    void ConnectTracking();
    // Puts a new control in the place of the item's control, which is deleted; what was bound on
    // the old one is bound again on the new one.
    void ReplaceControl(wxWindow *control);
    void OnNotify(wxEvent &event);

    wxWindow *control_;
    SPPluginRef pluginRef_ = nullptr;
    ADMUnits units_ = 1;
    ASInt32 precision_ = 2;
    ADMFloat minimum_ = -10000;
    ADMFloat maximum_ = 10000;
    ADMFloat smallIncrement_ = 1;
    ADMFloat largeIncrement_ = 1;

private:
    void OnItemPaint(wxPaintEvent &event);
    void OnMouseTrack(wxMouseEvent &event);
    void OnKeyTrack(wxKeyEvent &event);
    void OnTimer(wxTimerEvent &event);

    const ItemType &type_;
    ASInt32 cursorID_ = 0;
    ASInt32 pictureIDs_[3] = {0, 0, 0};
    ADMUserData userData_;
    std::int64_t itemStyle_ = 0;
    ADMActionMask mask_ = 0xFFFFFFFF;
    WxADMList *list_ = nullptr;
    ADMJustify justify_ = 0;
    ADMFont fontCode_ = 0;
    wxTimer *timer_ = nullptr;
    bool inTimerProc_ = false;
    ADMItemNotifyProc notifyProc_ = nullptr;
    ADMItemDrawProc drawProc_ = nullptr;
    ADMItemTrackProc trackProc_ = nullptr;
    ADMItemTimerProc timerProc_ = nullptr;
    ADMItemTimerAbortProc abortProc_ = nullptr;

    bool notifyBound_ = false;
    bool paintBound_ = false;
    std::set<wxEventType> trackingBound_;
};
