#include "SuitePointers.h"

#include <cstring>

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
const SPAccessSuite *sSPAccess = nullptr;
const SPBlocksSuite *sSPBlocks = nullptr;
const SPInterfaceSuite *sSPInterface = nullptr;
const SPPluginsSuite *sSPPlugins = nullptr;
const AIUnicodeStringSuite *sAIUnicodeString = nullptr;
const AIFilePathSuite *sAIFilePath = nullptr;
const AIPanelSuite *sAIPanel = nullptr;
const AIAnnotatorDrawerSuite *sAIAnnotatorDrawer = nullptr;
const AIFoldersSuite *sAIFolders = nullptr;
const AIStringFormatUtilsSuite *sAIStringFormatUtils = nullptr;
const AIMaskSuite *sAIMask = nullptr;

namespace {

struct SuitePointerRow {
    const char *name;
    const void **pointer;
};

const SuitePointerRow kSuitePointers[] = {
    {"ADM Basic Suite", reinterpret_cast<const void **>(&sADMBasic)},
    {"ADM Dialog Suite", reinterpret_cast<const void **>(&sADMDialog)},
    {"ADM Item Suite", reinterpret_cast<const void **>(&sADMItem)},
    {"ADM Drawer Suite", reinterpret_cast<const void **>(&sADMDrawer)},
    {"ADM Notifier Suite", reinterpret_cast<const void **>(&sADMNotifier)},
    {"ADM Icon Suite", reinterpret_cast<const void **>(&sADMIcon)},
    {"ADM List Suite", reinterpret_cast<const void **>(&sADMList)},
    {"ADM Entry Suite", reinterpret_cast<const void **>(&sADMEntry)},
    {"ADM Tracker Suite", reinterpret_cast<const void **>(&sADMTracker)},
    {"ADM Image Suite", reinterpret_cast<const void **>(&sADMImage)},
    {"ADM Dialog Group Suite", reinterpret_cast<const void **>(&sADMDialogGroup)},
    {"ADM Host Suite", reinterpret_cast<const void **>(&sADMHost)},
    {"AI Art Style Suite", reinterpret_cast<const void **>(&sAIArtStyle)},
    {"AI Blend Style Suite", reinterpret_cast<const void **>(&sAIBlendStyle)},
    {"AI Expand Suite", reinterpret_cast<const void **>(&sAIExpand)},
    {"AI Action Manager Suite", reinterpret_cast<const void **>(&sAIActionManager)},
    {"AI Context Suite", reinterpret_cast<const void **>(&sAIContext)},
    {"AI Art Set Suite", reinterpret_cast<const void **>(&sAIArtSet)},
    {"AI Raster Suite", reinterpret_cast<const void **>(&sAIRaster)},
    {"AI User Suite", reinterpret_cast<const void **>(&sAIUser)},
    {"AI Art Suite", reinterpret_cast<const void **>(&sAIArt)},
    {"AI Artboard Suite", reinterpret_cast<const void **>(&sAIArtboard)},
    {"AI Color Conversion Suite", reinterpret_cast<const void **>(&sAIColorConversion)},
    {"AI Command Manager Suite", reinterpret_cast<const void **>(&sAICommandManager)},
    {"AI Custom Color Suite", reinterpret_cast<const void **>(&sAICustomColor)},
    {"AI Document Suite", reinterpret_cast<const void **>(&sAIDocument)},
    {"AI Draw Art Suite", reinterpret_cast<const void **>(&sAIDrawArt)},
    {"AI Envelope Suite", reinterpret_cast<const void **>(&sAIEnvelope)},
    {"AI Gradient Suite", reinterpret_cast<const void **>(&sAIGradient)},
    {"AI Isolation Mode", reinterpret_cast<const void **>(&sAIIsolationMode)},
    {"AI Layer Suite", reinterpret_cast<const void **>(&sAILayer)},
    {"AI Menu Suite", reinterpret_cast<const void **>(&sAIMenu)},
    {"AI Runtime Suite", reinterpret_cast<const void **>(&sAIRuntime)},
    {"AI Swatch List Suite", reinterpret_cast<const void **>(&sAISwatchList)},
    {"AI Assertion Suite", reinterpret_cast<const void **>(&sAIAssertion)},
    {"AI Block Suite", reinterpret_cast<const void **>(&sAIBlock)},
    {"AI Document List Suite", reinterpret_cast<const void **>(&sAIDocumentList)},
    {"AI Document View Suite", reinterpret_cast<const void **>(&sAIDocumentView)},
    {"AI File Format Suite", reinterpret_cast<const void **>(&sAIFileFormat)},
    {"AI Group Suite", reinterpret_cast<const void **>(&sAIGroup)},
    {"AI Hit Test Suite", reinterpret_cast<const void **>(&sAIHitTest)},
    {"AI Matching Art Suite", reinterpret_cast<const void **>(&sAIMatchingArt)},
    {"AI MdMemory Suite", reinterpret_cast<const void **>(&sAIMdMemory)},
    {"AI Notifier Suite", reinterpret_cast<const void **>(&sAINotifier)},
    {"AI PathConstruction Suite", reinterpret_cast<const void **>(&sAIPathConstruction)},
    {"AI Pathfinder Suite", reinterpret_cast<const void **>(&sAIPathfinder)},
    {"AI Path Style Suite", reinterpret_cast<const void **>(&sAIPathStyle)},
    {"AI Path Suite", reinterpret_cast<const void **>(&sAIPath)},
    {"AI Plugin Suite", reinterpret_cast<const void **>(&sAIPlugin)},
    {"AI Plugin Group Suite", reinterpret_cast<const void **>(&sAIPluginGroup)},
    {"AI Preference Suite", reinterpret_cast<const void **>(&sAIPreference)},
    {"AI Real Bezier Suite", reinterpret_cast<const void **>(&sAIRealBezier)},
    {"AI Real Math Suite", reinterpret_cast<const void **>(&sAIRealMath)},
    {"AI Shape Construction Suite", reinterpret_cast<const void **>(&sAIShapeConstruction)},
    {"AI Symbol Suite", reinterpret_cast<const void **>(&sAISymbol)},
    {"AI Tag Suite", reinterpret_cast<const void **>(&sAITag)},
    {"AI Legacy Text Conversion Suite", reinterpret_cast<const void **>(&sAILegacyTextConversion)},
    {"AI Text Frame Suite", reinterpret_cast<const void **>(&sAITextFrame)},
    {"AI Transform Art Suite", reinterpret_cast<const void **>(&sAITransformArt)},
    {"AI Undo Suite", reinterpret_cast<const void **>(&sAIUndo)},
    {"AI URL Suite", reinterpret_cast<const void **>(&sAIURL)},
    {"AI Placed Suite", reinterpret_cast<const void **>(&sAIPlaced)},
    {"AI Rasterize Suite", reinterpret_cast<const void **>(&sAIRasterize)},
    {"AI Tool Suite", reinterpret_cast<const void **>(&sAITool)},
    {"AI Annotator Suite", reinterpret_cast<const void **>(&sAIAnnotator)},
    {"SP Access Suite", reinterpret_cast<const void **>(&sSPAccess)},
    {"SP Blocks Suite", reinterpret_cast<const void **>(&sSPBlocks)},
    {"SP Interface Suite", reinterpret_cast<const void **>(&sSPInterface)},
    {"SP Plug-ins Suite", reinterpret_cast<const void **>(&sSPPlugins)},
    {"AI Unicode String Suite", reinterpret_cast<const void **>(&sAIUnicodeString)},
    {"AI File Path Suite", reinterpret_cast<const void **>(&sAIFilePath)},
    {"AI Panel Suite", reinterpret_cast<const void **>(&sAIPanel)},
    {"AI Annotator Drawer Suite", reinterpret_cast<const void **>(&sAIAnnotatorDrawer)},
    {"AI Folders Suite", reinterpret_cast<const void **>(&sAIFolders)},
    {"AI String Format Utils Suite", reinterpret_cast<const void **>(&sAIStringFormatUtils)},
    {"AI Mask Suite", reinterpret_cast<const void **>(&sAIMask)},
};

} // namespace

const void **SuitePointerFor(const char *suiteName)
{
    for (auto &row : kSuitePointers)
        if (std::strcmp(row.name, suiteName) == 0)
            return row.pointer;
    return nullptr;
}
