// The item types and the making of an item: the type name chooses the kind's class once, when
// the item is made.
#include <cstring>

#include <wx/listctrl.h>
#include <wx/scrolbar.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include "ItemKinds.h"

namespace {

// The item types: the exact type name, the kind, its change events, the event it sends, and the
// function that makes an item of it.
const std::vector<ItemType> &ItemTypes()
{
    // Built once, on the first call; the reference stays valid for the program's life, so rows can
    // be handed out by pointer. A row's event list is what the kind hears and the single event
    // after it is what it sends: a list box hears none of its own yet sends
    // wxEVT_LIST_ITEM_SELECTED, and a user item hears left and middle presses but sends only the
    // middle one.
    static const std::vector<ItemType> rows = {
        {"ADM Text Static Type", ItemKind::StaticText, {wxEVT_LEFT_DOWN}, wxEVT_LEFT_DOWN, MakeStaticTextItem},
        {"ADM Text Edit Type", ItemKind::TextEdit, {wxEVT_CHAR}, wxEVT_CHAR, MakeTextEditItem},
        {"ADM Text Push Button Type", ItemKind::TextPushButton, {wxEVT_BUTTON}, wxEVT_BUTTON,
         MakeTextPushButtonItem},
        {"ADM Picture Push Button Type", ItemKind::PicturePushButton, {wxEVT_BUTTON}, wxEVT_BUTTON,
         MakePicturePushButtonItem},
        {"ADM Spin Edit Type", ItemKind::SpinEdit, {wxEVT_SPINCTRLDOUBLE}, wxEVT_SPINCTRLDOUBLE, MakeSpinEditItem},
        {"ADM Popup List Type", ItemKind::PopupList, {wxEVT_COMBOBOX}, wxEVT_COMBOBOX, MakePopupListItem},
        {"ADM Text Edit Popup Type", ItemKind::TextEditPopup, {wxEVT_COMBOBOX, wxEVT_TEXT_ENTER}, wxEVT_COMBOBOX,
         MakeTextEditPopupItem},
        {"ADM List Box Type", ItemKind::ListBox, {}, wxEVT_LIST_ITEM_SELECTED, MakeListBoxItem},
        {"ADM Text Check Box Type", ItemKind::TextCheckBox, {wxEVT_CHECKBOX}, wxEVT_CHECKBOX,
         MakeTextCheckBoxItem},
        {"ADM Text Radio Button Type", ItemKind::TextRadioButton, {wxEVT_CHECKBOX}, wxEVT_CHECKBOX,
         MakeTextRadioButtonItem},
        {"ADM Picture Radio Button Type", ItemKind::PictureRadioButton, {wxEVT_CHECKBOX}, wxEVT_CHECKBOX,
         MakePictureRadioButtonItem},
        {"ADM Picture Static Type", ItemKind::PictureStatic, {wxEVT_LEFT_DOWN}, wxEVT_LEFT_DOWN,
         MakePictureStaticItem},
        {"ADM Frame Type", ItemKind::Frame, {wxEVT_LEFT_DOWN}, wxEVT_LEFT_DOWN, MakeFrameItem},
        {"ADM User Type", ItemKind::User, {wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN}, wxEVT_MIDDLE_DOWN, MakeUserItem},
        {"ADM Scrollbar Type", ItemKind::Scrollbar,
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED},
         wxEVT_SCROLL_CHANGED, MakeScrollbarItem},
        {"ADM Slider Type", ItemKind::Slider, {wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_THUMBRELEASE}, wxEVT_SCROLL_CHANGED,
         MakeSliderItem},
        {"ADM Picture Check Box Button Type", ItemKind::PictureCheckBox, {wxEVT_TOGGLEBUTTON}, wxEVT_TOGGLEBUTTON,
         MakePictureCheckBoxItem},
        {"ADM Text Static Multi Line Type", ItemKind::StaticMultiLine, {wxEVT_LEFT_DOWN}, wxEVT_LEFT_DOWN,
         MakeStaticMultiLineItem},
    };
    return rows;
}

// A linear, case-sensitive search for the whole name; a null or unknown name gives nullptr, and
// with two equal names the first row would win.
const ItemType *FindItemType(const char *name)
{
    if (!name)
        return nullptr;
    for (const ItemType &row : ItemTypes())
        if (std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

} // namespace

WxADMItem *WxADMItem::Create(wxWindow *dialog, ASInt32 itemID, const char *typeName, const ADMRect &rect,
                             ADMUserData userData)
{
    const ItemType *row = FindItemType(typeName);
    // Nothing is made for an unknown type or a missing dialog.
    if (!row || !dialog)
        return nullptr;
    // kADMUniqueItemID lets wxWidgets choose the control's id, while the item number itself
    // travels in itemID; the size is the rectangle's span, so left 10 and right 110 give width
    // 100.
    const ItemPlace place{dialog, itemID == kADMUniqueItemID ? wxID_ANY : itemID, wxPoint(rect.left, rect.top),
                          wxSize(rect.right - rect.left, rect.bottom - rect.top), itemID};
    // The row's make function picks the kind's class, and it is given the row itself as the item's
    // type.
    return row->make(place, *row, userData);
}
