/*
 * Shape-construction suite table whose five slots (rectangle, rounded rectangle, oval, regular
 * polygon, star) are all filled through TSL_NOT_OFFERED, so no shape is built in this file.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIShapeConstructionSuite};

} // namespace

const AIShapeConstructionSuite kAIShapeConstructionSuiteTable = {
    TSL_NOT_OFFERED(AIShapeConstructionSuite, NewRect),
    TSL_NOT_OFFERED(AIShapeConstructionSuite, NewRoundedRect),
    TSL_NOT_OFFERED(AIShapeConstructionSuite, NewOval),
    TSL_NOT_OFFERED(AIShapeConstructionSuite, NewRegularPolygon),
    TSL_NOT_OFFERED(AIShapeConstructionSuite, NewStar),
};

} // namespace host::suites
