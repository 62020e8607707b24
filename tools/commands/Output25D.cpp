/*
 * Implements the 2.5D relief output command. The command first requires at least one qualifying
 * selected path, then opens a modal dialog whose radios and level pop-up mirror the mode, level,
 * shape and order in the globals block. Each user change is written at once to both the globals
 * and the preferences store. OK checks the selection again and runs the relief output. The level's
 * range depends on the mode, so a mode change rebuilds the level pop-up and may raise the level.
 * Any failure or a Cancel takes the document back through the host's undo; the command record at
 * the end wires the dialog, pop-ups, defaults and preference reading into the plugin.
 */
#include "Output25D.h"

#include <cstdlib>

#include "PrintOutput25D.h"
#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "tools/helpers/PathOperations.h"
#include "tools/plugin/PopupInit.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"
#include "tools/plugin/Commands.h"
#include "dialog/DialogItemLayout.h"

namespace {

constexpr const char *kDialogName = "TessalineTools 2.5D Print Dialog";
constexpr ASInt32 kDialogId = 16079;

// These numbers must match the first column of k25DPrintItems, which places items 12, 4, 5 and 9
// as static labels.
enum Output25DItem : ASInt32 {
    kOkItem = 1,
    kCancelItem = 2,
    kFirstShapeItem = 6, // 6, 7, 8: shapes 1, 2, 3
    kFirstOrderItem = 10, // 10, 11: orders 1, 2
    kStandardModeItem = 13,
    kHighSpeedModeItem = 14,
    kLevelItem = 15,
};

// The level pop-up's entries in each mode.
std::int32_t LevelMenu(std::int32_t mode)
{
    // Mode 1 gets the list 1..5; any other mode gets 3..5, matching Level25DSetting.
    return mode == 1 ? kLevels1To5Menu : kLevels3To5Menu;
}

// A group of radios standing for the values first .. first + count - 1 of a setting: each is on
// exactly when its value is the setting's.
void ShowChoice(ADMDialogRef dialog, ASInt32 firstItem, const IntegerSetting &setting, std::int32_t value)
{
    // With the order setting (1..2) and firstItem 10, items 10 and 11 stand for orders 1 and 2, so
    // a value of 2 turns item 11 on and item 10 off. The mode radios 13 and 14 follow the same
    // scheme.
    for (std::int32_t n = setting.minimum; n <= setting.maximum; ++n)
        sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, firstItem + n - setting.minimum), n == value);
}

void ShowMode(ADMDialogRef dialog)
{
    ShowChoice(dialog, kStandardModeItem, k25DModeSetting, g->output25D.mode);
}

void ShowShape(ADMDialogRef dialog)
{
    ShowChoice(dialog, kFirstShapeItem, k25DShapeSetting, g->output25D.shape);
}

void ShowOrder(ADMDialogRef dialog)
{
    ShowChoice(dialog, kFirstOrderItem, k25DOrderSetting, g->output25D.order);
}

std::int32_t ReadSetting(const IntegerSetting &setting)
{
    std::int32_t value = 0;
    // A failed read is raised, so the enclosing Protect reports it. A stored value outside the
    // range comes back as the setting's default.
    Exception(GetIntegerPreferenceWithDefault(setting.key, &value, setting.defaultValue, setting.minimum,
                                              setting.maximum));
    return value;
}

// The globals' value of a setting, stored at once. The change holds whatever the write answers, so
// that the dialog, the globals and the output agree on it; the write's code is returned, to be
// shown once the change procedure has made its whole change.
ASErr Store(const IntegerSetting &setting, std::int32_t Output25DSettings::*field, std::int32_t value)
{
    // The globals are set before the write, so they hold the new value even when the write fails.
    g->output25D.*field = value;
    return PutIntegerPreference(setting.key, value);
}

// A picture of a group standing for a setting's values from firstItem on: the clicked one's value
// becomes the setting's (another item leaves it), which is stored; the group then shows it.
ASErr ChoosePicture(ASInt32 number, ADMDialogRef dialog, ASInt32 firstItem, const IntegerSetting &setting,
                    std::int32_t Output25DSettings::*field)
{
    // Clicking shape item 7 gives 7 - 6 + 1 = 2. An out-of-range result keeps the current value,
    // which is still stored and shown again.
    const std::int32_t value = number - firstItem + setting.minimum;
    if (value >= setting.minimum && value <= setting.maximum)
        g->output25D.*field = value;
    const ASErr written = Store(setting, field, g->output25D.*field);
    ShowChoice(dialog, firstItem, setting, g->output25D.*field);
    return written;
}

// The pop-up's current text (a level has one digit).
void LevelText(ADMDialogRef dialog, char (&text)[4])
{
    sADMItem->GetText(sADMDialog->GetItem(dialog, kLevelItem), text, sizeof text);
    // The last byte is forced to zero so atoi and PopupInit always see a terminated string.
    text[sizeof text - 1] = '\0';
}

// A change procedure's body runs for the user's change only and answers its first failing write;
// that write, and anything the body raises, is shown and the dialog stays open.
template <class Body>
void OnUserChange(ADMItemRef item, ADMNotifierRef notifier, Body &&body)
{
    // The default handling runs first, so the radio or pop-up already shows the user's pick when
    // the body reads it.
    sADMItem->DefaultNotify(item, notifier);
    Protect(
        [&] {
            // Other notifier types only get the default handling. A non-zero code from the body is
            // raised and ends in the alert.
            if (sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
                Exception(body(sADMItem->GetID(item), sADMItem->GetDialog(item)));
        },
        [](ASErr code) { ErrorAlert(code); });
}

// The qualifying selected paths; none: the caution and the silent cancel.
void SelectedReliefPaths(PathList &list)
{
    Exception(GetSelectedPathArts(list));
    if (list.empty()) {
        Message(kPathNotSelect);
        // The caller treats this code as a silent end: there is no alert, only the undo.
        Exception(kToolsUserCanceledErr);
    }
}

} // namespace

bool IsArtVisible(AIArtHandle art, ASErr *code)
{
    // The walk climbs the parents until the host gives none. The locked bit is fetched as well,
    // but only the hidden bit decides.
    for (AIArtHandle at = art; at;) {
        ASInt32 attributes = 0;
        if ((*code = sAIArt->GetArtUserAttr(at, kArtLocked | kArtHidden, &attributes)) != kNoErr)
            return false;
        if (attributes & kArtHidden)
            return false;
        if ((*code = sAIArt->GetArtParent(at, &at)) != kNoErr)
            return false;
    }
    return true;
}

bool IsArtParentTypeCompoundPath(AIArtHandle art, ASErr *code)
{
    AIArtHandle parent = nullptr;
    // The search starts at the parent, so a compound path counts as inside a compound only when
    // one of its ancestors is one.
    for (*code = sAIArt->GetArtParent(art, &parent); *code == kNoErr && parent;
         *code = sAIArt->GetArtParent(parent, &parent)) {
        ASInt16 type = 0;
        if ((*code = sAIArt->GetArtType(parent, &type)) != kNoErr)
            return false;
        if (type == kCompoundPathArt)
            return true;
    }
    return false;
}

ASErr GetSelectedPathArts(PathList &list)
{
    list.clear();
    return Protect([&] {
        ArtSetHolder selected;
        selected.fillSelected();
        for (AIArtHandle art : ArtSetMembers(selected.get())) {
            const ASInt16 type = ArtType(art);
            if (type != kPathArt && type != kCompoundPathArt)
                continue;
            ASErr code = kNoErr;
            const bool visible = IsArtVisible(art, &code);
            Exception(code);
            if (!visible)
                continue;
            const bool inCompound = IsArtParentTypeCompoundPath(art, &code);
            Exception(code);
            // Member paths of a compound are dropped while the compound itself is kept, so each
            // compound enters the list once.
            if (!inCompound)
                list.push_back(art);
        }
    });
}

ASErr GetIntegerPreferenceWithDefault(const char *key, std::int32_t *value, std::int32_t defaultValue,
                                      std::int32_t minimum, std::int32_t maximum)
{
    // On a failed read the range check is skipped and the host's code is returned.
    if (const ASErr code = GetIntegerPreference(key, value); code != kNoErr)
        return code;
    // A stored shape of 7, against the range 1..3, reads as the default 1.
    if (*value < minimum || *value > maximum)
        *value = defaultValue;
    return kNoErr;
}

void TslOutput25DMain()
{
    PathList list;
    const ASErr code = Protect([&] {
        SelectedReliefPaths(list);
        // Modal returns the item that closed the dialog. Cancel becomes the user-cancel code,
        // which leads to the undo below but no alert.
        if (sADMDialog->Modal(g->pluginRef, kDialogName, kDialogId, 0, TslOutput25DDlgInitProc, nullptr) == kCancelItem)
            Exception(kToolsUserCanceledErr);
    });
    if (code != kNoErr && code != kToolsUserCanceledErr)
        ErrorAlert(code);
    // Any non-zero code, cancel included, takes back the changes the command made.
    if (code != kNoErr)
        sAIUndo->UndoChanges();
}

ASErr TslOutput25DDlgInitProc(ADMDialogRef dialog)
{
    const ASErr code = Protect([&] {
        MakeDialog(dialog, k25DPrintLayout);
        const std::int32_t mode = ReadSetting(k25DModeSetting);
        // The level's range comes from the mode just read: a stored level of 2 in high-speed mode
        // reads as the default 5.
        const std::int32_t level = ReadSetting(Level25DSetting(mode));
        const std::int32_t shape = ReadSetting(k25DShapeSetting);
        const std::int32_t order = ReadSetting(k25DOrderSetting);
        // What the dialog shows is what an OK without changes writes.
        g->output25D.mode = mode;
        g->output25D.level = level;
        g->output25D.shape = shape;
        g->output25D.order = order;
        ShowShape(dialog);
        ShowOrder(dialog);
        ShowMode(dialog);

        char text[4];
        LevelText(dialog, text);
        // The pop-up is filled with the list for the mode, and only then set to the level read.
        Exception(PopupInit(dialog, kLevelItem, text, LevelMenu(mode), true));
        sADMItem->SetIntValue(sADMDialog->GetItem(dialog, kLevelItem), level);

        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOkItem), TslOutput25DMainNotifyProc);
        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kLevelItem), LevelValuePopupNotifyProc);
        // Shape radios are items 6..8 and order radios 10..11, as in the layout.
        for (ASInt32 n = 0; n < 3; ++n)
            sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kFirstShapeItem + n), ShapeSelectNotifyProc);
        for (ASInt32 n = 0; n < 2; ++n)
            sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kFirstOrderItem + n), OrderSelectNotifyProc);
        for (ASInt32 item : {kStandardModeItem, kHighSpeedModeItem})
            sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, item), ModeSelectNotifyProc);
    });
    if (code != kNoErr)
        ErrorAlert(code);
    return code;
}

void ModeSelectNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OnUserChange(item, notifier, [](ASInt32 number, ADMDialogRef dialog) {
        // Both mode items set a fixed mode. Any other item leaves the mode as it was and stores it
        // again.
        if (number == kStandardModeItem)
            g->output25D.mode = 1;
        else if (number == kHighSpeedModeItem)
            g->output25D.mode = 2;
        const ASErr modeWritten = Store(k25DModeSetting, &Output25DSettings::mode, g->output25D.mode);

        char text[4];
        LevelText(dialog, text);
        // If the pop-up text is empty, atoi gives 0, so the level falls below any range and moves
        // up to its minimum.
        std::int32_t level = std::atoi(text);
        const IntegerSetting &range = Level25DSetting(g->output25D.mode);
        if (level < range.minimum) {
            // The high-speed levels begin at 3: a lower level moves up to it.
            Exception(PopupInit(dialog, kLevelItem, "3", LevelMenu(g->output25D.mode), true));
            level = range.minimum;
        } else {
            Exception(PopupInit(dialog, kLevelItem, text, LevelMenu(g->output25D.mode), true));
        }
        // Both level settings share one key, so this write serves either mode.
        const ASErr levelWritten = Store(k25DStandardLevelSetting, &Output25DSettings::level, level);
        ShowMode(dialog);
        // A failed mode write is reported in preference to a failed level write.
        return modeWritten != kNoErr ? modeWritten : levelWritten;
    });
}

void LevelValuePopupNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OnUserChange(item, notifier, [item](ASInt32, ADMDialogRef) {
        char text[128];
        sADMItem->GetText(item, text, sizeof text);
        text[sizeof text - 1] = '\0';
        // The level stored is whatever number the chosen entry's text parses to.
        return Store(k25DStandardLevelSetting, &Output25DSettings::level, std::atoi(text));
    });
}

void ShapeSelectNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OnUserChange(item, notifier, [](ASInt32 number, ADMDialogRef dialog) {
        return ChoosePicture(number, dialog, kFirstShapeItem, k25DShapeSetting, &Output25DSettings::shape);
    });
}

void OrderSelectNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OnUserChange(item, notifier, [](ASInt32 number, ADMDialogRef dialog) {
        return ChoosePicture(number, dialog, kFirstOrderItem, k25DOrderSetting, &Output25DSettings::order);
    });
}

void TslOutput25DMainNotifyProc(ADMItemRef, ADMNotifierRef)
{
    PathList list;
    const ASErr code = Protect([&] {
        SelectedReliefPaths(list);
        // The selection is read again here because only the paths qualifying at the time of OK go
        // to the output.
        TessalineEPSv13For25D(list);
    });
    if (code != kNoErr && code != kToolsUserCanceledErr)
        ErrorAlert(code);
}

namespace {

using namespace item_type;

// Each row starts with the item number used by Output25DItem. The picture radios carry their
// picture numbers 16081..16085, and kEndOfLayout closes the list.
const DialogItemLayout k25DPrintItems[] = {
    {12, 10, 15, 60, 20, statictext, "<k25DTslOutputMode>", 0, 0},
    {13, 110, 15, 80, 20, radio, "<k25DTslOutputStandardMode>", 0, 0},
    {14, 220, 15, 100, 20, radio, "<k25DTslOutputHighSpeedMode>", 0, 0},
    {1, 280, 290, 100, 21, push, "<k25DTslOutputOKButton>", 0, 0},
    {2, 160, 290, 100, 21, push, "<k25DTslOutputCancelButton>", 0, 0},
    {4, 10, 54, 58, 20, statictext, "<k25DTslOutputLevel>", 0, 0},
    {15, 70, 50, 100, 23, popup, "", 0, 0},
    {5, 10, 124, 60, 20, statictext, "<k25DTslOutputShape>", 0, 0},
    {6, 70, 90, 80, 80, pictureradio, "", 16081, 0},
    {7, 170, 90, 80, 80, pictureradio, "", 16082, 0},
    {8, 270, 90, 80, 80, pictureradio, "", 16083, 0},
    {9, 10, 224, 60, 20, statictext, "<k25DTslOutputOrder>", 0, 0},
    {10, 70, 190, 80, 80, pictureradio, "", 16084, 0},
    {11, 170, 190, 80, 80, pictureradio, "", 16085, 0},
    {kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0},
};

// This row ties the layout number to the name and number that Modal opens, with the caption and a
// size of 400 by 325.
const DialogTableRow k25DDialogs[] = {
    {k25DPrintLayout, kDialogName, kDialogId, "<k25DTslOutputCaption>", 400, 325, k25DPrintItems},
};

constexpr const char *kLevels1To5[] = {"1", "2", "3", "4", "5"};
constexpr const char *kLevels3To5[] = {"3", "4", "5"};
// These menu numbers are the ones LevelMenu passes to PopupInit.
const PopupMenuRow k25DPopups[] = {
    {kLevels1To5Menu, kLevels1To5},
    {kLevels3To5Menu, kLevels3To5},
};

void Set25DDefaults()
{
    // The defaults come from the member initializers: mode 1, level 3, shape 1, order 1.
    g->output25D = Output25DSettings{};
}

// A store changed by other means can hold any number; the output reads its layer value from a
// table by mode and level, so those must lie in their ranges.
void Read25DPreferences()
{
    GetIntegerPreference("25DTslOutputLevel", &g->output25D.level);
    GetIntegerPreference("25DTslOutputMode", &g->output25D.mode);
    GetIntegerPreference("25DTslOutputShape", &g->output25D.shape);
    GetIntegerPreference("25DTslOutputOrder", &g->output25D.order);
    // Mode is bounded before level, because the level's range is chosen by the bounded mode.
    g->output25D.mode = k25DModeSetting.Bounded(g->output25D.mode);
    g->output25D.level = Level25DSetting(g->output25D.mode).Bounded(g->output25D.level);
    g->output25D.shape = k25DShapeSetting.Bounded(g->output25D.shape);
    g->output25D.order = k25DOrderSetting.Bounded(g->output25D.order);
}

} // namespace

// The record hands the plugin the menu name, the toolbar button, the dialog and pop-up tables, and
// the two setup hooks.
constinit const ToolsCommand kOutput25DCommand{
    .itemName = "Tessaline 2.5D Tsl Output",
    .textTag = "<k25DTslOutputCaption>",
    .run = TslOutput25DMain,
    .button = {"tsl25dOutput", 12, "set25TslDOutputToolTip", "<k25DTslOutputCaption>"},
    .dialogs = k25DDialogs,
    .popups = k25DPopups,
    .setDefaults = Set25DDefaults,
    .readPreferences = Read25DPreferences,
};
