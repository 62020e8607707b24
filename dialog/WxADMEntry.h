// An entry of a list: its list (fixed), the plug-in's entry number, user data and picture number.
// Its position is not stored; it is found by searching the list at every call, and its text lives
// only in the toolkit (row, combo item or menu item).
#pragma once

#include "hostapi/ADMTypes.h"

class WxADMDrawer;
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
    // -1 when the entry is not in its list.
    int ADM_GetIndex() const;
    // UTF-8 when valid, else the toolkit's fallback encoding.
    void ADM_SetText(const char *text);
    void ADM_SetPictureID(ASInt32 pictureID);
    ASInt32 ADM_GetPictureID() const { return pictureID_; }
    void ADM_Invalidate() const;
    bool ADM_IsActive() const;
    bool ADM_IsSelected() const;
    void ADM_Select(bool select);
    void ADM_Check(bool check);
    void ADM_MakeSeparator();
    // List boxes only; false (rectangle untouched) for the other kinds or a row not found.
    bool ADM_GetLocalRect(ADMRect &rect) const;
    bool ADM_GetBoundsRect(ADMRect &rect) const;
    // List boxes only: the standard look of a row, the entry's text at the list's text rectangle.
    void ADM_DefaultDraw(WxADMDrawer &drawer) const;

    static WxADMEntry *FromRef(ADMEntryRef ref) { return reinterpret_cast<WxADMEntry *>(ref); }
    ADMEntryRef ToRef() { return reinterpret_cast<ADMEntryRef>(this); }

private:
    WxADMList *const list_;
    ASInt32 id_ = 0;
    ADMUserData userData_ = nullptr;
    ASInt32 pictureID_ = 0;
};
