/*
 * Fills the annotator drawer suite's table with TSL_NOT_OFFERED for each of its six slots, so this
 * file defines no drawing functions of its own.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIAnnotatorDrawerSuite};

} // namespace

const AIAnnotatorDrawerSuite kAIAnnotatorDrawerSuiteTable = {
    TSL_NOT_OFFERED(AIAnnotatorDrawerSuite, SetColor),
    TSL_NOT_OFFERED(AIAnnotatorDrawerSuite, SetLineWidth),
    TSL_NOT_OFFERED(AIAnnotatorDrawerSuite, DrawLine),
    TSL_NOT_OFFERED(AIAnnotatorDrawerSuite, DrawRect),
    TSL_NOT_OFFERED(AIAnnotatorDrawerSuite, DrawEllipse),
    TSL_NOT_OFFERED(AIAnnotatorDrawerSuite, DrawText),
};

} // namespace host::suites
