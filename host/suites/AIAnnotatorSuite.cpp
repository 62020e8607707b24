/*
 * Fills the annotator suite's table with TSL_NOT_OFFERED for each of its seven slots. Apart from
 * the suite-name literal, this file defines no functions.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIAnnotatorSuite};

} // namespace

const AIAnnotatorSuite kAIAnnotatorSuiteTable = {
    TSL_NOT_OFFERED(AIAnnotatorSuite, AddAnnotator),
    TSL_NOT_OFFERED(AIAnnotatorSuite, GetAnnotatorName),
    TSL_NOT_OFFERED(AIAnnotatorSuite, SetAnnotatorActive),
    TSL_NOT_OFFERED(AIAnnotatorSuite, GetAnnotatorActive),
    TSL_NOT_OFFERED(AIAnnotatorSuite, InvalidateAnnotationRect),
    TSL_NOT_OFFERED(AIAnnotatorSuite, CountAnnotators),
    TSL_NOT_OFFERED(AIAnnotatorSuite, GetNthAnnotator),
};

} // namespace host::suites
