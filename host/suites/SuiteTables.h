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
#include "hostapi/AIURL.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPlugin.h"
#include "hostapi/AIDocumentView.h"
#include "hostapi/AIAnnotator.h"
#include "hostapi/AIAnnotatorDrawer.h"
#include "hostapi/AIAssertion.h"
#include "hostapi/AIColorConversion.h"
#include "hostapi/AIFilePath.h"
#include "hostapi/AIFolders.h"
#include "hostapi/AIHitTest.h"
#include "hostapi/AIMatchingArt.h"
#include "hostapi/AIMdMemory.h"
#include "hostapi/AIPlaced.h"
#include "hostapi/AIRealBezier.h"
#include "hostapi/AIShapeConstruction.h"
#include "hostapi/AIStringFormatUtils.h"
#include "hostapi/AITool.h"
#include "hostapi/AIRuntime.h"
#include "hostapi/AIUnicodeString.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIActionManager.h"
#include "hostapi/AICommandManager.h"
#include "hostapi/AIRasterize.h"
#include "hostapi/AIRaster.h"
#include "hostapi/AIDrawArt.h"
#include "hostapi/AIMask.h"
#include "hostapi/SPAccess.h"
#include "hostapi/SPBlocks.h"
#include "hostapi/SPInterface.h"
#include "hostapi/SPPlugins.h"
#include "hostapi/AIPathConstruction.h"
#include "hostapi/AIPathfinder.h"
#include "hostapi/AIExpand.h"
#include "hostapi/AIEnvelope.h"
#include "hostapi/AITransformArt.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AISymbol.h"
#include "hostapi/AILegacyTextConversion.h"
#include "hostapi/AITextFrame.h"

namespace host::suites {

// These are declared extern so that each defining file, which includes this header, gives its
// const table external linkage. Without this, a namespace-scope const would be internal to its own
// file, and SuiteTable.cpp could not link to it. The defining file must also use exactly the type
// declared here, or it fails to compile.
extern const SPBlocksSuite kSPBlocksSuiteTable;
// Served only at version 3. Its AcquirePlugin and ReleasePlugin share the per-plug-in accessRefs
// count.
extern const SPAccessSuite kSPAccessSuiteTable;
extern const SPInterfaceSuite kSPInterfaceSuiteTable;
extern const SPPluginsSuite kSPPluginsSuiteTable;
// The declarations follow kServed entry for entry, 64 in all. SPBasicSuite is not among them,
// since its table stays in its own file and is reached through BasicSuite().
extern const AIPluginSuite kAIPluginSuiteTable;
extern const AIBlockSuite kAIBlockSuiteTable;
// In kServed one table answers versions 1012, 1013 and 1014, so a plug-in asking for any of them
// reads this same struct.
extern const AIRuntimeSuite kAIRuntimeSuiteTable;
extern const AINotifierSuite kAINotifierSuiteTable;
// Shared by five served versions, 1017 to 1021, as the tool suite's table is shared by 1015 to
// 1019.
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
// kServed lists 1016, 1017 and 1019 for this suite but not 1018, so RegisterAll never adds 1018.
extern const AIDocumentSuite kAIDocumentSuiteTable;
extern const AIDocumentListSuite kAIDocumentListSuiteTable;
extern const AIArtboardSuite kAIArtboardSuiteTable;
extern const AIUndoSuite kAIUndoSuiteTable;
extern const AIContextSuite kAIContextSuiteTable;
extern const AIPreferenceSuite kAIPreferenceSuiteTable;
extern const AIMenuSuite kAIMenuSuiteTable;
extern const AIPanelSuite kAIPanelSuiteTable;
// Its kServed entry fills all eight version slots, 1012 to 1019, which is the kMaxServedVersions
// limit. Versions() therefore stops at the array's end rather than at a zero.
extern const AIUserSuite kAIUserSuiteTable;
extern const AIRealMathSuite kAIRealMathSuiteTable;
extern const AIIsolationModeSuite kAIIsolationModeSuiteTable;
extern const AIPluginGroupSuite kAIPluginGroupSuiteTable;
extern const AIURLSuite kAIURLSuiteTable;
extern const AIUnicodeStringSuite kAIUnicodeStringSuiteTable;
extern const AIPathConstructionSuite kAIPathConstructionSuiteTable;
extern const AIPathfinderSuite kAIPathfinderSuiteTable;
extern const AIExpandSuite kAIExpandSuiteTable;
extern const AIEnvelopeSuite kAIEnvelopeSuiteTable;
extern const AITransformArtSuite kAITransformArtSuiteTable;
extern const AIArtStyleSuite kAIArtStyleSuiteTable;
extern const AISymbolSuite kAISymbolSuiteTable;
extern const AILegacyTextConversionSuite kAILegacyTextConversionSuiteTable;
extern const AITextFrameSuite kAITextFrameSuiteTable;
extern const AIFileFormatSuite kAIFileFormatSuiteTable;
extern const AIActionManagerSuite kAIActionManagerSuiteTable;
extern const AICommandManagerSuite kAICommandManagerSuiteTable;
extern const AIRasterizeSuite kAIRasterizeSuiteTable;
extern const AIRasterSuite kAIRasterSuiteTable;
extern const AIDrawArtSuite kAIDrawArtSuiteTable;
extern const AIMaskSuite kAIMaskSuiteTable;
extern const AIDocumentViewSuite kAIDocumentViewSuiteTable;
extern const AIAnnotatorSuite kAIAnnotatorSuiteTable;
extern const AIAnnotatorDrawerSuite kAIAnnotatorDrawerSuiteTable;
extern const AIAssertionSuite kAIAssertionSuiteTable;
extern const AIColorConversionSuite kAIColorConversionSuiteTable;
extern const AIFilePathSuite kAIFilePathSuiteTable;
extern const AIFoldersSuite kAIFoldersSuiteTable;
extern const AIHitTestSuite kAIHitTestSuiteTable;
extern const AIMatchingArtSuite kAIMatchingArtSuiteTable;
extern const AIMdMemorySuite kAIMdMemorySuiteTable;
extern const AIPlacedSuite kAIPlacedSuiteTable;
extern const AIRealBezierSuite kAIRealBezierSuiteTable;
extern const AIShapeConstructionSuite kAIShapeConstructionSuiteTable;
extern const AIStringFormatUtilsSuite kAIStringFormatUtilsSuiteTable;
// This is the last entry in kServed as well. A new table needs a declaration here, a definition in
// its own file and an entry in kServed.
extern const AIToolSuite kAIToolSuiteTable;

} // namespace host::suites
