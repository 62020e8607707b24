// Every layered-output bundle in the stand-in host at its host version, alone and beside the
// tools plug-in in both start orders, read back from `plughost --list-menus`.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct HostRun {
    int status;
    std::string output;
};

HostRun Plughost(const fs::path &plugins, int version)
{
    const std::string command = std::string("'") + TSL_BIN_DIR "/plughost' --plugins '" + plugins.string() +
                                "' --host-version " + std::to_string(version) +
                                " --prefs '" + (fs::path(::testing::TempDir()) / ("prefs-" + std::to_string(getpid()) + ".json")).string() +
                                "' --list-menus --shutdown </dev/null 2>&1";
    HostRun run{-1, {}};
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The menu tree of a listing, without its plug-ins part and with the bundles' names taken out
// of the item lines (the two start orders load them under different names).
std::string MenuTree(const std::string &listing)
{
    std::istringstream in(listing);
    std::string line, tree;
    bool menus = false;
    while (std::getline(in, line)) {
        if (line.rfind("menu ", 0) == 0)
            menus = true;
        if (menus)
            tree += std::regex_replace(line, std::regex(" plug-in .*$"), "") + '\n';
    }
    return tree;
}

// The tree as a user reads it: the separator items and the groups they alone fill are left out.
std::string WithoutSeparators(const std::string &tree)
{
    std::istringstream in(tree);
    std::string line, kept, pendingGroup;
    while (std::getline(in, line)) {
        if (line.find("group \"") != std::string::npos) {
            pendingGroup = line + '\n';
            continue;
        }
        if (line.find("item \"Tessaline Dummy Menu\"") != std::string::npos)
            continue;
        if (line.find("item \"") != std::string::npos || line.find("sub-menu") != std::string::npos) {
            kept += pendingGroup;
            pendingGroup.clear();
        }
        kept += line + '\n';
    }
    return kept;
}

class LayeredBundle : public ::testing::TestWithParam<int> {};

TEST_P(LayeredBundle, LoadsAndStartsAtItsHostVersion)
{
    const int version = GetParam();
    const fs::path folder = fs::path(TSL_PLUGINS_DIR) / ("AI" + std::to_string(version));
    const std::string name = "Korvane PlyweaveAI" + std::to_string(version);
    ASSERT_TRUE(fs::is_regular_file(folder / (name + ".aip") / "Contents" / "Linux" / (name + ".so")));
    EXPECT_TRUE(fs::is_regular_file(folder / (name + ".aip") / "Contents" / "Resources" / "16064.png"));
    EXPECT_TRUE(fs::is_regular_file(folder / (name + ".aip") / "Contents" / "Resources" / "c16010.png"));
    EXPECT_EQ(fs::is_regular_file(folder / (name + ".aip") / "Contents" / "Resources" / "16064-d.png"), version == 25);
    EXPECT_TRUE(fs::is_regular_file(folder / "Language" / "English.tfd"));

    const HostRun run = Plughost(folder, version);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("  " + name + "  name \"PlyweaveAI\"\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("(not started)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("item \"Tessaline Lamina\" text \"Plyweave Layer Output\" options 2 enabled"),
              std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Versions, LayeredBundle, ::testing::Values(TSL_LAYERED_HOST_VERSIONS));

// The bundle under another name (the host loads bundles in name order and finds a bundle's module
// by the bundle's name): its module and resources linked into NAME.aip.
void LinkBundle(const fs::path &bundle, const fs::path &folder, const std::string &name)
{
    const fs::path contents = folder / (name + ".aip") / "Contents";
    fs::create_directories(contents / "Linux");
    fs::create_symlink(bundle / "Contents" / "Linux" / (bundle.stem().string() + ".so"),
                       contents / "Linux" / (name + ".so"));
    fs::create_directory_symlink(bundle / "Contents" / "Resources", contents / "Resources");
}

// A plug-ins folder whose bundles load in the given order.
fs::path OrderedFolder(const fs::path &root, int version, bool toolsFirst)
{
    const fs::path source = fs::path(TSL_PLUGINS_DIR) / ("AI" + std::to_string(version));
    const fs::path folder = root / (toolsFirst ? "tools-first" : "layered-first");
    const std::string v = std::to_string(version);
    LinkBundle(source / ("Korvane TessalineAI" + v + ".aip"), folder, toolsFirst ? "1" : "2");
    LinkBundle(source / ("Korvane PlyweaveAI" + v + ".aip"), folder, toolsFirst ? "2" : "1");
    fs::create_directory_symlink(source / "Language", folder / "Language");
    return folder;
}

class BothPlugins : public ::testing::TestWithParam<int> {};

TEST_P(BothPlugins, EitherStartOrderGivesOneSharedTree)
{
    const int version = GetParam();
    const fs::path root = fs::path(::testing::TempDir()) / ("start-order-" + std::to_string(version) + "-" +
                                                           std::to_string(getpid()));
    fs::remove_all(root);
    const HostRun toolsFirst = Plughost(OrderedFolder(root, version, true), version);
    const HostRun layeredFirst = Plughost(OrderedFolder(root, version, false), version);
    fs::remove_all(root);
    ASSERT_EQ(toolsFirst.status, 0) << toolsFirst.output;
    ASSERT_EQ(layeredFirst.status, 0) << layeredFirst.output;

    for (const HostRun *run : {&toolsFirst, &layeredFirst}) {
        std::size_t shared = 0;
        for (std::size_t at = 0; (at = run->output.find("item \"Tessaline Group\"", at)) != std::string::npos; ++at)
            ++shared;
        EXPECT_EQ(shared, 1u) << run->output;
        EXPECT_NE(run->output.find("item \"Tessaline Lamina\""), std::string::npos) << run->output;
        EXPECT_NE(run->output.find("item \"Tessaline Tessaline Output\""), std::string::npos) << run->output;
    }
    // Only the plug-in that creates the tree adds the nine separator groups: the layered-output
    // plug-in does, the tools plug-in does not. Apart from them the trees are the same.
    EXPECT_EQ(MenuTree(toolsFirst.output).find("Tessaline Dummy Menu"), std::string::npos);
    EXPECT_NE(MenuTree(layeredFirst.output).find("group \"Tessaline Weed Group\" options 0"), std::string::npos);
    EXPECT_EQ(WithoutSeparators(MenuTree(toolsFirst.output)), WithoutSeparators(MenuTree(layeredFirst.output)));
}

INSTANTIATE_TEST_SUITE_P(Versions, BothPlugins, ::testing::Values(TSL_TOOLS_HOST_VERSIONS));

} // namespace
