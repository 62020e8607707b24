/*
 * Builds the AIMdMemorySuite table with TSL_NOT_OFFERED for each of its six memory-handle calls,
 * so none of them is implemented by this host.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIMdMemorySuite};

} // namespace

const AIMdMemorySuite kAIMdMemorySuiteTable = {
    TSL_NOT_OFFERED(AIMdMemorySuite, MdMemoryNewHandle),
    TSL_NOT_OFFERED(AIMdMemorySuite, MdMemoryDisposeHandle),
    TSL_NOT_OFFERED(AIMdMemorySuite, MdMemoryGetSize),
    TSL_NOT_OFFERED(AIMdMemorySuite, MdMemoryResize),
    TSL_NOT_OFFERED(AIMdMemorySuite, MdMemoryLock),
    TSL_NOT_OFFERED(AIMdMemorySuite, MdMemoryUnLock),
};

} // namespace host::suites
