// The suites each plug-in build asks the host for, by name, with the version each host build wants.
// One table per plug-in; the frame pairs the rows with its suite pointers, and the stand-in host
// serves every name at every version that appears here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "ADMBasic.h"
#include "ADMDialog.h"
#include "ADMDialogGroup.h"
#include "ADMDrawer.h"
#include "ADMEntry.h"
#include "ADMHost.h"
#include "ADMIcon.h"
#include "ADMImage.h"
#include "ADMItem.h"
#include "ADMList.h"
#include "ADMNotifier.h"
#include "ADMTracker.h"
#include "AIActionManager.h"
#include "AIAnnotator.h"
#include "AIAnnotatorDrawer.h"
#include "AIArt.h"
#include "AIArtSet.h"
#include "AIArtStyle.h"
#include "AIArtboard.h"
#include "AIAssertion.h"
#include "AIBlendStyle.h"
#include "AIBlock.h"
#include "AIColorConversion.h"
#include "AICommandManager.h"
#include "AIContext.h"
#include "AICustomColor.h"
#include "AIDocument.h"
#include "AIDocumentList.h"
#include "AIDocumentView.h"
#include "AIDrawArt.h"
#include "AIEnvelope.h"
#include "AIExpand.h"
#include "AIFileFormat.h"
#include "AIFilePath.h"
#include "AIFolders.h"
#include "AIGradient.h"
#include "AIGroup.h"
#include "AIHitTest.h"
#include "AIIsolationMode.h"
#include "AILayer.h"
#include "AILegacyTextConversion.h"
#include "AIMask.h"
#include "AIMatchingArt.h"
#include "AIMdMemory.h"
#include "AIMenu.h"
#include "AINotifier.h"
#include "AIPanel.h"
#include "AIPath.h"
#include "AIPathConstruction.h"
#include "AIPathStyle.h"
#include "AIPathfinder.h"
#include "AIPlaced.h"
#include "AIPlugin.h"
#include "AIPluginGroup.h"
#include "AIPreference.h"
#include "AIRaster.h"
#include "AIRasterize.h"
#include "AIRealBezier.h"
#include "AIRealMath.h"
#include "AIRuntime.h"
#include "AIShapeConstruction.h"
#include "AIStringFormatUtils.h"
#include "AISwatchList.h"
#include "AISymbol.h"
#include "AITag.h"
#include "AITextFrame.h"
#include "AITool.h"
#include "AITransformArt.h"
#include "AIURL.h"
#include "AIUndo.h"
#include "AIUnicodeString.h"
#include "AIUser.h"
#include "SPAccess.h"
#include "SPBlocks.h"
#include "SPInterface.h"
#include "SPPlugins.h"

struct DialogSuiteRow {
    const char *name;
    std::int32_t version;
};

// The twelve dialog-manager suites, in the order the dialog layer hands them out. The tools
// plug-in's table asks the host for the same suites first, in alphabetical order.
inline constexpr std::array<DialogSuiteRow, 12> kDialogSuiteRows{{
    {kADMBasicSuite, 5},
    {kADMDialogSuite, 3},
    {kADMItemSuite, 4},
    {kADMDrawerSuite, 7},
    {kADMNotifierSuite, 1},
    {kADMIconSuite, 1},
    {kADMListSuite, 1},
    {kADMEntrySuite, 2},
    {kADMTrackerSuite, 2},
    {kADMImageSuite, 1},
    {kADMDialogGroupSuite, 1},
    {kADMHostSuite, 6},
}};

inline constexpr std::array<const char *, 12> kToolsDialogSuiteOrder{{
    kADMBasicSuite, kADMDialogGroupSuite, kADMDialogSuite, kADMDrawerSuite,
    kADMEntrySuite, kADMHostSuite, kADMIconSuite, kADMImageSuite,
    kADMItemSuite, kADMListSuite, kADMNotifierSuite, kADMTrackerSuite,
}};

// The most host versions one plug-in is built for: the columns of a table's rows.
inline constexpr std::size_t kMaxHostVersionColumns = 7;

struct HostSuiteRow {
    const char *name;
    std::array<std::int32_t, kMaxHostVersionColumns> versions; // 0: not asked for by that build
};

// A plug-in's import table as the frame reads it.
struct ImportTable {
    std::span<const int> hostVersions;              // the host versions of its builds: the rows' columns
    std::span<const char *const> dialogSuitesFirst; // dialog-manager suites asked of the host first, in order
    std::span<const HostSuiteRow> hostSuites;
};

// Host versions of the tools plug-in's builds, in the column order of kToolsHostSuiteRows. The
// one list of them: the build reads it from here.
inline constexpr std::array<int, 4> kToolsHostVersions{{25, 24, 23, 20}};

// The tools plug-in's host suites, after its twelve dialog-manager rows.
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

// Host versions of the layered-output plug-in's builds, in the column order of kLayeredSuiteRows.
// The one list of them: the build reads it from here.
inline constexpr std::array<int, 7> kLayeredHostVersions{{25, 24, 23, 22, 21, 20, 19}};
static_assert(kToolsHostVersions.size() <= kMaxHostVersionColumns && kLayeredHostVersions.size() <= kMaxHostVersionColumns);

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

inline constexpr ImportTable kToolsImports{kToolsHostVersions, kToolsDialogSuiteOrder, kToolsHostSuiteRows};
inline constexpr ImportTable kLayeredImports{kLayeredHostVersions, {}, kLayeredSuiteRows};

// Column of a host version in a table's version list, or -1 when no build exists for it.
constexpr int VersionColumn(std::span<const int> hostVersions, int hostVersion)
{
    for (std::size_t i = 0; i < hostVersions.size(); ++i)
        if (hostVersions[i] == hostVersion)
            return int(i);
    return -1;
}
