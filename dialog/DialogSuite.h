// The operations of the "ADM Dialog Suite" table, private to that suite (other suites have
// operations of the same names). Thin calls into WxADMDialog.
#pragma once

#include "hostapi/ADMDialog.h"

namespace dialogsuite {

ADMDialogRef WxCreate(SPPluginRef pluginRef, const char *name, ASInt32 dialogID, ADMDialogStyle style,
                      ADMDialogInitProc initProc, ADMUserData userData);
ASInt32 WxModal(SPPluginRef pluginRef, const char *name, ASInt32 dialogID, ADMDialogStyle style,
                ADMDialogInitProc initProc, ADMUserData userData);
void WxDestroy(ADMDialogRef dialog);
void WxSetDrawProc(ADMDialogRef dialog, ADMDialogDrawProc drawProc);
ADMDialogDrawProc WxGetDrawProc(ADMDialogRef dialog);
void WxDefaultDraw(ADMDialogRef dialog, ADMDrawerRef drawer);
void WxSetDestroyProc(ADMDialogRef dialog, ADMDialogDestroyProc destroyProc);
ADMDialogDestroyProc WxGetDestroyProc(ADMDialogRef dialog);
ADMTimerRef WxCreateTimer(ADMDialogRef dialog, std::uint32_t milliseconds, ADMActionMask abortMask,
                          ADMDialogTimerProc timerProc, ADMDialogTimerAbortProc abortProc);
void WxSetUserData(ADMDialogRef dialog, ADMUserData userData);
ADMUserData WxGetUserData(ADMDialogRef dialog);
SPPluginRef WxGetPluginRef(ADMDialogRef dialog);
// The host application's main window, whatever the dialog; none when the host has none.
ADMWindowRef WxGetWindowRef(ADMDialogRef dialog);
void WxShow(ADMDialogRef dialog, ASBoolean show);
ASBoolean WxIsVisible(ADMDialogRef dialog);
void WxSetLocalRect(ADMDialogRef dialog, const ADMRect *localRect);
void WxGetLocalRect(ADMDialogRef dialog, ADMRect *localRect);
void WxSetBoundsRect(ADMDialogRef dialog, const ADMRect *boundsRect);
void WxGetBoundsRect(ADMDialogRef dialog, ADMRect *boundsRect);
void WxMove(ADMDialogRef dialog, ASInt32 x, ASInt32 y);
void WxSize(ADMDialogRef dialog, ASInt32 width, ASInt32 height);
void WxInvalidate(ADMDialogRef dialog);
void WxUpdate(ADMDialogRef dialog);
void WxSetText(ADMDialogRef dialog, const char *text);
ADMItemRef WxGetItem(ADMDialogRef dialog, ASInt32 itemID);
ADMItemRef WxCreateItem(ADMDialogRef dialog, ASInt32 itemID, ADMItemType itemType, const ADMRect *boundsRect,
                        ADMItemInitProc initProc, ADMUserData userData);
void WxSetDefaultItemID(ADMDialogRef dialog, ASInt32 itemID);
ASInt32 WxGetDefaultItemID(ADMDialogRef dialog);
void WxSetCancelItemID(ADMDialogRef dialog, ASInt32 itemID);
ASInt32 WxGetCancelItemID(ADMDialogRef dialog);
void WxEndModal(ADMDialogRef dialog, ASInt32 modalResult, ASBoolean cancelling);

} // namespace dialogsuite
