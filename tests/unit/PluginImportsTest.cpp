// Every suite each plug-in's build for each of its host versions imports is served by the host,
// by name and at that version: the plug-ins' own import tables held against the host's table of
// served suites (host/suites/), through the host's suite lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Host.h"
#include "layered/SuiteImports.h"
#include "tools/plugin/SuiteImports.h"

namespace {

// The imports of a plug-in's builds the host does not serve, one "AI<host> <suite> <version>"
// each. The dialog-manager suites asked of the host first are the dialog layer's, not the host's.
std::vector<std::string> Unserved(const host::SuiteRegistry &registry, const ImportTable &imports)
{
    std::vector<std::string> missing;
    for (std::size_t column = 0; column < imports.hostVersions.size(); ++column)
        for (const HostSuiteRow &row : imports.hostSuites)
            if (const auto version = row.versions[column]; version && !registry.serves(row.name, version))
                missing.push_back("AI" + std::to_string(imports.hostVersions[column]) + " " + row.name + " " +
                                  std::to_string(version));
    return missing;
}

TEST(PluginImports, EveryImportOfEveryBuildIsServed)
{
    host::Host host{host::HostOptions{}};
    const struct {
        const char *plugin;
        ImportTable imports;
    } plugins[] = {{"tools", kToolsImports}, {"layered", kLayeredImports}};
    for (const auto &plugin : plugins) {
        EXPECT_FALSE(plugin.imports.hostVersions.empty()) << plugin.plugin;
        EXPECT_EQ(Unserved(host.registry(), plugin.imports), std::vector<std::string>{}) << plugin.plugin;
    }
}

// An import at a version the host lacks, or of a suite it lacks, is found in the build that asks
// for it; a row a build does not ask for (0) and columns past the build's versions are not.
TEST(PluginImports, AnImportTheHostDoesNotServeIsFound)
{
    host::Host host{host::HostOptions{}};
    constexpr std::array hostVersions{25, 24};
    constexpr std::array<HostSuiteRow, 3> rows{{
        {kAIArtSuite, {1021, 1099, 1099}},
        {"Tessaline Missing Suite", {0, 1, 0}},
        {kAILayerSuite, {0, 0, 1}},
    }};
    const ImportTable imports{hostVersions, {}, rows};
    EXPECT_EQ(Unserved(host.registry(), imports),
              (std::vector<std::string>{"AI24 AI Art Suite 1099", "AI24 Tessaline Missing Suite 1"}));
}

} // namespace
