/*
 * Fills the AIPlacedSuite table with TSL_NOT_OFFERED for each of its five calls on placed files,
 * matrices and bounds, so none of them is implemented here.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPlacedSuite};

} // namespace

const AIPlacedSuite kAIPlacedSuiteTable = {
    TSL_NOT_OFFERED(AIPlacedSuite, GetPlacedFileSpecification),
    TSL_NOT_OFFERED(AIPlacedSuite, SetPlacedFileSpecification),
    TSL_NOT_OFFERED(AIPlacedSuite, GetPlacedMatrix),
    TSL_NOT_OFFERED(AIPlacedSuite, SetPlacedMatrix),
    TSL_NOT_OFFERED(AIPlacedSuite, GetPlacedBoundingBox),
};

} // namespace host::suites
