// The tables of the suites the host implements, one per source file, collected by SuiteTable.cpp.
#pragma once

#include "hostapi/AIBlock.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AIGroup.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIBlendStyle.h"
#include "hostapi/AITag.h"
#include "hostapi/AICustomColor.h"
#include "hostapi/AISwatchList.h"
#include "hostapi/AIGradient.h"
#include "hostapi/AILayer.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIDocumentList.h"
#include "hostapi/AIArtboard.h"
#include "hostapi/AIUndo.h"
#include "hostapi/AIContext.h"
#include "hostapi/AIPreference.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AIPanel.h"
#include "hostapi/AIUser.h"
#include "hostapi/AIRealMath.h"
#include "hostapi/AIIsolationMode.h"
#include "hostapi/AIPluginGroup.h"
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
extern const AIArtSuite kAIArtSuiteTable;
extern const AIArtSetSuite kAIArtSetSuiteTable;
extern const AIGroupSuite kAIGroupSuiteTable;
extern const AIPathSuite kAIPathSuiteTable;
extern const AIPathStyleSuite kAIPathStyleSuiteTable;
extern const AIBlendStyleSuite kAIBlendStyleSuiteTable;
extern const AITagSuite kAITagSuiteTable;
extern const AICustomColorSuite kAICustomColorSuiteTable;
extern const AISwatchListSuite kAISwatchListSuiteTable;
extern const AIGradientSuite kAIGradientSuiteTable;
extern const AILayerSuite kAILayerSuiteTable;
extern const AIDocumentSuite kAIDocumentSuiteTable;
extern const AIDocumentListSuite kAIDocumentListSuiteTable;
extern const AIArtboardSuite kAIArtboardSuiteTable;
extern const AIUndoSuite kAIUndoSuiteTable;
extern const AIContextSuite kAIContextSuiteTable;
extern const AIPreferenceSuite kAIPreferenceSuiteTable;
extern const AIMenuSuite kAIMenuSuiteTable;
extern const AIPanelSuite kAIPanelSuiteTable;
extern const AIUserSuite kAIUserSuiteTable;
extern const AIRealMathSuite kAIRealMathSuiteTable;
extern const AIIsolationModeSuite kAIIsolationModeSuiteTable;
extern const AIPluginGroupSuite kAIPluginGroupSuiteTable;

} // namespace host::suites
