/*
 * Applies a plug-in's matrix to one art object through geometry::TransformArt, passing the line
 * scale and flags along unchanged. It then marks the document modified and journals the six matrix
 * values together with those two arguments.
 */
#include "../geometry/Transform.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAITransformArtSuite};

ASErr TransformArt(AIArtHandle handle, const AIRealMatrix *matrix, AIReal lineScale, ASInt32 flags)
{
    if (!matrix)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Document &doc, const model::Art &art) {
        // Any art type is accepted, and no check is made here on lineScale or flags.
        geometry::TransformArt(doc, art.id, *matrix, lineScale, flags);
        MarkModified(doc);
        JournalGeometry("transform", {{"matrix", {matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty}},
                                      {"lineScale", lineScale},
                                      {"flags", flags}});
        return kNoErr;
    });
}

} // namespace

const AITransformArtSuite kAITransformArtSuiteTable = {
    TSL_SLOT(TransformArt),
};

} // namespace host::suites
