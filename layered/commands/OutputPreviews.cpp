// The two PNG previews of the per-layer output: for four layers the light-on and light-off
// stacks of the layers, for three and five layers the top and the bottom layer, each made as a
// raster on a preview layer and exported by the shared PNG export of previews. They show what the
// run's files print: each layer's raster holds what the layer's file prints.
#include "OutputRun.h"

#include <vector>

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIBlendStyle.h"
#include "hostapi/AIMask.h"
#include "hostapi/AIRasterize.h"
#include "kit/ArtSelector.h"
#include "kit/LayerBounds.h"
#include "kit/ShareFolder.h"
#include "layered/ErrorCodes.h"

namespace {

constexpr const char *kPreviewLayerName = "Tsl_PrevLayer";
constexpr const char *kWorkLayerName = "Tsl_WorkLayer";
constexpr ASInt32 kMultiply = 1, kDarken = 8;
constexpr int kLightOnCode = 40, kLightOffCode = 41, kTopLayerCode = 42, kBottomLayerCode = 43;
// Above the document's own layers: the work layer, then the preview layer.
constexpr ASInt32 kFirstDocumentLayer = 2;

// The set rasterized at the preview settings over the bounds its art covers, placed as asked.
AIArtHandle Rasterize(AIArtSet set, ASInt16 paintOrder, AIArtHandle prep)
{
    const AIRasterizeSettings settings{.type = kRasterizeACMYK, .resolution = 72, .antialiasing = 0, .options = 0};
    AIRealRect bounds{};
    Exception(sAIRasterize->ComputeArtBounds(set, &bounds, false));
    AIArtHandle raster = nullptr;
    Exception(sAIRasterize->Rasterize(set, &settings, &bounds, paintOrder, prep, &raster, nullptr));
    if (!raster)
        Exception(kNoResult);
    return raster;
}

// What the layer's file prints (SelectPrintedArt) as a set, without the groups of the layer and
// its sub-layers: the host draws a group with all of its tree, the sub-layers that print nothing
// included.
void SelectLayer(AILayerHandle layer, ArtSetHolder &selected)
{
    SelectPrintedArt(layer);
    selected.fillSelected();
    for (AIArtHandle member : ArtSetMembers(selected.get()))
        if (IsLayerGroup(member))
            Exception(sAIArtSet->RemoveArtFromArtSet(selected.get(), member));
}

void DeselectLayer(AILayerHandle layer)
{
    Exception(sAILayer->DeselectArtOnLayer(layer));
    Exception(DeselectAll());
}

// Where a layer's raster goes: with the paint order beside or inside prep, or, without prep,
// just above the layer's front-most art.
struct RasterPlace {
    ASInt16 paintOrder;
    AIArtHandle prep;
};

// A raster of what the layer's file prints. The rectangle of the bounds, unpainted, lies on the
// layer while the raster is made when the raster is to cover at least the bounds, and when the
// layer prints nothing: its raster then holds nothing over the bounds, and a stack still has one
// raster a layer.
AIArtHandle LayerRaster(AILayerHandle layer, const AIRealRect &bounds, bool covering, const RasterPlace &place)
{
    AIArtHandle rectangle = nullptr;
    if (covering)
        Exception(CreateBoundsPath(BoundsPathVariant::Unpainted, layer, bounds, {}, &rectangle));
    ArtSetHolder selected;
    SelectLayer(layer, selected);
    if (!rectangle && selected.count() == 0)
        Exception(CreateBoundsPath(BoundsPathVariant::Unpainted, layer, bounds, {}, &rectangle));
    if (rectangle)
        Exception(sAIArtSet->AddArtToArtSet(selected.get(), rectangle));
    AIArtHandle raster =
        Rasterize(selected.get(), place.paintOrder, place.prep ? place.prep : FirstChild(LayerGroup(layer)));
    if (rectangle)
        Exception(sAIArt->DisposeArt(rectangle));
    DeselectLayer(layer);
    return raster;
}

// A raster of each document layer in the work layer's group, the top layer's first.
void RasterizeLayersInto(AIArtHandle work, ASInt32 layerCount, const AIRealRect &bounds)
{
    for (ASInt32 i = kFirstDocumentLayer + layerCount - 1; i >= kFirstDocumentLayer; --i) {
        AIArtHandle raster = LayerRaster(LayerAt(i), bounds, false, {kPlaceAbove, nullptr});
        AIArtHandle copy = nullptr;
        Exception(sAIArt->DuplicateArt(raster, kPlaceInsideOnTop, work, &copy));
        Exception(sAIArt->DisposeArt(raster));
    }
}

struct StackLook {
    ASInt32 blendingMode; // 0: unchanged
    bool transparent;
};

// The work layer's rasters, each with its look and a mask, rasterized together on top of the
// preview group; the rasters are disposed of afterwards.
AIArtHandle Stack(AILayerHandle workLayer, AIArtHandle previewGroup, const StackLook (&looks)[4])
{
    ArtSetHolder stack;
    stack.fillLayer(workLayer);
    const std::vector<AIArtHandle> members = ArtSetMembers(stack.get());
    if (members.size() < 5)
        Exception(kNoResult);
    for (std::size_t k = 1; k <= 4; ++k) {
        const StackLook &look = looks[k - 1];
        if (look.blendingMode)
            Exception(sAIBlendStyle->SetBlendingMode(members[k], look.blendingMode));
        if (look.transparent)
            Exception(sAIBlendStyle->SetOpacity(members[k], 0));
        Exception(sAIMask->CreateMask(members[k]));
    }
    AIArtHandle raster = Rasterize(stack.get(), kPlaceInsideOnTop, previewGroup);
    for (std::size_t k = 1; k <= 4; ++k)
        Exception(sAIArt->DisposeArt(members[k]));
    return raster;
}

// The two preview rasters on top of the preview layer's group (layer 0 when called): for four
// layers first the light-on stack, second the light-off one; else first the bottom layer,
// second the top layer.
void CreatePreviewRasterArtHandle(AIArtHandle *first, AIArtHandle *second, const AIRealRect &bounds, ASInt32 layerCount)
{
    const AIArtHandle previewGroup = LayerGroup(LayerAt(0));
    AILayerHandle workLayer = nullptr;
    Exception(CreateLayer(LayerVariant::Named, kWorkLayerName, &workLayer));
    const AIArtHandle work = LayerGroup(workLayer);
    const ASInt32 count = kFirstDocumentLayer + layerCount;
    for (ASInt32 i = count - 1; i >= 0; --i) {
        const AILayerHandle layer = LayerAt(i);
        Exception(sAILayer->SetLayerEditable(layer, true));
        sAILayer->DeselectArtOnLayer(layer);
    }
    Exception(DeselectAll());

    if (layerCount == 4) {
        RasterizeLayersInto(work, layerCount, bounds);
        *second = Stack(workLayer, previewGroup, {{0, false}, {0, true}, {0, true}, {0, true}});
        RasterizeLayersInto(work, layerCount, bounds);
        *first = Stack(workLayer, previewGroup, {{kMultiply, false}, {kDarken, true}, {kMultiply, false}, {0, false}});
    } else {
        // Each over at least the bounds, so that both previews have the same extent.
        *first = LayerRaster(LayerAt(count - 1), bounds, true, {kPlaceInsideOnTop, previewGroup});
        *second = LayerRaster(LayerAt(kFirstDocumentLayer), bounds, true, {kPlaceInsideOnTop, previewGroup});
    }
    Exception(sAILayer->DeleteLayer(workLayer));
}

AIRealRect AllLayersBounds()
{
    AIRealRect bounds{};
    Exception(GetMaxBounds(MaxBoundsVariant::AllLayers, PrintBoundsVariant::AllArt, &bounds, nullptr,
                           BoundsExtent::WithStrokes));
    return bounds;
}

} // namespace

void OutputLayerPreviews(const LayerOutputRun &run)
{
    // The previews show what the run's files print, over what they print: a run that prints
    // nothing has nothing to show, and no raster can be made of it.
    if (run.bounds.right <= run.bounds.left || run.bounds.top <= run.bounds.bottom)
        return;
    AILayerHandle previewLayer = nullptr;
    Exception(CreateLayer(LayerVariant::NamedEditable, kPreviewLayerName, &previewLayer));
    AIArtHandle first = nullptr, second = nullptr;
    CreatePreviewRasterArtHandle(&first, &second, run.bounds, run.layerCount);
    const AIRealRect bounds = AllLayersBounds();
    std::vector<PngPreview> previews;
    if (run.layerCount == 4)
        previews = {{first, kLightOnCode}, {second, kLightOffCode}};
    else
        previews = {{second, kTopLayerCode}, {first, kBottomLayerCode}};
    Exception(OutputPNG(run.previewPrefix, bounds, previews, BuildPngResolutionKey()));
    Exception(sAILayer->DeleteLayer(previewLayer));
}
