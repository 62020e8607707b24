/*
 * Tool suite table whose eight slots, from adding a tool to counting and listing tools, are all
 * filled through TSL_NOT_OFFERED, so no tool handling happens in this file.
 */
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIToolSuite};

} // namespace

const AIToolSuite kAIToolSuiteTable = {
    TSL_NOT_OFFERED(AIToolSuite, AddTool),
    TSL_NOT_OFFERED(AIToolSuite, GetToolName),
    TSL_NOT_OFFERED(AIToolSuite, GetToolOptions),
    TSL_NOT_OFFERED(AIToolSuite, SetToolOptions),
    TSL_NOT_OFFERED(AIToolSuite, GetSelectedTool),
    TSL_NOT_OFFERED(AIToolSuite, SetSelectedTool),
    TSL_NOT_OFFERED(AIToolSuite, CountTools),
    TSL_NOT_OFFERED(AIToolSuite, GetNthTool),
};

} // namespace host::suites
