/*
 * Runs the braille print command: it checks the document and selection, then shows a modal dialog
 * whose items edit the settings in g->braille. BrailleDlgInitProc loads those settings from
 * preferences with range-checked defaults, sets the item states and attaches change procedures.
 * Each procedure acts only on a user change and updates g->braille and the visible items together.
 * High speed (mode 1) and standard (mode 2) each keep their own level and composite order, while
 * mode 3 shows the JIS/ADA type instead. The dialog, popup, error and caution tables and the
 * default and preference readers are gathered in kBrailleCommand.
 */
#include "Braille.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialog/MakeDialog.h"
#include "dialog/TabStrip.h"
#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMList.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIIsolationMode.h"
#include "hostapi/AILayer.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIUndo.h"
#include "kit/ArtSelector.h"
#include "tools/ErrorCodes.h"
#include "tools/helpers/PathOperations.h"
#include "tools/plugin/PopupInit.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"
#include "tools/plugin/DialogLayouts.h"

namespace {

// The same name and id are given to Modal and to the layout table row below, so the two must
// match.
constexpr const char *kDialogName = "TessalineTools Braille Print Dialog";
constexpr ASInt32 kDialogId = 16089;

// Item numbers of the dialog, matching the first column of kBraillePrintItems. The high-speed
// radio, 56, is laid out above the standard radio, 55.
enum BrailleItem : ASInt32 {
    kOkItem = 1,
    kCancelItem = 2,
    kTabItem = 50,
    kStandardItem = 55,
    kHighSpeedItem = 56,
    kCompliantItem = 57,
    kTypeLabelItem = 58,
    kJisItem = 59,
    kAdaItem = 60,
    kLevelLabelItem = 61,
    kLevelItem = 62,
    kOrderLabelItem = 63,
    kOrder1Item = 64,
    kOrder2Item = 65,
    kWhiteItem = 66,
};

// The composite-order pictures of high speed and standard: order 1, order 2.
constexpr ASInt32 kHighSpeedPictures[] = {16090, 16091};
constexpr ASInt32 kStandardPictures[] = {16092, 16093};

// The braille source's own record of the strip's tab edges; the dialog does not use them.
std::int64_t gBrailleTabEdges[2];

ADMItemRef Item(ADMDialogRef dialog, ASInt32 number)
{
    return sADMDialog->GetItem(dialog, number);
}

void SetOn(ADMDialogRef dialog, ASInt32 number, bool on)
{
    sADMItem->SetBooleanValue(Item(dialog, number), on);
}

void ShowItem(ADMDialogRef dialog, ASInt32 number, bool show)
{
    sADMItem->Show(Item(dialog, number), show);
}

// Turns on exactly one radio for mode 1, 2 or 3; any other value leaves all three off.
void ShowMode(ADMDialogRef dialog, std::int32_t mode)
{
    SetOn(dialog, kHighSpeedItem, mode == 1);
    SetOn(dialog, kStandardItem, mode == 2);
    SetOn(dialog, kCompliantItem, mode == 3);
}

// Type 1 turns on the JIS radio and type 2 the ADA radio; any other value leaves both off.
void ShowType(ADMDialogRef dialog)
{
    SetOn(dialog, kJisItem, g->braille.type == 1);
    SetOn(dialog, kAdaItem, g->braille.type == 2);
}

// The caller passes the order of the current mode; at dialog start that is the high-speed order.
void ShowOrder(ADMDialogRef dialog, std::int32_t order)
{
    SetOn(dialog, kOrder1Item, order == 1);
    SetOn(dialog, kOrder2Item, order == 2);
}

// A change procedure acts on the user's change only and calls no default procedure; what it
// raises (a cancel aside) is shown and the dialog stays open.
template <class Body>
void OnUserChange(ADMNotifierRef notifier, Body &&body)
{
    const ASErr code = Protect([&] {
        if (sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
            body();
    });
    if (code != kNoErr && code != kToolsUserCanceledErr)
        ErrorAlert(code);
}

// Type 1 (JIS) only when the host language name is exactly JAPANESE, otherwise 2 (ADA).
std::int32_t DefaultType()
{
    return std::strcmp(g->languageName, "JAPANESE") == 0 ? 1 : 2;
}

// The selection's counts of the checks, in set order.
struct SelectionCounts {
    // members counts every selected art. off counts those on non-printing layers. open counts open
    // paths. candidates counts paths whose style is not a clip, plus any art that is neither a
    // path nor a group.
    std::size_t members = 0, off = 0, open = 0, candidates = 0;
};

// Group art adds to members, and to off when its layer does not print, but never to open or
// candidates.
SelectionCounts CountSelection()
{
    SelectionCounts counts;
    ArtSetHolder selected;
    selected.fillSelected();
    for (AIArtHandle art : ArtSetMembers(selected.get())) {
        ++counts.members;
        AILayerHandle layer = nullptr;
        AIBoolean printed = true;
        Exception(sAIArt->GetLayerOfArt(art, &layer));
        Exception(sAILayer->GetLayerPrinted(layer, &printed));
        if (!printed)
            ++counts.off;
        const ASInt16 type = ArtType(art);
        // An open path counts in open even when its style is a clip, which excludes it from
        // candidates, so open can be larger than candidates.
        if (type == kPathArt) {
            AIBoolean closed = true;
            Exception(sAIPath->GetPathClosed(art, &closed));
            if (!closed)
                ++counts.open;
            if (!ArtPathStyle(art).clip)
                ++counts.candidates;
        } else if (type != kGroupArt) {
            ++counts.candidates;
        }
    }
    return counts;
}

} // namespace

// Reads key into value, falling back to defaultValue when the read fails or gives a value outside
// 1 to maximum. For example, a stored level of 0 or 5 with maximum 4 becomes the default 1.
void GetIntegerPreferenceWithDefault(const char *key, std::int32_t *value, std::int32_t defaultValue,
                                     std::int32_t maximum)
{
    if (GetIntegerPreference(key, value) != kNoErr)
        *value = defaultValue;
    if (*value <= 0 || *value > maximum)
        *value = defaultValue;
}

ASErr CheckPreconditions()
{
    // The checks run in this order and the first failure ends them. Every raised code, including
    // the silent cancel, is returned from Protect.
    return Protect([] {
        ASInt32 layers = 0;
        Exception(sAILayer->CountLayers(&layers));
        // No layers is treated as no document.
        if (layers <= 0)
            Exception(kAINoDocumentError);
        if (sAIIsolationMode->IsInIsolationMode())
            Exception(kInIsolationError);
        {
            ArtSetHolder selected;
            selected.fillSelected();
            // An empty selection shows its own message and ends silently. This also keeps members
            // above zero for the next check, where 0 == 0 would otherwise raise kAllPrintOffError.
            if (selected.count() == 0) {
                Message(kPathNotSelect);
                Exception(kToolsUserCanceledErr);
            }
        }
        const SelectionCounts counts = CountSelection();
        if (counts.off == counts.members)
            Exception(kAllPrintOffError);
        // When some, but not all, art does not print, the user is asked whether to go on;
        // answering no ends silently.
        if (counts.off > 0 && !YesNoMessage(kContainPrintOffArt))
            Exception(kToolsUserCanceledErr);
        // The open > 0 guard keeps a selection with no open paths and no candidates from matching
        // 0 == 0. For example, 3 candidates that are all open paths raise the error, while 1 open
        // path among 3 candidates leads to the question.
        if (counts.open > 0 && counts.open == counts.candidates)
            Exception(kAllOpenPathError);
        if (counts.open > 0 && !YesNoMessage(kContainOpenPathArt))
            Exception(kToolsUserCanceledErr);
    });
}

// Any nonzero code undoes the command's changes, and only codes other than the silent cancel are
// alerted.
void BrailleMain()
{
    const ASErr code = Protect([] {
        Exception(CheckPreconditions());
        // Cancel in the dialog becomes the silent cancel, so it undoes without an alert.
        if (sADMDialog->Modal(g->pluginRef, kDialogName, kDialogId, 0, BrailleDlgInitProc, nullptr) == kCancelItem)
            Exception(kToolsUserCanceledErr);
    });
    if (code != kNoErr && code != kToolsUserCanceledErr)
        ErrorAlert(code);
    if (code != kNoErr)
        sAIUndo->UndoChanges();
}

// Modal calls this to fill the dialog. The mode always starts at 1, whatever was stored, so the
// order radios and the level popup first show the high-speed values.
ASErr BrailleDlgInitProc(ADMDialogRef dialog)
{
    const ASErr code = Protect([&] {
        MakeDialog(dialog, kBraillePrintLayout);
        g->braille.mode = 1;
        GetIntegerPreferenceWithDefault("BrailleLevelStandard", &g->braille.levelStandard, 1, 4);
        GetIntegerPreferenceWithDefault("BrailleLevelHighSpeed", &g->braille.levelHighSpeed, 1, 4);
        GetIntegerPreferenceWithDefault("BrailleCompositeOrderStandard", &g->braille.compositeOrderStandard, 1, 2);
        GetIntegerPreferenceWithDefault("BrailleCompositeOrderHighSpeed", &g->braille.compositeOrderHighSpeed, 1, 2);
        // Unlike the integer reads, a failed white read is raised and ends the initialisation.
        Exception(GetBooleanPreference("BrailleWhite", &g->braille.white));
        GetIntegerPreferenceWithDefault("BrailleTypeJISADA", &g->braille.type, DefaultType(), 2);

        ShowMode(dialog, g->braille.mode);
        ShowType(dialog);
        ShowOrder(dialog, g->braille.compositeOrderHighSpeed);
        SetOn(dialog, kWhiteItem, g->braille.white != 0);

        // The level is 1 to 4 after the range check, so its text fits easily.
        char level[16];
        std::snprintf(level, sizeof level, "%d", int(g->braille.levelHighSpeed));
        Exception(PopupInit(dialog, kLevelItem, level, kBrailleLevelMenu, true));

        sADMItem->SetDrawProc(Item(dialog, kTabItem), BrailleTabFrameDrawProc);
        sADMItem->SendNotify(Item(dialog, kTabItem), kADMUserChangedNotifier);

        sADMItem->SetNotifyProc(Item(dialog, kOkItem), BrailleOKNotifyProc);
        for (ASInt32 number : {kHighSpeedItem, kStandardItem, kCompliantItem})
            sADMItem->SetNotifyProc(Item(dialog, number), BrailleModeNotifyProc);
        for (ASInt32 number : {kJisItem, kAdaItem})
            sADMItem->SetNotifyProc(Item(dialog, number), BrailleTypeNotifyProc);
        sADMItem->SetNotifyProc(Item(dialog, kLevelItem), BrailleLevelPopupListNotifyProc);
        for (ASInt32 number : {kOrder1Item, kOrder2Item})
            sADMItem->SetNotifyProc(Item(dialog, number), BrailleCompOrderNotifyProc);
        sADMItem->SetNotifyProc(Item(dialog, kWhiteItem), BrailleWhiteNotifyProc);

        // As a click on high speed and on the check box would: the mode's items show, and the
        // check box is enabled only where the white option applies.
        sADMItem->SendNotify(Item(dialog, kHighSpeedItem), kADMUserChangedNotifier);
        sADMItem->SendNotify(Item(dialog, kWhiteItem), kADMUserChangedNotifier);
    });
    // An init error is alerted here and also returned to Modal.
    if (code != kNoErr)
        ErrorAlert(code);
    return code;
}

// Shows the items for the mode: level and order for modes 1 and 2, the white box only for mode 1,
// and the type radios only for mode 3. For modes 1 and 2 it then selects that mode's level and
// sets the order radios and pictures. For example, mode 2 with levelStandard 3 selects list entry
// 2 and shows pictures 16092 and 16093.
void UpdateBrailleMode(ADMDialogRef dialog, std::int32_t mode)
{
    const bool layered = mode == 1 || mode == 2;
    for (ASInt32 number : {kLevelLabelItem, kLevelItem, kOrderLabelItem, kOrder1Item, kOrder2Item})
        ShowItem(dialog, number, layered);
    ShowItem(dialog, kWhiteItem, mode == 1);
    for (ASInt32 number : {kTypeLabelItem, kJisItem, kAdaItem})
        ShowItem(dialog, number, mode == 3);
    if (!layered)
        return;

    const std::int32_t level = mode == 1 ? g->braille.levelHighSpeed : g->braille.levelStandard;
    const std::int32_t order = mode == 1 ? g->braille.compositeOrderHighSpeed : g->braille.compositeOrderStandard;
    const ASInt32 *pictures = mode == 1 ? kHighSpeedPictures : kStandardPictures;
    ADMListRef list = sADMItem->GetList(Item(dialog, kLevelItem));
    // The popup list is indexed from zero, hence level - 1; nothing is selected when the list or
    // the entry is missing.
    if (ADMEntryRef entry = list ? sADMList->IndexEntry(list, level - 1) : nullptr)
        sADMEntry->Select(entry, true);
    const ASInt32 orderItems[] = {kOrder1Item, kOrder2Item};
    for (int n = 0; n < 2; ++n) {
        ADMItemRef item = Item(dialog, orderItems[n]);
        sADMItem->SetBooleanValue(item, order == n + 1);
        // Both the plain and the selected picture are set, so the radio shows the mode's picture
        // whether it is on or off.
        sADMItem->SetPictureID(item, pictures[n]);
        sADMItem->SetSelectedPictureID(item, pictures[n]);
        sADMItem->Invalidate(item);
    }
}

// Sets the mode from the radio that changed, then sets the radios and shows the mode's items. An
// unknown id keeps the current mode but still refreshes the items.
void BrailleModeNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OnUserChange(notifier, [item] {
        switch (sADMItem->GetID(item)) {
        case kHighSpeedItem:
            g->braille.mode = 1;
            break;
        case kStandardItem:
            g->braille.mode = 2;
            break;
        case kCompliantItem:
            g->braille.mode = 3;
            break;
        default:
            break;
        }
        const ADMDialogRef dialog = sADMItem->GetDialog(item);
        ShowMode(dialog, g->braille.mode);
        UpdateBrailleMode(dialog, g->braille.mode);
    });
}

// An id other than the two type radios leaves the type unchanged before the radios are redrawn.
void BrailleTypeNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OnUserChange(notifier, [item] {
        const ASInt32 number = sADMItem->GetID(item);
        if (number == kJisItem)
            g->braille.type = 1;
        else if (number == kAdaItem)
            g->braille.type = 2;
        ShowType(sADMItem->GetDialog(item));
    });
}

// Reads the chosen entry's text and stores it as the level of the current mode only. For example,
// "3" gives 3, and text that is not a number gives 0 through atoi.
void BrailleLevelPopupListNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OnUserChange(notifier, [item] {
        char text[10] = {};
        sADMItem->GetText(item, text, sizeof text);
        text[sizeof text - 1] = '\0';
        const std::int32_t level = std::atoi(text);
        (g->braille.mode == 1 ? g->braille.levelHighSpeed : g->braille.levelStandard) = level;
    });
}

// The order is changed through a reference to the current mode's field. In high-speed mode the
// white box is notified again, so its enabled state follows the new order.
void BrailleCompOrderNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OnUserChange(notifier, [item] {
        const ASInt32 number = sADMItem->GetID(item);
        std::int32_t &order = g->braille.mode == 1 ? g->braille.compositeOrderHighSpeed : g->braille.compositeOrderStandard;
        if (number == kOrder1Item)
            order = 1;
        else if (number == kOrder2Item)
            order = 2;
        const ADMDialogRef dialog = sADMItem->GetDialog(item);
        ShowOrder(dialog, order);
        if (g->braille.mode == 1)
            sADMItem->SendNotify(Item(dialog, kWhiteItem), kADMUserChangedNotifier);
    });
}

// Stores the box's state, and enables the box only while the high-speed composite order is 2. Init
// and order changes notify it again to keep this true.
void BrailleWhiteNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OnUserChange(notifier, [item] {
        g->braille.white = sADMItem->GetBooleanValue(item) ? 1 : 0;
        sADMItem->Enable(item, g->braille.compositeOrderHighSpeed == 2);
    });
}

void BrailleTabFrameDrawProc(ADMItemRef, ADMDrawerRef drawer)
{
    DrawCaptionStrip(drawer, "<kBrailleSetting>", gBrailleTabEdges);
}

namespace {

using namespace item_type;

// The type label, 58, and the level label, 61, have the same position and size. UpdateBrailleMode
// never shows both, since one needs mode 3 and the other mode 1 or 2. The radio pictures 16090 and
// 16091 equal kHighSpeedPictures, the mode the dialog opens in.
const DialogItemLayout kBraillePrintItems[] = {
    {1, 359, 260, 100, 22, push, "<kBrailleOKButton>", 0, 0},
    {2, 237, 260, 100, 22, push, "<kCancelButton>", 0, 0},
    {54, 22, 22, 79, 22, statictext, "<kBrailleMode>", 0, 0},
    {56, 22, 55, 99, 22, radio, "<kBrailleHighSpeed>", 0, 0},
    {55, 22, 88, 99, 22, radio, "<kBrailleStandard>", 0, 0},
    {57, 22, 121, 99, 22, radio, "<kBrailleCompliant>", 0, 0},
    {50, 125, 10, 334, 15, user, "", 0, 0},
    {51, 125, 25, 0, 211, frame, "", 0, 0},
    {52, 459, 25, 0, 211, frame, "", 0, 0},
    {53, 125, 236, 334, 0, frame, "", 0, 0},
    {58, 147, 59, 79, 22, statictext, "<kBrailleType>", 0, 0},
    {59, 237, 59, 99, 22, radio, "<kBrailleTypeJIS>", 0, 0},
    {60, 237, 92, 99, 22, radio, "<kBrailleTypeADA>", 0, 0},
    {61, 147, 59, 79, 22, statictext, "<kBrailleLevel>", 0, 0},
    {62, 237, 55, 100, 22, popup, "", 0, 0},
    {63, 147, 131, 79, 32, statictext, "<kBrailleCompositeOrder>", 0, 0},
    {64, 237, 103, 80, 80, pictureradio, "", 16090, 0},
    {65, 339, 103, 80, 80, pictureradio, "", 16091, 0},
    {66, 237, 194, 200, 22, check, "<kBrailleWhite>", 0, 0},
    {kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0},
};

// Ties kBraillePrintLayout, which BrailleDlgInitProc builds, to the same name and id that
// BrailleMain passes to Modal.
const DialogTableRow kBrailleDialogs[] = {
    {kBraillePrintLayout, kDialogName, kDialogId, "<kBrailleDlgCaption>", 481, 304, kBraillePrintItems},
};

// Entries in level order, so entry index level - 1 holds the text of level, as UpdateBrailleMode
// and the popup procedure rely on.
constexpr const char *kBrailleLevels[] = {"1", "2", "3", "4"};
const PopupMenuRow kBraillePopups[] = {
    {kBrailleLevelMenu, kBrailleLevels},
};

// Message tags for the codes this file raises that need an alert text.
const ErrorTableRow kBrailleErrors[] = {
    {kAllPrintOffError, "<kAllSelectArtPrintOffErrMsg>"},
    {kAllOpenPathError, "<kAllSelectArtOpenPathErrMsg>"},
    {kNameTooLongError, "<kFileNameTooLongErrMsg>"},
};

// Texts for the two questions CheckPreconditions asks before going on.
const CautionTableRow kBrailleCautions[] = {
    {kContainPrintOffArt, "<kContainPrintOffArtMsg>"},
    {kContainOpenPathArt, "<kContainOpenPathArtMsg>"},
};

// Resets every braille setting to the BrailleSettings defaults, then sets the type from the host
// language.
void BrailleDefaults()
{
    g->braille = BrailleSettings{};
    g->braille.type = DefaultType();
}

// Unlike BrailleDlgInitProc, this applies no fallback or range check and ignores the read results.
void ReadBraillePreferences()
{
    GetIntegerPreference("BrailleTypeJISADA", &g->braille.type);
    GetIntegerPreference("BrailleLevelStandard", &g->braille.levelStandard);
    GetIntegerPreference("BrailleLevelHighSpeed", &g->braille.levelHighSpeed);
    GetIntegerPreference("BrailleCompositeOrderStandard", &g->braille.compositeOrderStandard);
    GetIntegerPreference("BrailleCompositeOrderHighSpeed", &g->braille.compositeOrderHighSpeed);
    GetBooleanPreference("BrailleWhite", &g->braille.white);
}

} // namespace

// Button 11 is the number that Menus' kOwnButtons maps to the braille menu item.
constinit const ToolsCommand kBrailleCommand{
    .itemName = "Tessaline Braille",
    .textTag = "<kBrailleDlgCaption>",
    .run = BrailleMain,
    .button = {"braille", 11, "setBrailleToolTip", "<kBrailleDlgCaption>"},
    .dialogs = kBrailleDialogs,
    .popups = kBraillePopups,
    .errors = kBrailleErrors,
    .cautions = kBrailleCautions,
    .setDefaults = BrailleDefaults,
    .readPreferences = ReadBraillePreferences,
};
