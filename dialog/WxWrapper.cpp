// The slot map of every dialog-manager suite: which of the layer's operations each table holds.
#include "WxWrapper.h"

#include <cstring>

#include "BasicSuite.h"
#include "DialogSuite.h"
#include "DrawerSuite.h"
#include "HostSuite.h"
#include "ItemSuite.h"
#include "ListSuite.h"
#include "frame/Exceptions.h"
#include "frame/Profile.h"

// These twelve tables are the objects wxWrapper points at and AcquireWxSuite hands out, so each
// must stay a single namespace-scope object: a caller keeps the address, and a later acquisition
// refills that same storage.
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

// Each row pairs a suite name and version with the table to hand out and the procedure that fills
// it; a row's table and procedure must name the same suite, since AcquireWxSuite runs the one and
// returns the other.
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

// Slot 25 (platform cursor) and slot 35 (yes/no alert) are filled where the profile offers them;
// otherwise they stay null.
void WxADMBasic5AcquireProc()
{
    using namespace basicsuite;
    // t is a reference, so every store lands in the global table itself; the same holds in each
    // acquire procedure below, and slots a procedure does not name are never written.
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
    // Only set, never cleared: the slot is null exactly when no acquisition so far has found the
    // profile offering it.
    if (kProfile.dialogs.offersYesNoAlert)
        t.YesNoAlert = WxYesNoAlert;
    if (kProfile.dialogs.setsPlatformCursor)
        t.SetPlatformCursor = WxSetPlatformCursor;
}

void WxADMDialog3AcquireProc()
{
    using namespace dialogsuite;
    // The using-directive makes each unqualified Wx name resolve in dialogsuite; names such as
    // WxCreate, WxDestroy and WxShow are also stored by other acquire procedures under their own
    // suite's directive, so moving a line between procedures changes which function it stores.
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
    t.GetWindowRef = WxGetWindowRef;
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

// Names here such as WxCreate, WxShow, WxSetText and WxGetLocalRect match names stored for the
// dialog suite; under this directive they resolve in itemsuite.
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

// All 21 drawer slots are stored on every acquisition; unlike the basic suite, none depends on the
// profile.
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

// WxGetItem and WxGetDialog here resolve in notifiersuite, not in the namespaces the list and
// dialog suites use for the same names.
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

// Only the setters of the draw, track and notify procedures are stored; this table gets no getter
// for them.
void WxADMList1AcquireProc()
{
    using namespace listsuite;
    ADMListSuite &t = wxADMListSuite1;
    t.GetItem = WxGetItem;
    t.SetDrawProc = WxSetDrawProc;
    t.SetTrackProc = WxSetTrackProc;
    t.SetNotifyProc = WxSetNotifyProc;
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

// The same unqualified names as the item suite's WxEnable, WxIsEnabled, WxGetLocalRect,
// WxSetPictureID and others resolve here in entrysuite, so these slots hold entry functions, not
// item ones.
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
    using namespace trackersuite;
    ADMTrackerSuite &t = wxADMTrackerSuite2;
    t.GetPoint = WxGetPoint;
    t.GetAction = WxGetAction;
    t.GetModifiers = WxGetModifiers;
    t.TestModifier = WxTestModifier;
    t.GetMouseState = WxGetMouseState;
}

// WxCreate and WxDestroy here resolve in imagesuite, the fourth suite to store functions under
// those names.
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

// The only acquire procedure without a using-directive: its single slot is named with its
// namespace, and no other slot of the host suite is stored.
void WxADMHost6AcquireProc()
{
    wxADMHostSuite6.GetADMLanguageCode = hostsuite::WxGetADMLanguageCode;
}

// For a pair with no row the loop ends without storing, *suite keeps whatever the caller put
// there, and the result is whatever Protect gives for a body that returned normally.
ASErr AcquireWxSuite(const char *name, ASInt32 version, const void **suite)
{
    // Protect runs the search; an exception thrown by an acquire procedure ends it before *suite
    // is written.
    return Protect([&] {
        for (const WxSuiteRow &row : wxWrapper) {
            // strcmp needs a non-null name; a known name asked for at any other version, say the
            // list suite at its version plus one, matches no row.
            if (std::strcmp(row.name, name) == 0 && row.version == version) {
                // The acquire procedure runs before the table is handed out, so even the first
                // caller of a suite never reads a table whose slots are still null.
                row.acquire();
                *suite = row.table;
                // The first matching row wins; rows after it are not visited.
                return;
            }
        }
    });
}
