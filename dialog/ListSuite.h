// The operations of the "ADM List Suite" and "ADM Entry Suite" tables, private to those suites
// (other suites have operations of the same names). Thin calls into WxADMList and WxADMEntry.
#pragma once

#include "hostapi/ADMEntry.h"
#include "hostapi/ADMList.h"

namespace listsuite {

ADMItemRef WxGetItem(ADMListRef list);
void WxSetDrawProc(ADMListRef list, ADMEntryDrawProc drawProc);
void WxSetTrackProc(ADMListRef list, ADMEntryTrackProc trackProc);
void WxSetNotifyProc(ADMListRef list, ADMEntryNotifyProc notifyProc);
// Accepts a height but has no effect.
void WxSetEntryHeight(ADMListRef list, ASInt32 height);
void WxSetEntryTextRect(ADMListRef list, const ADMRect *rect);
void WxGetEntryTextRect(ADMListRef list, ADMRect *rect);
// Inserts an entry with empty text at index and gives null if the list refuses it;
// entrysuite::WxCreate appends with placeholder text instead.
ADMEntryRef WxInsertEntry(ADMListRef list, ASInt32 index);
void WxRemoveEntry(ADMListRef list, ASInt32 index);
// Finds by the ID set through entrysuite::WxSetID, whereas WxIndexEntry finds by position; both
// give null when nothing matches.
ADMEntryRef WxGetEntry(ADMListRef list, ASInt32 entryID);
ADMEntryRef WxIndexEntry(ADMListRef list, ASInt32 index);
ADMEntryRef WxGetActiveEntry(ADMListRef list);
ASInt32 WxNumberOfEntries(ADMListRef list);
ASInt32 WxNumberOfSelectedEntries(ADMListRef list);
void WxSetMask(ADMListRef list, ADMActionMask mask);

} // namespace listsuite

namespace entrysuite {

ADMEntryRef WxCreate(ADMListRef list);
// Removes the entry from its list and frees it, so the ref must not be used afterwards; a null ref
// is ignored.
void WxDestroy(ADMEntryRef entry);
void WxDefaultDraw(ADMEntryRef entry, ADMDrawerRef drawer);
// The default track returns true and the default notify does nothing, whatever the arguments.
ASBoolean WxDefaultTrack(ADMEntryRef entry, ADMTrackerRef tracker);
void WxDefaultNotify(ADMEntryRef entry, ADMNotifierRef notifier);
ASInt32 WxGetIndex(ADMEntryRef entry);
ADMListRef WxGetList(ADMEntryRef entry);
void WxSetID(ADMEntryRef entry, ASInt32 entryID);
ASInt32 WxGetID(ADMEntryRef entry);
void WxSetUserData(ADMEntryRef entry, ADMUserData userData);
ADMUserData WxGetUserData(ADMEntryRef entry);
void WxSelect(ADMEntryRef entry, ASBoolean select);
ASBoolean WxIsSelected(ADMEntryRef entry);
// The enabled state is not kept: every entry reports enabled.
void WxEnable(ADMEntryRef entry, ASBoolean enable);
ASBoolean WxIsEnabled(ADMEntryRef entry);
ASBoolean WxIsActive(ADMEntryRef entry);
void WxCheck(ADMEntryRef entry, ASBoolean check);
void WxMakeSeparator(ADMEntryRef entry, ASBoolean separator);
void WxGetLocalRect(ADMEntryRef entry, ADMRect *localRect);
void WxGetBoundsRect(ADMEntryRef entry, ADMRect *boundsRect);
void WxInvalidate(ADMEntryRef entry);
void WxSetPictureID(ADMEntryRef entry, ASInt32 pictureID);
ASInt32 WxGetPictureID(ADMEntryRef entry);
void WxSetText(ADMEntryRef entry, const char *text);
// Writes at most maxLength bytes, the terminator included.
void WxGetText(ADMEntryRef entry, char *text, ASInt32 maxLength);

} // namespace entrysuite
