/*
 * Builds the chosen white and black backing stack. PlyweaveMain checks the layers and opens the
 * modal dialog. The init procedure wires the three radios to LayerSelectNotifyProc and OK to
 * PlyweaveMainNotifyProc. The radios only set g->whiteBlack.mode. The OK procedure reads that mode
 * and inserts its stack of filled layers below the top layer. If the run fails or is cancelled,
 * PlyweaveMain undoes the document's changes.
 */
#include "WhiteBlackLayers.h"

#include <span>

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/AITypes.h"
#include "kit/LayerBounds.h"
#include "tools/helpers/PathOperations.h"
#include "dialog/MakeDialog.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/DialogLayouts.h"

namespace {

constexpr const char *kDialogName = "TessalineTools LayerSelect Dialog";
constexpr ASInt32 kDialogId = 16062;

// Mode items follow the message item, so ModeItem maps mode 1 to item 4 and mode 3 to item 6,
// matching the layout table below.
enum LayerSelectItem : ASInt32 { kOkItem = 1, kCancelItem = 2, kMessageItem = 3, kFirstModeItem = 4 };

struct BackingLayer {
    const char *title;
    AIFourColorStyle fill;
};

constexpr BackingLayer kWhite{"white", {0, 0, 1, 0}};
// The half-tone black is a single-precision 0.3, as the stack has always been printed with.
constexpr BackingLayer kGreyBlack{"black", {0, 0, 0, AIReal(0.3f)}};
constexpr BackingLayer kBlack{"black", {0, 0, 0, 1}};

// Each array is one mode's stack in insertion order. Mode 3, for example, gives white, black,
// white, top to bottom.
constexpr BackingLayer kThreeLayers[] = {kWhite};
constexpr BackingLayer kFourLayers[] = {kWhite, kGreyBlack};
constexpr BackingLayer kFiveLayers[] = {kWhite, kBlack, kWhite};

// The layers each mode inserts below the top layer, from top to bottom; mode n is radio item n + 3.
constexpr std::span<const BackingLayer> kStacks[] = {kThreeLayers, kFourLayers, kFiveLayers};
// Three modes, one per stack; valid modes run from 1 to kModeCount.
constexpr std::int16_t kModeCount = std::int16_t(std::size(kStacks));

ASInt32 ModeItem(std::int16_t mode)
{
    return kMessageItem + mode;
}

// Each radio on exactly when its mode is the current one.
void ShowMode(ADMDialogRef dialog)
{
    for (std::int16_t mode = 1; mode <= kModeCount; ++mode)
        sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, ModeItem(mode)), mode == g->whiteBlack.mode);
}

// A layer that cannot be looked up counts as not visible; a failing visibility read raises.
ASInt32 VisibleLayerCount(ASInt32 count)
{
    ASInt32 visible = 0;
    for (ASInt32 n = 0; n < count; ++n) {
        AILayerHandle layer = nullptr;
        if (sAILayer->GetNthLayer(n, &layer) != kNoErr || !layer)
            continue;
        AIBoolean shown = false;
        Exception(sAILayer->GetLayerVisible(layer, &shown));
        visible += shown ? 1 : 0;
    }
    return visible;
}

} // namespace

void PlyweaveMain()
{
    const ASErr code = Protect([] {
        ASInt32 count = 0;
        Exception(sAILayer->CountLayers(&count));
        if (count <= 0 || VisibleLayerCount(count) < 2)
            Exception(kAINoDocumentError);
        // Modal returns the item that closed the dialog; only Cancel is turned into the
        // user-cancel error here.
        if (sADMDialog->Modal(g->pluginRef, kDialogName, kDialogId, 0, LayerSelectDlgInitProc, nullptr) == kCancelItem)
            Exception(kToolsUserCanceledErr);
    });
    // A cancel raises no alert, but it reaches the undo below just as a real error does.
    if (code != kNoErr && code != kToolsUserCanceledErr)
        ErrorAlert(code);
    if (code != kNoErr)
        sAIUndo->UndoChanges();
}

ASErr LayerSelectDlgInitProc(ADMDialogRef dialog)
{
    // A failure while building the dialog is alerted, yet kNoErr is still returned, so the dialog
    // still opens.
    Protect(
        [&] {
            MakeDialog(dialog, kLayerSelectLayout);
            for (std::int16_t mode = 1; mode <= kModeCount; ++mode) {
                ADMItemRef radio = sADMDialog->GetItem(dialog, ModeItem(mode));
                sADMItem->Show(radio, true);
                sADMItem->Enable(radio, true);
                sADMItem->SetNotifyProc(radio, LayerSelectNotifyProc);
            }
            ShowMode(dialog);
            // OK gets its own procedure, so the layers are built while the dialog is closing,
            // before Modal returns.
            sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOkItem), PlyweaveMainNotifyProc);
        },
        [](ASErr code) { ErrorAlert(code); });
    return kNoErr;
}

void LayerSelectNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    Protect(
        [&] {
            sADMItem->DefaultNotify(item, notifier);
            if (!sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
                return;
            const ASInt32 number = sADMItem->GetID(item);
            // Only the three mode radios change the mode: item 6 minus the message item 3 gives
            // mode 3. Any other item leaves it as it was.
            if (number >= ModeItem(1) && number <= ModeItem(kModeCount))
                g->whiteBlack.mode = std::int16_t(number - kMessageItem);
            // The radios are redrawn on every user change, so exactly one stays on even though
            // each has its own notify procedure.
            ShowMode(sADMItem->GetDialog(item));
        },
        [](ASErr code) { ErrorAlert(code); });
}

void PlyweaveMainNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    // Runs outside the protected block, so the host's own handling of OK happens even if building
    // fails.
    sADMItem->DefaultNotify(item, notifier);
    Protect(
        [] {
            const std::int16_t mode = g->whiteBlack.mode;
            // A mode outside 1..kModeCount inserts nothing rather than indexing past kStacks.
            if (mode < 1 || mode > kModeCount)
                return;
            AILayerHandle above = nullptr;
            Exception(sAILayer->GetNthLayer(0, &above));
            AIRealRect bounds{};
            // The bounds are read once, before any layer is inserted, so every rectangle of the
            // stack gets the same rectangle.
            Exception(GetMaxBounds(MaxBoundsVariant::VisibleLayers, PrintBoundsVariant::AllArt, &bounds));
            for (const BackingLayer &backing : kStacks[mode - 1]) {
                AILayerHandle layer = nullptr;
                Exception(sAILayer->InsertLayer(above, kPlaceBelow, &layer));
                Exception(sAILayer->SetLayerTitle(layer, backing.title));
                Exception(sAILayer->SetLayerPrinted(layer, true));
                BoundsPathOptions options;
                options.fill.kind = kFourColor;
                options.fill.c.f = backing.fill;
                Exception(CreateBoundsPath(BoundsPathVariant::Filled, layer, bounds, options));
                // Each new layer becomes the anchor for the next, so the layers land top to bottom
                // in array order under the original top layer.
                above = layer;
            }
        },
        [](ASErr code) {
            if (code != kToolsUserCanceledErr)
                ErrorAlert(code);
        });
}

namespace {

using namespace item_type;

// The item numbers must match LayerSelectItem and ModeItem: 1 OK, 2 Cancel, 3 message, 4 to 6 the
// radios for modes 1 to 3.
const DialogItemLayout kLayerSelectItems[] = {
    {1, 280, 160, 100, 21, push, "<kCreateWhiteBlackOKButton>", 0, 0},
    {2, 150, 160, 100, 21, push, "<kCreateWhiteBlackCancelButton>", 0, 0},
    {3, 30, 0, 250, 70, textblock, "<kCreateWhiteBlackMessage>", 0, 0},
    {4, 50, 80, 100, 20, radio, "<kCreateWhiteBlack3TextLayers>", 0, 0},
    {5, 50, 105, 100, 20, radio, "<kCreateWhiteBlackText4Layers>", 0, 0},
    {6, 50, 130, 100, 20, radio, "<kCreateWhiteBlackText5Layers>", 0, 0},
    {kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0},
};

// Ties layout kLayerSelectLayout to the name and id that PlyweaveMain passes to Modal.
const DialogTableRow kWhiteBlackDialogs[] = {
    {kLayerSelectLayout, kDialogName, kDialogId, "<kCreateWhiteBlackCaptionn>", 400, 200, kLayerSelectItems},
};

// Resets the settings to the struct's defaults, which selects mode 2.
void SetWhiteBlackDefaults()
{
    g->whiteBlack = WhiteBlackSettings{};
}

} // namespace

constinit const ToolsCommand kWhiteBlackLayersCommand{
    .itemName = "Tessaline Plyweave",
    .textTag = "<kCreateWhiteBlackCaptionn>",
    .run = PlyweaveMain,
    .button = {"plyweave", 9, "setPlyweaveToolTip", "<kCreateWhiteBlackCaptionn>"},
    .dialogs = kWhiteBlackDialogs,
    .setDefaults = SetWhiteBlackDefaults,
};
