/*
 * Flattens an array of path segments into construction points via geometry::CurvesToPoints. The
 * points are returned in a block obtained from the caller's memory->allocate, so the caller owns
 * that block.
 */
#include <cstring>

#include "../geometry/CurvePoints.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPathConstructionSuite};

ASErr CurvesToPoints(ASInt32 curveCount, const AIPathSegment *curves, ASInt32 *pointCount,
                     AIPathConstructionPoint **points, const AIPathConstructionMemoryObject *memory,
                     AIReal maxPointDistance, AIReal flatness)
{
    // The !(x > 0) tests also reject NaN distance and flatness, and at least one curve is
    // required. On an allocation failure nothing is written to the outputs.
    if (!curves || !pointCount || !points || !memory || !memory->allocate || curveCount < 1 ||
        !(maxPointDistance > 0) || !(flatness > 0))
        return kSPBadParameterError;
    auto flat = geometry::CurvesToPoints({curves, curves + curveCount}, maxPointDistance, flatness);
    auto *block = static_cast<AIPathConstructionPoint *>(memory->allocate(flat.size() * sizeof(AIPathConstructionPoint)));
    if (!block)
        return kSPOutOfMemoryError;
    for (std::size_t i = 0; i < flat.size(); ++i)
        block[i] = {flat[i].point, AIBoolean(flat[i].corner)};
    *points = block;
    *pointCount = ASInt32(flat.size());
    return kNoErr;
}

} // namespace

const AIPathConstructionSuite kAIPathConstructionSuiteTable = {
    TSL_SLOT(CurvesToPoints),
};

} // namespace host::suites
