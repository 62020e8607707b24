/*
 * Defines one static pointer per host suite, each starting null, and a table that ties each
 * suite's name constant to the address of its pointer. SuitePointerFor searches that table, so
 * code holding only a suite's name can write the host's pointer into the matching static or clear
 * it again. Any name without a row in the table gives a null result.
 */
#include "SuitePointers.h"

#include <cstring>

#include "hostapi/ADMBasic.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMDialogGroup.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMHost.h"
#include "hostapi/ADMIcon.h"
#include "hostapi/ADMImage.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMList.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/ADMTracker.h"
#include "hostapi/AIActionManager.h"
#include "hostapi/AIAnnotator.h"
#include "hostapi/AIAnnotatorDrawer.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AIAssertion.h"
#include "hostapi/AIColorConversion.h"
#include "hostapi/AICommandManager.h"
#include "hostapi/AIDocumentView.h"
#include "hostapi/AIDrawArt.h"
#include "hostapi/AIEnvelope.h"
#include "hostapi/AIExpand.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIFilePath.h"
#include "hostapi/AIFolders.h"
#include "hostapi/AIHitTest.h"
#include "hostapi/AILegacyTextConversion.h"
#include "hostapi/AIMask.h"
#include "hostapi/AIMatchingArt.h"
#include "hostapi/AIMdMemory.h"
#include "hostapi/AIPathConstruction.h"
#include "hostapi/AIPathfinder.h"
#include "hostapi/AIPlaced.h"
#include "hostapi/AIRaster.h"
#include "hostapi/AIRasterize.h"
#include "hostapi/AIRealBezier.h"
#include "hostapi/AIShapeConstruction.h"
#include "hostapi/AIStringFormatUtils.h"
#include "hostapi/AISymbol.h"
#include "hostapi/AITextFrame.h"
#include "hostapi/AITool.h"
#include "hostapi/AITransformArt.h"

// Each static is initialised as a constant before any code runs, so a suite not yet acquired reads
// as null even while other files' statics are being initialised.
const ADMBasicSuite *sADMBasic = nullptr;
const ADMDialogSuite *sADMDialog = nullptr;
const ADMItemSuite *sADMItem = nullptr;
const ADMDrawerSuite *sADMDrawer = nullptr;
const ADMNotifierSuite *sADMNotifier = nullptr;
const ADMIconSuite *sADMIcon = nullptr;
const ADMListSuite *sADMList = nullptr;
const ADMEntrySuite *sADMEntry = nullptr;
const ADMTrackerSuite *sADMTracker = nullptr;
const ADMImageSuite *sADMImage = nullptr;
const ADMDialogGroupSuite *sADMDialogGroup = nullptr;
const ADMHostSuite *sADMHost = nullptr;
// The definitions follow the order of the declarations in SuitePointers.h and of the rows below.
// The lookup does not depend on this order, except where two rows would share a name.
const AIArtStyleSuite *sAIArtStyle = nullptr;
const AIBlendStyleSuite *sAIBlendStyle = nullptr;
const AIExpandSuite *sAIExpand = nullptr;
const AIActionManagerSuite *sAIActionManager = nullptr;
const AIContextSuite *sAIContext = nullptr;
const AIArtSetSuite *sAIArtSet = nullptr;
const AIRasterSuite *sAIRaster = nullptr;
const AIUserSuite *sAIUser = nullptr;
const AIArtSuite *sAIArt = nullptr;
const AIArtboardSuite *sAIArtboard = nullptr;
const AIColorConversionSuite *sAIColorConversion = nullptr;
const AICommandManagerSuite *sAICommandManager = nullptr;
const AICustomColorSuite *sAICustomColor = nullptr;
const AIDocumentSuite *sAIDocument = nullptr;
const AIDrawArtSuite *sAIDrawArt = nullptr;
const AIEnvelopeSuite *sAIEnvelope = nullptr;
const AIGradientSuite *sAIGradient = nullptr;
const AIIsolationModeSuite *sAIIsolationMode = nullptr;
const AILayerSuite *sAILayer = nullptr;
const AIMenuSuite *sAIMenu = nullptr;
const AIRuntimeSuite *sAIRuntime = nullptr;
const AISwatchListSuite *sAISwatchList = nullptr;
const AIAssertionSuite *sAIAssertion = nullptr;
// Memory.cpp allocates, sizes, reallocates and disposes of blocks through this pointer without
// checking it. SetMemory, MyDisposePtr and the path-construction allocators therefore need the
// Block suite acquired first.
const AIBlockSuite *sAIBlock = nullptr;
const AIDocumentListSuite *sAIDocumentList = nullptr;
const AIDocumentViewSuite *sAIDocumentView = nullptr;
const AIFileFormatSuite *sAIFileFormat = nullptr;
const AIGroupSuite *sAIGroup = nullptr;
const AIHitTestSuite *sAIHitTest = nullptr;
const AIMatchingArtSuite *sAIMatchingArt = nullptr;
const AIMdMemorySuite *sAIMdMemory = nullptr;
const AINotifierSuite *sAINotifier = nullptr;
const AIPathConstructionSuite *sAIPathConstruction = nullptr;
const AIPathfinderSuite *sAIPathfinder = nullptr;
const AIPathStyleSuite *sAIPathStyle = nullptr;
const AIPathSuite *sAIPath = nullptr;
const AIPluginSuite *sAIPlugin = nullptr;
const AIPluginGroupSuite *sAIPluginGroup = nullptr;
const AIPreferenceSuite *sAIPreference = nullptr;
const AIRealBezierSuite *sAIRealBezier = nullptr;
const AIRealMathSuite *sAIRealMath = nullptr;
const AIShapeConstructionSuite *sAIShapeConstruction = nullptr;
const AISymbolSuite *sAISymbol = nullptr;
const AITagSuite *sAITag = nullptr;
const AILegacyTextConversionSuite *sAILegacyTextConversion = nullptr;
const AITextFrameSuite *sAITextFrame = nullptr;
const AITransformArtSuite *sAITransformArt = nullptr;
const AIUndoSuite *sAIUndo = nullptr;
const AIURLSuite *sAIURL = nullptr;
const AIPlacedSuite *sAIPlaced = nullptr;
const AIRasterizeSuite *sAIRasterize = nullptr;
const AIToolSuite *sAITool = nullptr;
const AIAnnotatorSuite *sAIAnnotator = nullptr;
// The SP suites go through the same table as the AI and ADM ones; only their name constants tell
// them apart.
const SPAccessSuite *sSPAccess = nullptr;
const SPBlocksSuite *sSPBlocks = nullptr;
const SPInterfaceSuite *sSPInterface = nullptr;
const SPPluginsSuite *sSPPlugins = nullptr;
// Suites listed after the SP group are ordinary rows, since a row's position means nothing to
// SuitePointerFor.
const AIUnicodeStringSuite *sAIUnicodeString = nullptr;
const AIFilePathSuite *sAIFilePath = nullptr;
const AIPanelSuite *sAIPanel = nullptr;
const AIAnnotatorDrawerSuite *sAIAnnotatorDrawer = nullptr;
const AIFoldersSuite *sAIFolders = nullptr;
const AIStringFormatUtilsSuite *sAIStringFormatUtils = nullptr;
const AIMaskSuite *sAIMask = nullptr;

namespace {

// Pairs a suite's name constant with the address of its static, so one loop can map any name to
// the place its pointer is kept.
struct SuitePointerRow {
    const char *name;
    // Typed as const void ** so that rows for every suite type fit in one array. A caller that
    // writes the host's pointer through it sets the typed static.
    const void **pointer;
};

// A fixed array in an anonymous namespace: its contents are set at compile time, and only
// SuitePointerFor reaches it. A new suite needs both a static above and a row here; without the
// row its name is never found.
const SuitePointerRow kSuitePointers[] = {
    {kADMBasicSuite, reinterpret_cast<const void **>(&sADMBasic)},
    {kADMDialogSuite, reinterpret_cast<const void **>(&sADMDialog)},
    {kADMItemSuite, reinterpret_cast<const void **>(&sADMItem)},
    {kADMDrawerSuite, reinterpret_cast<const void **>(&sADMDrawer)},
    {kADMNotifierSuite, reinterpret_cast<const void **>(&sADMNotifier)},
    {kADMIconSuite, reinterpret_cast<const void **>(&sADMIcon)},
    {kADMListSuite, reinterpret_cast<const void **>(&sADMList)},
    {kADMEntrySuite, reinterpret_cast<const void **>(&sADMEntry)},
    {kADMTrackerSuite, reinterpret_cast<const void **>(&sADMTracker)},
    {kADMImageSuite, reinterpret_cast<const void **>(&sADMImage)},
    {kADMDialogGroupSuite, reinterpret_cast<const void **>(&sADMDialogGroup)},
    {kADMHostSuite, reinterpret_cast<const void **>(&sADMHost)},
    {kAIArtStyleSuite, reinterpret_cast<const void **>(&sAIArtStyle)},
    {kAIBlendStyleSuite, reinterpret_cast<const void **>(&sAIBlendStyle)},
    {kAIExpandSuite, reinterpret_cast<const void **>(&sAIExpand)},
    {kAIActionManagerSuite, reinterpret_cast<const void **>(&sAIActionManager)},
    {kAIContextSuite, reinterpret_cast<const void **>(&sAIContext)},
    {kAIArtSetSuite, reinterpret_cast<const void **>(&sAIArtSet)},
    {kAIRasterSuite, reinterpret_cast<const void **>(&sAIRaster)},
    {kAIUserSuite, reinterpret_cast<const void **>(&sAIUser)},
    {kAIArtSuite, reinterpret_cast<const void **>(&sAIArt)},
    {kAIArtboardSuite, reinterpret_cast<const void **>(&sAIArtboard)},
    {kAIColorConversionSuite, reinterpret_cast<const void **>(&sAIColorConversion)},
    {kAICommandManagerSuite, reinterpret_cast<const void **>(&sAICommandManager)},
    {kAICustomColorSuite, reinterpret_cast<const void **>(&sAICustomColor)},
    {kAIDocumentSuite, reinterpret_cast<const void **>(&sAIDocument)},
    {kAIDrawArtSuite, reinterpret_cast<const void **>(&sAIDrawArt)},
    {kAIEnvelopeSuite, reinterpret_cast<const void **>(&sAIEnvelope)},
    {kAIGradientSuite, reinterpret_cast<const void **>(&sAIGradient)},
    {kAIIsolationModeSuite, reinterpret_cast<const void **>(&sAIIsolationMode)},
    {kAILayerSuite, reinterpret_cast<const void **>(&sAILayer)},
    {kAIMenuSuite, reinterpret_cast<const void **>(&sAIMenu)},
    {kAIRuntimeSuite, reinterpret_cast<const void **>(&sAIRuntime)},
    {kAISwatchListSuite, reinterpret_cast<const void **>(&sAISwatchList)},
    {kAIAssertionSuite, reinterpret_cast<const void **>(&sAIAssertion)},
    {kAIBlockSuite, reinterpret_cast<const void **>(&sAIBlock)},
    {kAIDocumentListSuite, reinterpret_cast<const void **>(&sAIDocumentList)},
    {kAIDocumentViewSuite, reinterpret_cast<const void **>(&sAIDocumentView)},
    {kAIFileFormatSuite, reinterpret_cast<const void **>(&sAIFileFormat)},
    {kAIGroupSuite, reinterpret_cast<const void **>(&sAIGroup)},
    {kAIHitTestSuite, reinterpret_cast<const void **>(&sAIHitTest)},
    {kAIMatchingArtSuite, reinterpret_cast<const void **>(&sAIMatchingArt)},
    {kAIMdMemorySuite, reinterpret_cast<const void **>(&sAIMdMemory)},
    {kAINotifierSuite, reinterpret_cast<const void **>(&sAINotifier)},
    {kAIPathConstructionSuite, reinterpret_cast<const void **>(&sAIPathConstruction)},
    {kAIPathfinderSuite, reinterpret_cast<const void **>(&sAIPathfinder)},
    {kAIPathStyleSuite, reinterpret_cast<const void **>(&sAIPathStyle)},
    {kAIPathSuite, reinterpret_cast<const void **>(&sAIPath)},
    {kAIPluginSuite, reinterpret_cast<const void **>(&sAIPlugin)},
    {kAIPluginGroupSuite, reinterpret_cast<const void **>(&sAIPluginGroup)},
    {kAIPreferenceSuite, reinterpret_cast<const void **>(&sAIPreference)},
    {kAIRealBezierSuite, reinterpret_cast<const void **>(&sAIRealBezier)},
    {kAIRealMathSuite, reinterpret_cast<const void **>(&sAIRealMath)},
    {kAIShapeConstructionSuite, reinterpret_cast<const void **>(&sAIShapeConstruction)},
    {kAISymbolSuite, reinterpret_cast<const void **>(&sAISymbol)},
    {kAITagSuite, reinterpret_cast<const void **>(&sAITag)},
    {kAILegacyTextConversionSuite, reinterpret_cast<const void **>(&sAILegacyTextConversion)},
    {kAITextFrameSuite, reinterpret_cast<const void **>(&sAITextFrame)},
    {kAITransformArtSuite, reinterpret_cast<const void **>(&sAITransformArt)},
    {kAIUndoSuite, reinterpret_cast<const void **>(&sAIUndo)},
    {kAIURLSuite, reinterpret_cast<const void **>(&sAIURL)},
    {kAIPlacedSuite, reinterpret_cast<const void **>(&sAIPlaced)},
    {kAIRasterizeSuite, reinterpret_cast<const void **>(&sAIRasterize)},
    {kAIToolSuite, reinterpret_cast<const void **>(&sAITool)},
    {kAIAnnotatorSuite, reinterpret_cast<const void **>(&sAIAnnotator)},
    {kSPAccessSuite, reinterpret_cast<const void **>(&sSPAccess)},
    {kSPBlocksSuite, reinterpret_cast<const void **>(&sSPBlocks)},
    {kSPInterfaceSuite, reinterpret_cast<const void **>(&sSPInterface)},
    {kSPPluginsSuite, reinterpret_cast<const void **>(&sSPPlugins)},
    {kAIUnicodeStringSuite, reinterpret_cast<const void **>(&sAIUnicodeString)},
    {kAIFilePathSuite, reinterpret_cast<const void **>(&sAIFilePath)},
    {kAIPanelSuite, reinterpret_cast<const void **>(&sAIPanel)},
    {kAIAnnotatorDrawerSuite, reinterpret_cast<const void **>(&sAIAnnotatorDrawer)},
    {kAIFoldersSuite, reinterpret_cast<const void **>(&sAIFolders)},
    {kAIStringFormatUtilsSuite, reinterpret_cast<const void **>(&sAIStringFormatUtils)},
    {kAIMaskSuite, reinterpret_cast<const void **>(&sAIMask)},
};

} // namespace

// Returns the address in which to store the host's pointer for a suite, or null for an unknown
// name. suiteName must point at a terminated string, because strcmp reads it to the end.
const void **SuitePointerFor(const char *suiteName)
{
    // A linear scan over every row, with an exact, case-sensitive comparison. For example,
    // SuitePointerFor(kAIBlockSuite) returns the address of sAIBlock.
    for (auto &row : kSuitePointers)
        if (std::strcmp(row.name, suiteName) == 0)
            return row.pointer;
    // Reached only when no row matches, so a caller must check for null before writing through the
    // result.
    return nullptr;
}
