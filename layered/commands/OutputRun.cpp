// The names of a run's files and the art it takes of a layer, shared by its EPS, PDF and preview
// parts.
#include "OutputRun.h"

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "kit/ArtSelector.h"
#include "kit/LayerFiles.h"

namespace {

// The ink code of layer o (1 is the top layer) of an N-layer document.
const char *InkCode(ASInt32 layerCount, bool mirror, ASInt32 layer)
{
    static const char *const kThree[] = {"20", "22", "21"};
    static const char *const kFour[] = {"20", "22", "24", "20"};
    static const char *const kFourMirrored[] = {"21", "23", "25", "21"};
    static const char *const kFive[] = {"20", "22", "24", "22", "21"};
    const char *const *row = layerCount == 3 ? kThree : layerCount == 5 ? kFive : mirror ? kFourMirrored : kFour;
    return row[layer - 1];
}

} // namespace

std::string LayerOutputRun::LayerFile(ASInt32 layer, const char *extension) const
{
    const ASInt32 position = mirror ? layer : layerCount - layer + 1;
    return base + LayerFileSuffix(layerCount % 100, timeTag, position % 100, InkCode(layerCount, mirror, layer)) +
           extension;
}

void SelectPrintedArt(AILayerHandle layer)
{
    if (!LayerPrints(layer))
        return;
    Exception(SetDeepAttr(LayerGroup(layer), kArtLocked, 0));
    Exception(sAILayer->SelectArtOnLayer(layer));
    DeselectSubLayersThatPrintNothing(layer);
}
