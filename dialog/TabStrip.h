// The caption strips of both plug-ins' dialogs: a band in the shape of a file-folder tab across the
// top of a user item, with one caption drawn as the selected tab, and the outline of the area below.
#pragma once

#include <cstdint>

#include "hostapi/ADMTypes.h"

// Draws the strip with the captions (UTF-8, as the dialog layer takes texts); every use passes one
// caption, drawn as the selected tab. A caption too wide for the band is drawn in the small font.
// edges (when given) receive the tab's left edge and its end.
void DrawTabImage(ADMDrawerRef drawer, const char *const *captions, int count, int selected,
                  std::int64_t *edges = nullptr);
// The strip with one caption, the message of the tag, resolved at this drawing.
void DrawCaptionStrip(ADMDrawerRef drawer, const char *tag, std::int64_t *edges = nullptr);
