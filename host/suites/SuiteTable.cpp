/*
 * Holds the one constant list of served suites, pairing each suite name with its table and the
 * versions it answers. ServedSuites exposes the list read-only, and RegisterAll adds every entry
 * to the host's registry. Each entry's version array ends at its first zero, so {1012, 1013, 1014}
 * gives three versions. A suite or version absent from the list is never added to the registry.
 */
#include "ServedSuites.h"
#include "Suites.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

// Every suite the host serves and its versions. A suite or a version a plug-in asks for that is
// not here is not served ('S!Fd'), never served as a table a call could read past.
constexpr ServedSuite kServed[] = {
    {kSPBlocksSuite, &kSPBlocksSuiteTable, {2}},
    {kSPAccessSuite, &kSPAccessSuiteTable, {3}},
    {kSPInterfaceSuite, &kSPInterfaceSuiteTable, {2}},
    {kSPPluginsSuite, &kSPPluginsSuiteTable, {4}},
    {kAIPluginSuite, &kAIPluginSuiteTable, {1005}},
    {kAIBlockSuite, &kAIBlockSuiteTable, {1004}},
    {kAIRuntimeSuite, &kAIRuntimeSuiteTable, {1012, 1013, 1014}},
    {kAINotifierSuite, &kAINotifierSuiteTable, {1004}},
    {kAIArtSuite, &kAIArtSuiteTable, {1017, 1018, 1019, 1020, 1021}},
    {kAIArtSetSuite, &kAIArtSetSuiteTable, {1009}},
    {kAIGroupSuite, &kAIGroupSuiteTable, {1005}},
    {kAIPathSuite, &kAIPathSuiteTable, {1011, 1012}},
    {kAIPathStyleSuite, &kAIPathStyleSuiteTable, {1013, 1014}},
    {kAIBlendStyleSuite, &kAIBlendStyleSuiteTable, {1005}},
    {kAITagSuite, &kAITagSuiteTable, {1004}},
    {kAICustomColorSuite, &kAICustomColorSuiteTable, {1008}},
    {kAISwatchListSuite, &kAISwatchListSuiteTable, {1007}},
    {kAIGradientSuite, &kAIGradientSuiteTable, {1009}},
    {kAILayerSuite, &kAILayerSuiteTable, {1013}},
    {kAIDocumentSuite, &kAIDocumentSuiteTable, {1016, 1017, 1019}},
    {kAIDocumentListSuite, &kAIDocumentListSuiteTable, {1009, 1010, 1011}},
    {kAIArtboardSuite, &kAIArtboardSuiteTable, {1003, 1004}},
    {kAIUndoSuite, &kAIUndoSuiteTable, {1007, 1008, 1009}},
    {kAIContextSuite, &kAIContextSuiteTable, {1007, 1008, 1009, 1010}},
    {kAIPreferenceSuite, &kAIPreferenceSuiteTable, {1006, 1007}},
    {kAIMenuSuite, &kAIMenuSuiteTable, {1011}},
    {kAIPanelSuite, &kAIPanelSuiteTable, {1002, 1003, 1004}},
    {kAIUserSuite, &kAIUserSuiteTable, {1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019}},
    {kAIRealMathSuite, &kAIRealMathSuiteTable, {1003, 1004, 1005}},
    {kAIIsolationModeSuite, &kAIIsolationModeSuiteTable, {1005, 1006}},
    {kAIPluginGroupSuite, &kAIPluginGroupSuiteTable, {1006}},
    {kAIURLSuite, &kAIURLSuiteTable, {1003}},
    {kAIUnicodeStringSuite, &kAIUnicodeStringSuiteTable, {1008, 1009}},
    {kAIPathConstructionSuite, &kAIPathConstructionSuiteTable, {1005}},
    {kAIPathfinderSuite, &kAIPathfinderSuiteTable, {1006}},
    {kAIExpandSuite, &kAIExpandSuiteTable, {1004}},
    {kAIEnvelopeSuite, &kAIEnvelopeSuiteTable, {1004}},
    {kAITransformArtSuite, &kAITransformArtSuiteTable, {1003}},
    {kAIArtStyleSuite, &kAIArtStyleSuiteTable, {1007, 1008}},
    {kAISymbolSuite, &kAISymbolSuiteTable, {1007, 1008}},
    {kAILegacyTextConversionSuite, &kAILegacyTextConversionSuiteTable, {1003}},
    {kAITextFrameSuite, &kAITextFrameSuiteTable, {1004}},
    {kAIFileFormatSuite, &kAIFileFormatSuiteTable, {1013, 1014, 1015}},
    {kAIActionManagerSuite, &kAIActionManagerSuiteTable, {1005}},
    {kAICommandManagerSuite, &kAICommandManagerSuiteTable, {1005}},
    {kAIRasterizeSuite, &kAIRasterizeSuiteTable, {1010, 1011, 1012}},
    {kAIRasterSuite, &kAIRasterSuiteTable, {1010}},
    {kAIDrawArtSuite, &kAIDrawArtSuiteTable, {1011}},
    {kAIMaskSuite, &kAIMaskSuiteTable, {1005}},
    {kAIDocumentViewSuite, &kAIDocumentViewSuiteTable, {1013, 1014, 1015}},
    {kAIAnnotatorSuite, &kAIAnnotatorSuiteTable, {1006}},
    {kAIAnnotatorDrawerSuite, &kAIAnnotatorDrawerSuiteTable, {1005, 1006, 1007, 1008}},
    {kAIAssertionSuite, &kAIAssertionSuiteTable, {1001}},
    {kAIColorConversionSuite, &kAIColorConversionSuiteTable, {1010}},
    {kAIFilePathSuite, &kAIFilePathSuiteTable, {1005, 1006, 1008}},
    {kAIFoldersSuite, &kAIFoldersSuiteTable, {1005}},
    {kAIHitTestSuite, &kAIHitTestSuiteTable, {1006, 1007}},
    {kAIMatchingArtSuite, &kAIMatchingArtSuiteTable, {1007}},
    {kAIMdMemorySuite, &kAIMdMemorySuiteTable, {1003}},
    {kAIPlacedSuite, &kAIPlacedSuiteTable, {1008, 1009, 1010}},
    {kAIRealBezierSuite, &kAIRealBezierSuiteTable, {1004}},
    {kAIShapeConstructionSuite, &kAIShapeConstructionSuiteTable, {1008}},
    {kAIStringFormatUtilsSuite, &kAIStringFormatUtilsSuiteTable, {1003}},
    {kAIToolSuite, &kAIToolSuiteTable, {1015, 1016, 1017, 1018, 1019}},
};

} // namespace

// Returns a read-only view of all 64 entries. Because kServed has static storage, the span stays
// valid for the life of the program.
std::span<const ServedSuite> ServedSuites()
{
    return kServed;
}

void RegisterAll(SuiteRegistry &registry)
{
    // Entries are added in array order. kServed names each suite once, so no name is registered
    // twice from here.
    for (const ServedSuite &suite : kServed) {
        // Versions() counts up to the first zero or the array's end. For example, {1003, 1004}
        // followed by six zeros yields a span of two.
        const auto versions = suite.Versions();
        // The versions go over as a begin/end pair and the table as a plain const void *. The
        // registry therefore never sees the suite struct's type, and one table pointer serves
        // every version listed for that name.
        registry.add(suite.name, {versions.begin(), versions.end()}, suite.table);
    }
}

} // namespace host::suites
