/*
 * Publishes the real Bezier suite table; each of its four slots (evaluate, divide, length, bounds)
 * is filled through TSL_NOT_OFFERED, so this file does no Bezier work.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIRealBezierSuite};

} // namespace

const AIRealBezierSuite kAIRealBezierSuiteTable = {
    TSL_NOT_OFFERED(AIRealBezierSuite, AIRealBezierEvaluate),
    TSL_NOT_OFFERED(AIRealBezierSuite, AIRealBezierDivide),
    TSL_NOT_OFFERED(AIRealBezierSuite, AIRealBezierLength),
    TSL_NOT_OFFERED(AIRealBezierSuite, AIRealBezierBounds),
};

} // namespace host::suites
