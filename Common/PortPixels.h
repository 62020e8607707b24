// The pixel copy of the previews that the host draws off screen: from a host image port (4 bytes
// a pixel: alpha, red, green, blue) into a dialog-layer image (3 bytes a pixel: red, green, blue).
#pragma once

#include <cstdint>

#include "hostapi/ADMTypes.h"
#include "hostapi/AIDrawArt.h"

struct PixelSize {
    std::int32_t width, height;
};

// Copies every port pixel whose alpha is not 0 into the image pixel at the same position and
// leaves the others, row by row over the rows and columns both hold: a port and an image of
// different sizes never read or write past either. A port whose pixels the host does not hand
// out raises its code; the image's pixel access is always ended.
void CopyPortPixels(AIImagePortRef port, PixelSize portSize, ADMImageRef image, PixelSize imageSize);
