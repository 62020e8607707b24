#include <map>
#include <set>
#include <string>
#include <string_view>

#include "Suites.h"
#include "SuiteTables.h"
#include "hostapi/ImportTables.h"

namespace host::suites {
namespace {

struct ImplementedSuite {
    const char *name;
    const void *table;
};

// Every suite the host serves, each with every slot of its struct: slots whose work the host
// does not do answer 'NImp' and are journaled. A suite the plug-ins ask for that is not here is
// not served ('S!Fd'), never served as a table a call could read past.
const ImplementedSuite kImplemented[] = {
    {kSPBlocksSuite, &kSPBlocksSuiteTable},
    {kSPAccessSuite, &kSPAccessSuiteTable},
    {kSPInterfaceSuite, &kSPInterfaceSuiteTable},
    {kSPPluginsSuite, &kSPPluginsSuiteTable},
    {kAIPluginSuite, &kAIPluginSuiteTable},
    {kAIBlockSuite, &kAIBlockSuiteTable},
    {kAIRuntimeSuite, &kAIRuntimeSuiteTable},
    {kAINotifierSuite, &kAINotifierSuiteTable},
    {kAIArtSuite, &kAIArtSuiteTable},
    {kAIArtSetSuite, &kAIArtSetSuiteTable},
    {kAIGroupSuite, &kAIGroupSuiteTable},
    {kAIPathSuite, &kAIPathSuiteTable},
    {kAIPathStyleSuite, &kAIPathStyleSuiteTable},
    {kAIBlendStyleSuite, &kAIBlendStyleSuiteTable},
    {kAITagSuite, &kAITagSuiteTable},
    {kAICustomColorSuite, &kAICustomColorSuiteTable},
    {kAISwatchListSuite, &kAISwatchListSuiteTable},
    {kAIGradientSuite, &kAIGradientSuiteTable},
    {kAILayerSuite, &kAILayerSuiteTable},
    {kAIDocumentSuite, &kAIDocumentSuiteTable},
    {kAIDocumentListSuite, &kAIDocumentListSuiteTable},
    {kAIArtboardSuite, &kAIArtboardSuiteTable},
    {kAIUndoSuite, &kAIUndoSuiteTable},
    {kAIContextSuite, &kAIContextSuiteTable},
    {kAIPreferenceSuite, &kAIPreferenceSuiteTable},
    {kAIMenuSuite, &kAIMenuSuiteTable},
    {kAIPanelSuite, &kAIPanelSuiteTable},
    {kAIUserSuite, &kAIUserSuiteTable},
    {kAIRealMathSuite, &kAIRealMathSuiteTable},
    {kAIIsolationModeSuite, &kAIIsolationModeSuiteTable},
    {kAIPluginGroupSuite, &kAIPluginGroupSuiteTable},
    {kAIURLSuite, &kAIURLSuiteTable},
    {kAIUnicodeStringSuite, &kAIUnicodeStringSuiteTable},
    {kAIPathConstructionSuite, &kAIPathConstructionSuiteTable},
    {kAIPathfinderSuite, &kAIPathfinderSuiteTable},
    {kAIExpandSuite, &kAIExpandSuiteTable},
    {kAIEnvelopeSuite, &kAIEnvelopeSuiteTable},
    {kAITransformArtSuite, &kAITransformArtSuiteTable},
    {kAIArtStyleSuite, &kAIArtStyleSuiteTable},
    {kAISymbolSuite, &kAISymbolSuiteTable},
    {kAILegacyTextConversionSuite, &kAILegacyTextConversionSuiteTable},
    {kAITextFrameSuite, &kAITextFrameSuiteTable},
    {kAIFileFormatSuite, &kAIFileFormatSuiteTable},
    {kAIActionManagerSuite, &kAIActionManagerSuiteTable},
    {kAICommandManagerSuite, &kAICommandManagerSuiteTable},
    {kAIRasterizeSuite, &kAIRasterizeSuiteTable},
    {kAIRasterSuite, &kAIRasterSuiteTable},
    {kAIDrawArtSuite, &kAIDrawArtSuiteTable},
    {kAIMaskSuite, &kAIMaskSuiteTable},
    {kAIDocumentViewSuite, &kAIDocumentViewSuiteTable},
    {kAIAnnotatorSuite, &kAIAnnotatorSuiteTable},
    {kAIAnnotatorDrawerSuite, &kAIAnnotatorDrawerSuiteTable},
    {kAIAssertionSuite, &kAIAssertionSuiteTable},
    {kAIColorConversionSuite, &kAIColorConversionSuiteTable},
    {kAIFilePathSuite, &kAIFilePathSuiteTable},
    {kAIFoldersSuite, &kAIFoldersSuiteTable},
    {kAIHitTestSuite, &kAIHitTestSuiteTable},
    {kAIMatchingArtSuite, &kAIMatchingArtSuiteTable},
    {kAIMdMemorySuite, &kAIMdMemorySuiteTable},
    {kAIPlacedSuite, &kAIPlacedSuiteTable},
    {kAIRealBezierSuite, &kAIRealBezierSuiteTable},
    {kAIShapeConstructionSuite, &kAIShapeConstructionSuiteTable},
    {kAIStringFormatUtilsSuite, &kAIStringFormatUtilsSuiteTable},
    {kAIToolSuite, &kAIToolSuiteTable},
};

// Every version of each host suite that some plug-in build asks for. The dialog-manager suites
// are the dialog layer's, not the host's, and are not listed.
std::map<std::string, std::set<std::int32_t>> RequestedVersions()
{
    std::map<std::string, std::set<std::int32_t>> versions;
    for (auto &row : kToolsHostSuiteRows)
        for (auto v : row.versions)
            if (v)
                versions[row.name].insert(v);
    for (auto &row : kLayeredSuiteRows)
        for (auto v : row.versions)
            versions[row.name].insert(v);
    return versions;
}

} // namespace

void RegisterAll(SuiteRegistry &registry)
{
    auto requested = RequestedVersions();
    for (auto &[name, versions] : requested)
        for (auto &suite : kImplemented)
            if (name == suite.name)
                registry.add(name, {versions.begin(), versions.end()}, suite.table);
}

} // namespace host::suites
