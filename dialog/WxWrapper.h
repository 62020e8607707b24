// The twelve dialog-manager suites the dialog layer supplies in place of the host: their function
// tables and the table of suites (`wxWrapper`) that AcquireWxSuite serves them from.
//
// The tables are null at load. A suite's acquire procedure stores the layer's operations into
// the slots that suite fills and leaves every other slot null; it runs at every acquisition and
// stores the same addresses each time, so tables and the frame's pointers to them stay valid.
#pragma once

#include <array>

#include "hostapi/ADMBasic.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMDialogGroup.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMHost.h"
#include "hostapi/ADMIcon.h"
#include "hostapi/ADMImage.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMList.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/ADMTracker.h"

extern ADMBasicSuite wxADMBasicSuite5;
extern ADMDialogSuite wxADMDialogSuite3;
extern ADMItemSuite wxADMItemSuite4;
extern ADMDrawerSuite wxADMDrawerSuite7;
extern ADMNotifierSuite wxADMNotifierSuite1;
extern ADMIconSuite wxADMIconSuite1;
extern ADMListSuite wxADMListSuite1;
extern ADMEntrySuite wxADMEntrySuite2;
extern ADMTrackerSuite wxADMTrackerSuite2;
extern ADMImageSuite wxADMImageSuite1;
extern ADMDialogGroupSuite wxADMDialogGroupSuite1;
extern ADMHostSuite wxADMHostSuite6;

void WxADMBasic5AcquireProc();
void WxADMDialog3AcquireProc();
void WxADMItem4AcquireProc();
void WxADMDrawer7AcquireProc();
void WxADMNotifier1AcquireProc();
void WxADMIcon1AcquireProc();
void WxADMList1AcquireProc();
void WxADMEntry2AcquireProc();
void WxADMTracker2AcquireProc();
void WxADMImage1AcquireProc();
void WxADMDialogGroup1AcquireProc();
void WxADMHost6AcquireProc();

struct WxSuiteRow {
    const char *name;
    ASInt32 version;
    const void *table;
    void (*acquire)();
};

// Searched in order; a row matches its exact name and version only.
extern const std::array<WxSuiteRow, 12> wxWrapper;

// The layer's table of that name and version into *suite (left as it was for a suite the layer
// does not have): the suite lookup a plug-in hands to the frame (frame/Hooks.h).
ASErr AcquireWxSuite(const char *name, ASInt32 version, const void **suite);
