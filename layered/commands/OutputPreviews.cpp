// The two PNG previews of the per-layer output: for four layers the light-on and light-off
// stacks of the layers, for three and five layers the top and the bottom layer, each made as a
// raster on a preview layer and exported by the shared PNG export of previews.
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

// Selects all of the layer's art, locked art included (the run's undo locks it again), and gives
// the selection as a set.
void SelectLayer(AILayerHandle layer, ArtSetHolder &selected)
{
    Exception(SetDeepAttr(LayerGroup(layer), kArtLocked, 0));
    Exception(sAILayer->SelectArtOnLayer(layer));
    selected.fillSelected();
}

void DeselectLayer(AILayerHandle layer)
{
    Exception(sAILayer->DeselectArtOnLayer(layer));
    Exception(DeselectAll());
}

// A raster of each document layer in the work layer's group, the top layer's first.
void RasterizeLayersInto(AIArtHandle work, ASInt32 layerCount)
{
    for (ASInt32 i = kFirstDocumentLayer + layerCount - 1; i >= kFirstDocumentLayer; --i) {
        const AILayerHandle layer = LayerAt(i);
        ArtSetHolder selected;
        SelectLayer(layer, selected);
        AIArtHandle raster = Rasterize(selected.get(), kPlaceAbove, FirstChild(LayerGroup(layer)));
        AIArtHandle copy = nullptr;
        Exception(sAIArt->DuplicateArt(raster, kPlaceInsideOnTop, work, &copy));
        Exception(sAIArt->DisposeArt(raster));
        DeselectLayer(layer);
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

// The document layer rasterized with the rectangle of the bounds on it, so that every preview
// covers at least the bounds.
AIArtHandle LayerOverBounds(AILayerHandle layer, AIArtHandle previewGroup, const AIRealRect &bounds)
{
    AIArtHandle rectangle = nullptr;
    Exception(CreateBoundsPath(BoundsPathVariant::Unpainted, layer, bounds, {}, &rectangle));
    ArtSetHolder selected;
    SelectLayer(layer, selected);
    AIArtHandle raster = Rasterize(selected.get(), kPlaceInsideOnTop, previewGroup);
    Exception(sAIArt->DisposeArt(rectangle));
    DeselectLayer(layer);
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
        RasterizeLayersInto(work, layerCount);
        *second = Stack(workLayer, previewGroup, {{0, false}, {0, true}, {0, true}, {0, true}});
        RasterizeLayersInto(work, layerCount);
        *first = Stack(workLayer, previewGroup, {{kMultiply, false}, {kDarken, true}, {kMultiply, false}, {0, false}});
    } else {
        *first = LayerOverBounds(LayerAt(count - 1), previewGroup, bounds);
        *second = LayerOverBounds(LayerAt(kFirstDocumentLayer), previewGroup, bounds);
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
    const AIRealRect layersBounds = AllLayersBounds();
    AILayerHandle previewLayer = nullptr;
    Exception(CreateLayer(LayerVariant::NamedEditable, kPreviewLayerName, &previewLayer));
    AIArtHandle first = nullptr, second = nullptr;
    CreatePreviewRasterArtHandle(&first, &second, layersBounds, run.layerCount);
    const AIRealRect bounds = AllLayersBounds();
    std::vector<PngPreview> previews;
    if (run.layerCount == 4)
        previews = {{first, kLightOnCode}, {second, kLightOffCode}};
    else
        previews = {{second, kTopLayerCode}, {first, kBottomLayerCode}};
    Exception(OutputPNG(run.previewPrefix, bounds, previews, BuildPngResolutionKey()));
    Exception(sAILayer->DeleteLayer(previewLayer));
}
