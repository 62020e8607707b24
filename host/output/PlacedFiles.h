// The files placed art links: PNG, JPEG and TIFF images read through libpng, libjpeg and libtiff
// (gray stays gray, CMYK stays CMYK), EPS and PDF files kept as they are for embedding, and
// converted or rendered through Ghostscript where a back-end needs another form.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Drawing.h"

namespace host::output {

class JpegImage;

struct PlacedContent {
    bool isVector = false;
    // An image: gray (255 white), RGB or CMYK (255 full ink), optionally with alpha.
    ColorSpace space = ColorSpace::Gray;
    bool alpha = false;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // PNG and TIFF: decoded whole
    std::shared_ptr<const JpegImage> jpeg; // a JPEG: decoded when its pixels are read
    // An EPS or PDF file.
    PlacedVector vector;

    // The image (bounds and owner left for the caller).
    Image image() const;
};

// Reads the linked file, once for each version of it (the contents are kept by path, size and
// modification time). Throws LinkedFileError when it is missing, unreadable or of no known kind.
std::shared_ptr<const PlacedContent> LoadPlaced(const std::filesystem::path &file);

// The placed file in the form the EPS writer embeds (a PDF converted to EPS) or the PDF writer
// imports (an EPS converted to PDF), both through Ghostscript. Throws LinkedFileError.
std::shared_ptr<const PlacedVector> AsEps(const PlacedVector &file);
std::shared_ptr<const PlacedVector> AsPdf(const PlacedVector &file);

// Pixels of the placed file over its box at the resolution (pixels per inch of its own
// coordinates): RGB with alpha, rendered by Ghostscript. Throws LinkedFileError.
std::vector<std::uint8_t> RenderPlaced(const PlacedVector &file, double resolution, int &width, int &height);

// The spot inks a PostScript file's DSC comments name (%%DocumentCustomColors with the
// %%CMYKCustomColor or %%RGBCustomColor values; none known: no alternate ink).
std::vector<Ink> DscSpotInks(const std::string &postScript);

} // namespace host::output
