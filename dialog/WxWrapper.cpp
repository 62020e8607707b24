// The slot map of every dialog-manager suite: which of the layer's operations each table holds.
#include "WxWrapper.h"

#include <cstring>

#include "BasicSuite.h"
#include "DialogSuite.h"
#include "DrawerSuite.h"
#include "ListSuite.h"
#include "frame/Exceptions.h"
#include "frame/Hooks.h"

ADMBasicSuite wxADMBasicSuite5;
ADMDialogSuite wxADMDialogSuite3;
ADMItemSuite wxADMItemSuite4;
ADMDrawerSuite wxADMDrawerSuite7;
ADMNotifierSuite wxADMNotifierSuite1;
ADMIconSuite wxADMIconSuite1;
ADMListSuite wxADMListSuite1;
ADMEntrySuite wxADMEntrySuite2;
ADMTrackerSuite wxADMTrackerSuite2;
ADMImageSuite wxADMImageSuite1;
ADMDialogGroupSuite wxADMDialogGroupSuite1;
ADMHostSuite wxADMHostSuite6;

const std::array<WxSuiteRow, 12> wxWrapper{{
    {kADMBasicSuite, kADMBasicSuiteVersion, &wxADMBasicSuite5, WxADMBasic5AcquireProc},
    {kADMDialogSuite, kADMDialogSuiteVersion, &wxADMDialogSuite3, WxADMDialog3AcquireProc},
    {kADMItemSuite, kADMItemSuiteVersion, &wxADMItemSuite4, WxADMItem4AcquireProc},
    {kADMDrawerSuite, kADMDrawerSuiteVersion, &wxADMDrawerSuite7, WxADMDrawer7AcquireProc},
    {kADMNotifierSuite, kADMNotifierSuiteVersion, &wxADMNotifierSuite1, WxADMNotifier1AcquireProc},
    {kADMIconSuite, kADMIconSuiteVersion, &wxADMIconSuite1, WxADMIcon1AcquireProc},
    {kADMListSuite, kADMListSuiteVersion, &wxADMListSuite1, WxADMList1AcquireProc},
    {kADMEntrySuite, kADMEntrySuiteVersion, &wxADMEntrySuite2, WxADMEntry2AcquireProc},
    {kADMTrackerSuite, kADMTrackerSuiteVersion, &wxADMTrackerSuite2, WxADMTracker2AcquireProc},
    {kADMImageSuite, kADMImageSuiteVersion, &wxADMImageSuite1, WxADMImage1AcquireProc},
    {kADMDialogGroupSuite, kADMDialogGroupSuiteVersion, &wxADMDialogGroupSuite1, WxADMDialogGroup1AcquireProc},
    {kADMHostSuite, kADMHostSuiteVersion, &wxADMHostSuite6, WxADMHost6AcquireProc},
}};

// The item, notifier, tracker and host tables get their slots as their operations are written;
// until then those slots are null, as at load.

// Slot 25 (platform cursor) is the layered-output build's and slot 35 (yes/no alert) the tools
// build's; the other build leaves it null.
void WxADMBasic5AcquireProc()
{
    using namespace basicsuite;
    ADMBasicSuite &t = wxADMBasicSuite5;
    t.ErrorAlert = WxErrorAlert;
    t.MessageAlert = WxMessageAlert;
    t.GetScreenDimensions = WxGetScreenDimensions;
    t.ChooseColor = WxChooseColor;
    t.SetAppUnits = WxSetAppUnits;
    t.GetAppUnits = WxGetAppUnits;
    t.GetWorkspaceBounds = WxGetWorkspaceBounds;
    t.GetPaletteLayoutBounds = WxGetPaletteLayoutBounds;
    t.CreateMenu = WxCreateMenu;
    t.DisplayMenu = WxDisplayMenu;
    t.DestroyMenu = WxDestroyMenu;
#if TSL_VARIANT_TOOLS
    t.YesNoAlert = WxYesNoAlert;
#else
    t.SetPlatformCursor = WxSetPlatformCursor;
#endif
}

void WxADMDialog3AcquireProc()
{
    using namespace dialogsuite;
    ADMDialogSuite &t = wxADMDialogSuite3;
    t.Create = WxCreate;
    t.Modal = WxModal;
    t.Destroy = WxDestroy;
    t.SetDrawProc = WxSetDrawProc;
    t.GetDrawProc = WxGetDrawProc;
    t.DefaultDraw = WxDefaultDraw;
    t.SetDestroyProc = WxSetDestroyProc;
    t.GetDestroyProc = WxGetDestroyProc;
    t.CreateTimer = WxCreateTimer;
    t.SetUserData = WxSetUserData;
    t.GetUserData = WxGetUserData;
    t.GetPluginRef = WxGetPluginRef;
    t.Show = WxShow;
    t.IsVisible = WxIsVisible;
    t.SetLocalRect = WxSetLocalRect;
    t.GetLocalRect = WxGetLocalRect;
    t.SetBoundsRect = WxSetBoundsRect;
    t.GetBoundsRect = WxGetBoundsRect;
    t.Move = WxMove;
    t.Size = WxSize;
    t.Invalidate = WxInvalidate;
    t.Update = WxUpdate;
    t.SetText = WxSetText;
    t.GetItem = WxGetItem;
    t.CreateItem = WxCreateItem;
    t.SetDefaultItemID = WxSetDefaultItemID;
    t.GetDefaultItemID = WxGetDefaultItemID;
    t.SetCancelItemID = WxSetCancelItemID;
    t.GetCancelItemID = WxGetCancelItemID;
    t.EndModal = WxEndModal;
}

void WxADMItem4AcquireProc()
{
}

void WxADMDrawer7AcquireProc()
{
    using namespace drawersuite;
    ADMDrawerSuite &t = wxADMDrawerSuite7;
    t.Clear = WxClear;
    t.GetBoundsRect = WxGetBoundsRect;
    t.SetRGBColor = WxSetRGBColor;
    t.SetADMColor = WxSetADMColor;
    t.SetDrawMode = WxSetDrawMode;
    t.SetFont = WxSetFont;
    t.DrawLine = WxDrawLine;
    t.DrawPolygon = WxDrawPolygon;
    t.FillPolygon = WxFillPolygon;
    t.DrawRect = WxDrawRect;
    t.FillRect = WxFillRect;
    t.DrawSunkenRect = WxDrawSunkenRect;
    t.DrawRaisedRect = WxDrawRaisedRect;
    t.FillOval = WxFillOval;
    t.DrawResPicture = WxDrawResPicture;
    t.DrawResPictureCentered = WxDrawResPictureCentered;
    t.GetTextWidth = WxGetTextWidth;
    t.DrawText = WxDrawText;
    t.DrawTextLeft = WxDrawTextLeft;
    t.DrawTextCentered = WxDrawTextCentered;
    t.DrawADMImage = WxDrawADMImage;
}

void WxADMNotifier1AcquireProc()
{
}

// Supplied with every slot empty.
void WxADMIcon1AcquireProc()
{
}

void WxADMList1AcquireProc()
{
    using namespace listsuite;
    ADMListSuite &t = wxADMListSuite1;
    t.GetItem = WxGetItem;
    t.SetDrawProc = WxSetDrawProc;
    t.SetEntryHeight = WxSetEntryHeight;
    t.SetEntryTextRect = WxSetEntryTextRect;
    t.GetEntryTextRect = WxGetEntryTextRect;
    t.InsertEntry = WxInsertEntry;
    t.RemoveEntry = WxRemoveEntry;
    t.GetEntry = WxGetEntry;
    t.IndexEntry = WxIndexEntry;
    t.GetActiveEntry = WxGetActiveEntry;
    t.NumberOfEntries = WxNumberOfEntries;
    t.NumberOfSelectedEntries = WxNumberOfSelectedEntries;
    t.SetMask = WxSetMask;
}

void WxADMEntry2AcquireProc()
{
    using namespace entrysuite;
    ADMEntrySuite &t = wxADMEntrySuite2;
    t.Create = WxCreate;
    t.Destroy = WxDestroy;
    t.DefaultDraw = WxDefaultDraw;
    t.DefaultTrack = WxDefaultTrack;
    t.DefaultNotify = WxDefaultNotify;
    t.GetIndex = WxGetIndex;
    t.GetList = WxGetList;
    t.SetID = WxSetID;
    t.GetID = WxGetID;
    t.SetUserData = WxSetUserData;
    t.GetUserData = WxGetUserData;
    t.Select = WxSelect;
    t.IsSelected = WxIsSelected;
    t.Enable = WxEnable;
    t.IsEnabled = WxIsEnabled;
    t.IsActive = WxIsActive;
    t.Check = WxCheck;
    t.MakeSeparator = WxMakeSeparator;
    t.GetLocalRect = WxGetLocalRect;
    t.GetBoundsRect = WxGetBoundsRect;
    t.Invalidate = WxInvalidate;
    t.SetPictureID = WxSetPictureID;
    t.GetPictureID = WxGetPictureID;
    t.SetText = WxSetText;
    t.GetText = WxGetText;
}

void WxADMTracker2AcquireProc()
{
}

void WxADMImage1AcquireProc()
{
    using namespace imagesuite;
    ADMImageSuite &t = wxADMImageSuite1;
    t.Create = WxCreate;
    t.Destroy = WxDestroy;
    t.BeginBaseAddressAccess = WxBeginBaseAddressAccess;
    t.EndBaseAddressAccess = WxEndBaseAddressAccess;
    t.BeginADMDrawer = WxBeginADMDrawer;
    t.EndADMDrawer = WxEndADMDrawer;
}

// Supplied with every slot empty.
void WxADMDialogGroup1AcquireProc()
{
}

void WxADMHost6AcquireProc()
{
}

ASErr AcquireWxSuite(const char *name, ASInt32 version, const void **suite)
{
    return Protect([&] {
        for (const WxSuiteRow &row : wxWrapper) {
            if (std::strcmp(row.name, name) == 0 && row.version == version) {
                row.acquire();
                *suite = row.table;
                return;
            }
        }
    });
}
