/*
 * Publishes the assertion suite with its single entry, ReportAssertion, marked not offered.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIAssertionSuite};

} // namespace

const AIAssertionSuite kAIAssertionSuiteTable = {
    TSL_NOT_OFFERED(AIAssertionSuite, ReportAssertion),
};

} // namespace host::suites
