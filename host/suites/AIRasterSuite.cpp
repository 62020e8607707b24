#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Raster Suite"};

ASErr FindRaster(AIArtHandle handle, model::Art *&art)
{
    model::Document *doc;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    return art->type == kRasterArt ? kNoErr : kAIBadArtTypeError;
}

ASErr GetRasterInfo(AIArtHandle handle, AIRasterRecord *info)
{
    model::Art *art;
    if (!info)
        return kSPBadParameterError;
    if (ASErr e = FindRaster(handle, art))
        return e;
    *info = {art->pixelWidth, art->pixelHeight, ASInt16(art->channels), art->bounds};
    return kNoErr;
}

ASErr GetRasterPixels(AIArtHandle handle, const std::uint8_t **pixels, ASInt32 *length)
{
    model::Art *art;
    if (!pixels || !length)
        return kSPBadParameterError;
    if (ASErr e = FindRaster(handle, art))
        return e;
    *pixels = art->pixels.data();
    *length = ASInt32(art->pixels.size());
    return kNoErr;
}

} // namespace

const AIRasterSuite kAIRasterSuiteTable = {TSL_SLOT(GetRasterInfo), TSL_SLOT(GetRasterPixels)};

} // namespace host::suites
