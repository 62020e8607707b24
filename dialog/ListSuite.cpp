/*
 * Implements the list and entry suite operations by turning each ADMListRef or ADMEntryRef back
 * into its WxADMList or WxADMEntry and forwarding to that object's ADM_ methods. Entries are made
 * by their list's NewEntry, placed by insert or append, and returned to the list's FreeEntry when
 * removed or when insertion fails. Removal by index and entry destruction share one path,
 * entrysuite::WxDestroy. Entry operations act through the list that holds the entry, found with
 * ADM_GetList. Most entry operations check their ref for null first; of the list operations, only
 * WxGetItem checks its ref.
 */
#include "ListSuite.h"

#include <algorithm>
#include <cstring>

#include "WxADMDrawer.h"
#include "WxADMEntry.h"
#include "WxADMItem.h"
#include "WxADMList.h"
#include "hostapi/ai/UnicodeString.h"

namespace {

// The text a new entry shows until its creator sets one.
constexpr const char *kNewEntryText = "dummy";

// Turns the opaque list ref back into the list object; any null check is the caller's job.
WxADMList *List(ADMListRef list)
{
    return WxADMList::FromRef(list);
}

WxADMEntry *Entry(ADMEntryRef entry)
{
    return WxADMEntry::FromRef(entry);
}

// The list an entry is in: it does what is done to the entry.
WxADMList *ListOf(ADMEntryRef entry)
{
    return WxADMEntry::FromRef(entry)->ADM_GetList();
}

// Maps a missing entry to a null ref, so lookups by ID or by index that find nothing give the
// suite's caller null.
ADMEntryRef RefOf(WxADMEntry *entry)
{
    return entry ? entry->ToRef() : nullptr;
}

} // namespace

namespace listsuite {

ADMItemRef WxGetItem(ADMListRef list)
{
    // Both a null list ref and a list with no item give a null item ref.
    WxADMItem *item = list ? List(list)->ADM_GetItem() : nullptr;
    return item ? item->ToRef() : nullptr;
}

void WxSetDrawProc(ADMListRef list, ADMEntryDrawProc drawProc)
{
    List(list)->ADM_SetDrawProc(drawProc);
}

void WxSetTrackProc(ADMListRef list, ADMEntryTrackProc trackProc)
{
    List(list)->ADM_SetTrackProc(trackProc);
}

void WxSetNotifyProc(ADMListRef list, ADMEntryNotifyProc notifyProc)
{
    List(list)->ADM_SetNotifyProc(notifyProc);
}

// Accepts and ignores both arguments, so a caller's entry height has no effect.
void WxSetEntryHeight(ADMListRef, ASInt32)
{
}

void WxSetEntryTextRect(ADMListRef list, const ADMRect *rect)
{
    // rect is dereferenced unchecked, so it must not be null.
    List(list)->ADM_SetEntryTextRect(*rect);
}

void WxGetEntryTextRect(ADMListRef list, ADMRect *rect)
{
    *rect = List(list)->ADM_GetEntryTextRect();
}

ADMEntryRef WxInsertEntry(ADMListRef list, ASInt32 index)
{
    // The list makes the entry before insertion; if ADM_Insert refuses, the entry goes back
    // through FreeEntry and the caller gets null, so no entry is left unowned. The text starts
    // empty, unlike WxCreate's placeholder.
    WxADMEntry *entry = List(list)->NewEntry();
    if (!List(list)->ADM_Insert(wxEmptyString, index, entry)) {
        List(list)->FreeEntry(entry);
        return nullptr;
    }
    return entry->ToRef();
}

void WxRemoveEntry(ADMListRef list, ASInt32 index)
{
    // An index with no entry does nothing; otherwise it takes the same delete-then-free path as
    // entrysuite::WxDestroy.
    if (WxADMEntry *entry = List(list)->ADM_GetEntry(index))
        entrysuite::WxDestroy(entry->ToRef());
}

ADMEntryRef WxGetEntry(ADMListRef list, ASInt32 entryID)
{
    return RefOf(List(list)->ADM_FindEntry(entryID));
}

ADMEntryRef WxIndexEntry(ADMListRef list, ASInt32 index)
{
    return RefOf(List(list)->ADM_GetEntry(index));
}

ADMEntryRef WxGetActiveEntry(ADMListRef list)
{
    // The active entry is the one at the selection index; when ADM_GetEntry finds nothing there,
    // RefOf gives null.
    return RefOf(List(list)->ADM_GetEntry(List(list)->ADM_GetSelection()));
}

ASInt32 WxNumberOfEntries(ADMListRef list)
{
    return List(list)->ADM_GetCount();
}

ASInt32 WxNumberOfSelectedEntries(ADMListRef list)
{
    return List(list)->ADM_GetSelectedCount();
}

void WxSetMask(ADMListRef list, ADMActionMask mask)
{
    List(list)->ADM_SetMask(mask);
}

} // namespace listsuite

namespace entrysuite {

ADMEntryRef WxCreate(ADMListRef list)
{
    // The new entry is always appended at the end; the list ref is not checked.
    WxADMEntry *entry = List(list)->NewEntry();
    List(list)->ADM_Append(kNewEntryText, entry);
    return entry->ToRef();
}

void WxDestroy(ADMEntryRef entry)
{
    if (!entry)
        return;
    // The entry's index is looked up and its row deleted while the entry still exists; FreeEntry
    // comes last because the entry is used until then, and the ref must not be used afterwards.
    WxADMList *list = Entry(entry)->ADM_GetList();
    list->ADM_Delete(list->ADM_IndexOf(Entry(entry)));
    list->FreeEntry(Entry(entry));
}

void WxDefaultDraw(ADMEntryRef entry, ADMDrawerRef drawer)
{
    // Neither the entry nor the drawer is checked, so both must be valid.
    ListOf(entry)->ADM_DefaultDrawEntry(Entry(entry), *WxADMDrawer::FromRef(drawer));
}

// Reports true without looking at either argument.
ASBoolean WxDefaultTrack(ADMEntryRef, ADMTrackerRef)
{
    return true;
}

void WxDefaultNotify(ADMEntryRef, ADMNotifierRef)
{
}

ASInt32 WxGetIndex(ADMEntryRef entry)
{
    // A null ref gives -1, the same value WxGetID gives for one.
    return entry ? ListOf(entry)->ADM_IndexOf(Entry(entry)) : -1;
}

ADMListRef WxGetList(ADMEntryRef entry)
{
    return entry ? ListOf(entry)->ToRef() : nullptr;
}

void WxSetID(ADMEntryRef entry, ASInt32 entryID)
{
    if (entry)
        Entry(entry)->ADM_SetID(entryID);
}

ASInt32 WxGetID(ADMEntryRef entry)
{
    return entry ? Entry(entry)->ADM_GetID() : -1;
}

void WxSetUserData(ADMEntryRef entry, ADMUserData userData)
{
    if (entry)
        Entry(entry)->ADM_SetUserData(userData);
}

ADMUserData WxGetUserData(ADMEntryRef entry)
{
    return entry ? Entry(entry)->ADM_GetUserData() : nullptr;
}

void WxSelect(ADMEntryRef entry, ASBoolean select)
{
    if (entry)
        ListOf(entry)->ADM_SelectEntry(Entry(entry), select);
}

ASBoolean WxIsSelected(ADMEntryRef entry)
{
    return entry && ListOf(entry)->ADM_IsEntrySelected(Entry(entry));
}

// The enabled state is not kept: WxEnable ignores its arguments and WxIsEnabled always says true.
void WxEnable(ADMEntryRef, ASBoolean)
{
}

ASBoolean WxIsEnabled(ADMEntryRef)
{
    return true;
}

ASBoolean WxIsActive(ADMEntryRef entry)
{
    return entry && ListOf(entry)->ADM_IsEntryActive(Entry(entry));
}

void WxCheck(ADMEntryRef entry, ASBoolean check)
{
    if (entry)
        ListOf(entry)->ADM_CheckEntry(Entry(entry), check);
}

// A false flag makes a separator too: a menu item cannot turn back from one.
void WxMakeSeparator(ADMEntryRef entry, ASBoolean)
{
    if (entry)
        ListOf(entry)->ADM_MakeEntrySeparator(Entry(entry));
}

void WxGetLocalRect(ADMEntryRef entry, ADMRect *localRect)
{
    if (entry)
        ListOf(entry)->ADM_GetEntryLocalRect(Entry(entry), *localRect);
}

void WxGetBoundsRect(ADMEntryRef entry, ADMRect *boundsRect)
{
    if (entry)
        ListOf(entry)->ADM_GetEntryBoundsRect(Entry(entry), *boundsRect);
}

void WxInvalidate(ADMEntryRef entry)
{
    if (entry)
        ListOf(entry)->ADM_InvalidateEntry(Entry(entry));
}

void WxSetPictureID(ADMEntryRef entry, ASInt32 pictureID)
{
    if (entry)
        ListOf(entry)->ADM_SetEntryPictureID(Entry(entry), pictureID);
}

ASInt32 WxGetPictureID(ADMEntryRef entry)
{
    // Read from the entry directly, whereas setting goes through its list; a null ref gives 0.
    return entry ? Entry(entry)->ADM_GetPictureID() : 0;
}

void WxSetText(ADMEntryRef entry, const char *text)
{
    if (entry)
        ListOf(entry)->ADM_SetEntryText(Entry(entry), text);
}

// The text in the platform encoding, cut to fit maxLength bytes with its terminator (a buffer is
// never left unterminated). An entry not in its list, or a text the platform encoding cannot
// hold, leaves the buffer untouched.
void WxGetText(ADMEntryRef entry, char *text, ASInt32 maxLength)
{
    // A maxLength of zero or less leaves no room for the terminator, and the check also keeps
    // size_t(maxLength) - 1 below from wrapping round.
    if (!entry || !text || maxLength <= 0)
        return;
    const int index = ListOf(entry)->ADM_IndexOf(Entry(entry));
    if (index < 0)
        return;
    std::string platform;
    // The text is read from the list by the entry's index, not from the entry itself.
    const wxString shown = ListOf(entry)->ADM_GetString(index);
    if (ai::UnicodeString::FromUTF8(shown.utf8_string()).as_Platform(platform) != kNoErr)
        return;
    // With maxLength 8 and a 12-byte text, length is min(12, 7) = 7: seven bytes are copied and
    // text[7] gets the terminator; maxLength 1 gives an empty string.
    const std::size_t length = std::min(platform.size(), std::size_t(maxLength) - 1);
    std::memcpy(text, platform.data(), length);
    text[length] = '\0';
}

} // namespace entrysuite
