/*
 * Publishes the hit test suite with all four slots filled by TSL_NOT_OFFERED, so no hit testing is
 * offered.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIHitTestSuite};

} // namespace

const AIHitTestSuite kAIHitTestSuiteTable = {
    TSL_NOT_OFFERED(AIHitTestSuite, HitTest),
    TSL_NOT_OFFERED(AIHitTestSuite, IsHit),
    TSL_NOT_OFFERED(AIHitTestSuite, GetHitArt),
    TSL_NOT_OFFERED(AIHitTestSuite, ReleaseHit),
};

} // namespace host::suites
