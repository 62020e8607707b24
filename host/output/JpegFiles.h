// Placed JPEG files: the bytes read once with the header and the file's structure, the pixels
// decoded only when a back-end reads them (row by row, or whole and kept for the raster back-ends),
// and the DCT data the vector back-ends write unchanged when the file is drawn as it is.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "Drawing.h"

namespace host::output {

class JpegImage final : public PixelSource {
public:
    // Reads the header and walks the file's markers. Throws LinkedFileError when it is no readable
    // JPEG.
    JpegImage(std::filesystem::path file, std::string bytes);

    ColorSpace space() const { return space_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The data to write as it is when the file is drawn as it is (docs/host-output.md), else null.
    const DctData *dct() const { return asItIs_ ? &dct_ : nullptr; }

    // Gray, RGB or CMYK (Adobe's inverted CMYK turned back into ink values), as libjpeg decodes it.
    void eachRow(const std::function<bool(const std::uint8_t *row)> &row) const override;
    const std::uint8_t *whole(int &width, int &height) const override;

private:
    std::filesystem::path file_;
    std::string bytes_;
    ColorSpace space_ = ColorSpace::Gray;
    int width_ = 0, height_ = 0;
    bool asItIs_ = false;
    DctData dct_;
    mutable std::once_flag decoded_;
    mutable std::vector<std::uint8_t> pixels_;
};

} // namespace host::output
