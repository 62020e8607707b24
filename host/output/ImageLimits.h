// The bound on the pixels a placed image is decoded to, shared by the image readers.
#pragma once

#include <cstdint>
#include <string>

namespace host::output {

// The most pixels a placed image is decoded to. A larger one is decoded row by row and sampled
// down (every n-th row and column), so that its header alone can never make the host allocate
// more; a header claiming more pixels than the file's bytes can hold is refused first.
inline constexpr std::uint64_t kMaxPlacedPixels = std::uint64_t(1) << 26;

// The smallest whole step that brings an image of this size within kMaxPlacedPixels.
inline std::uint32_t SampleStep(std::uint64_t width, std::uint64_t height)
{
    std::uint64_t step = 1;
    while ((width + step - 1) / step * ((height + step - 1) / step) > kMaxPlacedPixels)
        ++step;
    return std::uint32_t(step);
}

inline std::string PixelCount(std::uint64_t width, std::uint64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

} // namespace host::output
