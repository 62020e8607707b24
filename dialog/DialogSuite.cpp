#include "DialogSuite.h"

#include <memory>

#include "DialogScript.h"
#include "ProcessLocale.h"
#include "WxADMDialog.h"
#include "WxADMItem.h"
#include "WxApplication.h"
#include "WxWrapper.h"
#include "frame/Globals.h"
#include "frame/Profile.h"
#include "frame/SuitePointers.h"

namespace dialogsuite {
namespace {

constexpr ASInt32 kNoDialogResult = -1;

WxADMDialog *Dialog(ADMDialogRef dialog)
{
    return WxADMDialog::FromRef(dialog);
}

// How a dialog ends that the layer made and no longer needs: the toolkit's deferred destruction
// (hidden now, deleted when the next event loop goes idle); where the profile says so, modal
// dialogs are also deleted at once, so their items are gone when WxModal returns.
struct DialogDisposal {
    bool deleteAtOnce;
    void operator()(WxADMDialog *dialog) const
    {
        dialog->Destroy();
        if (deleteAtOnce)
            delete dialog;
    }
};

using DialogOwner = std::unique_ptr<WxADMDialog, DialogDisposal>;

// The dialog of WxCreate and WxModal: created without a parent (the globals' dialog parent),
// given the plug-in reference, built by the init procedure (whose result does not matter), with
// item 1 and item 2 as default and cancel items unless the init procedure chose others. A raise
// in the init procedure leaves through here; the owner then disposes of the dialog.
DialogOwner MakeDialog(SPPluginRef pluginRef, ASInt32 dialogID, ADMDialogInitProc initProc, ADMUserData userData,
                       DialogDisposal disposal)
{
    DialogOwner dialog(new WxADMDialog(static_cast<wxWindow *>(Frame().dialogParent), dialogID, userData), disposal);
    dialog->ADM_SetPluginRef(pluginRef);
    if (initProc)
        initProc(dialog->ToRef());
    dialog->ADM_ApplyDefaultItems();
    return dialog;
}

} // namespace

ADMDialogRef WxCreate(SPPluginRef pluginRef, const char *, ASInt32 dialogID, ADMDialogStyle,
                      ADMDialogInitProc initProc, ADMUserData userData)
{
    if (!wxTheApp)
        return nullptr;
    ScopedProcessLocale locale(kProfile.dialogs.modelessDialogsInKeptLocale ? KeptLocale() : std::string());
    return MakeDialog(pluginRef, dialogID, initProc, userData, {false}).release()->ToRef();
}

ASInt32 WxModal(SPPluginRef pluginRef, const char *, ASInt32 dialogID, ADMDialogStyle, ADMDialogInitProc initProc,
                ADMUserData userData)
{
    if (!wxTheApp)
        return kNoDialogResult;
    // Every procedure the dialog calls runs in the kept locale; the previous one returns after
    // the dialog is gone, on every exit.
    ScopedProcessLocale locale(KeptLocale());
    DialogOwner dialog = MakeDialog(pluginRef, dialogID, initProc, userData, {kProfile.dialogs.modalDialogsDeletedAtOnce});
    ScheduleScriptedSteps(*dialog, dialogID);
    return dialog->ADM_RunModal();
}

void WxDestroy(ADMDialogRef dialog)
{
    if (dialog)
        Dialog(dialog)->Destroy();
}

void WxSetDrawProc(ADMDialogRef dialog, ADMDialogDrawProc drawProc)
{
    Dialog(dialog)->ADM_SetDrawProc(drawProc);
}

ADMDialogDrawProc WxGetDrawProc(ADMDialogRef dialog)
{
    return Dialog(dialog)->ADM_GetDrawProc();
}

void WxDefaultDraw(ADMDialogRef, ADMDrawerRef)
{
}

void WxSetDestroyProc(ADMDialogRef dialog, ADMDialogDestroyProc destroyProc)
{
    Dialog(dialog)->ADM_SetDestroyProc(destroyProc);
}

ADMDialogDestroyProc WxGetDestroyProc(ADMDialogRef dialog)
{
    return Dialog(dialog)->ADM_GetDestroyProc();
}

ADMTimerRef WxCreateTimer(ADMDialogRef, std::uint32_t, ADMActionMask, ADMDialogTimerProc, ADMDialogTimerAbortProc)
{
    return nullptr;
}

void WxSetUserData(ADMDialogRef dialog, ADMUserData userData)
{
    Dialog(dialog)->ADM_SetUserData(userData);
}

ADMUserData WxGetUserData(ADMDialogRef dialog)
{
    return Dialog(dialog)->ADM_GetUserData();
}

SPPluginRef WxGetPluginRef(ADMDialogRef dialog)
{
    return Dialog(dialog)->ADM_GetPluginRef();
}

ADMWindowRef WxGetWindowRef(ADMDialogRef)
{
    AIWindowRef window = nullptr;
    if (!sAIContext || sAIContext->GetPlatformAppWindow(&window) != kNoErr)
        return nullptr;
    return window;
}

void WxShow(ADMDialogRef dialog, ASBoolean show)
{
    Dialog(dialog)->Show(show != 0);
}

ASBoolean WxIsVisible(ADMDialogRef dialog)
{
    return Dialog(dialog)->IsShown();
}

void WxSetLocalRect(ADMDialogRef dialog, const ADMRect *localRect)
{
    Dialog(dialog)->ADM_SetLocalRect(*localRect);
}

void WxGetLocalRect(ADMDialogRef dialog, ADMRect *localRect)
{
    *localRect = Dialog(dialog)->ADM_GetLocalRect();
}

void WxSetBoundsRect(ADMDialogRef dialog, const ADMRect *boundsRect)
{
    Dialog(dialog)->ADM_SetBoundsRect(*boundsRect);
}

void WxGetBoundsRect(ADMDialogRef dialog, ADMRect *boundsRect)
{
    *boundsRect = Dialog(dialog)->ADM_GetBoundsRect();
}

void WxMove(ADMDialogRef dialog, ASInt32 x, ASInt32 y)
{
    Dialog(dialog)->Move(x, y);
}

void WxSize(ADMDialogRef dialog, ASInt32 width, ASInt32 height)
{
    Dialog(dialog)->SetClientSize(width, height);
}

void WxInvalidate(ADMDialogRef dialog)
{
    Dialog(dialog)->Refresh(true);
}

void WxUpdate(ADMDialogRef dialog)
{
    Dialog(dialog)->Update();
}

void WxSetText(ADMDialogRef dialog, const char *text)
{
    Dialog(dialog)->ADM_SetText(text);
}

ADMItemRef WxGetItem(ADMDialogRef dialog, ASInt32 itemID)
{
    if (!dialog)
        return nullptr;
    WxADMItem *item = Dialog(dialog)->ADM_GetItem(itemID);
    return item ? item->ToRef() : nullptr;
}

ADMItemRef WxCreateItem(ADMDialogRef dialog, ASInt32 itemID, ADMItemType itemType, const ADMRect *boundsRect,
                        ADMItemInitProc initProc, ADMUserData userData)
{
    // The item suite's own Create; until its table holds one, no item.
    auto create = wxADMItemSuite4.Create;
    return create ? create(dialog, itemID, itemType, boundsRect, initProc, userData) : nullptr;
}

void WxSetDefaultItemID(ADMDialogRef dialog, ASInt32 itemID)
{
    Dialog(dialog)->ADM_SetDefaultItemID(itemID);
}

ASInt32 WxGetDefaultItemID(ADMDialogRef dialog)
{
    return Dialog(dialog)->ADM_GetDefaultItemID();
}

void WxSetCancelItemID(ADMDialogRef dialog, ASInt32 itemID)
{
    Dialog(dialog)->ADM_SetCancelItemID(itemID);
}

ASInt32 WxGetCancelItemID(ADMDialogRef dialog)
{
    return Dialog(dialog)->ADM_GetCancelItemID();
}

void WxEndModal(ADMDialogRef dialog, ASInt32 modalResult, ASBoolean)
{
    if (dialog)
        Dialog(dialog)->ADM_EndModal(modalResult);
}

} // namespace dialogsuite
