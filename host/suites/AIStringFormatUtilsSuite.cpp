/*
 * String-format suite table whose two slots, number formatting and parsing, are both filled
 * through TSL_NOT_OFFERED.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIStringFormatUtilsSuite};

} // namespace

const AIStringFormatUtilsSuite kAIStringFormatUtilsSuiteTable = {
    TSL_NOT_OFFERED(AIStringFormatUtilsSuite, FormatNumber),
    TSL_NOT_OFFERED(AIStringFormatUtilsSuite, ParseNumber),
};

} // namespace host::suites
