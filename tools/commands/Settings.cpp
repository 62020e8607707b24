/*
 * Shows a modal dialog with one check box. On OK, it stores the box's state as g->printLayerCheck
 * and as a preference. The print output reads that switch to choose between one EPS file and one
 * file per ink layer.
 */
#include "Settings.h"

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "tools/helpers/PathOperations.h"
#include "dialog/MakeDialog.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"
#include "tools/plugin/DialogLayouts.h"

namespace {

constexpr const char *kDialogName = "TessalineTools Setting Dialog";
constexpr ASInt32 kDialogId = 16062;

enum SettingItem : ASInt32 { kOkItem = 1, kCancelItem = 2, kPrintLayerItem = 3 };

} // namespace

void SettingMain()
{
    const ASErr code = Protect([] {
        // Pressing Cancel becomes the cancel code, which skips the alert below but still runs the
        // undo.
        if (sADMDialog->Modal(g->pluginRef, kDialogName, kDialogId, 0, SettingDlgInitProc, nullptr) == kCancelItem)
            Exception(kToolsUserCanceledErr);
    });
    if (code != kNoErr && code != kToolsUserCanceledErr)
        ErrorAlert(code);
    if (code != kNoErr)
        sAIUndo->UndoChanges();
}

ASErr SettingDlgInitProc(ADMDialogRef dialog)
{
    // A failure while building the dialog is shown, yet kNoErr is returned, so the dialog still
    // opens with whatever was set up.
    Protect(
        [&] {
            MakeDialog(dialog, kSettingLayout);
            // The box opens showing the session's current switch, not a fresh read of the store.
            sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, kPrintLayerItem), g->printLayerCheck != 0);
            sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOkItem), SettingSettingNotifyProc);
        },
        [](ASErr code) { ErrorAlert(code); });
    return kNoErr;
}

void SettingSettingNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    ADMDialogRef dialog = sADMItem->GetDialog(item);
    // Any checked state becomes 1, the value the print output tests; the globals are set before
    // the store is written.
    g->printLayerCheck = sADMItem->GetBooleanValue(sADMDialog->GetItem(dialog, kPrintLayerItem)) ? 1 : 0;
    // The store's result is not looked at: the switch holds for this session either way.
    PutBooleanPreference(kPrintLayerKey, g->printLayerCheck);
}

namespace {

using namespace item_type;

// Item numbers 1, 2 and 3 are kOkItem, kCancelItem and kPrintLayerItem, the numbers SettingMain
// and the procedures look items up by.
const DialogItemLayout kSettingItems[] = {
    {1, 380, 160, 100, 21, push, "<kSettingButton>", 0, 0},
    {2, 250, 160, 100, 21, push, "<kCancelButton>", 0, 0},
    {3, 30, 30, 300, 17, check, "<kSettingLayerCheckBox>", 0, 0},
    {kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0},
};

const DialogTableRow kSettingDialogs[] = {
    {kSettingLayout, kDialogName, kDialogId, "<kSettingDlgCaption>", 500, 200, kSettingItems},
};

} // namespace

// The item shares its name with the white and black layers item.
constinit const ToolsCommand kSettingsCommand{
    .itemName = "Tessaline Plyweave",
    .textTag = "<kSettingMenuText>",
    .run = SettingMain,
    .button = {"setting", 7, "setSettingToolTip", "<kLauncherSettingTip>"},
    .dialogs = kSettingDialogs,
};
