// The previews that the host draws off screen for both plug-ins' dialogs: the image and port they
// are drawn with, and the pixel copy from the host image port (4 bytes a pixel: alpha, red, green,
// blue) into the dialog-layer image (3 bytes a pixel: red, green, blue).
#pragma once

#include <cstdint>

#include "hostapi/ADMTypes.h"
#include "hostapi/AIDrawArt.h"

struct PixelSize {
    std::int32_t width, height;
};

// A dialog-layer image with its drawer and a host port of the previews, released on every way out.
struct PreviewCanvas {
    ADMImageRef image = nullptr;
    bool drawing = false; // the image's drawer is open
    AIImagePortRef port = nullptr;
    PreviewCanvas() = default;
    PreviewCanvas(const PreviewCanvas &) = delete;
    PreviewCanvas &operator=(const PreviewCanvas &) = delete;
    ~PreviewCanvas();
};

// Copies every port pixel whose alpha is not 0 into the image pixel at the same position and
// leaves the others, row by row over the rows and columns both hold: a port and an image of
// different sizes never read or write past either. A port whose pixels the host does not hand
// out raises its code; the image's pixel access is always ended.
void CopyPortPixels(AIImagePortRef port, PixelSize portSize, ADMImageRef image, PixelSize imageSize);
