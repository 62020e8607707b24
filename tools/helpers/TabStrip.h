// The caption strips of the dialogs: a band in the shape of a file-folder tab across the top of a
// user item, with one caption drawn as the selected tab, and the outline of the area below it.
#pragma once

#include <cstdint>

#include "hostapi/ADMTypes.h"

// Draws the strip with the captions (message texts, platform encoding); every use passes one
// caption, drawn as the selected tab. edges (when given) receive the tab's left edge and its end.
void DrawTabImage(ADMDrawerRef drawer, const char *const *captions, int count, int selected,
                  std::int64_t *edges = nullptr);
