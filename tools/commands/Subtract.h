// The subtract command: two mask layers for the art of the lowest layer holding selected art (the
// target), from the shapes of the other layers holding selected art (the sources). The inverse
// mask covers the target with white except inside the shapes; the mask lays the shapes in white
// over it. Any failure, caution or cancel takes the whole command back through the host's undo.
#pragma once

#include <cstdint>

#include "hostapi/AIArtSet.h"
#include "hostapi/AITypes.h"

struct ToolsCommand;
extern const ToolsCommand kSubtractCommand;

// The caution when no layer is selected.
inline constexpr std::int32_t kLayerNotSelect = 1;


// The menu command; it shows its own failures.
void SubtractArea();

// Each builds its layer above all layers: the shapes' copies over a copy of the target's art.
ASErr CreateInverseMask(AILayerHandle target, AIArtSet shapes);
ASErr CreateMask(AILayerHandle target, AIArtSet shapes);
// Copies the layer's art into the destination layer, at its bottom, each tree once; the copies
// are selected.
ASErr CopyObjectByLayer(AILayerHandle source, AILayerHandle destination);
// Copies each tree of the set once into the destination layer, at its bottom, selected.
ASErr CopyObject(AIArtSet set, AILayerHandle destination);
