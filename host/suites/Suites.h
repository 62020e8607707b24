// The host's suite tables. Each suite is implemented in its own file over the host's model; this
// header and SuiteTable.cpp are the only places that list them.
#pragma once

#include "../SuiteRegistry.h"
#include "hostapi/SPBasic.h"

namespace host::suites {

const SPBasicSuite *BasicSuite();

// Registers every suite at every version a plug-in build asks for.
void RegisterAll(SuiteRegistry &registry);

} // namespace host::suites
