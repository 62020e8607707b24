// The tools plug-in's imports: the suites each of its builds asks the host for, by name, with the
// version each host version's build wants. Its profile hands the table to the frame.
#pragma once

#include <array>

#include "hostapi/AIActionManager.h"
#include "hostapi/AIAnnotator.h"
#include "hostapi/AIAnnotatorDrawer.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AIArtboard.h"
#include "hostapi/AIAssertion.h"
#include "hostapi/AIBlendStyle.h"
#include "hostapi/AIBlock.h"
#include "hostapi/AIColorConversion.h"
#include "hostapi/AICommandManager.h"
#include "hostapi/AIContext.h"
#include "hostapi/AICustomColor.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIDocumentList.h"
#include "hostapi/AIDocumentView.h"
#include "hostapi/AIDrawArt.h"
#include "hostapi/AIEnvelope.h"
#include "hostapi/AIExpand.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIFilePath.h"
#include "hostapi/AIFolders.h"
#include "hostapi/AIGradient.h"
#include "hostapi/AIGroup.h"
#include "hostapi/AIHitTest.h"
#include "hostapi/AIIsolationMode.h"
#include "hostapi/AILayer.h"
#include "hostapi/AILegacyTextConversion.h"
#include "hostapi/AIMatchingArt.h"
#include "hostapi/AIMdMemory.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPanel.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathConstruction.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIPathfinder.h"
#include "hostapi/AIPlaced.h"
#include "hostapi/AIPlugin.h"
#include "hostapi/AIPluginGroup.h"
#include "hostapi/AIPreference.h"
#include "hostapi/AIRaster.h"
#include "hostapi/AIRasterize.h"
#include "hostapi/AIRealBezier.h"
#include "hostapi/AIRealMath.h"
#include "hostapi/AIRuntime.h"
#include "hostapi/AIShapeConstruction.h"
#include "hostapi/AIStringFormatUtils.h"
#include "hostapi/AISwatchList.h"
#include "hostapi/AISymbol.h"
#include "hostapi/AITag.h"
#include "hostapi/AITextFrame.h"
#include "hostapi/AITool.h"
#include "hostapi/AITransformArt.h"
#include "hostapi/AIURL.h"
#include "hostapi/AIUndo.h"
#include "hostapi/AIUnicodeString.h"
#include "hostapi/AIUser.h"
#include "hostapi/SPAccess.h"
#include "hostapi/SPBlocks.h"
#include "hostapi/SPInterface.h"
#include "hostapi/SPPlugins.h"
#include "hostapi/ImportTables.h"

#ifndef TSL_TOOLS_HOST_VERSIONS
#error "the build must give the host versions of the plug-in's builds (TSL_TOOLS_HOST_VERSIONS)"
#endif

// The host versions of its builds, newest first: the rows' columns. The one list of them is
// tools/plugin/host-versions.cmake, which the build hands over as TSL_TOOLS_HOST_VERSIONS.
inline constexpr std::array kToolsHostVersions{TSL_TOOLS_HOST_VERSIONS};
// This fails the build if the list of host versions supplied by the build is longer than the
// number of columns ImportTables allows. Every row below gives four versions, one per column,
// newest build first.
static_assert(kToolsHostVersions.size() <= kMaxHostVersionColumns);

// The dialog-manager suites it asks the host for first, in alphabetical order.
inline constexpr std::array<const char *, 12> kToolsDialogSuiteOrder{{
    kADMBasicSuite, kADMDialogGroupSuite, kADMDialogSuite, kADMDrawerSuite,
    kADMEntrySuite, kADMHostSuite, kADMIconSuite, kADMImageSuite,
    kADMItemSuite, kADMListSuite, kADMNotifierSuite, kADMTrackerSuite,
}};

// Its host suites, after its twelve dialog-manager rows (0: not asked for by that build).
inline constexpr std::array<HostSuiteRow, 63> kToolsHostSuiteRows{{
    {kAIArtStyleSuite, {1008, 1008, 1008, 1007}},
    {kAIBlendStyleSuite, {1005, 1005, 1005, 1005}},
    {kAIExpandSuite, {1004, 1004, 1004, 1004}},
    {kAIActionManagerSuite, {1005, 1005, 1005, 1005}},
    {kAIContextSuite, {1010, 1010, 1009, 1007}},
    {kAIArtSetSuite, {1009, 1009, 1009, 1009}},
    {kAIRasterSuite, {1010, 1010, 1010, 1010}},
    {kAIUserSuite, {1019, 1017, 1016, 1013}},
    {kAIArtSuite, {1021, 1020, 1020, 1018}},
    {kAIArtboardSuite, {1004, 1004, 1004, 1003}},
    {kAIColorConversionSuite, {1010, 1010, 1010, 1010}},
    {kAICommandManagerSuite, {1005, 1005, 1005, 1005}},
    {kAICustomColorSuite, {1008, 1008, 1008, 1008}},
    {kAIDocumentSuite, {1019, 1017, 1016, 1016}},
    {kAIDrawArtSuite, {1011, 1011, 1011, 1011}},
    {kAIEnvelopeSuite, {1004, 1004, 1004, 1004}},
    {kAIGradientSuite, {1009, 1009, 1009, 1009}},
    {kAIIsolationModeSuite, {1006, 1006, 1006, 1005}},
    {kAILayerSuite, {1013, 1013, 1013, 1013}},
    {kAIMenuSuite, {1011, 1011, 1011, 1011}},
    {kAIRuntimeSuite, {1014, 1013, 1012, 1012}},
    {kAISwatchListSuite, {1007, 1007, 1007, 1007}},
    {kAIAssertionSuite, {1001, 1001, 1001, 0}},
    {kAIBlockSuite, {1004, 1004, 1004, 1004}},
    {kAIDocumentListSuite, {1011, 1010, 1010, 1009}},
    {kAIDocumentViewSuite, {1015, 1014, 1014, 1013}},
    {kAIFileFormatSuite, {1015, 1015, 1014, 1014}},
    {kAIGroupSuite, {1005, 1005, 1005, 1005}},
    {kAIHitTestSuite, {1007, 1007, 1007, 1007}},
    {kAIMatchingArtSuite, {1007, 1007, 1007, 1007}},
    {kAIMdMemorySuite, {1003, 1003, 1003, 1003}},
    {kAINotifierSuite, {1004, 1004, 1004, 1004}},
    {kAIPathConstructionSuite, {1005, 1005, 1005, 1005}},
    {kAIPathfinderSuite, {1006, 1006, 1006, 1006}},
    {kAIPathStyleSuite, {1014, 1014, 1014, 1013}},
    {kAIPathSuite, {1012, 1012, 1012, 1011}},
    {kAIPluginSuite, {1005, 1005, 1005, 1005}},
    {kAIPluginGroupSuite, {1006, 1006, 1006, 1006}},
    {kAIPreferenceSuite, {1007, 1007, 1007, 1006}},
    {kAIRealBezierSuite, {1004, 1004, 1004, 1004}},
    {kAIRealMathSuite, {1005, 1004, 1004, 1004}},
    {kAIShapeConstructionSuite, {1008, 1008, 1008, 1008}},
    {kAISymbolSuite, {1008, 1008, 1008, 1007}},
    {kAITagSuite, {1004, 1004, 1004, 1004}},
    {kAILegacyTextConversionSuite, {1003, 1003, 1003, 1003}},
    {kAITextFrameSuite, {1004, 1004, 1004, 1004}},
    {kAITransformArtSuite, {1003, 1003, 1003, 1003}},
    {kAIUndoSuite, {1009, 1009, 1009, 1008}},
    {kAIURLSuite, {1003, 1003, 1003, 1003}},
    {kAIPlacedSuite, {1010, 1009, 1009, 1009}},
    {kAIRasterizeSuite, {1012, 1012, 1011, 1010}},
    {kAIToolSuite, {1019, 1019, 1018, 1016}},
    {kAIAnnotatorSuite, {1006, 1006, 1006, 1006}},
    {kSPAccessSuite, {3, 3, 3, 3}},
    {kSPBlocksSuite, {2, 2, 2, 2}},
    {kSPInterfaceSuite, {2, 2, 2, 2}},
    {kSPPluginsSuite, {4, 4, 4, 4}},
    {kAIUnicodeStringSuite, {1009, 1008, 1008, 1008}},
    {kAIFilePathSuite, {1008, 1006, 1006, 1005}},
    {kAIPanelSuite, {1004, 1004, 1004, 1002}},
    {kAIAnnotatorDrawerSuite, {1008, 1007, 1006, 1005}},
    {kAIFoldersSuite, {1005, 1005, 1005, 1005}},
    {kAIStringFormatUtilsSuite, {1003, 1003, 1003, 1003}},
}};

// The import table bundles the build's host versions, the dialog-manager suites that are asked for
// first, and then the host suite rows, which the profile hands to the frame as imports. In one
// row, kAIUserSuite is asked for at 1019 by the newest build and at 1013 by the oldest. In
// another, kAIAssertionSuite's last column is 0, so the oldest build does not ask for that suite
// at all.
inline constexpr ImportTable kToolsImports{kToolsHostVersions, kToolsDialogSuiteOrder, kToolsHostSuiteRows};
