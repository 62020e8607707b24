/*
 * Publishes the folders suite with both slots filled by TSL_NOT_OFFERED and no functions behind
 * them.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIFoldersSuite};

} // namespace

const AIFoldersSuite kAIFoldersSuiteTable = {
    TSL_NOT_OFFERED(AIFoldersSuite, FindFolder),
    TSL_NOT_OFFERED(AIFoldersSuite, GetFolderName),
};

} // namespace host::suites
