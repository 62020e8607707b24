/*
 * Turns selected art into cut-contour frames. Copies of the needed selected art go into the layer
 * of the first selected art. They are normalised, united, rid of dust and offset by the dialog's
 * settings. The result is stroked with a hairline "CutContour" spot colour and tagged.
 * ExtractFrameSub runs the same steps for the subtract pipeline, with the dialog or with fixed
 * settings, and ConvertCutline only restyles the selected paths. The dialog's OK handler writes
 * the items into the shared globals, which every later step reads; in the main command a failure
 * or cancel is undone.
 */
#include "ExtractFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "kit/ArtSelector.h"
#include "kit/LayerBounds.h"
#include "tools/helpers/Normalise.h"
#include "tools/helpers/PathControl.h"
#include "tools/helpers/PathOperations.h"
#include "tools/plugin/PopupInit.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"
#include "tools/plugin/DialogLayouts.h"

namespace {

// The dialog's item numbers; they match the ids in the layout table below, where 7 and 8 are the
// offset and join labels and 9 is the miter-limit label, enabled together with the miter field.
enum ExtractFrameItem : ASInt32 {
    kOkItem = 1,
    kCancelItem = 2,
    kOffsetItem = 3,
    kJoinItem = 4,
    kInsideItem = 5,
    kMiterLimitItem = 6,
    kMiterLimitLabel = 9,
};

// The stored settings' keys.
constexpr const char *kOffsetKey = "ExtractFrameOffset";
constexpr const char *kJoinKey = "ExtractFrameJoin";
constexpr const char *kMiterLimitKey = "ExtractFrameMiterLimit";
constexpr const char *kInsideKey = "ExtractFrameInside";

constexpr std::int16_t kExtractFrameSteps = 6;
// Both spin fields accept -16000..16000; the offset is shown in the application's units, the miter
// limit in none.
constexpr ADMFloat kItemMinimum = -16000, kItemMaximum = 16000;
constexpr ADMUnits kNoUnits = 0;
// The join pop-up's entries are the messages of these tags, in this language section.
constexpr const char *kJoinSection = "[SHADOW_DIALOG]";
constexpr const char *kMiterJoinTag = "<kMiterJoinType>";
constexpr std::size_t kPopupTextSize = 128;

// What the subtract command works with: plain shapes, grown by nothing.
constexpr float kSubtractOffset = 0;
constexpr float kSubtractMiterLimit = 4.0f;

// The host's offset takes a miter limit of at least 1 (the ratio of the miter's length to the
// stroke width cannot be smaller); a smaller value from the dialog or the store is raised to it.
constexpr float kLowestMiterLimit = 1.0f;

// Selected paths whose area, taken as an absolute value, is below this are disposed after the
// union: a path of area -0.4 goes as well as one of 0.4.
constexpr double kDustArea = 1.0;

// The cut-contour paint: CMYK 100/0/100/0 as a spot colour, and a hairline stroke of it.
constexpr AICustomColor kCutContourDefinition{kCustomFourColor, {{1.0, 0, 1.0, 0}}, kCustomSpotColor};
// A hairline: the cut line is meant to be followed, not printed with visible width.
constexpr AIReal kCutContourWidth = AIReal(0.001f);
constexpr AIReal kCutContourResolution = 72.0;

bool Valid(AIArtHandle art)
{
    return sAIArt->ValidArt(art, true);
}

void CopyJoinTag(const char *tag)
{
    // snprintf cuts a tag longer than the globals' buffer and terminates it, because the buffer's
    // size is never zero.
    std::snprintf(g->extractFrame.join, sizeof g->extractFrame.join, "%s", tag);
}

// The tag of the pop-up's shown entry (the text itself when no message of the section matches).
std::string JoinTagOf(ADMItemRef popup)
{
    char text[kPopupTextSize] = {};
    sADMItem->GetText(popup, text, sizeof text);
    // Terminated here in case the host's text filled the whole buffer.
    text[sizeof text - 1] = '\0';
    return Msg2Tag(kJoinSection, text);
}

// Runs the frame extraction dialog; Cancel raises the cancel code.
void RunExtractFrameDialog()
{
    // Modal returns the item that closed the dialog; only the Cancel item cancels, so any other
    // closing item stores the globals as the OK handler left them.
    const ASInt32 item = sADMDialog->Modal(g->pluginRef, kExtractFrameDialogName, kExtractFrameDialogId, 0,
                                           ExtractFrameDlgInitProc, nullptr);
    if (item == kCancelItem)
        Exception(kToolsUserCanceledErr);
    // The writes' results are not looked at: the settings hold in the globals for this session, and
    // a preference file that cannot take them must not cost the user the frames.
    PutFloatPreference(kOffsetKey, g->extractFrame.offset);
    PutStringPreference(kJoinKey, g->extractFrame.join);
    PutFloatPreference(kMiterLimitKey, g->extractFrame.miterLimit);
    PutBooleanPreference(kInsideKey, g->extractFrame.inside);
}

// Steps shared by the frame extraction and the subtract pipeline: the outlines united and rid of
// dust, offset by the settings, and the outlines from before the offset removed.
void UniteAndOffset()
{
    if (g->extractFrame.inside)
        Exception(DeleteNullPath());
    ProgressTextUpdate();
    Exception(PathUnite());
    Exception(EraseDustPath());

    // The united outlines are captured before the offset so that, once PathOffsetAction has made
    // the offset paths, exactly these are removed and only the offset result remains.
    ArtSetHolder outlines;
    outlines.fillSelected();
    ProgressTextUpdate();
    // Example: a limit of 0.5 from the dialog or the store is used as 1; a limit of 4 stays 4. The
    // globals keep the value as entered.
    const float miterLimit = std::max(g->extractFrame.miterLimit, kLowestMiterLimit);
    Exception(PathOffsetAction(g->extractFrame.offset, g->extractFrame.join, miterLimit));
    Exception(RemoveArt(outlines.get()));
    Exception(RenewalSelectState());
}

AIColor CutContourColor(AICustomColorHandle spot)
{
    AIColor color{};
    color.kind = kCustomColor;
    color.c.c.color = spot;
    color.c.c.tint = 0;
    return color;
}

// The "CutContour" colour with the cut-contour definition, made when the document has none.
AICustomColorHandle EnsureCutContourColor()
{
    AICustomColorHandle spot = nullptr;
    const ASErr lookup = sAICustomColor->GetCustomColorByName(kCutContourName, &spot);
    // A missing colour is created. Any other lookup failure is raised. A colour found by that name
    // is redefined, so a document whose CutContour had another definition gets the 100/0/100/0
    // spot back.
    if (lookup == kAINotFoundError) {
        Exception(sAICustomColor->NewCustomColor(&kCutContourDefinition, kCutContourName, &spot));
        return spot;
    }
    Exception(lookup);
    Exception(sAICustomColor->SetCustomColor(spot, &kCutContourDefinition));
    return spot;
}

// A swatch "CutContour" at the end of the document's list unless one of that name exists.
void EnsureCutContourSwatch(const AIColor &color)
{
    AISwatchListRef list = nullptr;
    Exception(sAISwatchList->GetSwatchList(nullptr, &list));
    AISwatchRef swatch = nullptr;
    const ASErr found = sAISwatchList->GetSwatchByName(list, kCutContourName, &swatch);
    // An existing swatch of that name is kept whatever colour it holds; only a missing one is
    // inserted, at index count, which is the end of the list.
    if (found != kAINotFoundError) {
        Exception(found);
        return;
    }
    ASInt32 count = 0;
    Exception(sAISwatchList->CountSwatches(list, &count));
    Exception(sAISwatchList->InsertNthSwatch(list, count, &swatch));
    Exception(sAISwatchList->SetAIColor(swatch, &color));
    Exception(sAISwatchList->SetSwatchName(swatch, kCutContourName));
}

AIPathStyle CutContourStyle(const AIPathStyle &current, const AIColor &color)
{
    // Starts from the current style, so the fields not set here keep their current values; fill
    // off, a solid hairline stroke (dash length 0), no clipping and the non-zero fill rule.
    AIPathStyle style = current;
    style.fillPaint = false;
    style.strokePaint = true;
    style.stroke.color = color;
    style.stroke.overprint = false;
    style.stroke.width = kCutContourWidth;
    style.stroke.dash.length = 0;
    style.clip = false;
    style.lockClip = false;
    style.evenodd = false;
    style.resolution = kCutContourResolution;
    return style;
}

// The caution of a normalisation that leaves no path to work on.
void CautionNoPath()
{
    Message(kPathNotSelect);
}

} // namespace

void ExtractFrameMain()
{
    // Paths with neither fill nor stroke are deselected, the copies are made and normalised
    // (CautionNoPath when nothing is left), and only then is the dialog shown, so a cancel still
    // rolls the copies back through the undo below.
    const ASErr code = Protect([] {
        ProgressCountSet(kExtractFrameSteps);
        Exception(DeselectNoFillAndStrokePath());
        AILayerHandle layer = nullptr;
        Exception(CopySelectedArtToSelectedArtLayer(&layer));
        Exception(PileRecogniteProcess(CautionNoPath));
        RunExtractFrameDialog();
        UniteAndOffset();
        // Inside: the offset outlines are united once more; the layer's art is then selected
        // before styling.
        if (g->extractFrame.inside) {
            ProgressTextUpdate();
            Exception(PathUnite());
            Exception(SelectArtInLayer(layer));
        } else {
            // Holes become paths of their own, which the union fills: only outer contours remain.
            Exception(ReleaseCompound());
            ProgressTextUpdate();
            Exception(PathUnite());
            Exception(SelectArtInLayer(layer));
            Exception(ReleaseCompound());
            ProgressTextUpdate();
            Exception(PathUnite());
        }
        // The selected paths receive the cut-contour style and tag, then the layer's art is
        // selected.
        Exception(SetExtractFrameStyle());
        Exception(SelectArtInLayer(layer));
    });
    // Any failure, a cancel included, is undone; only codes other than the user cancel are alerted
    // first.
    if (code == kNoErr)
        return;
    if (code != kToolsUserCanceledErr)
        ErrorAlert(code);
    sAIUndo->UndoChanges();
}

// Returns the code instead of alerting or undoing, leaving both to the caller. Without the dialog
// the fixed settings overwrite the globals; they stay for the session but are not stored, because
// only RunExtractFrameDialog stores settings.
ASErr ExtractFrameSub(bool withDialog)
{
    return Protect([withDialog] {
        ProgressCountSet(kExtractFrameSteps);
        Exception(DeselectNoFillAndStrokePath());
        Exception(PileRecogniteProcess(CautionNoPath));
        if (withDialog) {
            RunExtractFrameDialog();
        } else {
            g->extractFrame.inside = 1;
            CopyJoinTag(kMiterJoinTag);
            g->extractFrame.miterLimit = kSubtractMiterLimit;
            g->extractFrame.offset = kSubtractOffset;
        }
        UniteAndOffset();
        // Outside: holes are released and united away as in ExtractFrameMain; both branches end
        // with one more union.
        if (!g->extractFrame.inside) {
            Exception(ReleaseCompound());
            ProgressTextUpdate();
            Exception(PathUnite());
            Exception(ReleaseCompound());
        }
        ProgressTextUpdate();
        Exception(PathUnite());
    });
}

void ConvertCutline()
{
    const ASErr code = Protect([] {
        // With no path selected the caution is shown and the cancel code ends the run without an
        // alert; nothing is undone here.
        if (GetSelectedPathCount() == 0) {
            Message(kPathNotSelect);
            Exception(kToolsUserCanceledErr);
        }
        Exception(SetExtractFrameStyle());
    });
    if (code != kNoErr && code != kToolsUserCanceledErr)
        ErrorAlert(code);
}

ASErr SetExtractFrameStyle()
{
    return Protect([] {
        AIPathStyle current{};
        Exception(sAIPathStyle->GetCurrentPathStyle(&current));
        const AIColor color = CutContourColor(EnsureCutContourColor());
        EnsureCutContourSwatch(color);
        const AIPathStyle style = CutContourStyle(current, color);
        // Each selected path is styled and tagged with kExtractFrameTag and an empty value.
        for (AIArtHandle path : MatchingArtList({SelectedSpec(kPathArt)})) {
            Exception(sAIPathStyle->SetPathStyle(path, &style));
            Exception(sAITag->SetTag(path, kExtractFrameTag, ""));
        }
    });
}

ASErr CopySelectedArtToSelectedArtLayer(AILayerHandle *layer)
{
    *layer = nullptr;
    return Protect([layer] {
        ArtSetHolder selection;
        selection.fillSelected();
        if (selection.count() == 0) {
            Message(kPathNotSelect);
            Exception(kToolsUserCanceledErr);
        }
        // The layer of the first selected member takes the copies, inside that layer's first art.
        // The selection is cleared before copying, so afterwards only the copies, which
        // CopyNeedsArt selects deeply, are selected.
        Exception(sAIArt->GetLayerOfArt(selection.at(0), layer));
        AIArtHandle group = nullptr;
        Exception(sAIArt->GetFirstArtOfLayer(*layer, &group));
        Exception(DeselectAll());
        Exception(CopyNeedsArt(selection.get(), group));
    });
}

ASErr CopyNeedsArt(AIArtSet set, AIArtHandle group, ASInt16 paintOrder)
{
    return Protect([set, group, paintOrder] {
        for (AIArtHandle art : ArtSetMembers(set)) {
            // Only members that IsNeedsArt accepts for this set are duplicated, at paintOrder
            // relative to the group.
            if (!IsNeedsArt(art, set))
                continue;
            AIArtHandle copy = nullptr;
            Exception(sAIArt->DuplicateArt(art, paintOrder, group, &copy));
            Exception(SetDeepAttr(copy, kArtSelected, kArtSelected));
        }
    });
}

ASErr EraseDustPath()
{
    return Protect([] {
        for (AIArtHandle path : MatchingArtList({SelectedSpec(kPathArt)})) {
            // A path that is no longer valid is skipped rather than measured.
            if (!Valid(path))
                continue;
            AIReal area = 0;
            Exception(sAIPath->GetPathArea(path, &area));
            if (std::fabs(area) < kDustArea)
                Exception(sAIArt->DisposeArt(path));
        }
    });
}

ASErr RemoveArt(AIArtSet set)
{
    return Protect([set] {
        // Disposing a compound path takes its members along; they are no longer valid then.
        for (AIArtHandle art : ArtSetMembers(set))
            if (Valid(art) && ArtType(art) != kGroupArt)
                Exception(sAIArt->DisposeArt(art));
    });
}

ASErr ReleaseCompound()
{
    return Protect([] {
        AIArtSet set = nullptr;
        std::size_t count = 0;
        Exception(GetSelectedCompound(&set, &count));
        std::vector<AIArtHandle> compounds;
        // Read in its own protected block so the set is disposed even when reading fails; that
        // failure is raised after the disposal.
        const ASErr read = Protect([&] { compounds = ArtSetMembers(set); });
        DisposeArtSet(&set);
        Exception(read);
        for (AIArtHandle compound : compounds) {
            AIArtHandle member = nullptr;
            Exception(sAIArt->GetArtFirstChild(compound, &member));
            // Each pass moves the compound's current first member directly above the compound and
            // selects it, then fetches the new first member; once the compound is empty the loop
            // ends and the empty compound is disposed.
            for (; member; Exception(sAIArt->GetArtFirstChild(compound, &member))) {
                Exception(sAIArt->ReorderArt(member, kPlaceAbove, compound));
                Exception(sAIArt->SetArtUserAttr(member, kArtSelected, kArtSelected));
            }
            Exception(sAIArt->DisposeArt(compound));
        }
    });
}

ASErr ExtractFrameDlgInitProc(ADMDialogRef dialog)
{
    const ASErr code = Protect([dialog] {
        MakeDialog(dialog, kExtractFrameLayout);
        ADMItemRef offset = sADMDialog->GetItem(dialog, kOffsetItem);
        // The offset follows the application's units; the miter limit is a unitless ratio.
        sADMItem->SetUnits(offset, sADMBasic->GetAppUnits(kNoUnits));
        sADMItem->SetMinFloatValue(offset, kItemMinimum);
        sADMItem->SetMaxFloatValue(offset, kItemMaximum);
        sADMItem->SetFloatValue(offset, g->extractFrame.offset);

        ADMItemRef miterLimit = sADMDialog->GetItem(dialog, kMiterLimitItem);
        sADMItem->SetUnits(miterLimit, kNoUnits);
        sADMItem->SetMinFloatValue(miterLimit, kItemMinimum);
        sADMItem->SetMaxFloatValue(miterLimit, kItemMaximum);
        sADMItem->SetFloatValue(miterLimit, g->extractFrame.miterLimit);

        Exception(PopupInit(dialog, kJoinItem, g->extractFrame.join, kJoinTypeMenu, true));
        sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, kInsideItem), g->extractFrame.inside != 0);

        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOkItem), ExtractFrameOKNotifyProc);
        ADMItemRef join = sADMDialog->GetItem(dialog, kJoinItem);
        sADMItem->SetNotifyProc(join, ExtractFramePopupNotifyProc);
        // The miter items start enabled or not as the shown join says.
        sADMItem->SendNotify(join, kADMUserChangedNotifier);
    });
    // An initialisation failure is alerted here and also returned to the host.
    if (code != kNoErr)
        ErrorAlert(code);
    return code;
}

void ExtractFramePopupNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    // The default handling runs first; only a user's change goes on to adjust the miter items.
    sADMItem->DefaultNotify(item, notifier);
    if (!sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    // The tag is compared, not the shown text, so the test holds in every language.
    const bool miter = JoinTagOf(item) == kMiterJoinTag;
    ADMDialogRef dialog = sADMItem->GetDialog(item);
    sADMItem->Enable(sADMDialog->GetItem(dialog, kMiterLimitLabel), miter);
    sADMItem->Enable(sADMDialog->GetItem(dialog, kMiterLimitItem), miter);
}

void ExtractFrameOKNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    // The items are copied into the globals only when the user activated OK; a failure while
    // reading them is alerted by the second handler.
    sADMItem->DefaultNotify(item, notifier);
    if (!sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    Protect(
        [item] {
            ADMDialogRef dialog = sADMItem->GetDialog(item);
            g->extractFrame.offset = sADMItem->GetFloatValue(sADMDialog->GetItem(dialog, kOffsetItem));
            g->extractFrame.miterLimit = sADMItem->GetFloatValue(sADMDialog->GetItem(dialog, kMiterLimitItem));
            g->extractFrame.inside = sADMItem->GetBooleanValue(sADMDialog->GetItem(dialog, kInsideItem)) ? 1 : 0;
            CopyJoinTag(JoinTagOf(sADMDialog->GetItem(dialog, kJoinItem)).c_str());
        },
        [](ASErr code) { ErrorAlert(code); });
}

namespace {

using namespace item_type;

// Each row gives an item id, its position and size, its kind and its message tag; the check box is
// item 5 and the labels are 7 to 9.
const DialogItemLayout kExtractFrameItems[] = {
    {1, 220, 18, 100, 21, push, "<kOKButton>", 0, 0},
    {2, 220, 48, 100, 21, push, "<kCancelButton>", 0, 0},
    {3, 95, 19, 100, 18, spinedit, "", 0, 0},
    {4, 95, 48, 100, 23, popup, "", 0, 0},
    {6, 95, 79, 100, 18, spinedit, "", 0, 0},
    {5, 40, 109, 200, 16, check, "<kExtractFrameInsideCheckBox>", 0, 0},
    {7, 5, 20, 85, 16, statictext, "<kExtractFrameOffsetText>", 2, 0},
    {8, 5, 50, 85, 16, statictext, "<kExtractFrameJoinsText>", 2, 0},
    {9, 5, 80, 85, 16, statictext, "<kExtractFrameMiterLimitText>", 2, 0},
    {kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0},
};

const DialogTableRow kExtractFrameDialogs[] = {
    {kExtractFrameLayout, kExtractFrameDialogName, kExtractFrameDialogId, "<kExtractFrameDlgCaption>", 347, 142,
     kExtractFrameItems},
};

// The join pop-up's entries in order; the miter entry's tag is the one compared in
// ExtractFramePopupNotifyProc.
constexpr const char *kJoinTypes[] = {"<kMiterJoinType>", "<kRoundJoinType>", "<kBevelJoinType>"};
const PopupMenuRow kExtractFramePopups[] = {
    {kJoinTypeMenu, kJoinTypes},
};

void SetExtractFrameDefaults()
{
    // Resets every extraction setting to the struct's defaults.
    g->extractFrame = ExtractFrameSettings{};
}

void ReadExtractFramePreferences()
{
    GetFloatPreference(kOffsetKey, &g->extractFrame.offset);
    GetStringPreference(kJoinKey, g->extractFrame.join, sizeof g->extractFrame.join);
    GetFloatPreference(kMiterLimitKey, &g->extractFrame.miterLimit);
    GetBooleanPreference(kInsideKey, &g->extractFrame.inside);
}

} // namespace

// The cutline command runs ConvertCutline with no dialog or settings; the outline command also
// brings the dialog table, the join pop-up, the defaults and the preference reader.
constinit const ToolsCommand kConvertCutlineCommand{
    .itemName = "Tessaline Cutline",
    .textTag = "<kConvCutlineMenuText>",
    .run = ConvertCutline,
    .button = {"convCutline", 2, "setConvCutlineToolTip", "<kLauncherCutlineTip>"},
};

constinit const ToolsCommand kExtractFrameCommand{
    .itemName = "Tessaline Outline",
    .textTag = "<kOutlineOffsetMenuText>",
    .run = ExtractFrameMain,
    .button = {"extractFrame", 3, "setExtractFrameToolTip", "<kLauncherFrameTip>"},
    .dialogs = kExtractFrameDialogs,
    .popups = kExtractFramePopups,
    .setDefaults = SetExtractFrameDefaults,
    .readPreferences = ReadExtractFramePreferences,
};
