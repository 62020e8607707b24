// The layered-output command: checks the document, builds the light-on and light-off composites
// of its layer stack in the frame layer and runs the layered-output dialog. Everything it does
// to the document is rolled back through the host's undo on Cancel and on failure.
#pragma once

#include "hostapi/AIArt.h"
#include "hostapi/AILayer.h"
#include "hostapi/ADMTypes.h"

void OutlineTool(void *menuMessage);
// The light-on composite of a four-layer stack into *raster (empty for other layer counts);
// expects no frame layer yet.
ASErr GetTargetRasterArtHandle(AIArtHandle *raster);
// The light-off composite into *raster; expects the frame layer to exist.
ASErr GetDNTargetRasterArtHandle(AIArtHandle *raster);
// The frame layer "<kFrameLayerName>" below every layer, created when needed.
ASErr MakeLayer(AILayerHandle *layer);
