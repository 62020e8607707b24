/*
 * Builds the layered-output command's two composites on the frame layer, then runs its dialog.
 * OutlineTool first checks for three to five visible layers, each holding art that shows, and
 * zeroes the second layer's path fills. It then calls GetTargetRasterArtHandle and
 * GetDNTargetRasterArtHandle in that order. The first finds or makes the frame layer through
 * MakeLayer and leaves the light-on raster in g->lightOnPreview; the second hides that raster
 * while it rasterises the light-off stack. Each pass copies one piece per layer onto the frame
 * layer's group, gives the copies blend modes, opacities and masks, and rasterises them at 72 dpi.
 */
#include "OutlineTool.h"

#include <optional>
#include <string>
#include <utility>

#include "PreviewDialog.h"
#include "layered/ErrorCodes.h"
#include "layered/plugin/DialogLayouts.h"
#include "layered/plugin/PluginGlobals.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "layered/plugin/Messages.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AIBlendStyle.h"
#include "hostapi/AIMask.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIRasterize.h"
#include "hostapi/AIUndo.h"
#include "kit/ArtSelector.h"

namespace {

// The title MakeLayer looks the frame layer up by and gives a new one, so a document layer already
// bearing it is reused.
constexpr const char *kFrameLayerTitle = "<kFrameLayerName>";
constexpr ASInt32 kMultiplyMode = 1, kDarkenMode = 8;

// Used by every RasterAbove call, so both composites and their per-layer rasters come out at 72
// dpi with anti-aliasing off.
AIRasterizeSettings PreviewSettings()
{
    return {.type = 1, .resolution = 72.0, .antialiasing = 0, .options = 0};
}

// A host call that answers success with an empty handle has failed all the same.
template <class Handle>
Handle Checked(Handle handle)
{
    if (!handle)
        Exception(kNoResult);
    return handle;
}

// The layer at that index; raises the host's code, or kNoResult for an empty handle.
AILayerHandle NthLayer(ASInt32 index)
{
    AILayerHandle layer = nullptr;
    Exception(sAILayer->GetNthLayer(index, &layer));
    return Checked(layer);
}

// Raises kAINoDocumentError for no layers, and kLayerCountError for fewer than 3, more than 5, or
// any hidden layer. For example, four layers with one hidden give visible 3, which raises.
ASInt32 DocumentLayerCount()
{
    ASInt32 count = 0;
    Exception(sAILayer->CountLayers(&count));
    if (count == 0)
        Exception(kAINoDocumentError);
    if (count < 3 || count > 5)
        Exception(kLayerCountError);
    ASInt32 visible = 0;
    for (ASInt32 i = 0; i < count; ++i) {
        AIBoolean shown = false;
        Exception(sAILayer->GetLayerVisible(NthLayer(i), &shown));
        visible += shown ? 1 : 0;
    }
    if (visible != count)
        Exception(kLayerCountError);
    return count;
}

// Whether the group holds art that shows, in it or in its sub-layers: what selecting the layer
// selects besides its group.
bool HoldsShownArt(AIArtHandle group)
{
    // The loop step reads the next sibling back into art, so the walk ends when the host answers
    // no sibling; an empty group gives false.
    for (AIArtHandle art = FirstChild(group); art; Exception(sAIArt->GetArtSibling(art, &art))) {
        ASInt32 hidden = 0;
        Exception(sAIArt->GetArtUserAttr(art, kArtHidden, &hidden));
        // Hidden art and all below it are skipped, even a sub-layer group that holds shown art.
        if (hidden & kArtHidden)
            continue;
        // Any art that is not a layer group counts at once; a sub-layer group counts only when it
        // in turn holds shown art.
        if (!IsLayerGroup(art) || HoldsShownArt(art))
            return true;
    }
    return false;
}

// The title (in the platform encoding) of the first layer that holds no art that shows, which
// gives its composite, its preview and its file nothing; none when every layer holds some.
std::optional<std::string> LayerWithoutArt(ASInt32 count)
{
    // Layers are tried from index 0 up, so when two layers are empty only the lower-indexed one is
    // named.
    for (ASInt32 i = 0; i < count; ++i) {
        const AILayerHandle layer = NthLayer(i);
        if (HoldsShownArt(LayerGroup(layer)))
            continue;
        const char *title = "";
        Exception(sAILayer->GetLayerTitle(layer, &title));
        char platform[256];
        // When the title cannot be converted into the 256-byte buffer, it is returned as the host
        // gave it.
        if (ConvertText(kConvertToPlatform, title, platform, sizeof platform) != kNoErr)
            return std::string(title);
        return std::string(platform);
    }
    return std::nullopt;
}

// Every path of the second layer keeps its fill's colour kind with all its components at 0.
void ClearSecondLayerFills()
{
    // OutlineTool calls this only after DocumentLayerCount has passed, so index 1 exists.
    AIArtHandle group = nullptr;
    Exception(sAIArt->GetFirstArtOfLayer(NthLayer(1), &group));
    AIArtHandle art = nullptr;
    Exception(sAIArt->GetArtFirstChild(group, &art));
    while (art) {
        ASInt16 type = 0;
        Exception(sAIArt->GetArtType(art, &type));
        if (type == kPathArt) {
            AIPathStyle style{};
            Exception(sAIPathStyle->GetPathStyle(art, &style));
            // Only painted fills of gray, four-colour or three-colour kind are zeroed; other kinds
            // keep their components. SetPathStyle still rewrites every path's style.
            if (style.fillPaint) {
                AIColor &colour = style.fill.color;
                if (colour.kind == kGrayColor)
                    colour.c.g = {};
                else if (colour.kind == kFourColor)
                    colour.c.f = {};
                else if (colour.kind == kThreeColor)
                    colour.c.rgb = {};
            }
            Exception(sAIPathStyle->SetPathStyle(art, &style));
        }
        // Depth-first walk. It descends to the first child, or else takes the sibling. Failing
        // that it climbs to the parent and tries the parent's sibling, until one is found or the
        // climb reaches the layer's group, which ends the walk with art null.
        AIArtHandle next = nullptr;
        Exception(sAIArt->GetArtFirstChild(art, &next));
        while (!next && art && art != group) {
            Exception(sAIArt->GetArtSibling(art, &next));
            if (!next) {
                AIArtHandle parent = nullptr;
                Exception(sAIArt->GetArtParent(art, &parent));
                art = parent == group ? nullptr : parent;
            }
        }
        art = next;
    }
}

// The layer and every art on it unlocked, so that selecting the layer misses nothing; the
// command's undo locks them again.
void UnlockLayer(AILayerHandle layer)
{
    Exception(sAILayer->SetLayerEditable(layer, true));
    AIArtHandle group = nullptr;
    Exception(sAIArt->GetFirstArtOfLayer(layer, &group));
    Exception(SetDeepAttr(group, kArtLocked, 0));
}

// The selected art of the layer, its group first, after selecting the whole layer.
AIArtSet SelectLayerArt(AILayerHandle layer)
{
    // SelectArtOnLayer's result is not checked. The set matches selected art anywhere, so the
    // callers deselect every layer before and after each layer; the caller owns and disposes the
    // set.
    UnlockLayer(layer);
    sAILayer->SelectArtOnLayer(layer);
    AIArtSet set = nullptr;
    Exception(sAIArtSet->NewArtSet(&set));
    const AIArtSpec spec{kAnyArtType, kArtSelected, kArtSelected};
    Exception(sAIArtSet->MatchingArtSet(&spec, 1, set));
    return set;
}

// An empty handle at that index raises kNoResult.
AIArtHandle Member(AIArtSet set, std::size_t index)
{
    AIArtHandle art = nullptr;
    Exception(sAIArtSet->IndexArtSet(set, index, &art));
    return Checked(art);
}

AIRealRect Bounds(AIArtSet set)
{
    AIRealRect bounds{};
    Exception(sAIRasterize->ComputeArtBounds(set, &bounds, false));
    return bounds;
}

// Rasterises the whole set over its own computed bounds and places the raster just above the given
// art; callers dispose it when it is only a step.
AIArtHandle RasterAbove(AIArtSet set, AIArtHandle above)
{
    const AIRasterizeSettings settings = PreviewSettings();
    const AIRealRect bounds = Bounds(set);
    AIArtHandle raster = nullptr;
    Exception(sAIRasterize->Rasterize(set, &settings, &bounds, kPlaceAbove, above, &raster, nullptr));
    return Checked(raster);
}

// Each copy goes on top inside the group, so the copy made last lies uppermost.
AIArtHandle CopyOnTop(AIArtHandle art, AIArtHandle group)
{
    AIArtHandle copy = nullptr;
    Exception(sAIArt->DuplicateArt(art, kPlaceInsideOnTop, group, &copy));
    return Checked(copy);
}

// A layer that cannot be got is skipped instead of raising, so the range may run one past the last
// layer. The closing DeselectAll clears any selection left outside the layers.
void DeselectLayers(ASInt32 last, bool unlock)
{
    for (ASInt32 i = last; i >= 0; --i) {
        AILayerHandle layer = nullptr;
        if (sAILayer->GetNthLayer(i, &layer) != kNoErr || !layer)
            continue;
        if (unlock)
            Exception(sAILayer->SetLayerEditable(layer, true));
        sAILayer->DeselectArtOnLayer(layer);
    }
    DeselectAll();
}

// Frees the set on every way out.
struct ScopedArtSet {
    // Stays null until a set is made into it; the destructor disposes only a set that was made.
    AIArtSet set = nullptr;
    ~ScopedArtSet()
    {
        if (set)
            sAIArtSet->DisposeArtSet(&set);
    }
};

std::pair<AILayerHandle, AIArtHandle> FrameLayerAndGroup();

} // namespace

ASErr MakeLayer(AILayerHandle *layer)
{
    // *layer is cleared first, so the test below sees null when no layer has the title, whatever
    // the lookup left; Protect turns a raised code into the result.
    return Protect([&] {
        *layer = nullptr;
        Exception(sAILayer->GetLayerByTitle(layer, kFrameLayerTitle));
        if (!*layer) {
            // A new frame layer goes below every layer and is titled at once, so later calls find
            // it instead of making another.
            Exception(sAILayer->InsertLayer(nullptr, kPlaceBelowAll, layer));
            Checked(*layer);
            Exception(sAILayer->SetLayerTitle(*layer, kFrameLayerTitle));
        }
        // Whether found or made, the frame layer is left editable, visible, not printed and
        // current.
        Exception(sAILayer->SetLayerEditable(*layer, true));
        Exception(sAILayer->SetLayerPrinted(*layer, false));
        Exception(sAILayer->SetLayerVisible(*layer, true));
        Exception(sAILayer->SetCurrentLayer(*layer));
    });
}

namespace {

// The frame layer, found or made, and its group.
std::pair<AILayerHandle, AIArtHandle> FrameLayerAndGroup()
{
    AILayerHandle frame = nullptr;
    Exception(MakeLayer(&frame));
    AIArtHandle group = nullptr;
    // A frame layer without a group raises kNoResult.
    Exception(sAIArt->GetFirstArtOfLayer(frame, &group));
    return {frame, Checked(group)};
}

} // namespace

ASErr GetTargetRasterArtHandle(AIArtHandle *raster)
{
    return Protect([&] {
        *raster = nullptr;
        // Counted before the frame layer is found or made, and its declaration expects none yet,
        // so count is the document's own layers. DeselectLayers then runs from index count, one
        // past them, down to 0.
        ASInt32 count = 0;
        Exception(sAILayer->CountLayers(&count));
        const auto [frame, frameGroup] = FrameLayerAndGroup();
        DeselectLayers(count, false);

        // Runs from the highest index down to 0. With four layers, each layer's selection is
        // rasterised first and only the raster's copy stays. Otherwise the art after the group is
        // copied as it is; three layers, for example, give three copies of the layers' own art.
        for (ASInt32 i = count - 1; i >= 0; --i) {
            AILayerHandle layer = NthLayer(i);
            ScopedArtSet selected{SelectLayerArt(layer)};
            AIArtHandle top = Member(selected.set, 1);
            if (count == 4)
                top = RasterAbove(selected.set, top);
            CopyOnTop(top, frameGroup);
            if (count == 4)
                sAIArt->DisposeArt(top);
            sAILayer->DeselectArtOnLayer(layer);
            DeselectAll();
        }

        // The frame layer's art, copies included. Members 1 to 3 get blend modes and masks, member
        // 2 also opacity 0, and member 4 gets a mask for four or five layers.
        ScopedArtSet stack;
        Exception(sAIArtSet->NewArtSet(&stack.set));
        Exception(sAIArtSet->LayerArtSet(frame, stack.set));
        AIArtHandle first = Member(stack.set, 1);
        sAIBlendStyle->SetBlendingMode(first, kMultiplyMode);
        sAIMask->CreateMask(first);
        AIArtHandle second = Member(stack.set, 2);
        sAIBlendStyle->SetBlendingMode(second, kDarkenMode);
        sAIBlendStyle->SetOpacity(second, 0.0);
        sAIMask->CreateMask(second);
        AIArtHandle third = Member(stack.set, 3);
        sAIBlendStyle->SetBlendingMode(third, kMultiplyMode);
        sAIMask->CreateMask(third);
        if (count >= 4)
            sAIMask->CreateMask(Member(stack.set, 4));
        // Only four layers give a composite: the raster of the whole frame layer goes above member
        // 4, then the four copies are disposed, leaving the raster on the frame layer. For three
        // or five layers *raster stays empty.
        if (count == 4) {
            AIArtHandle fourth = Member(stack.set, 4);
            *raster = RasterAbove(stack.set, fourth);
            for (AIArtHandle copy : {first, second, third, fourth})
                sAIArt->DisposeArt(copy);
        }
    });
}

ASErr GetDNTargetRasterArtHandle(AIArtHandle *raster)
{
    return Protect([&] {
        *raster = nullptr;
        ASInt32 count = 0;
        Exception(sAILayer->CountLayers(&count));
        // The frame layer made by the light-on pass is counted and is left out here.
        // DeselectLayers still covers index count and also makes every layer editable.
        count -= 1;
        const auto [frame, frameGroup] = FrameLayerAndGroup();
        DeselectLayers(count, true);

        for (ASInt32 i = count - 1; i >= 0; --i) {
            AILayerHandle layer = NthLayer(i);
            ScopedArtSet selected{SelectLayerArt(layer)};
            // Unlike the light-on pass, every layer is rasterised, above the first art of its
            // group, and only the copy of that raster stays.
            AIArtHandle group = nullptr, top = nullptr;
            Exception(sAIArt->GetFirstArtOfLayer(layer, &group));
            Exception(sAIArt->GetArtFirstChild(Checked(group), &top));
            AIArtHandle layerRaster = RasterAbove(selected.set, Checked(top));
            CopyOnTop(layerRaster, frameGroup);
            sAIArt->DisposeArt(layerRaster);
            sAILayer->DeselectArtOnLayer(layer);
            DeselectAll();
        }

        ScopedArtSet stack;
        Exception(sAIArtSet->NewArtSet(&stack.set));
        Exception(sAIArtSet->LayerArtSet(frame, stack.set));
        // Member 1 is made opaque and masked. With four layers, members 2 to 4 are made
        // transparent and masked and the raster goes above member 4; otherwise it goes above
        // member 1.
        AIArtHandle first = Member(stack.set, 1);
        sAIBlendStyle->SetOpacity(first, 1.0);
        sAIMask->CreateMask(first);
        AIArtHandle last = first;
        if (count == 4) {
            for (std::size_t k = 2; k <= 4; ++k) {
                last = Member(stack.set, k);
                sAIBlendStyle->SetOpacity(last, 0.0);
                sAIMask->CreateMask(last);
            }
            // The light-on raster lies on the frame layer and so in this set. It is hidden for
            // this rasterisation and shown again after it; the light-on pass made it only for four
            // layers, which is when this branch runs.
            Exception(sAIBlendStyle->SetOpacity(Checked(g->lightOnPreview), 0.0));
        }
        *raster = RasterAbove(stack.set, last);
        if (count == 4)
            Exception(sAIBlendStyle->SetOpacity(g->lightOnPreview, 1.0));
    });
}

void OutlineTool(void *message)
{
    Protect(
        [&] {
            // A layer without art is named in the alert, before anything changes.
            if (const auto empty = LayerWithoutArt(DocumentLayerCount())) {
                TextAlert("<kLayerWithoutArtMsg>", *empty);
                Exception(kSilentCancel);
            }
            // The fills are zeroed before either composite, so both rasters see the second layer
            // with zeroed fills.
            ClearSecondLayerFills();
            // Order matters: the light-off pass expects the frame layer this pass makes, and it
            // hides g->lightOnPreview while it rasterises.
            Exception(GetTargetRasterArtHandle(&g->lightOnPreview));
            Exception(GetDNTargetRasterArtHandle(&g->lightOffPreview));
            Exception(sAIArt->SetArtUserAttr(g->lightOffPreview, kArtSelected, 0));
            // The host message's self is kept in g->pluginRef, which the modal dialog is run with.
            g->pluginRef = static_cast<SPMessageData *>(message)->self;
            const DialogTableRow *dialog = FindDialog(kMainLayout);
            sADMDialog->Modal(g->pluginRef, dialog->name, dialog->dialogId, 0, OutlineDlgInitProc, nullptr);
            // Cleared once the modal dialog returns.
            g->previewDialog = nullptr;
        },
        [](ASErr code) {
            // Both cancel codes end without an alert and any other code is shown. Either way both
            // previews are forgotten and the host's undo takes back every change, the frame layer
            // and zeroed fills included.
            if (code != kUserCanceled && code != kSilentCancel)
                ErrorAlert(code);
            g->lightOffPreview = g->lightOnPreview = nullptr;
            sAIUndo->UndoChanges();
        });
}
