/*
 * Fills the AIMatchingArtSuite table with TSL_NOT_OFFERED entries for each of its three calls, so
 * this host serves none of them.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIMatchingArtSuite};

} // namespace

const AIMatchingArtSuite kAIMatchingArtSuiteTable = {
    TSL_NOT_OFFERED(AIMatchingArtSuite, GetSelectedArt),
    TSL_NOT_OFFERED(AIMatchingArtSuite, GetMatchingArt),
    TSL_NOT_OFFERED(AIMatchingArtSuite, GetArtForCurrentPathStyle),
};

} // namespace host::suites
