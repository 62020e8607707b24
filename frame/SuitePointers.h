// The suite pointers of the plug-in: one static per suite, filled by the acquisition around every
// message and cleared again at release (see Common/PluginMain.cpp). Suites whose slots a plug-in
// calls are declared in hostapi/; the rest stay incomplete types until they are needed.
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
#include "hostapi/AIRuntime.h"
#include "hostapi/AIUnicodeString.h"
#include "hostapi/SPAccess.h"
#include "hostapi/SPBasic.h"
#include "hostapi/SPBlocks.h"
#include "hostapi/SPInterface.h"
#include "hostapi/SPPlugins.h"

// Every suite type is declared here, including those whose headers are included above, so that
// each extern below names a type. A type with no included header stays incomplete, and code that
// calls its slots must include its hostapi header first, as SuitePointers.cpp does for the ADM
// suites.
struct ADMBasicSuite;
struct ADMDialogSuite;
struct ADMItemSuite;
struct ADMDrawerSuite;
struct ADMNotifierSuite;
struct ADMIconSuite;
struct ADMListSuite;
struct ADMEntrySuite;
struct ADMTrackerSuite;
struct ADMImageSuite;
struct ADMDialogGroupSuite;
struct ADMHostSuite;
// Redeclaring a struct that an included header already defines is allowed and leaves that
// definition as it is.
struct AIArtStyleSuite;
struct AIBlendStyleSuite;
struct AIExpandSuite;
struct AIActionManagerSuite;
struct AIContextSuite;
struct AIArtSetSuite;
struct AIRasterSuite;
struct AIUserSuite;
struct AIArtSuite;
struct AIArtboardSuite;
struct AIColorConversionSuite;
struct AICommandManagerSuite;
struct AICustomColorSuite;
struct AIDocumentSuite;
struct AIDrawArtSuite;
struct AIEnvelopeSuite;
struct AIGradientSuite;
struct AIIsolationModeSuite;
struct AILayerSuite;
struct AIMenuSuite;
struct AIRuntimeSuite;
struct AISwatchListSuite;
struct AIAssertionSuite;
// AIBlockSuite is complete through hostapi/AIBlock.h, which lets Memory.cpp call its slots with
// only this header included.
struct AIBlockSuite;
struct AIDocumentListSuite;
struct AIDocumentViewSuite;
struct AIFileFormatSuite;
struct AIGroupSuite;
struct AIHitTestSuite;
struct AIMatchingArtSuite;
struct AIMdMemorySuite;
struct AINotifierSuite;
struct AIPathConstructionSuite;
struct AIPathfinderSuite;
struct AIPathStyleSuite;
struct AIPathSuite;
struct AIPluginSuite;
struct AIPluginGroupSuite;
struct AIPreferenceSuite;
struct AIRealBezierSuite;
struct AIRealMathSuite;
struct AIShapeConstructionSuite;
struct AISymbolSuite;
struct AITagSuite;
struct AILegacyTextConversionSuite;
struct AITextFrameSuite;
struct AITransformArtSuite;
struct AIUndoSuite;
struct AIURLSuite;
struct AIPlacedSuite;
struct AIRasterizeSuite;
struct AIToolSuite;
struct AIAnnotatorSuite;
// The SP suites' headers are included above as well, so their slots can be called wherever this
// header is included.
struct SPAccessSuite;
struct SPBlocksSuite;
struct SPInterfaceSuite;
struct SPPluginsSuite;
struct AIUnicodeStringSuite;
struct AIFilePathSuite;
struct AIPanelSuite;
struct AIAnnotatorDrawerSuite;
struct AIFoldersSuite;
struct AIStringFormatUtilsSuite;
struct AIMaskSuite;

// Each extern is defined once in SuitePointers.cpp and is null until acquired. A declaration
// without a definition fails to link where it is used, and a definition without a row in the table
// is never found by SuitePointerFor.
extern const ADMBasicSuite *sADMBasic;
extern const ADMDialogSuite *sADMDialog;
extern const ADMItemSuite *sADMItem;
extern const ADMDrawerSuite *sADMDrawer;
extern const ADMNotifierSuite *sADMNotifier;
extern const ADMIconSuite *sADMIcon;
extern const ADMListSuite *sADMList;
extern const ADMEntrySuite *sADMEntry;
extern const ADMTrackerSuite *sADMTracker;
extern const ADMImageSuite *sADMImage;
extern const ADMDialogGroupSuite *sADMDialogGroup;
extern const ADMHostSuite *sADMHost;
// The const applies to the suite the pointer points at, not to the pointer. Acquisition and
// release reassign the pointer, but code cannot change the host's suite through it.
extern const AIArtStyleSuite *sAIArtStyle;
extern const AIBlendStyleSuite *sAIBlendStyle;
extern const AIExpandSuite *sAIExpand;
extern const AIActionManagerSuite *sAIActionManager;
extern const AIContextSuite *sAIContext;
extern const AIArtSetSuite *sAIArtSet;
extern const AIRasterSuite *sAIRaster;
extern const AIUserSuite *sAIUser;
extern const AIArtSuite *sAIArt;
extern const AIArtboardSuite *sAIArtboard;
extern const AIColorConversionSuite *sAIColorConversion;
extern const AICommandManagerSuite *sAICommandManager;
extern const AICustomColorSuite *sAICustomColor;
extern const AIDocumentSuite *sAIDocument;
extern const AIDrawArtSuite *sAIDrawArt;
extern const AIEnvelopeSuite *sAIEnvelope;
extern const AIGradientSuite *sAIGradient;
extern const AIIsolationModeSuite *sAIIsolationMode;
extern const AILayerSuite *sAILayer;
extern const AIMenuSuite *sAIMenu;
extern const AIRuntimeSuite *sAIRuntime;
extern const AISwatchListSuite *sAISwatchList;
extern const AIAssertionSuite *sAIAssertion;
// Memory.cpp dereferences this pointer without a null check, so its functions must run only while
// the Block suite is held.
extern const AIBlockSuite *sAIBlock;
extern const AIDocumentListSuite *sAIDocumentList;
extern const AIDocumentViewSuite *sAIDocumentView;
extern const AIFileFormatSuite *sAIFileFormat;
extern const AIGroupSuite *sAIGroup;
extern const AIHitTestSuite *sAIHitTest;
extern const AIMatchingArtSuite *sAIMatchingArt;
extern const AIMdMemorySuite *sAIMdMemory;
extern const AINotifierSuite *sAINotifier;
extern const AIPathConstructionSuite *sAIPathConstruction;
extern const AIPathfinderSuite *sAIPathfinder;
extern const AIPathStyleSuite *sAIPathStyle;
extern const AIPathSuite *sAIPath;
extern const AIPluginSuite *sAIPlugin;
extern const AIPluginGroupSuite *sAIPluginGroup;
extern const AIPreferenceSuite *sAIPreference;
extern const AIRealBezierSuite *sAIRealBezier;
extern const AIRealMathSuite *sAIRealMath;
extern const AIShapeConstructionSuite *sAIShapeConstruction;
extern const AISymbolSuite *sAISymbol;
extern const AITagSuite *sAITag;
extern const AILegacyTextConversionSuite *sAILegacyTextConversion;
extern const AITextFrameSuite *sAITextFrame;
extern const AITransformArtSuite *sAITransformArt;
extern const AIUndoSuite *sAIUndo;
extern const AIURLSuite *sAIURL;
extern const AIPlacedSuite *sAIPlaced;
extern const AIRasterizeSuite *sAIRasterize;
extern const AIToolSuite *sAITool;
extern const AIAnnotatorSuite *sAIAnnotator;
// The SP suite pointers follow the same rules as the AI ones: they are null outside acquisition
// and are reached by name through SuitePointerFor.
extern const SPAccessSuite *sSPAccess;
extern const SPBlocksSuite *sSPBlocks;
extern const SPInterfaceSuite *sSPInterface;
extern const SPPluginsSuite *sSPPlugins;
extern const AIUnicodeStringSuite *sAIUnicodeString;
extern const AIFilePathSuite *sAIFilePath;
extern const AIPanelSuite *sAIPanel;
extern const AIAnnotatorDrawerSuite *sAIAnnotatorDrawer;
extern const AIFoldersSuite *sAIFolders;
extern const AIStringFormatUtilsSuite *sAIStringFormatUtils;
// A suite added after this one also needs its forward declaration above, and a definition and a
// table row in SuitePointers.cpp.
extern const AIMaskSuite *sAIMask;

// The address of the suite pointer for a suite name, or none.
const void **SuitePointerFor(const char *suiteName);
