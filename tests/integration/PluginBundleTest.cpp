// The test plug-in as a bundle: loaded from a folder by the host and by plughost.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ScopedEnvironment.h"
#include "host/Host.h"

namespace fs = std::filesystem;

namespace {

// Builds the folder of one test plug-in variant, such as "tools" or "layered", under the test
// plug-ins directory.
fs::path TestPlugins(const char *variant)
{
    return fs::path(TSL_TEST_PLUGINS_DIR) / variant;
}

std::string ReadFile(const fs::path &p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns only what the command writes to standard output: its exit status is dropped, and a
// failed popen gives an empty string.
std::string RunCommand(const std::string &command)
{
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

using Bundle = ::testing::TestWithParam<const char *>;

TEST_P(Bundle, ExportsOnlyPluginMain)
{
    // The bundle layout is Test<variant>.aip/Contents/Linux/Test<variant>.so, so "tools" looks for
    // Testtools.aip/Contents/Linux/Testtools.so.
    fs::path so = TestPlugins(GetParam()) / (std::string("Test") + GetParam() + ".aip") / "Contents" / "Linux" /
                  (std::string("Test") + GetParam() + ".so");
    ASSERT_TRUE(fs::exists(so)) << so;
    // nm lists the defined dynamic symbols and awk keeps the third column, the name, so any
    // exported symbol besides PluginMain changes the string.
    std::string symbols = RunCommand("nm -D --defined-only '" + so.string() + "' | awk '{print $3}'");
    EXPECT_EQ(symbols, "PluginMain\n");
}

TEST_P(Bundle, UnloadReloadCycleKeepsTheGlobals)
{
    // The plug-in writes the hooks it is called with into this test's own log.
    const fs::path log = fs::path(::testing::TempDir()) / (std::string("plugin-log-") + GetParam());
    // A log left by an earlier run would add its lines to the comparison below.
    fs::remove(log);
    const testsupport::ScopedEnvironment logging("TSL_TEST_PLUGIN_LOG", log.c_str());
    host::HostOptions options;
    options.pluginsDir = TestPlugins(GetParam());
    host::Host host(options);
    host.loadPluginsFolder();
    // The variant folder must yield exactly one plug-in; index 0 below relies on it.
    ASSERT_EQ(host.plugins().size(), 1u);
    SPPlugin *plugin = host.plugins()[0].get();

    host.startupAll();
    EXPECT_EQ(host.unload(plugin), kNoErr);
    // The globals pointer is read only after an unload, because the block has to outlive it;
    // isLive shows the host still owns it.
    void *block = plugin->globals;
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(host.blocks().isLive(block));
    EXPECT_EQ(host.reload(plugin), kNoErr);
    EXPECT_EQ(host.unload(plugin), kNoErr);
    // A second unload and reload must keep the same block, not allocate a new one.
    EXPECT_EQ(plugin->globals, block);
    EXPECT_EQ(host.reload(plugin), kNoErr);
    host.shutdownAll();
    // Only shutdown releases the block, so both the pointer and its live status go.
    EXPECT_EQ(plugin->globals, nullptr);
    EXPECT_FALSE(host.blocks().isLive(block));

    // The first unload comes while the host holds no pointer, so only the second calls the hook.
    std::string calls = ReadFile(log);
    // Only the "layered" variant logs ExitWxApplication after pluginShutdown.
    EXPECT_EQ(calls, "pluginStartup\nreloadPluginSuiteFunctions\nunloadPluginSuiteFunctions\n"
                     "reloadPluginSuiteFunctions\npluginShutdown\n" +
                         std::string(std::string(GetParam()) == "layered" ? "ExitWxApplication\n" : ""));
}

TEST_P(Bundle, PlughostJournalsStartupAndShutdown)
{
    fs::path journal = fs::path(::testing::TempDir()) / (std::string("journal-") + GetParam() + ".jsonl");
    // The prefs file sits beside the journal, so each variant gets its own; "echo $?" appends the
    // exit status, so "0\n" also means plughost wrote nothing to standard output.
    std::string command = std::string(TSL_BIN_DIR) + "/plughost --plugins '" +
                          TestPlugins(GetParam()).string() + "' --journal '" + journal.string() + "' --prefs '" +
                          journal.string() + ".prefs.json" +
                          "' --shutdown </dev/null; echo $?";
    EXPECT_EQ(RunCommand(command), "0\n");
    std::ifstream in(journal);
    std::string line;
    std::vector<std::string> interface;
    while (std::getline(in, line)) {
        auto entry = nlohmann::json::parse(line);
        // Keeps only the SP Interface messages sent to this variant's plug-in, as selector=result.
        if (entry["event"] == "message" && entry["caller"] == "SP Interface" &&
            entry["plugin"] == std::string("Test") + GetParam())
            interface.push_back(entry["selector"].get<std::string>() + "=" + entry["result"].dump());
    }
    EXPECT_EQ(interface, (std::vector<std::string>{"Startup=0", "Shutdown=0"}));
}

INSTANTIATE_TEST_SUITE_P(Variants, Bundle, ::testing::Values("tools", "layered"));

} // namespace
