/*
 * Publishes the file path suite with every slot filled by TSL_NOT_OFFERED, so none of its six
 * functions has a body here.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIFilePathSuite};

} // namespace

// Positional: the six entries must follow the field order of AIFilePathSuite.
const AIFilePathSuite kAIFilePathSuiteTable = {
    TSL_NOT_OFFERED(AIFilePathSuite, NewFilePath),
    TSL_NOT_OFFERED(AIFilePathSuite, DisposeFilePath),
    TSL_NOT_OFFERED(AIFilePathSuite, GetFullPath),
    TSL_NOT_OFFERED(AIFilePathSuite, GetFileName),
    TSL_NOT_OFFERED(AIFilePathSuite, GetParent),
    TSL_NOT_OFFERED(AIFilePathSuite, Exists),
};

} // namespace host::suites
