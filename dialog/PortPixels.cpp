/*
 * Owns and releases the off-screen preview resources, and copies the host port's ARGB pixels into
 * the dialog image's RGB buffer. ImagePixels brackets the image's base-address access, so every
 * return ends it, the early ones included. PreviewCanvas tears down the port, then the drawer,
 * then the image.
 */
#include "PortPixels.h"

#include <algorithm>
#include <cstring>

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMImage.h"

namespace {

// The image's pixel access, ended on every way out.
struct ImagePixels {
    // rgb is null when access was not granted; the destructor then ends nothing.
    explicit ImagePixels(ADMImageRef image) : image(image), rgb(sADMImage->BeginBaseAddressAccess(image)) {}
    ~ImagePixels()
    {
        if (rgb)
            sADMImage->EndBaseAddressAccess(image);
    }
    ImagePixels(const ImagePixels &) = delete;
    ImagePixels &operator=(const ImagePixels &) = delete;
    ADMImageRef image;
    std::uint8_t *rgb;
};

} // namespace

PreviewCanvas::~PreviewCanvas()
{
    if (port)
        sAIDrawArt->DestroyImagePort(port);
    if (drawing)
        sADMImage->EndADMDrawer(image);
    if (image)
        sADMImage->Destroy(image);
}

void CopyPortPixels(AIImagePortRef port, PixelSize portSize, ADMImageRef image, PixelSize imageSize)
{
    const std::uint8_t *argb = nullptr;
    ASInt32 length = 0;
    // A failing host code raises here, before the image's pixel access is begun.
    Exception(sAIDrawArt->GetImagePixelData(port, &argb, &length));
    ImagePixels pixels(image);
    if (!argb || !pixels.rgb || portSize.width <= 0 || imageSize.width <= 0)
        return;
    // The rows the port's data really holds, whatever size it was made with.
    const std::int64_t portRows = std::min<std::int64_t>(portSize.height, length / 4 / portSize.width);
    const std::int64_t rows = std::min<std::int64_t>(portRows, imageSize.height);
    const std::int64_t columns = std::min(portSize.width, imageSize.width);
    for (std::int64_t y = 0; y < rows; ++y) {
        // Rows are addressed by each buffer's own width: a 100-wide port row is 400 bytes, an
        // 80-wide image row 240 bytes.
        const std::uint8_t *from = argb + y * portSize.width * 4;
        std::uint8_t *to = pixels.rgb + y * imageSize.width * 3;
        for (std::int64_t x = 0; x < columns; ++x)
            if (from[x * 4] != 0)
                std::memcpy(to + x * 3, from + x * 4 + 1, 3);
    }
}
