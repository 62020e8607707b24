// The layered-output plug-in's about box (the frame opens it for "SP Interface" / "About") and its
// link item, which opens the maker's address in the user's browser.
#pragma once

#include "hostapi/ADMTypes.h"
#include "hostapi/HostTypes.h"

ASErr AboutPluginInitProc(ADMDialogRef dialog);
void JumpURLNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void JumpURLDrawProc(ADMItemRef item, ADMDrawerRef drawer);
