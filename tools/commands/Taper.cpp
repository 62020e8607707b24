/*
 * Copies the selected art into a new taper layer and checks it against a band as wide as the upper
 * circumference and as high as the slant height. It then widens the art, warps it with an arc
 * envelope and frames it with a named path that the artboard is fitted to. TaperMain checks the
 * document, then runs the modal dialog. The work itself runs in the OK procedure, which reads the
 * four lengths into g->taper, calls BuildTaperLayer and undoes everything on failure. Notify
 * procedures keep the lower diameter at most the upper, and the design position at most the media
 * height.
 */
#include "Taper.h"

#include <cmath>
#include <cstdio>

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/AICommandManager.h"
#include "hostapi/AIPluginGroup.h"
#include "hostapi/AIEnvelope.h"
#include "hostapi/AITransformArt.h"
#include "kit/ArtSelector.h"
#include "kit/LayerBounds.h"
#include "tools/ErrorCodes.h"
#include "tools/helpers/PathOperations.h"
#include "dialog/MakeDialog.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"
#include "tools/plugin/Commands.h"
#include "tools/plugin/DialogLayouts.h"

namespace {

// The code looks up only these items; 4 to 7 and 12 in the layout are labels and a picture.
enum TaperItem : ASInt32 {
    kOkItem = 1,
    kCancelItem = 2,
    kUpperItem = 8,
    kLowerItem = 9,
    kHeightItem = 10,
    kPositionItem = 11,
};

// 25.4 / 72, since a point is 1/72 inch.
constexpr double kMillimetresPerPoint = 0.35277777777777775;
constexpr float kPi = 3.1415927f;
constexpr ADMUnits kMillimetreUnits = 3;

// Lengths in points: the defaults and the ranges a stored value must lie in.
constexpr TaperSettings kDefaults{};
// Example: 113.385826 points are 40 mm and 311.81104 points are 110 mm; the height runs from 30 to
// 300 mm and the design position from 0 to 300 mm.
constexpr float kMinimumDiameter = 113.385826f, kMaximumDiameter = 311.81104f;
constexpr float kMinimumHeight = 85.03937f, kMaximumLength = 850.3937f;

constexpr const char *kUpperKey = "TaperDiameterUpper";
constexpr const char *kLowerKey = "TaperDiameterLower";
constexpr const char *kHeightKey = "TaperMediaHeight";
constexpr const char *kPositionKey = "TaperDesignPsition";

constexpr const char *kTaperLayerName = "Tsl_Taper_Layer";

constexpr AIEnvelopeOptions kEnvelopeOptions{1, 100};

float Millimetres(float points)
{
    // Example: 200 points give 70.5556 mm; the product is taken in double before the float result.
    return float(double(points) * kMillimetresPerPoint);
}


void RunCommand(const char *name)
{
    AICommandID command = 0;
    // An unknown command name raises before anything is performed.
    Exception(sAICommandManager->GetCommandIDFromName(name, &command));
    Exception(sAICommandManager->PerformCommand(command));
}

void Translate(AIArtHandle art, float tx, float ty)
{
    AIRealMatrix matrix{};
    sAIRealMath->AIRealMatrixSetTranslate(&matrix, tx, ty);
    Exception(sAITransformArt->TransformArt(art, &matrix, 1, kTransformObjects));
}

// The layer's group and everything in it selected (locked or hidden art stays unselected).
void SelectLayerContents(AIArtHandle layerGroup)
{
    Exception(DeselectAll());
    Exception(SetDeepAttr(layerGroup, kArtSelected, kArtSelected));
}

ADMItemRef ItemOf(ADMItemRef item, ASInt32 number)
{
    // Items are found through the notified item's dialog, so the notify procedures need no stored
    // dialog reference.
    return sADMDialog->GetItem(sADMItem->GetDialog(item), number);
}

// The upper item lowers the lower one with it, the height item the position.
void KeepBelow(ADMItemRef item, ADMNotifierRef notifier, ASInt32 upperItem, ASInt32 lowerItem)
{
    sADMItem->DefaultNotify(item, notifier);
    // Notifications of any other kind stop after the default handling.
    if (!sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    Protect(
        [&] {
            ADMItemRef lower = ItemOf(item, lowerItem);
            const ADMFloat upper = sADMItem->GetFloatValue(ItemOf(item, upperItem));
            // The lower item's maximum follows the upper value, and a lower value above it is
            // pulled down: upper changed to 150 with lower at 160 leaves lower at 150.
            sADMItem->SetMaxFloatValue(lower, upper);
            if (sADMItem->GetFloatValue(lower) > upper)
                sADMItem->SetFloatValue(lower, upper);
        },
        [](ASErr code) { ErrorAlert(code); });
}

void SetLengthItem(ADMDialogRef dialog, ASInt32 number, float minimum, float maximum, float value)
{
    ADMItemRef item = sADMDialog->GetItem(dialog, number);
    // The item shows millimetres, while the limits and the value are passed in points, the unit
    // g->taper keeps.
    sADMItem->SetUnits(item, kMillimetreUnits);
    sADMItem->SetMinFloatValue(item, minimum);
    sADMItem->SetMaxFloatValue(item, maximum);
    sADMItem->SetFloatValue(item, value);
}

// The writes' results are not looked at: the taper is done, and a preference file that cannot take
// the values must not roll it back; the globals keep them for this session.
void StoreTaperPreferences()
{
    PutFloatPreference(kUpperKey, g->taper.diameterUpper);
    PutFloatPreference(kLowerKey, g->taper.diameterLower);
    PutFloatPreference(kHeightKey, g->taper.mediaHeight);
    PutFloatPreference(kPositionKey, g->taper.designPosition);
}

// The OK procedure's work on the selection with the dialog's values in the globals.
void BuildTaperLayer()
{
    ArtSetHolder selection;
    // The selection is captured before isolation mode is left, so the copies come from the art
    // selected when OK was pressed.
    selection.fillSelected();
    if (sAIIsolationMode->IsInIsolationMode()) {
        Exception(sAIIsolationMode->ExitIsolationMode());
        Exception(sAIUndo->SetSilent(false));
    }
    AILayerHandle layer = nullptr;
    Exception(CreateLayer(LayerVariant::Named, kTaperLayerName, &layer));
    AIArtHandle copies = nullptr;
    Exception(CopyObjectInGroup(selection.get(), layer, &copies));

    AIRealRect art{};
    // The copies' print bounds are taken before any frame exists, so they cover the art alone; a
    // failed check ends with the cancel code.
    Exception(CheckObjectWidthHeight(layer, &art));
    AIArtHandle frame = nullptr;
    Exception(CreateTaperFrame(layer, &frame));
    // The frame is centred on the art and its bottom placed designPosition below the art's bottom.
    Exception(AdjustFramePosition(frame, art));
    Exception(TaperTransform(layer));

    AIRealRect framed{};
    Exception(GetPrintBounds(PrintBoundsVariant::AllArt, layer, &framed));
    // After the transform the layer holds only the warped art, and lowering the bottom by
    // designPosition keeps that margin under it in the final frame.
    framed.bottom -= g->taper.designPosition;
    Exception(DeselectAll());
    BoundsPathOptions onTop;
    onTop.paintOrder = kPlaceInsideOnTop;
    // Placed on top, the new path is the layer group's first child, which is how the next lines
    // find it to name it.
    Exception(CreateBoundsPath(BoundsPathVariant::UnpaintedSelected, layer, framed, onTop));
    AIArtHandle finalFrame = nullptr;
    Exception(sAIArt->GetArtFirstChild(LayerGroup(layer), &finalFrame));
    Exception(sAIArt->SetArtName(finalFrame, kTaperFrameName));
    // The deselect above leaves the new path, made in its selected variant, as the selected art
    // the artboard is fitted to.
    RunCommand(kAIFitArtboardToSelectedArtCommand);

    Exception(DeselectAll());
    ASInt32 count = 0;
    Exception(sAILayer->CountLayers(&count));
    // Starting at index 1, every layer but the first in the host's order is hidden.
    for (ASInt32 n = 1; n < count; ++n) {
        AILayerHandle other = nullptr;
        Exception(sAILayer->GetNthLayer(n, &other));
        Exception(sAILayer->SetLayerVisible(other, false));
    }
    // Preferences are stored only after the whole build has succeeded.
    StoreTaperPreferences();
}

} // namespace

TaperDerived DeriveTaper(float upper, float lower, float height)
{
    // Example with upper 200, lower 150 and height 100: half is 25, slant height √10625 ≈ 103.08,
    // circumference ≈ 628.32, recommended width ≈ 104.72, ratio 350 / 300 ≈ 1.167 and distortion ≈
    // 0.143. Equal diameters give ratio 1 and distortion 0.
    TaperDerived d{};
    const float half = (upper - lower) / 2;
    d.slantHeight = std::sqrt(height * height + half * half);
    d.circumference = kPi * upper;
    d.recommendedWidth = d.circumference / 6;
    d.ratio = (upper + lower) / (2 * lower);
    d.distortion = 1 - 1 / d.ratio;
    return d;
}

std::string MediaFrameName(float upper, float lower, float height, float position)
{
    char name[128];
    // Each length is converted to millimetres and printed with two decimals in a zero-padded field
    // of six, so 200 points become 070.56.
    std::snprintf(name, sizeof name, "Tsl_Taper_Frame_%06.2f_%06.2f_%06.2f_%06.2f", double(Millimetres(upper)),
                  double(Millimetres(lower)), double(Millimetres(height)), double(Millimetres(position)));
    return name;
}

void TaperMain()
{
    const ASErr code = Protect([] {
        ASInt32 artboards = 0;
        Exception(sAIArtboard->CountArtboards(&artboards));
        // Two or more artboards end the command before the dialog opens; each refusal shows its
        // own alert or caution, then raises the cancel code, which is not shown again.
        if (artboards >= 2) {
            ErrorAlert(kMultipleArtboardsError);
            Exception(kToolsUserCanceledErr);
        }
        if (SelectedArtList().empty()) {
            Message(kPathNotSelect);
            Exception(kToolsUserCanceledErr);
        }
        // Any selected placed art refuses the taper.
        if (!MatchingArtList({SelectedSpec(kPlacedArt)}).empty()) {
            ErrorAlert(kTaperPlacedArtError);
            Exception(kToolsUserCanceledErr);
        }
        const ASInt32 item =
            sADMDialog->Modal(g->pluginRef, kTaperDialogName, kTaperDialogId, 0, TaperDlgInitProc, nullptr);
        // TaperMain does no undo: the OK procedure undoes its own failures, and Cancel never runs
        // it.
        if (item == kCancelItem)
            Exception(kToolsUserCanceledErr);
    });
    if (code != kNoErr && code != kToolsUserCanceledErr)
        ErrorAlert(code);
}

ASErr GetFloatPreferenceWithDefault(const char *key, float *value, float defaultValue, float minimum, float maximum)
{
    // read starts at the current value. A failed read returns its code with *value untouched. A
    // stored value outside [minimum, maximum] is replaced by defaultValue, so a stored upper
    // diameter of 50 points gives the default.
    float read = *value;
    const ASErr code = GetFloatPreference(key, &read);
    if (code != kNoErr)
        return code;
    *value = read < minimum || read > maximum ? defaultValue : read;
    return kNoErr;
}

ASErr TaperDlgInitProc(ADMDialogRef dialog)
{
    const ASErr code = Protect([dialog] {
        MakeDialog(dialog, kTaperLayout);
        // The read results are not looked at: a failed read keeps whatever g->taper already holds.
        GetFloatPreferenceWithDefault(kUpperKey, &g->taper.diameterUpper, kDefaults.diameterUpper, kMinimumDiameter,
                                      kMaximumDiameter);
        GetFloatPreferenceWithDefault(kLowerKey, &g->taper.diameterLower, kDefaults.diameterLower, kMinimumDiameter,
                                      kMaximumDiameter);
        GetFloatPreferenceWithDefault(kHeightKey, &g->taper.mediaHeight, kDefaults.mediaHeight, kMinimumHeight,
                                      kMaximumLength);
        GetFloatPreferenceWithDefault(kPositionKey, &g->taper.designPosition, kDefaults.designPosition, 0, kMaximumLength);
        SetLengthItem(dialog, kUpperItem, kMinimumDiameter, kMaximumDiameter, g->taper.diameterUpper);
        // The lower diameter's range ends at the upper diameter and the position's at the media
        // height, the same limits KeepBelow keeps afterwards.
        SetLengthItem(dialog, kLowerItem, kMinimumDiameter, g->taper.diameterUpper, g->taper.diameterLower);
        SetLengthItem(dialog, kHeightItem, kMinimumHeight, kMaximumLength, g->taper.mediaHeight);
        SetLengthItem(dialog, kPositionItem, 0, g->taper.mediaHeight, g->taper.designPosition);
        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOkItem), TaperOKNotifyProc);
        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kUpperItem), DiameterUpperNotifyProc);
        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kHeightItem), MediaHeightNotifyProc);
    });
    if (code != kNoErr)
        ErrorAlert(code);
    return code;
}

void DiameterUpperNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    KeepBelow(item, notifier, kUpperItem, kLowerItem);
}

void MediaHeightNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    KeepBelow(item, notifier, kHeightItem, kPositionItem);
}

void TaperOKNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    if (!sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    const ASErr code = Protect([item] {
        // The globals take the dialog's values before the build, since every step reads them from
        // g->taper.
        g->taper.diameterUpper = sADMItem->GetFloatValue(ItemOf(item, kUpperItem));
        g->taper.diameterLower = sADMItem->GetFloatValue(ItemOf(item, kLowerItem));
        g->taper.mediaHeight = sADMItem->GetFloatValue(ItemOf(item, kHeightItem));
        g->taper.designPosition = sADMItem->GetFloatValue(ItemOf(item, kPositionItem));
        BuildTaperLayer();
    });
    if (code == kNoErr)
        return;
    if (code != kToolsUserCanceledErr)
        ErrorAlert(code);
    // Any failure takes the whole build back, including the new layer, the copies and the hidden
    // layers.
    sAIUndo->UndoChanges();
}

ASErr CheckObjectWidthHeight(AILayerHandle layer, AIRealRect *artBounds)
{
    return Protect([layer, artBounds] {
        Exception(GetPrintBounds(PrintBoundsVariant::AllArt, layer, artBounds));
        const AIRealRect &b = *artBounds;
        const TaperDerived d = DeriveTaper(g->taper.diameterUpper, g->taper.diameterLower, g->taper.mediaHeight);
        const double width = b.right - b.left, height = b.top - b.bottom;
        // The art is refused when its height plus the design position exceeds the slant height, or
        // its width exceeds the circumference. With slant height 103.08 and position 20, art
        // taller than 83.08 is refused.
        if (double(g->taper.designPosition) + height > double(d.slantHeight) || width > double(d.circumference)) {
            ErrorAlert(kTaperFrameOverError);
            Exception(kToolsUserCanceledErr);
        }
        // Art wider than a sixth of the circumference only draws a caution carrying that width in
        // millimetres, and the build goes on.
        if (width > double(d.recommendedWidth))
            Message2(kTaperFrameRecomOver, Millimetres(d.recommendedWidth));
    });
}

ASErr CreateTaperFrame(AILayerHandle layer, AIArtHandle *frame)
{
    *frame = nullptr;
    return Protect([layer, frame] {
        const TaperDerived d = DeriveTaper(g->taper.diameterUpper, g->taper.diameterLower, g->taper.mediaHeight);
        Exception(DeselectAll());
        // AIRealRect runs left, top, right, bottom: the band spans from 0 to the circumference
        // across, and from 0 down to minus the slant height.
        const AIRealRect band{0, 0, d.circumference, -d.slantHeight};
        BoundsPathOptions atBottom;
        atBottom.paintOrder = kPlaceInsideOnBottom;
        Exception(CreateBoundsPath(BoundsPathVariant::UnpaintedSelected, layer, band, atBottom));
        ArtSetHolder selected;
        selected.fillSelected();
        *frame = selected.at(selected.count() - 1);
        const std::string name = MediaFrameName(g->taper.diameterUpper, g->taper.diameterLower, g->taper.mediaHeight,
                                                g->taper.designPosition);
        Exception(sAIArt->SetArtName(*frame, name.c_str()));
    });
}

ASErr AdjustFramePosition(AIArtHandle frame, const AIRealRect &b)
{
    return Protect([frame, &b] {
        AIRealRect f{};
        Exception(sAIArt->GetArtBounds(frame, &f));
        // The frame was made from x = 0, so f.right is its width, and tx centres it on the art.
        // Art from 100 to 300 and a frame 628 wide give tx = (400 - 628) / 2 = -114, with centre
        // 200.
        const float tx = float((b.left + b.right - f.right) / 2);
        // ty puts the frame's bottom designPosition below the art's bottom: art bottom 100, frame
        // bottom -103 and position 20 give ty = 183 and a frame bottom at 80.
        const float ty = float(b.bottom - f.bottom - g->taper.designPosition);
        Translate(frame, tx, ty);
    });
}

ASErr TaperTransform(AILayerHandle layer)
{
    return Protect([layer] {
        const AIArtHandle layerGroup = LayerGroup(layer);
        // Equal diameters need no widening or warp, since the distortion would be 0.
        if (g->taper.diameterUpper == g->taper.diameterLower) {
            // No widening: only the media frame, the layer's bottom art, goes again.
            SelectLayerContents(layerGroup);
            ArtSetHolder selected;
            selected.fillSelected();
            Exception(sAIArt->DisposeArt(selected.at(selected.count() - 1)));
            return;
        }
        const TaperDerived d = DeriveTaper(g->taper.diameterUpper, g->taper.diameterLower, g->taper.mediaHeight);
        AIRealMatrix widen{};
        // Only x is scaled, by the ratio; y stays as it is.
        sAIRealMath->AIRealMatrixSetScale(&widen, d.ratio, 1);
        // Each art that is no group is widened once with everything in it: a compound path's
        // members move with it and are not widened a second time.
        for (AIArtHandle art = layerGroup; art;) {
            AIArtHandle next = nullptr;
            if (art != layerGroup && ArtType(art) != kGroupArt) {
                Exception(sAITransformArt->TransformArt(art, &widen, 1, kTransformObjects));
                Exception(NextArtAfterSubtree(layerGroup, art, &next));
            } else {
                Exception(NextArtInGroup(layerGroup, art, &next));
            }
            art = next;
        }

        SelectLayerContents(layerGroup);
        AIArtHandle envelope = nullptr;
        // The envelope takes the layer's selected contents, including the temporary frame, so the
        // frame is warped along with the art.
        Exception(sAIEnvelope->MakeEnvelope(nullptr, 0, nullptr, &kEnvelopeOptions, &envelope));
        // The arc warp's bend is the distortion, 0.143 in the DeriveTaper example.
        Exception(sAIEnvelope->SetEnvelopeWarp(envelope, kWarpStyleArc, false, 0, 0, d.distortion));
        RunCommand(kAIExpandEnvelopeCommand);
        AIArtHandle result = nullptr, copy = nullptr;
        Exception(sAIPluginGroup->GetPluginArtResultArt(envelope, &result));
        Exception(sAIArt->DuplicateArt(result, kPlaceInsideOnBottom, layerGroup, &copy));
        Exception(sAIArt->DisposeArt(envelope));

        // The layer's group, the copied result, the warped artwork group, ..., the warped frame.
        SelectLayerContents(layerGroup);
        ArtSetHolder selected;
        selected.fillSelected();
        // These positions rest on the selection order left by the steps above; adding art to the
        // layer changes which art they pick.
        const AIArtHandle resultCopy = selected.at(1), artwork = selected.at(2);
        Exception(sAIArt->DisposeArt(selected.at(selected.count() - 1)));
        // The warped artwork goes to the layer's bottom, and the helper copy and the warped
        // temporary frame are removed, leaving only the artwork.
        Exception(sAIArt->ReorderArt(artwork, kPlaceInsideOnBottom, layerGroup));
        Exception(sAIArt->DisposeArt(resultCopy));
    });
}

ASErr CopyObjectInGroup(AIArtSet set, AILayerHandle layer, AIArtHandle *group)
{
    *group = nullptr;
    return Protect([set, layer, group] {
        // The group is made on top of the layer. Each copy goes to the group's bottom, below the
        // copies before it, and members that IsNeedsArt turns down are skipped.
        Exception(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, LayerGroup(layer), group));
        for (AIArtHandle art : ArtSetMembers(set)) {
            if (!IsNeedsArt(art, set))
                continue;
            AIArtHandle copy = nullptr;
            Exception(sAIArt->DuplicateArt(art, kPlaceInsideOnBottom, *group, &copy));
        }
    });
}

namespace {

using namespace item_type;

const DialogItemLayout kTaperItems[] = {
    {1, 209, 143, 100, 22, push, "<kOKButton>", 0, 0},
    {2, 89, 143, 100, 22, push, "<kCancelButton>", 0, 0},
    {4, 15, 19, 129, 16, statictext, "<kTaperDiameterUpper>", 0, 0},
    {5, 15, 49, 129, 16, statictext, "<kTaperDiameterLower>", 0, 0},
    {6, 15, 79, 129, 16, statictext, "<kTaperMediaHeight>", 0, 0},
    {7, 15, 109, 129, 16, statictext, "<kTaperDesignPosition>", 0, 0},
    {8, 145, 17, 105, 20, spinedit, "", 0, 0},
    {9, 145, 47, 105, 20, spinedit, "", 0, 0},
    {10, 145, 77, 105, 20, spinedit, "", 0, 0},
    {11, 145, 107, 105, 20, spinedit, "", 0, 0},
    {12, 260, 10, 128, 128, picturestatic, "", 16087, 0},
    {kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0},
};

const DialogTableRow kTaperDialogs[] = {
    {kTaperLayout, kTaperDialogName, kTaperDialogId, "<kTaperCaption>", 398, 180, kTaperItems},
};

// Errors are shown through ErrorAlert with these messages, and the caution through Message2.
const ErrorTableRow kTaperErrors[] = {
    {kTaperPlacedArtError, "<kImpossibleArt4ErrMsg>"},
    {kTaperFrameOverError, "<kTaperFrameOverErrMsg>"},
};

const CautionTableRow kTaperCautions[] = {
    {kTaperFrameRecomOver, "<kTaperFrameRecomOverMsg>"},
};

void SetTaperDefaults()
{
    // Resets g->taper to TaperSettings' defaults, the same values kDefaults holds.
    g->taper = TaperSettings{};
}

// The stored lengths as start-up reads them; the dialog reads them again with their ranges.
void ReadTaperPreferences()
{
    // These reads have no range check; out-of-range values are corrected only when the dialog
    // opens.
    GetFloatPreference(kUpperKey, &g->taper.diameterUpper);
    GetFloatPreference(kLowerKey, &g->taper.diameterLower);
    GetFloatPreference(kHeightKey, &g->taper.mediaHeight);
    GetFloatPreference(kPositionKey, &g->taper.designPosition);
}

} // namespace

constinit const ToolsCommand kTaperCommand{
    .itemName = "Tessaline Taper",
    .textTag = "<kTaperCaption>",
    .run = TaperMain,
    .button = {"taper", 15, "setTaperToolTip", "<kTaperCaption>"},
    .dialogs = kTaperDialogs,
    .errors = kTaperErrors,
    .cautions = kTaperCautions,
    .setDefaults = SetTaperDefaults,
    .readPreferences = ReadTaperPreferences,
};
