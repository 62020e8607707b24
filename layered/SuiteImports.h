// The layered-output plug-in's imports: the suites each of its builds asks the host for, by name, with the
// version each host version's build wants. Its profile hands the table to the frame.
#pragma once

#include <array>

#include "hostapi/AIActionManager.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AIArtboard.h"
#include "hostapi/AIBlendStyle.h"
#include "hostapi/AIBlock.h"
#include "hostapi/AIColorConversion.h"
#include "hostapi/AICommandManager.h"
#include "hostapi/AIContext.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIDocumentList.h"
#include "hostapi/AIDocumentView.h"
#include "hostapi/AIDrawArt.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIFilePath.h"
#include "hostapi/AIGroup.h"
#include "hostapi/AIHitTest.h"
#include "hostapi/AILayer.h"
#include "hostapi/AIMask.h"
#include "hostapi/AIMdMemory.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPanel.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathConstruction.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIPathfinder.h"
#include "hostapi/AIPlaced.h"
#include "hostapi/AIPreference.h"
#include "hostapi/AIRaster.h"
#include "hostapi/AIRasterize.h"
#include "hostapi/AIRealMath.h"
#include "hostapi/AIRuntime.h"
#include "hostapi/AIStringFormatUtils.h"
#include "hostapi/AITool.h"
#include "hostapi/AIURL.h"
#include "hostapi/AIUndo.h"
#include "hostapi/AIUnicodeString.h"
#include "hostapi/AIUser.h"
#include "hostapi/SPAccess.h"
#include "hostapi/SPBlocks.h"
#include "hostapi/SPInterface.h"
#include "hostapi/SPPlugins.h"
#include "hostapi/ImportTables.h"

#ifndef TSL_LAYERED_HOST_VERSIONS
#error "the build must give the host versions of the plug-in's builds (TSL_LAYERED_HOST_VERSIONS)"
#endif

// The host versions of its builds, newest first: the rows' columns. The one list of them is
// layered/host-versions.cmake, which the build hands over as TSL_LAYERED_HOST_VERSIONS.
inline constexpr std::array kLayeredHostVersions{TSL_LAYERED_HOST_VERSIONS};
// The compile stops here when TSL_LAYERED_HOST_VERSIONS lists more versions than
// kMaxHostVersionColumns. Each row below gives seven versions; column k is the version the build
// for the k-th listed host version asks for. Because the list is newest first, kAIArtSuite's row
// asks 1021 of the newest host and 1017 of the seventh.
static_assert(kLayeredHostVersions.size() <= kMaxHostVersionColumns);

// Its host suites.
inline constexpr std::array<HostSuiteRow, 44> kLayeredSuiteRows{{
    {kAIContextSuite, {1010, 1010, 1009, 1009, 1008, 1007, 1007}},
    {kAIPreferenceSuite, {1007, 1007, 1007, 1007, 1006, 1006, 1006}},
    {kAIToolSuite, {1019, 1019, 1018, 1017, 1016, 1016, 1015}},
    {kAINotifierSuite, {1004, 1004, 1004, 1004, 1004, 1004, 1004}},
    {kAIArtSuite, {1021, 1020, 1020, 1020, 1019, 1018, 1017}},
    {kAIColorConversionSuite, {1010, 1010, 1010, 1010, 1010, 1010, 1010}},
    {kAIDrawArtSuite, {1011, 1011, 1011, 1011, 1011, 1011, 1011}},
    {kAILayerSuite, {1013, 1013, 1013, 1013, 1013, 1013, 1013}},
    {kAIMenuSuite, {1011, 1011, 1011, 1011, 1011, 1011, 1011}},
    {kAIRuntimeSuite, {1014, 1013, 1012, 1012, 1012, 1012, 1012}},
    {kAIUserSuite, {1018, 1017, 1016, 1015, 1014, 1013, 1012}},
    {kAIDocumentViewSuite, {1014, 1014, 1014, 1013, 1013, 1013, 1013}},
    {kAIUnicodeStringSuite, {1009, 1008, 1008, 1008, 1008, 1008, 1008}},
    {kAIActionManagerSuite, {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {kAIDocumentListSuite, {1011, 1010, 1010, 1010, 1010, 1009, 1009}},
    {kAIArtboardSuite, {1004, 1004, 1004, 1004, 1003, 1003, 1003}},
    {kAICommandManagerSuite, {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {kAIMaskSuite, {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {kAIBlendStyleSuite, {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {kAIArtStyleSuite, {1008, 1008, 1008, 1008, 1008, 1007, 1007}},
    {kAIFileFormatSuite, {1015, 1015, 1014, 1014, 1014, 1014, 1013}},
    {kAIArtSetSuite, {1009, 1009, 1009, 1009, 1009, 1009, 1009}},
    {kAIRasterSuite, {1010, 1010, 1010, 1010, 1010, 1010, 1010}},
    {kAIRealMathSuite, {1005, 1004, 1004, 1004, 1004, 1004, 1003}},
    {kAIPathSuite, {1012, 1012, 1012, 1012, 1012, 1011, 1011}},
    {kAIPathStyleSuite, {1014, 1014, 1014, 1013, 1013, 1013, 1013}},
    {kAIPathConstructionSuite, {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {kAIBlockSuite, {1004, 1004, 1004, 1004, 1004, 1004, 1004}},
    {kAIMdMemorySuite, {1003, 1003, 1003, 1003, 1003, 1003, 1003}},
    {kAIDocumentSuite, {1019, 1017, 1016, 1016, 1016, 1016, 1016}},
    {kAIRasterizeSuite, {1012, 1012, 1011, 1011, 1011, 1010, 1010}},
    {kAIGroupSuite, {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {kAIHitTestSuite, {1007, 1007, 1007, 1007, 1007, 1007, 1006}},
    {kAIPathfinderSuite, {1006, 1006, 1006, 1006, 1006, 1006, 1006}},
    {kAIUndoSuite, {1009, 1009, 1009, 1008, 1008, 1008, 1007}},
    {kAIURLSuite, {1003, 1003, 1003, 1003, 1003, 1003, 1003}},
    {kAIPlacedSuite, {1010, 1009, 1009, 1009, 1009, 1009, 1008}},
    {kSPBlocksSuite, {2, 2, 2, 2, 2, 2, 2}},
    {kSPAccessSuite, {3, 3, 3, 3, 3, 3, 3}},
    {kSPInterfaceSuite, {2, 2, 2, 2, 2, 2, 2}},
    {kSPPluginsSuite, {4, 4, 4, 4, 4, 4, 4}},
    {kAIStringFormatUtilsSuite, {1003, 1003, 1003, 1003, 1003, 1003, 1003}},
    {kAIPanelSuite, {1004, 1004, 1004, 1003, 1003, 1002, 1002}},
    {kAIFilePathSuite, {1008, 1006, 1006, 1006, 1005, 1005, 1005}},
}};

// The table the profile hands to the frame: the host versions as columns, an empty middle member
// and the suite rows. The row array is sized 44 and holds 44 rows. Adding a row without raising
// the size fails to compile. Removing one without lowering the size leaves a value-initialised row
// at the end. In every row a suite's version stays equal or falls from the newest column to the
// oldest. A column for a newer host goes first, and keeping the pattern means its versions are no
// lower than the present first column's.
inline constexpr ImportTable kLayeredImports{kLayeredHostVersions, {}, kLayeredSuiteRows};
