// The operations of the "ADM Item Suite", "ADM Notifier Suite" and "ADM Tracker Suite" tables,
// each private to its suite (other suites have operations of the same names). Thin calls into
// WxADMItem, WxADMNotifier and WxADMTracker.
#pragma once

#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/ADMTracker.h"

namespace itemsuite {

// Takes the owning dialog, the caller's item number, a type, the bounds to place it at, and an
// init procedure with user data; the returned ref is the handle that every other itemsuite
// operation takes.
ADMItemRef WxCreate(ADMDialogRef dialog, ASInt32 itemID, ADMItemType itemType, const ADMRect *boundsRect,
                    ADMItemInitProc initProc, ADMUserData userData);
void WxDestroy(ADMItemRef item);
// Drawing, tracking and notification each come as a set/get pair plus a default operation;
// WxDefaultDraw takes a drawer and WxDefaultTrack takes a tracker, whose queries are in
// trackersuite below.
void WxSetDrawProc(ADMItemRef item, ADMItemDrawProc drawProc);
ADMItemDrawProc WxGetDrawProc(ADMItemRef item);
void WxDefaultDraw(ADMItemRef item, ADMDrawerRef drawer);
void WxSetTrackProc(ADMItemRef item, ADMItemTrackProc trackProc);
ADMItemTrackProc WxGetTrackProc(ADMItemRef item);
ASBoolean WxDefaultTrack(ADMItemRef item, ADMTrackerRef tracker);
// The mask has the same ADMActionMask type that WxCreateTimer takes as its abort mask.
void WxSetMask(ADMItemRef item, ADMActionMask actionMask);
ADMActionMask WxGetMask(ADMItemRef item);
void WxSetNotifyProc(ADMItemRef item, ADMItemNotifyProc notifyProc);
ADMItemNotifyProc WxGetNotifyProc(ADMItemRef item);
void WxDefaultNotify(ADMItemRef item, ADMNotifierRef notifier);
// The notifier type is named by a C string, the kind of string that
// notifiersuite::WxIsNotifierType compares against.
void WxSendNotify(ADMItemRef item, const char *notifierType);
// The delay is an unsigned 32-bit count of milliseconds; the returned ADMTimerRef is what
// WxAbortTimer takes, together with the same item.
ADMTimerRef WxCreateTimer(ADMItemRef item, std::uint32_t milliseconds, ADMActionMask abortMask,
                          ADMItemTimerProc timerProc, ADMItemTimerAbortProc abortProc);
void WxAbortTimer(ADMItemRef item, ADMTimerRef timer);
void WxSetUserData(ADMItemRef item, ADMUserData userData);
ADMUserData WxGetUserData(ADMItemRef item);
ASInt32 WxGetID(ADMItemRef item);
ADMDialogRef WxGetDialog(ADMItemRef item);
ADMListRef WxGetList(ADMItemRef item);
ADMItemRef WxGetChildItem(ADMItemRef item, ASInt32 childID);
SPPluginRef WxGetPluginRef(ADMItemRef item);
ADMItemType WxGetItemType(ADMItemRef item);
void WxSetItemStyle(ADMItemRef item, ADMItemStyle style);
ADMItemStyle WxGetItemStyle(ADMItemRef item);
void WxShow(ADMItemRef item, ASBoolean show);
ASBoolean WxIsVisible(ADMItemRef item);
void WxEnable(ADMItemRef item, ASBoolean enable);
ASBoolean WxIsEnabled(ADMItemRef item);
void WxActivate(ADMItemRef item, ASBoolean activate);
// Rects go in through const pointers and come back through pointers to storage the caller owns;
// local and bounds rects are two separate set/get pairs.
void WxSetLocalRect(ADMItemRef item, const ADMRect *localRect);
void WxGetLocalRect(ADMItemRef item, ADMRect *localRect);
void WxSetBoundsRect(ADMItemRef item, const ADMRect *boundsRect);
void WxGetBoundsRect(ADMItemRef item, ADMRect *boundsRect);
void WxGetBestSize(ADMItemRef item, ADMPoint *size);
void WxSize(ADMItemRef item, ASInt32 width, ASInt32 height);
// The four conversions work in place: the pointed-to point or rect is both the input and the
// result.
void WxLocalToScreenPoint(ADMItemRef item, ADMPoint *point);
void WxScreenToLocalPoint(ADMItemRef item, ADMPoint *point);
void WxLocalToScreenRect(ADMItemRef item, ADMRect *rect);
void WxScreenToLocalRect(ADMItemRef item, ADMRect *rect);
void WxInvalidate(ADMItemRef item);
void WxUpdate(ADMItemRef item);
// A cursor is named by a plug-in ref and an ID together, and WxGetCursorID writes both through its
// out pointers.
ASBoolean WxSetCursorID(ADMItemRef item, SPPluginRef pluginRef, ASInt32 cursorID);
void WxGetCursorID(ADMItemRef item, SPPluginRef *pluginRef, ASInt32 *cursorID);
// An item keeps three picture IDs, for the normal, selected and disabled states, each with its own
// set/get pair.
void WxSetPictureID(ADMItemRef item, ASInt32 pictureID);
ASInt32 WxGetPictureID(ADMItemRef item);
void WxSetSelectedPictureID(ADMItemRef item, ASInt32 pictureID);
ASInt32 WxGetSelectedPictureID(ADMItemRef item);
void WxSetDisabledPictureID(ADMItemRef item, ASInt32 pictureID);
ASInt32 WxGetDisabledPictureID(ADMItemRef item);
void WxSetTipString(ADMItemRef item, const char *tipString);
// Copies into a caller buffer of the given length, as WxGetText does; WxGetTextLength gives the
// length to size such a buffer.
void WxGetTipString(ADMItemRef item, char *tipString, ASInt32 length);
void WxSetFont(ADMItemRef item, ADMFont font);
ADMFont WxGetFont(ADMItemRef item);
void WxSetText(ADMItemRef item, const char *text);
void WxGetText(ADMItemRef item, char *text, ASInt32 length);
ASInt32 WxGetTextLength(ADMItemRef item);
void WxSetMaxTextLength(ADMItemRef item, ASInt32 length);
void WxSetJustify(ADMItemRef item, ADMJustify justify);
ADMJustify WxGetJustify(ADMItemRef item);
void WxSetUnits(ADMItemRef item, ADMUnits units);
ADMUnits WxGetUnits(ADMItemRef item);
// Precision is a count of decimal places.
void WxSetPrecision(ADMItemRef item, ASInt32 numberOfDecimalPlaces);
ASInt32 WxGetPrecision(ADMItemRef item);
// Values come in boolean, integer and float forms; the integer and float forms each have their own
// minimum and maximum, and two float increments follow.
void WxSetBooleanValue(ADMItemRef item, ASBoolean value);
ASBoolean WxGetBooleanValue(ADMItemRef item);
void WxSetIntValue(ADMItemRef item, ASInt32 value);
ASInt32 WxGetIntValue(ADMItemRef item);
void WxSetFloatValue(ADMItemRef item, ADMFloat value);
ADMFloat WxGetFloatValue(ADMItemRef item);
void WxSetMinIntValue(ADMItemRef item, ASInt32 value);
ASInt32 WxGetMinIntValue(ADMItemRef item);
void WxSetMaxIntValue(ADMItemRef item, ASInt32 value);
ASInt32 WxGetMaxIntValue(ADMItemRef item);
void WxSetMinFloatValue(ADMItemRef item, ADMFloat value);
ADMFloat WxGetMinFloatValue(ADMItemRef item);
void WxSetMaxFloatValue(ADMItemRef item, ADMFloat value);
ADMFloat WxGetMaxFloatValue(ADMItemRef item);
void WxSetSmallIncrement(ADMItemRef item, ADMFloat increment);
ADMFloat WxGetSmallIncrement(ADMItemRef item);
void WxSetLargeIncrement(ADMItemRef item, ADMFloat increment);
ADMFloat WxGetLargeIncrement(ADMItemRef item);

} // namespace itemsuite

namespace notifiersuite {

// A notifier leads back to its item and its dialog; its type is either tested against a string or
// copied into a buffer of maxLength.
ADMItemRef WxGetItem(ADMNotifierRef notifier);
ADMDialogRef WxGetDialog(ADMNotifierRef notifier);
ASBoolean WxIsNotifierType(ADMNotifierRef notifier, const char *notifierType);
void WxGetNotifierType(ADMNotifierRef notifier, char *notifierType, ASInt32 maxLength);

} // namespace notifiersuite

namespace trackersuite {

// The point is written through an out pointer; modifiers come back as a set that WxTestModifier
// checks against the modifiers it is given.
void WxGetPoint(ADMTrackerRef tracker, ADMPoint *point);
ADMAction WxGetAction(ADMTrackerRef tracker);
ADMModifiers WxGetModifiers(ADMTrackerRef tracker);
ASBoolean WxTestModifier(ADMTrackerRef tracker, ADMModifiers modifiers);
ASBoolean WxGetMouseState(ADMTrackerRef tracker);

} // namespace trackersuite
