// The slot map of every dialog-manager suite: which of the layer's operations each table holds.
#include "WxWrapper.h"

#include <cstring>

#include "DialogSuite.h"
#include "ItemSuite.h"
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

// The basic, drawer, list, entry, image and host tables get their slots
// as their operations are written; until then those slots are null, as at load. Of the basic
// suite, slot 25 (platform cursor) is the layered-output build's and slot 35 (yes/no alert) the
// tools build's; the other build leaves it null.
void WxADMBasic5AcquireProc()
{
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
    using namespace itemsuite;
    ADMItemSuite &t = wxADMItemSuite4;
    t.Create = WxCreate;
    t.Destroy = WxDestroy;
    t.SetDrawProc = WxSetDrawProc;
    t.GetDrawProc = WxGetDrawProc;
    t.DefaultDraw = WxDefaultDraw;
    t.SetTrackProc = WxSetTrackProc;
    t.GetTrackProc = WxGetTrackProc;
    t.DefaultTrack = WxDefaultTrack;
    t.SetMask = WxSetMask;
    t.GetMask = WxGetMask;
    t.SetNotifyProc = WxSetNotifyProc;
    t.GetNotifyProc = WxGetNotifyProc;
    t.DefaultNotify = WxDefaultNotify;
    t.SendNotify = WxSendNotify;
    t.CreateTimer = WxCreateTimer;
    t.AbortTimer = WxAbortTimer;
    t.SetUserData = WxSetUserData;
    t.GetUserData = WxGetUserData;
    t.GetID = WxGetID;
    t.GetDialog = WxGetDialog;
    t.GetList = WxGetList;
    t.GetChildItem = WxGetChildItem;
    t.GetPluginRef = WxGetPluginRef;
    t.GetItemType = WxGetItemType;
    t.SetItemStyle = WxSetItemStyle;
    t.GetItemStyle = WxGetItemStyle;
    t.Show = WxShow;
    t.IsVisible = WxIsVisible;
    t.Enable = WxEnable;
    t.IsEnabled = WxIsEnabled;
    t.Activate = WxActivate;
    t.SetLocalRect = WxSetLocalRect;
    t.GetLocalRect = WxGetLocalRect;
    t.SetBoundsRect = WxSetBoundsRect;
    t.GetBoundsRect = WxGetBoundsRect;
    t.GetBestSize = WxGetBestSize;
    t.Size = WxSize;
    t.LocalToScreenPoint = WxLocalToScreenPoint;
    t.ScreenToLocalPoint = WxScreenToLocalPoint;
    t.LocalToScreenRect = WxLocalToScreenRect;
    t.ScreenToLocalRect = WxScreenToLocalRect;
    t.Invalidate = WxInvalidate;
    t.Update = WxUpdate;
    t.SetCursorID = WxSetCursorID;
    t.GetCursorID = WxGetCursorID;
    t.SetPictureID = WxSetPictureID;
    t.GetPictureID = WxGetPictureID;
    t.SetSelectedPictureID = WxSetSelectedPictureID;
    t.GetSelectedPictureID = WxGetSelectedPictureID;
    t.SetDisabledPictureID = WxSetDisabledPictureID;
    t.GetDisabledPictureID = WxGetDisabledPictureID;
    t.SetTipString = WxSetTipString;
    t.GetTipString = WxGetTipString;
    t.SetFont = WxSetFont;
    t.GetFont = WxGetFont;
    t.SetText = WxSetText;
    t.GetText = WxGetText;
    t.GetTextLength = WxGetTextLength;
    t.SetMaxTextLength = WxSetMaxTextLength;
    t.SetJustify = WxSetJustify;
    t.GetJustify = WxGetJustify;
    t.SetUnits = WxSetUnits;
    t.GetUnits = WxGetUnits;
    t.SetPrecision = WxSetPrecision;
    t.GetPrecision = WxGetPrecision;
    t.SetBooleanValue = WxSetBooleanValue;
    t.GetBooleanValue = WxGetBooleanValue;
    t.SetIntValue = WxSetIntValue;
    t.GetIntValue = WxGetIntValue;
    t.SetFloatValue = WxSetFloatValue;
    t.GetFloatValue = WxGetFloatValue;
    t.SetMinIntValue = WxSetMinIntValue;
    t.GetMinIntValue = WxGetMinIntValue;
    t.SetMaxIntValue = WxSetMaxIntValue;
    t.GetMaxIntValue = WxGetMaxIntValue;
    t.SetMinFloatValue = WxSetMinFloatValue;
    t.GetMinFloatValue = WxGetMinFloatValue;
    t.SetMaxFloatValue = WxSetMaxFloatValue;
    t.GetMaxFloatValue = WxGetMaxFloatValue;
    t.SetSmallIncrement = WxSetSmallIncrement;
    t.GetSmallIncrement = WxGetSmallIncrement;
    t.SetLargeIncrement = WxSetLargeIncrement;
    t.GetLargeIncrement = WxGetLargeIncrement;
}

void WxADMDrawer7AcquireProc()
{
}

void WxADMNotifier1AcquireProc()
{
    using namespace notifiersuite;
    ADMNotifierSuite &t = wxADMNotifierSuite1;
    t.GetItem = WxGetItem;
    t.GetDialog = WxGetDialog;
    t.IsNotifierType = WxIsNotifierType;
    t.GetNotifierType = WxGetNotifierType;
}

// Supplied with every slot empty.
void WxADMIcon1AcquireProc()
{
}

void WxADMList1AcquireProc()
{
}

void WxADMEntry2AcquireProc()
{
}

void WxADMTracker2AcquireProc()
{
    using namespace trackersuite;
    ADMTrackerSuite &t = wxADMTrackerSuite2;
    t.GetPoint = WxGetPoint;
    t.GetAction = WxGetAction;
    t.GetModifiers = WxGetModifiers;
    t.TestModifier = WxTestModifier;
    t.GetMouseState = WxGetMouseState;
}

void WxADMImage1AcquireProc()
{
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
