/*
 * Prepares a document for watermark output. The first visible layer met when walking layer indices
 * from the last to the first becomes the colour layer; the shown art of every later visible layer
 * is the watermark, which is checked for placed or raster art, effects, rejected kinds, strokes
 * and non-white fills. WatermarkToolMain saves the layer states, locked art, current layer and
 * modified flag, unlocks everything, runs the modal dialog, then restores the saved state on
 * success or undoes everything on failure or cancel. The state shared with the dialog procedures
 * lives in gRun: the art sets, the per-layer records and the white and clear job layers.
 * InitializeLayerParams must precede CopyWatermarkArt, and CreateWhiteJobLayer must precede
 * CreateClearJobLayer, which copies the white layer.
 */
#include "Watermark.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/Exceptions.h"
#include "frame/HostVersion.h"
#include "frame/Language.h"
#include "frame/Memory.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AICommandManager.h"
#include "hostapi/AILegacyTextConversion.h"
#include "hostapi/AITextFrame.h"
#include "kit/ArtSelector.h"
#include "kit/HostActions.h"
#include "kit/LayerBounds.h"
#include "tools/helpers/TextOutlines.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"
#include "tools/plugin/DialogLayouts.h"

namespace {

constexpr const char *kWhiteLayerName = "Tsl_Layer_White";
constexpr const char *kClearLayerName = "Tsl_Layer_Clear";
// The id of the dialog's output button, item 1 in the layout below; Modal returning any other item
// counts as a cancel.
constexpr int kOutputItem = 1;
// Effects reported by the art-style query from this value on reject the art.
constexpr ASInt32 kEffectsThreshold = 65536;

// The state of one run. ForgetRun resets it at the start and end of each command; Watermark()
// hands it out.
WatermarkRun gRun;

struct SavedLayerAttributes {
    AIBoolean visible, preview, editable, printed, isTemplate;
};
// SaveLayerAttributes sizes its block as count times this struct. With five members and a size of
// five, each flag must be one byte, so the block holds exactly five bytes a layer.
static_assert(sizeof(SavedLayerAttributes) == 5);

// The document as it was before the command changed anything.
struct SavedDocument {
    AIBoolean modified = false;
    AILayerHandle currentLayer = nullptr;
    AIArtSet lockedArt = nullptr;
    SavedLayerAttributes *layers = nullptr; // by layer index, in a host block
    ASInt32 layerCount = 0;

    // Frees whatever set and block are still held when the saved state goes out of scope,
    // including after an exception inside Protect.
    ~SavedDocument()
    {
        if (lockedArt)
            sAIArtSet->DisposeArtSet(&lockedArt);
        if (layers)
            sAIBlock->DisposeBlock(layers);
    }
};

// Art kinds the watermark layers cannot hold: plug-in art and meshes in every build, and the
// host's repeat and symmetry art in the build for host version 25.
bool IsRejectedKind(ASInt16 type)
{
    if (type == kPluginArt || type == kMeshArt)
        return true;
    return BuildHostVersion() == 25 && (type == kRadialRepeatArt || type == kGridRepeatArt ||
                                       type == kMirrorRepeatArt || type == kConcentricRepeatArt);
}



bool LayerVisible(AILayerHandle layer)
{
    AIBoolean visible = false;
    Exception(sAILayer->GetLayerVisible(layer, &visible));
    return visible;
}


// Only the kArtHidden bit of the user attributes decides; a failed read throws.
bool IsHidden(AIArtHandle art)
{
    ASInt32 attr = 0;
    Exception(sAIArt->GetArtUserAttr(art, kArtHidden, &attr));
    return attr & kArtHidden;
}

// Root and everything in it that is not hidden, in pre-order; a hidden art is left out with its
// subtree, and so is a sub-layer that prints nothing (hidden, not printed or a template): its art
// is in no job, as in no file the host prints.
std::vector<AIArtHandle> ShownSubtree(AIArtHandle root)
{
    // Example: root R holding A (hidden, with child A1) and B gives {R, B}. A and A1 are skipped
    // together.
    std::vector<AIArtHandle> shown;
    for (AIArtHandle art = root; art;) {
        AIArtHandle next = nullptr;
        if (IsHidden(art) || (art != root && LayerGroupPrintsNothing(art))) {
            // For the root, next stays null and the walk ends, so a hidden layer group gives an
            // empty list.
            Exception(art == root ? kNoErr : NextArtAfterSubtree(root, art, &next));
        } else {
            shown.push_back(art);
            Exception(NextArtInGroup(root, art, &next));
        }
        art = next;
    }
    return shown;
}

// Members are added in list order; the first failure stops the adding and throws.
void AddToSet(AIArtSet set, const std::vector<AIArtHandle> &art)
{
    for (AIArtHandle member : art)
        Exception(sAIArtSet->AddArtToArtSet(set, member));
}

// ---- the white test ----

bool IsWhiteProcess(const AIColor &color)
{
    // Gray is an ink amount, so 0 is white; CMYK needs all four inks at 0; RGB needs all three
    // channels at 1. Every other colour kind counts as not white.
    switch (color.kind) {
    case kGrayColor:
        return color.c.g.gray == 0;
    case kFourColor:
        return color.c.f.cyan == 0 && color.c.f.magenta == 0 && color.c.f.yellow == 0 && color.c.f.black == 0;
    case kThreeColor:
        return color.c.rgb.red == 1 && color.c.rgb.green == 1 && color.c.rgb.blue == 1;
    default:
        return false;
    }
}

void CheckStyle(const AIPathStyle &style, bool gradientAllowed)
{
    // The stroke is tested before the fill, so art that is both stroked and not white reports the
    // stroke.
    if (style.strokePaint)
        Exception(kWatermarkStrokedError);
    if (!IsWhiteColor(style.fill.color, gradientAllowed))
        Exception(kWatermarkNotWhiteError);
}

// ---- the checks ----

void HasEffectsArt(const std::vector<AIArtHandle> &art)
{
    for (AIArtHandle member : art) {
        const ASInt16 type = ArtType(member);
        if (IsRejectedKind(type))
            Exception(kWatermarkEffectsError);
        AIArtStyleHandle style = nullptr;
        // Art whose style cannot be read, or that has none, passes this check.
        if (sAIArtStyle->GetArtStyle(member, &style) != kNoErr || !style)
            continue;
        if (sAIArtStyle->GetEffectsSummary(style, -1) >= kEffectsThreshold)
            Exception(kWatermarkEffectsError);
    }
}

void IsTextPathFilledWhite(const std::vector<AIArtHandle> &text)
{
    for (AIArtHandle frame : text) {
        AIArtHandle outline = nullptr;
        // Each text frame is turned into a temporary outline, and the path style of its first
        // child stands for the text's paint.
        const ASErr made = sAITextFrame->CreateOutline(frame, &outline);
        // Text that draws nothing has no outline and prints nothing.
        if (made == kSPBadParameterError)
            continue;
        Exception(made);
        AIPathStyle style{};
        const ASErr read = sAIPathStyle->GetPathStyle(FirstChild(outline), &style);
        // The outline is disposed before the read's result is thrown, so a failed read leaves no
        // temporary art in the document.
        Exception(sAIArt->DisposeArt(outline));
        Exception(read);
        // Text may not use a gradient, even an all-white one.
        CheckStyle(style, false);
    }
}

void IsFilledWithWhite(const std::vector<AIArtHandle> &art)
{
    for (AIArtHandle member : art) {
        const ASInt16 type = ArtType(member);
        // Only paths and compound paths are tested here. Gradients pass when every stop is white.
        if (type == kPathArt || type == kCompoundPathArt)
            CheckStyle(ArtPathStyle(member), true);
    }
}

void GetColorWatermarkArtSet()
{
    WatermarkRun &run = gRun;
    const ASErr code = Protect([&] {
        Exception(DeselectAll());
        ASInt32 count = 0;
        Exception(sAILayer->CountLayers(&count));
        std::vector<AIArtHandle> watermark;
        std::vector<AIArtHandle> groups; // the watermark layers' groups
        // The first visible layer met in this walk is taken as the colour layer; every later
        // visible layer adds to the watermark list.
        for (ASInt32 n = count - 1; n >= 0; --n) {
            AILayerHandle layer = LayerAt(n);
            if (!LayerVisible(layer))
                continue;
            const AIArtHandle group = LayerGroup(layer);
            const auto shown = ShownSubtree(group);
            if (!run.colorLayer) {
                run.colorLayer = layer;
                AddToSet(run.colorArtSet, shown);
                // A count of 0 or 1 means the layer group is hidden or shows nothing but itself,
                // so the colour layer has nothing to print.
                if (shown.size() <= 1)
                    Exception(kNoPrintableArtError);
                continue;
            }
            watermark.insert(watermark.end(), shown.begin(), shown.end());
        }
        AddToSet(run.watermarkArtSet, watermark);

        // A watermark list holding only group art, or nothing at all, has nothing to print. For
        // example, a watermark layer with only empty groups fails here.
        bool onlyGroups = true;
        for (AIArtHandle art : watermark)
            onlyGroups = onlyGroups && ArtType(art) == kGroupArt;
        if (onlyGroups)
            Exception(kNoPrintableArtError);
        std::vector<AIArtHandle> text;
        // Placed and raster art fail at once, before the effects, text and fill checks run.
        for (AIArtHandle art : watermark) {
            const ASInt16 type = ArtType(art);
            if (type == kPlacedArt || type == kRasterArt)
                Exception(kWatermarkPlacedArtError);
            if (type == kTextFrameArt || type == kLegacyTextArt)
                text.push_back(art);
        }
        HasEffectsArt(watermark);
        IsTextPathFilledWhite(text);
        IsFilledWithWhite(watermark);
        Exception(DeselectAll());
    });
    // The code thrown by any check is rethrown after the selection is cleared, as on the success
    // path.
    if (code != kNoErr) {
        DeselectAll();
        Exception(code);
    }
}

// Reads the five states of every layer, from the last index to the first; the visible count.
int SaveLayerAttributes(SavedDocument &saved, ASInt32 count)
{
    void *block = nullptr;
    // The block is stored in saved before any read, so the destructor frees it if a later read
    // throws.
    Exception(sAIBlock->AllocateBlock(std::size_t(count) * sizeof(SavedLayerAttributes), &block));
    saved.layers = static_cast<SavedLayerAttributes *>(block);
    saved.layerCount = count;
    int visible = 0;
    for (ASInt32 n = count - 1; n >= 0; --n) {
        AILayerHandle layer = LayerAt(n);
        SavedLayerAttributes &r = saved.layers[n];
        Exception(sAILayer->GetLayerVisible(layer, &r.visible));
        Exception(sAILayer->GetLayerPreview(layer, &r.preview));
        Exception(sAILayer->GetLayerEditable(layer, &r.editable));
        Exception(sAILayer->GetLayerPrinted(layer, &r.printed));
        Exception(sAILayer->GetLayerIsTemplate(layer, &r.isTemplate));
        // The count feeds the rule in WatermarkToolMain that at least two layers must be visible:
        // one colour layer and one watermark layer.
        visible += r.visible ? 1 : 0;
    }
    return visible;
}

void SaveDocumentState(SavedDocument &saved)
{
    Exception(sAIDocument->GetDocumentModified(&saved.modified));
    Exception(sAILayer->GetCurrentLayer(&saved.currentLayer));
    Exception(sAIArtSet->NewArtSet(&saved.lockedArt));
    // Matches art of any type whose locked bit is set, so only art locked before the run is
    // relocked afterwards.
    const AIArtSpec locked{kAnyArtType, kArtLocked, kArtLocked};
    Exception(sAIArtSet->MatchingArtSet(&locked, 1, saved.lockedArt));
}

// Sets or clears the locked attribute of the art; on a hidden layer the layer is shown for the
// change and hidden again.
void SetLocked(AIArtHandle art, bool locked)
{
    AILayerHandle layer = nullptr;
    Exception(sAIArt->GetLayerOfArt(art, &layer));
    const bool visible = LayerVisible(layer);
    if (!visible)
        Exception(sAILayer->SetLayerVisible(layer, true));
    Exception(sAIArt->SetArtUserAttr(art, kArtLocked, locked ? kArtLocked : 0));
    if (!visible)
        Exception(sAILayer->SetLayerVisible(layer, false));
}

ASErr UnlockDocument(const SavedDocument &saved)
{
    return Protect([&] {
        ASInt32 count = 0;
        Exception(sAILayer->CountLayers(&count));
        for (ASInt32 n = 0; n < count; ++n) {
            AILayerHandle layer = LayerAt(n);
            AIBoolean editable = false;
            Exception(sAILayer->GetLayerEditable(layer, &editable));
            if (editable)
                continue;
            const ASErr code = sAILayer->SetLayerEditable(layer, true);
            // The host refuses to unlock a layer while a group is edited in isolation.
            Exception(code == kAIRefusedError ? kInIsolationError : code);
        }
        for (AIArtHandle art : ArtSetMembers(saved.lockedArt))
            SetLocked(art, false);
    });
}

void RestoreDocument(SavedDocument &saved)
{
    for (AIArtHandle art : ArtSetMembers(saved.lockedArt)) {
        // A layer's own lock comes back through the editable flag restored below.
        if (ArtParent(art) == nullptr)
            continue; // a layer's group
        SetLocked(art, true);
    }
    Exception(sAIArtSet->DisposeArtSet(&saved.lockedArt));
    // Records are matched to layers by index, so layer n receives the five states read from layer
    // n at the start.
    for (ASInt32 n = saved.layerCount - 1; n >= 0; --n) {
        AILayerHandle layer = LayerAt(n);
        const SavedLayerAttributes &r = saved.layers[n];
        Exception(sAILayer->SetLayerVisible(layer, r.visible));
        Exception(sAILayer->SetLayerPreview(layer, r.preview));
        Exception(sAILayer->SetLayerEditable(layer, r.editable));
        Exception(sAILayer->SetLayerPrinted(layer, r.printed));
        Exception(sAILayer->SetLayerIsTemplate(layer, r.isTemplate));
    }
    Exception(sAILayer->SetCurrentLayer(saved.currentLayer));
    // Set last, so the attribute changes above do not leave the document marked as modified.
    Exception(sAIDocument->SetDocumentModified(saved.modified));
}

void RollBack(const SavedDocument &saved)
{
    // Errors from the undo and the flag reset are not checked, so a rollback never throws inside
    // the failure path.
    sAIUndo->UndoChanges();
    sAIDocument->SetDocumentModified(saved.modified);
}

void ForgetRun()
{
    WatermarkRun &run = gRun;
    // Art sets are disposed only if held, which lets ForgetRun run both before and after a
    // command.
    if (run.colorArtSet)
        sAIArtSet->DisposeArtSet(&run.colorArtSet);
    if (run.watermarkArtSet)
        sAIArtSet->DisposeArtSet(&run.watermarkArtSet);
    void *params = run.layerParams;
    run = WatermarkRun{};
    run.layerParams = params; // kept between runs, refilled at each dialog start
}

void FreeLayerParams()
{
    // Releases the layer records; layerCount goes to 0 so LayerParam has no records to index
    // afterwards.
    MyDisposePtr(gRun.layerParams);
    gRun.layerParams = nullptr;
    gRun.layerCount = 0;
}

// Duplicates each member of the set that is copied on its own into the group, inside at the
// bottom, so that the copies keep the set's front-to-back order.
void CopyObjectInGroup(AIArtSet set, AIArtHandle group)
{
    for (AIArtHandle art : ArtSetMembers(set)) {
        if (!IsNeedsCopyArt(art, set))
            continue;
        AIArtHandle copy = nullptr;
        Exception(sAIArt->DuplicateArt(art, kPlaceInsideOnBottom, group, &copy));
    }
}

AIArtHandle NewGroupOnTop(AIArtHandle container)
{
    // The new empty group becomes the frontmost child of the container.
    AIArtHandle group = nullptr;
    Exception(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, container, &group));
    return group;
}

void SetFillStyle(AIArtHandle path, bool fill, const AIColor &color)
{
    // The current style is read first, so only the fill paint, fill colour and stroke change.
    AIPathStyle style = ArtPathStyle(path);
    style.fillPaint = fill;
    style.fill.color = color;
    style.strokePaint = false;
    Exception(sAIPathStyle->SetPathStyle(path, &style));
}

} // namespace

void SelectLayerArt(AILayerHandle layer, bool select)
{
    const AIArtHandle group = LayerGroup(layer);
    // When deselecting, the layer group's own selected bit is cleared before its children's.
    if (!select)
        Exception(sAIArt->SetArtUserAttr(group, kArtSelected, 0));
    // Only the group's direct children are visited; deeper art is reached through SetDeepAttr or
    // through its container.
    for (AIArtHandle art = FirstChild(group); art;) {
        // Deselecting a container deselects what it holds; selecting skips hidden and locked art.
        if (select)
            Exception(SetDeepAttr(art, kArtSelected, kArtSelected));
        else
            Exception(sAIArt->SetArtUserAttr(art, kArtSelected, 0));
        Exception(sAIArt->GetArtSibling(art, &art));
    }
    if (select)
        DeselectSubLayersThatPrintNothing(layer);
}

WatermarkRun &Watermark()
{
    return gRun;
}

// The index must be below run.layerCount. Record 0 is the colour layer, and the rest are watermark
// layers in walk order.
const WatermarkLayerParam &LayerParam(std::size_t index)
{
    return static_cast<const WatermarkLayerParam *>(gRun.layerParams)[index];
}

bool IsWhiteColor(const AIColor &color, bool gradientAllowed)
{
    // Gradients are judged stop by stop. For example, stops of gray 0 and gray 0.2 fail at the
    // second stop, and a failed stop read also counts as not white.
    if (color.kind != kGradient)
        return IsWhiteProcess(color);
    if (!gradientAllowed)
        return false;
    ASInt16 stops = 0;
    if (sAIGradient->GetGradientStopCount(color.c.b.gradient, &stops) != kNoErr)
        return false;
    for (ASInt16 n = 0; n < stops; ++n) {
        AIGradientStop stop{};
        if (sAIGradient->GetNthGradientStop(color.c.b.gradient, n, &stop) != kNoErr || !IsWhiteProcess(stop.color))
            return false;
    }
    return true;
}

ASErr DeselectAllLayer()
{
    // Clears the selection layer by layer and returns the failure as a code.
    return Protect([] {
        ASInt32 count = 0;
        Exception(sAILayer->CountLayers(&count));
        for (ASInt32 n = 0; n < count; ++n)
            SelectLayerArt(LayerAt(n), false);
    });
}

ASErr DisposeInvisibleArtInLayer(AILayerHandle layer)
{
    return Protect([&] {
        const AIArtHandle root = LayerGroup(layer);
        for (AIArtHandle art = root; art;) {
            AIArtHandle next = nullptr;
            // The next position is taken before the art is disposed, because the disposed art can
            // no longer lead the walk. The root is never disposed.
            if (art != root && IsHidden(art)) {
                Exception(NextArtAfterSubtree(root, art, &next));
                Exception(sAIArt->DisposeArt(art));
            } else {
                Exception(NextArtInGroup(root, art, &next));
            }
            art = next;
        }
    });
}

AIRealRect ColourBounds()
{
    AIRealRect bounds{};
    // Requires run.colorLayer, which GetColorWatermarkArtSet sets; only visible art counts towards
    // the bounds.
    Exception(GetPrintBounds(PrintBoundsVariant::VisibleOnly, gRun.colorLayer, &bounds));
    return bounds;
}

ASErr InitializeLayerParams()
{
    return Protect([] {
        WatermarkRun &run = gRun;
        // The records are rebuilt from index 0 on every call, reusing the kept layerParams
        // storage.
        run.layerCount = 0;
        ASInt32 count = 0;
        Exception(sAILayer->CountLayers(&count));
        for (ASInt32 n = count - 1; n >= 0; --n) {
            AILayerHandle layer = LayerAt(n);
            if (!LayerVisible(layer))
                continue;
            const AIArtHandle group = LayerGroup(layer);
            // Layers with no art are skipped. A run that passed GetColorWatermarkArtSet has art on
            // its first visible layer, so record 0 is that same colour layer.
            if (!FirstChild(group))
                continue;
            WatermarkLayerParam record{};
            record.layer = layer;
            const char *title = "";
            Exception(sAILayer->GetLayerTitle(layer, &title));
            // The title is converted to the platform encoding; if conversion fails, the raw title
            // is copied, cut to the size of name.
            if (ConvertText(kConvertToPlatform, title, record.name, sizeof record.name) != kNoErr)
                std::snprintf(record.name, sizeof record.name, "%s", title);
            Exception(sAIBlendStyle->GetOpacity(group, &record.opacity));
            record.isColour = run.layerCount == 0 ? 1 : 0;
            record.isWatermark = record.isColour ? 0 : 1;
            // Stores the record at position run.layerCount in run.layerParams before the count
            // grows.
            Exception(SetMemory(&record, &run.layerParams, sizeof record, run.layerCount));
            ++run.layerCount;
        }
    });
}

ASErr CopyWatermarkArt(AILayerHandle layer)
{
    return Protect([&] {
        const AIArtHandle copyGroup = NewGroupOnTop(LayerGroup(layer));
        // Starts at 1 to skip the colour layer's record. Each sub-group is added on top, so later
        // records end up in front.
        for (std::size_t i = 1; i < gRun.layerCount; ++i) {
            const WatermarkLayerParam &record = LayerParam(i);
            const AIArtHandle sub = NewGroupOnTop(copyGroup);
            // Four bytes per source character leaves room for the longest UTF-8 encoding of each
            // one.
            char utf8[4 * sizeof record.name];
            if (ConvertText(kConvertToUTF8, record.name, utf8, sizeof utf8) != kNoErr)
                std::snprintf(utf8, sizeof utf8, "%s", record.name);
            Exception(sAIArt->SetArtName(sub, utf8));
            Exception(sAIBlendStyle->SetOpacity(sub, record.opacity));
            ArtSetHolder art;
            art.fillLayer(record.layer);
            CopyObjectInGroup(art.get(), sub);
        }
    });
}

ASErr CreateWhiteJobLayer()
{
    return Protect([] {
        WatermarkRun &run = gRun;
        Exception(CreateLayer(LayerVariant::Named, kWhiteLayerName, &run.whiteLayer));
        // On the new, empty layer, the group made by CopyWatermarkArt is the only child, which is
        // why FirstChild finds it below.
        Exception(CopyWatermarkArt(run.whiteLayer));
        const AIArtHandle layerGroup = LayerGroup(run.whiteLayer);
        const AIArtHandle copyGroup = FirstChild(layerGroup);
        // Hidden art is removed before selecting and outlining, so it plays no part in the job.
        Exception(DisposeInvisibleArtInLayer(run.whiteLayer));
        Exception(DeselectAll());
        Exception(SetDeepAttr(copyGroup, kArtSelected, kArtSelected));
        Exception(OutlineOfText(true));

        const AIRealRect bounds = ColourBounds();
        AIArtHandle black = nullptr, clip = nullptr;
        Exception(CreateBoundsPath(BoundsPathVariant::Unpainted, run.whiteLayer, bounds, {}, &black));
        AIColor processBlack{};
        processBlack.kind = kFourColor;
        // Pure process black: cyan, magenta and yellow at 0, black at 1.
        processBlack.c.f = {0, 0, 0, 1};
        SetFillStyle(black, true, processBlack);
        Exception(CreateBoundsPath(BoundsPathVariant::Unpainted, run.whiteLayer, bounds, {}, &clip));

        const AIArtHandle group = NewGroupOnTop(layerGroup);
        // Each art is moved to the bottom in turn, giving a front-to-back order of clip, watermark
        // copy, black rectangle. The white art lies over black, and the whole is clipped to the
        // colour bounds.
        for (AIArtHandle art : {clip, copyGroup, black})
            Exception(sAIArt->ReorderArt(art, kPlaceInsideOnBottom, group));
        Exception(sAIGroup->SetGroupClipped(group, true));
        Exception(sAIPath->SetPathIsClip(clip, true));
        // The black rectangle is made a plain painted path, so only the clip rectangle clips.
        Exception(sAIPath->SetPathIsClip(black, false));
        Exception(DeselectAll());
    });
}

ASErr CreateClearJobLayer()
{
    return Protect([] {
        WatermarkRun &run = gRun;
        Exception(CreateLayer(LayerVariant::Named, kClearLayerName, &run.clearLayer));
        Exception(DeselectAll());
        {
            ArtSetHolder white;
            white.fillLayer(run.whiteLayer);
            // The white layer's art is copied as it stands, including the clip group and the black
            // rectangle.
            CopyObjectInGroup(white.get(), LayerGroup(run.clearLayer));
        }
        ArtSetHolder clear;
        clear.fillLayer(run.clearLayer);
        // An empty clear layer skips the unpainting and goes straight to the inversion.
        if (clear.count() > 0) {
            AIArtHandle last = clear.at(clear.count() - 1);
            // The last member of the layer's art is the black rectangle's copy inside the copied
            // clip group: the art listed last in pre-order.
            for (AIArtHandle child = last; child;) {
                last = child;
                child = nullptr;
                Exception(sAIArt->GetArtLastChild(last, &child));
            }
            // Only a path can be unpainted. After this, the black rectangle's copy neither fills
            // nor strokes, so it is left out of the inversion's result.
            if (ArtType(last) == kPathArt || ArtType(last) == kCompoundPathArt) {
                AIPathStyle style = ArtPathStyle(last);
                style.fillPaint = false;
                style.strokePaint = false;
                Exception(sAIPathStyle->SetPathStyle(last, &style));
            }
        }
        // Everything else is deselected first, so the invert command acts on the clear layer
        // alone.
        Exception(DeselectAllLayer());
        SelectLayerArt(run.clearLayer, true);
        PerformCommandByName(kAIInvertColorsCommand);
        SelectLayerArt(run.clearLayer, false);
    });
}

void WatermarkToolMain()
{
    SavedDocument saved;
    bool changing = false;
    const ASErr code = Protect([&] {
        // Clears any leftover run state while keeping the layer-record storage.
        ForgetRun();
        ASInt32 layers = 0;
        // A failed count and a count of zero both report that there is no document.
        if (sAILayer->CountLayers(&layers) != kNoErr || layers <= 0)
            Exception(kAINoDocumentError);
        ASInt32 artboards = 0;
        Exception(sAIArtboard->CountArtboards(&artboards));
        if (artboards > 1)
            Exception(kMultipleArtboardsError);
        if (sAIIsolationMode->IsInIsolationMode())
            Exception(kInIsolationError);
        // Fewer than two visible layers leave no room for both a colour layer and a watermark
        // layer.
        if (SaveLayerAttributes(saved, layers) < 2)
            Exception(kWatermarkLayerCountError);
        SaveDocumentState(saved);

        // Set just before the first change to the document; failures before this point need no
        // undo.
        changing = true;
        Exception(UnlockDocument(saved));
        // Unlocking marks the document as modified, so the saved flag is put back at once.
        Exception(sAIDocument->SetDocumentModified(saved.modified));
        Exception(sAIArtSet->NewArtSet(&gRun.colorArtSet));
        Exception(sAIArtSet->NewArtSet(&gRun.watermarkArtSet));
        GetColorWatermarkArtSet();

        // Emptied so that a path still empty after the dialog means no output was made.
        g->watermark.hotFolderPath[0] = '\0';
        const ASInt32 item = sADMDialog->Modal(g->pluginRef, kWatermarkDialogName, kWatermarkDialogId, 0,
                                               WatermarkDlgInitProc, nullptr);
        // The art sets are needed only while the dialog is open.
        sAIArtSet->DisposeArtSet(&gRun.colorArtSet);
        sAIArtSet->DisposeArtSet(&gRun.watermarkArtSet);
        if (item != kOutputItem || gRun.outputFailed || g->watermark.hotFolderPath[0] == '\0')
            Exception(kToolsUserCanceledErr);
        // The saved state is restored only after a successful output; every other outcome is
        // undone through RollBack.
        RestoreDocument(saved);
    });
    // The layer records are made again at every dialog start; none outlives the run.
    FreeLayerParams();
    if (code != kNoErr) {
        // Undo takes back everything changed since the unlock, including any job layers.
        if (changing)
            RollBack(saved);
        // The OK procedure has shown its own failure already.
        if (code != kToolsUserCanceledErr && !gRun.outputFailed)
            ErrorAlert(code);
    }
    ForgetRun();
}

namespace {

using namespace item_type;

// Item 1 is the output button that kOutputItem tests and item 2 cancels; the kEndOfLayout row ends
// the list.
const DialogItemLayout kWatermarkItems[] = {
    {1, 680, 358, 100, 22, push, "<kWatermarkOutputButton>", 0, 0},
    {2, 530, 358, 100, 22, push, "<kCancelButton>", 0, 0},
    {20, 10, 10, 500, 15, user, "", 0, 0},
    {21, 10, 25, 0, 355, frame, "", 0, 0},
    {22, 510, 25, 0, 355, frame, "", 0, 0},
    {23, 10, 380, 500, 0, frame, "", 0, 0},
    {24, 14, 29, 492, 347, user, "", 0, 0},
    {25, 520, 10, 270, 15, user, "", 0, 0},
    {26, 520, 25, 0, 323, frame, "", 0, 0},
    {27, 790, 25, 0, 323, frame, "", 0, 0},
    {28, 520, 348, 270, 0, frame, "", 0, 0},
    {29, 530, 35, 200, 22, statictext, "<kWatermarkHotFolderText>", 0, 0},
    {30, 530, 58, 189, 22, editpopup, "", 0, 0},
    {31, 720, 58, 68, 22, push, "<kWatermarkBrowseButton>", 0, 0},
    {32, 530, 110, 200, 22, statictext, "<kWatermarkOutputOptText>", 0, 0},
    {33, 540, 132, 100, 22, check, "<kWatermarkMirrorText>", 0, 0},
    {34, 530, 190, 200, 22, statictext, "<kWatermarkPreviewOptText>", 0, 0},
    {35, 540, 212, 100, 22, check, "<kWatermarkLightText>", 0, 0},
    {kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0},
};

// Ties kWatermarkLayout to the dialog name and id that Modal is given, at 800 by 400.
const DialogTableRow kWatermarkDialogs[] = {
    {kWatermarkLayout, kWatermarkDialogName, kWatermarkDialogId, "<kWatermarkCaption>", 800, 400, kWatermarkItems},
};

// Maps the command's error codes to their message tags for ErrorAlert.
const ErrorTableRow kWatermarkErrors[] = {
    {kWatermarkPlacedArtError, "<kImpossibleArt3ErrMsg>"},
    {kWatermarkLayerCountError, "<kNotEnoughLayerErrMsg>"},
    {kHotFolderNotFoundError, "<kHotFolderNotFoundErrMsg>"},
    {kWatermarkNotWhiteError, "<kFillColorNotWhiteErrMsg>"},
    {kWatermarkStrokedError, "<kStrokePaintExistErrMsg>"},
    {kWatermarkEffectsError, "<kHasEffectsArtErrMsg>"},
};

void SetWatermarkDefaults()
{
    // Resets every watermark setting to the default values of WatermarkSettings.
    g->watermark = WatermarkSettings{};
}

// The hot folder history, a key a slot, and the mirror check box.
void ReadWatermarkPreferences()
{
    for (int slot = 0; slot < kHotFolderHistorySize; ++slot) {
        char key[64];
        // The key is the history key followed by the slot number; slot 3, for example, appends
        // "3".
        std::snprintf(key, sizeof key, "%s%d", kHotFolderHistoryKey, slot);
        GetStringPreference(key, g->watermark.hotFolderHistory[slot], kPathSize);
    }
    GetBooleanPreference(kWatermarkMirrorKey, &g->watermark.mirror);
}

} // namespace

// Brings together the command's run function, dialog and error tables, defaults and preference
// reader.
constinit const ToolsCommand kWatermarkCommand{
    .itemName = "Tessaline Watermark",
    .textTag = "<kWatermarkCaption>",
    .run = WatermarkToolMain,
    .button = {"watermark", 16, "setWatermarkToolTip", "<kWatermarkCaption>"},
    .dialogs = kWatermarkDialogs,
    .errors = kWatermarkErrors,
    .setDefaults = SetWatermarkDefaults,
    .readPreferences = ReadWatermarkPreferences,
};
