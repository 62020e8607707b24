// An entry of a list: its list (fixed), the plug-in's entry number, user data and picture number.
// Its position is not stored; its list finds it by searching at every call, and its text lives
// only in the toolkit (row, combo item or menu item). The entry is the record its list keeps;
// what is done to the entry's row (text, selection, check, separator, rectangles, drawing) its
// list does (WxADMList's entry operations).
#pragma once

#include "hostapi/ADMTypes.h"

class WxADMList;

class WxADMEntry {
public:
    explicit WxADMEntry(WxADMList *list) : list_(list) {}
    WxADMEntry(const WxADMEntry &) = delete;
    WxADMEntry &operator=(const WxADMEntry &) = delete;

    WxADMList *ADM_GetList() const { return list_; }
    void ADM_SetID(ASInt32 entryID) { id_ = entryID; }
    ASInt32 ADM_GetID() const { return id_; }
    void ADM_SetUserData(ADMUserData userData) { userData_ = userData; }
    ADMUserData ADM_GetUserData() const { return userData_; }
    ASInt32 ADM_GetPictureID() const { return pictureID_; }

    static WxADMEntry *FromRef(ADMEntryRef ref) { return reinterpret_cast<WxADMEntry *>(ref); }
    ADMEntryRef ToRef() { return reinterpret_cast<ADMEntryRef>(this); }

private:
    // The list sets the picture and redraws the row (WxADMList::ADM_SetEntryPictureID).
    friend class WxADMList;
    void SetPictureID(ASInt32 pictureID) { pictureID_ = pictureID; }

    WxADMList *const list_;
    ASInt32 id_ = 0;
    ADMUserData userData_ = nullptr;
    ASInt32 pictureID_ = 0;
};
