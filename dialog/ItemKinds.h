// The item kinds behind WxADMItem: for each family of kinds the functions that make an item of a
// kind of theirs (the type table's rows, ItemType, are in WxADMItem.h). Only the type table (ItemFactory.cpp) and
// the families (the Item*.cpp files) use this header; the rest of the layer knows the items by
// WxADMItem alone.
#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>

#include "WxADMItem.h"

// Where a new item goes: its dialog, the control's id, position and size, and the item number.
struct ItemPlace {
    wxWindow *dialog;
    wxWindowID id;
    wxPoint pos;
    wxSize size;
    ASInt32 itemID;
};

// Static texts, pictures, frames and user items (ItemStatics.cpp): the display kinds, whose
// change is a click.
WxADMItem *MakeStaticTextItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakeStaticMultiLineItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakeFrameItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakePictureStaticItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakeUserItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);

// Push buttons, check boxes and radio buttons (ItemButtons.cpp): the kinds whose change is a
// command event carrying their state.
WxADMItem *MakeTextPushButtonItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakePicturePushButtonItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakeTextCheckBoxItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakeTextRadioButtonItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakePictureRadioButtonItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakePictureCheckBoxItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);

// Text edits and spin edits (ItemEdits.cpp): the fields the user types in.
WxADMItem *MakeTextEditItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakeSpinEditItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);

// Pop-up lists, edit pop-ups and list boxes (ItemLists.cpp): the kinds that carry an entry list.
WxADMItem *MakePopupListItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakeTextEditPopupItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakeListBoxItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);

// Scroll bars and sliders (ItemRanges.cpp): a position within limits.
WxADMItem *MakeScrollbarItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
WxADMItem *MakeSliderItem(const ItemPlace &place, const ItemType &type, ADMUserData userData);
