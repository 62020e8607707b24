// The tables of the suites the host implements, one per source file, collected by SuiteTable.cpp.
#pragma once

#include "hostapi/AIBlock.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPlugin.h"
#include "hostapi/AIRuntime.h"
#include "hostapi/AIUnicodeString.h"
#include "hostapi/SPAccess.h"
#include "hostapi/SPBlocks.h"
#include "hostapi/SPInterface.h"
#include "hostapi/SPPlugins.h"

namespace host::suites {

extern const SPBlocksSuite kSPBlocksSuiteTable;
extern const SPAccessSuite kSPAccessSuiteTable;
extern const SPInterfaceSuite kSPInterfaceSuiteTable;
extern const SPPluginsSuite kSPPluginsSuiteTable;
extern const AIPluginSuite kAIPluginSuiteTable;
extern const AIBlockSuite kAIBlockSuiteTable;
extern const AIRuntimeSuite kAIRuntimeSuiteTable;
extern const AINotifierSuite kAINotifierSuiteTable;
extern const AIUnicodeStringSuite kAIUnicodeStringSuiteTable;

} // namespace host::suites
