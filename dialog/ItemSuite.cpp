/*
 * Implements the item, notifier and tracker suites as free functions that turn each ref into its
 * object and forward to it. Functions that test their ref do nothing for a null one or give a none
 * value: nullptr, 0, false, -1 for the id, kADMDummyAction for the action. WxCreate finds the
 * dialog, builds the item through WxADMItem::Create, runs the init procedure and only then copies
 * in the dialog's plug-in reference; WxDestroy deletes the item. Several entries ignore some
 * arguments or do nothing at all, and boolean flags pass through LowByte before use.
 */
#include "ItemSuite.h"

#include <cstring>

#include <wx/window.h>

#include "PlatformText.h"
#include "WxADMDialog.h"
#include "WxADMItem.h"
#include "WxADMList.h"
#include "WxADMNotifier.h"
#include "WxADMTracker.h"

namespace itemsuite {
namespace {

// Every operation accepts a none item and then does nothing (or gives the none value).
WxADMItem *Item(ADMItemRef item)
{
    return WxADMItem::FromRef(item);
}

// Only the low eight bits count: 0x100 reads as false, 0x101 as true.
bool LowByte(ASBoolean flag)
{
    return (flag & 0xFF) != 0;
}

} // namespace

ADMItemRef WxCreate(ADMDialogRef dialog, ASInt32 itemID, ADMItemType itemType, const ADMRect *boundsRect,
                    ADMItemInitProc initProc, ADMUserData userData)
{
    WxADMDialog *owner = WxADMDialog::FromRef(dialog);
    // A null dialog or rectangle makes nothing; so do an unknown type and a failing Create below.
    if (!owner || !boundsRect)
        return nullptr;
    WxADMItem *item = WxADMItem::Create(owner, itemID, itemType, *boundsRect, userData);
    if (!item)
        return nullptr;
    // The item's plug-in reference is none while its own init procedure runs.
    if (initProc)
        initProc(item->ToRef());
    item->ADM_SetPluginRef(owner->ADM_GetPluginRef());
    return item->ToRef();
}

void WxDestroy(ADMItemRef item)
{
    // Deletes the item WxCreate made.
    delete Item(item);
}

void WxSetDrawProc(ADMItemRef item, ADMItemDrawProc drawProc)
{
    if (item)
        Item(item)->ADM_SetDrawProc(drawProc);
}

ADMItemDrawProc WxGetDrawProc(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetDrawProc() : nullptr;
}

// Draws nothing and ignores both arguments.
void WxDefaultDraw(ADMItemRef, ADMDrawerRef)
{
}

void WxSetTrackProc(ADMItemRef item, ADMItemTrackProc trackProc)
{
    if (item)
        Item(item)->ADM_SetTrackProc(trackProc);
}

ADMItemTrackProc WxGetTrackProc(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetTrackProc() : nullptr;
}

// Reports true for any item and tracker without looking at either.
ASBoolean WxDefaultTrack(ADMItemRef, ADMTrackerRef)
{
    return true;
}

void WxSetMask(ADMItemRef item, ADMActionMask actionMask)
{
    if (item)
        Item(item)->ADM_SetMask(actionMask);
}

ADMActionMask WxGetMask(ADMItemRef item)
{
    // 0, no action, for a null item.
    return item ? Item(item)->ADM_GetMask() : 0;
}

void WxSetNotifyProc(ADMItemRef item, ADMItemNotifyProc notifyProc)
{
    if (item)
        Item(item)->ADM_SetNotifyProc(notifyProc);
}

ADMItemNotifyProc WxGetNotifyProc(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetNotifyProc() : nullptr;
}

// Does nothing for any item or notifier.
void WxDefaultNotify(ADMItemRef, ADMNotifierRef)
{
}

// The notifier type is dropped; ADM_SendNotify is called with no type.
void WxSendNotify(ADMItemRef item, const char *)
{
    if (item)
        Item(item)->ADM_SendNotify();
}

// The action mask is not passed on; only the period and the two procedures reach the item.
ADMTimerRef WxCreateTimer(ADMItemRef item, std::uint32_t milliseconds, ADMActionMask, ADMItemTimerProc timerProc,
                          ADMItemTimerAbortProc abortProc)
{
    return item ? Item(item)->ADM_CreateTimer(milliseconds, timerProc, abortProc) : nullptr;
}

void WxAbortTimer(ADMItemRef item, ADMTimerRef timer)
{
    if (item)
        Item(item)->ADM_AbortTimer(timer);
}

void WxSetUserData(ADMItemRef item, ADMUserData userData)
{
    if (item)
        Item(item)->ADM_SetUserData(userData);
}

ADMUserData WxGetUserData(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetUserData() : nullptr;
}

ASInt32 WxGetID(ADMItemRef item)
{
    // -1, not 0, for a null item.
    return item ? Item(item)->ADM_GetID() : -1;
}

ADMDialogRef WxGetDialog(ADMItemRef item)
{
    if (!item)
        return nullptr;
    // The dialog is the control's parent window; a parent that is not a WxADMDialog gives nullptr.
    auto *dialog = dynamic_cast<WxADMDialog *>(Item(item)->Control()->GetParent());
    return dialog ? dialog->ToRef() : nullptr;
}

ADMListRef WxGetList(ADMItemRef item)
{
    // A null list from the item gives nullptr rather than a ref.
    WxADMList *list = item ? Item(item)->ADM_GetList() : nullptr;
    return list ? list->ToRef() : nullptr;
}

ADMItemRef WxGetChildItem(ADMItemRef item, ASInt32)
{
    // The index is ignored and the item itself returned, so every index names the same item.
    return item;
}

SPPluginRef WxGetPluginRef(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetPluginRef() : nullptr;
}

ADMItemType WxGetItemType(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetItemType() : nullptr;
}

void WxSetItemStyle(ADMItemRef item, ADMItemStyle style)
{
    if (item)
        Item(item)->ADM_SetItemStyle(style);
}

ADMItemStyle WxGetItemStyle(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetItemStyle() : 0;
}

void WxShow(ADMItemRef item, ASBoolean show)
{
    // Shows or hides the control itself; LowByte decides, so 0x100 hides it.
    if (item)
        Item(item)->Control()->Show(LowByte(show));
}

ASBoolean WxIsVisible(ADMItemRef item)
{
    // false for a null item; otherwise the control's own shown state.
    return item && Item(item)->Control()->IsShown();
}

void WxEnable(ADMItemRef item, ASBoolean enable)
{
    if (item)
        Item(item)->Control()->Enable(LowByte(enable));
}

ASBoolean WxIsEnabled(ADMItemRef item)
{
    return item && Item(item)->Control()->IsEnabled();
}

// The flag is ignored: any call, even with false, gives the control the focus.
void WxActivate(ADMItemRef item, ASBoolean)
{
    if (item)
        Item(item)->Control()->SetFocus();
}

void WxSetLocalRect(ADMItemRef item, const ADMRect *localRect)
{
    // A null rectangle pointer leaves the item unchanged.
    if (item && localRect)
        Item(item)->ADM_SetLocalRect(*localRect);
}

void WxGetLocalRect(ADMItemRef item, ADMRect *localRect)
{
    // A null out pointer is skipped and nothing is written.
    if (item && localRect)
        *localRect = Item(item)->ADM_GetLocalRect();
}

void WxSetBoundsRect(ADMItemRef item, const ADMRect *boundsRect)
{
    if (item && boundsRect)
        Item(item)->ADM_SetBoundsRect(*boundsRect);
}

void WxGetBoundsRect(ADMItemRef item, ADMRect *boundsRect)
{
    if (item && boundsRect)
        *boundsRect = Item(item)->ADM_GetBoundsRect();
}

void WxGetBestSize(ADMItemRef item, ADMPoint *size)
{
    if (item && size)
        *size = Item(item)->ADM_GetBestSize();
}

void WxSize(ADMItemRef item, ASInt32 width, ASInt32 height)
{
    // Resizes the control directly in pixels, keeping its position.
    if (item)
        Item(item)->Control()->SetSize(width, height);
}

void WxLocalToScreenPoint(ADMItemRef item, ADMPoint *point)
{
    // Converts the point in place.
    if (item && point)
        Item(item)->ADM_LocalToScreen(*point);
}

void WxScreenToLocalPoint(ADMItemRef item, ADMPoint *point)
{
    if (item && point)
        Item(item)->ADM_ScreenToLocal(*point);
}

void WxLocalToScreenRect(ADMItemRef item, ADMRect *rect)
{
    if (item && rect)
        Item(item)->ADM_LocalToScreen(*rect);
}

void WxScreenToLocalRect(ADMItemRef item, ADMRect *rect)
{
    if (item && rect)
        Item(item)->ADM_ScreenToLocal(*rect);
}

void WxInvalidate(ADMItemRef item)
{
    // Refresh(true) also erases the background before the next paint.
    if (item)
        Item(item)->Control()->Refresh(true);
}

void WxUpdate(ADMItemRef item)
{
    // Update repaints any invalidated area now instead of waiting for the event loop.
    if (item)
        Item(item)->Control()->Update();
}

ASBoolean WxSetCursorID(ADMItemRef item, SPPluginRef, ASInt32 cursorID)
{
    // The plug-in argument is ignored; false for a null item, otherwise what the item reports.
    return item && Item(item)->ADM_SetCursorID(cursorID);
}

void WxGetCursorID(ADMItemRef item, SPPluginRef *, ASInt32 *cursorID)
{
    // The plug-in out parameter is left untouched; only the id is written.
    if (item && cursorID)
        *cursorID = Item(item)->ADM_GetCursorID();
}

void WxSetPictureID(ADMItemRef item, ASInt32 pictureID)
{
    // The plain picture; the selected and disabled ones below use the same call with another kind.
    if (item)
        Item(item)->ADM_SetPictureID(kNormalPicture, pictureID);
}

ASInt32 WxGetPictureID(ADMItemRef item)
{
    // 0 for a null item.
    return item ? Item(item)->ADM_GetPictureID(kNormalPicture) : 0;
}

void WxSetSelectedPictureID(ADMItemRef item, ASInt32 pictureID)
{
    if (item)
        Item(item)->ADM_SetPictureID(kSelectedPicture, pictureID);
}

ASInt32 WxGetSelectedPictureID(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetPictureID(kSelectedPicture) : 0;
}

void WxSetDisabledPictureID(ADMItemRef item, ASInt32 pictureID)
{
    if (item)
        Item(item)->ADM_SetPictureID(kDisabledPicture, pictureID);
}

ASInt32 WxGetDisabledPictureID(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetPictureID(kDisabledPicture) : 0;
}

void WxSetTipString(ADMItemRef item, const char *tipString)
{
    if (item)
        Item(item)->ADM_SetTipString(tipString);
}

void WxGetTipString(ADMItemRef item, char *tipString, ASInt32 length)
{
    // A null buffer is skipped; the length is passed on as given.
    if (item && tipString)
        Item(item)->ADM_GetTipString(tipString, length);
}

void WxSetFont(ADMItemRef item, ADMFont font)
{
    if (item)
        Item(item)->ADM_SetFont(font);
}

ADMFont WxGetFont(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetFont() : 0;
}

void WxSetText(ADMItemRef item, const char *text)
{
    if (item)
        Item(item)->ADM_SetText(text);
}

void WxGetText(ADMItemRef item, char *text, ASInt32 length)
{
    if (item && text)
        Item(item)->ADM_GetText(text, length);
}

ASInt32 WxGetTextLength(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetTextLength() : 0;
}

// Does nothing: no item gets a maximum text length through this entry.
void WxSetMaxTextLength(ADMItemRef, ASInt32)
{
}

void WxSetJustify(ADMItemRef item, ADMJustify justify)
{
    if (item)
        Item(item)->ADM_SetJustify(justify);
}

ADMJustify WxGetJustify(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetJustify() : 0;
}

void WxSetUnits(ADMItemRef item, ADMUnits units)
{
    if (item)
        Item(item)->ADM_SetUnits(units);
}

ADMUnits WxGetUnits(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetUnits() : 0;
}

void WxSetPrecision(ADMItemRef item, ASInt32 numberOfDecimalPlaces)
{
    if (item)
        Item(item)->ADM_SetPrecision(numberOfDecimalPlaces);
}

ASInt32 WxGetPrecision(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetPrecision() : 0;
}

void WxSetBooleanValue(ADMItemRef item, ASBoolean value)
{
    // Through LowByte, so 0x100 sets false.
    if (item)
        Item(item)->ADM_SetBooleanValue(LowByte(value));
}

ASBoolean WxGetBooleanValue(ADMItemRef item)
{
    return item && Item(item)->ADM_GetBooleanValue();
}

void WxSetIntValue(ADMItemRef item, ASInt32 value)
{
    if (item)
        Item(item)->ADM_SetIntValue(value);
}

ASInt32 WxGetIntValue(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetIntValue() : 0;
}

void WxSetFloatValue(ADMItemRef item, ADMFloat value)
{
    if (item)
        Item(item)->ADM_SetFloatValue(value);
}

ADMFloat WxGetFloatValue(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetFloatValue() : 0;
}

void WxSetMinIntValue(ADMItemRef item, ASInt32 value)
{
    // Integer limits are kept as floats, the same limits the float calls below set.
    if (item)
        Item(item)->ADM_SetMinFloatValue(static_cast<ADMFloat>(value));
}

ASInt32 WxGetMinIntValue(ADMItemRef item)
{
    // The cast truncates toward zero: a minimum of 2.7 reads as 2, and -2.7 as -2.
    return item ? static_cast<ASInt32>(Item(item)->ADM_GetMinFloatValue()) : 0;
}

void WxSetMaxIntValue(ADMItemRef item, ASInt32 value)
{
    if (item)
        Item(item)->ADM_SetMaxFloatValue(static_cast<ADMFloat>(value));
}

ASInt32 WxGetMaxIntValue(ADMItemRef item)
{
    return item ? static_cast<ASInt32>(Item(item)->ADM_GetMaxFloatValue()) : 0;
}

void WxSetMinFloatValue(ADMItemRef item, ADMFloat value)
{
    if (item)
        Item(item)->ADM_SetMinFloatValue(value);
}

ADMFloat WxGetMinFloatValue(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetMinFloatValue() : 0;
}

void WxSetMaxFloatValue(ADMItemRef item, ADMFloat value)
{
    if (item)
        Item(item)->ADM_SetMaxFloatValue(value);
}

ADMFloat WxGetMaxFloatValue(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetMaxFloatValue() : 0;
}

void WxSetSmallIncrement(ADMItemRef item, ADMFloat increment)
{
    if (item)
        Item(item)->ADM_SetSmallIncrement(increment);
}

ADMFloat WxGetSmallIncrement(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetSmallIncrement() : 0;
}

void WxSetLargeIncrement(ADMItemRef item, ADMFloat increment)
{
    if (item)
        Item(item)->ADM_SetLargeIncrement(increment);
}

ADMFloat WxGetLargeIncrement(ADMItemRef item)
{
    return item ? Item(item)->ADM_GetLargeIncrement() : 0;
}

} // namespace itemsuite

namespace notifiersuite {

ADMItemRef WxGetItem(ADMNotifierRef notifier)
{
    // The notifier's object is returned as an item ref, as stored.
    return notifier ? static_cast<ADMItemRef>(WxADMNotifier::FromRef(notifier)->object) : nullptr;
}

// The notifier's object again, not the item's dialog.
ADMDialogRef WxGetDialog(ADMNotifierRef notifier)
{
    return notifier ? static_cast<ADMDialogRef>(WxADMNotifier::FromRef(notifier)->object) : nullptr;
}

ASBoolean WxIsNotifierType(ADMNotifierRef notifier, const char *notifierType)
{
    // false for a null notifier or type string; otherwise an exact, case-sensitive match.
    return notifier && notifierType && std::strcmp(WxADMNotifier::FromRef(notifier)->type, notifierType) == 0;
}

void WxGetNotifierType(ADMNotifierRef notifier, char *notifierType, ASInt32 maxLength)
{
    // A maxLength of 0 or less copies nothing; otherwise CopyBounded receives it as the buffer
    // size.
    if (notifier && maxLength > 0)
        CopyBounded(WxADMNotifier::FromRef(notifier)->type, notifierType, static_cast<std::size_t>(maxLength));
}

} // namespace notifiersuite

namespace trackersuite {

void WxGetPoint(ADMTrackerRef tracker, ADMPoint *point)
{
    if (tracker && point)
        *point = WxADMTracker::FromRef(tracker)->ADM_GetPoint();
}

ADMAction WxGetAction(ADMTrackerRef tracker)
{
    // kADMDummyAction for a null tracker.
    return tracker ? WxADMTracker::FromRef(tracker)->ADM_GetAction() : kADMDummyAction;
}

ADMModifiers WxGetModifiers(ADMTrackerRef tracker)
{
    return tracker ? WxADMTracker::FromRef(tracker)->ADM_GetModifiers() : 0;
}

ASBoolean WxTestModifier(ADMTrackerRef tracker, ADMModifiers modifiers)
{
    // false for a null tracker; otherwise the tracker tests the given modifiers.
    return tracker && WxADMTracker::FromRef(tracker)->ADM_TestModifier(modifiers);
}

ASBoolean WxGetMouseState(ADMTrackerRef tracker)
{
    // false for a null tracker.
    return tracker && WxADMTracker::FromRef(tracker)->ADM_GetMouseState();
}

} // namespace trackersuite
