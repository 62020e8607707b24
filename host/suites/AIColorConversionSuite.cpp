/*
 * Publishes the colour conversion suite with both entries, ConvertSampleColor and
 * ConvertImageColor, marked not offered.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIColorConversionSuite};

} // namespace

const AIColorConversionSuite kAIColorConversionSuiteTable = {
    TSL_NOT_OFFERED(AIColorConversionSuite, ConvertSampleColor),
    TSL_NOT_OFFERED(AIColorConversionSuite, ConvertImageColor),
};

} // namespace host::suites
