/*
 * Reports raster art metadata and pixel data from the art's extra record; both calls accept only
 * kRasterArt.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIRasterSuite};

ASErr GetRasterInfo(AIArtHandle handle, AIRasterRecord *info)
{
    return ReadOut(FindArtOfType(handle, kRasterArt), info, [](const model::Art &art) {
        return AIRasterRecord{art.extra().pixelWidth, art.extra().pixelHeight, ASInt16(art.extra().channels), art.extra().bounds};
    });
}

ASErr GetRasterPixels(AIArtHandle handle, const std::uint8_t **pixels, ASInt32 *length)
{
    if (!pixels || !length)
        return kSPBadParameterError;
    // The pointer and length refer to the art's own pixel buffer, not a copy, so they reflect that
    // buffer only until it is next changed.
    return With(FindArtOfType(handle, kRasterArt), [&](const model::Art &art) {
        *pixels = art.extra().pixels.data();
        *length = ASInt32(art.extra().pixels.size());
        return kNoErr;
    });
}

} // namespace

const AIRasterSuite kAIRasterSuiteTable = {
    TSL_SLOT(GetRasterInfo),
    TSL_SLOT(GetRasterPixels),
};

} // namespace host::suites
