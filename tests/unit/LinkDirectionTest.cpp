// The plug-in libraries link one way: the dialog layer calls the frame, never the other way
// round, so a bundle links the plug-in's objects, the dialog layer and then the frame without
// searching an archive twice. Read from the archives themselves with nm.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The global symbols nm lists for an archive, defined ones or undefined ones.
std::set<std::string> Symbols(const std::string &archive, bool defined)
{
    const std::string command =
        std::string("nm --format=posix ") + (defined ? "--defined-only " : "--undefined-only ") + "'" + archive + "'";
    std::set<std::string> symbols;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string name, kind;
        if (!(fields >> name >> kind) || name.back() == ':' || name.back() == ']')
            continue; // an archive member's heading
        // Undefined (U), weak (w, W, v, V) or any global definition (upper case).
        if (defined ? (kind.size() == 1 && std::isupper(static_cast<unsigned char>(kind[0])) && kind != "U")
                    : kind == "U")
            symbols.insert(name);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return symbols;
}

struct Layers {
    const char *plugin;
    const char *frame;
    const char *dialog;
};

const Layers kLayers[] = {
    {"tools", TSL_FRAME_TOOLS, TSL_DIALOG_TOOLS},
    {"layered", TSL_FRAME_LAYERED, TSL_DIALOG_LAYERED},
};

TEST(LinkDirection, TheFrameNamesNothingTheDialogLayerDefines)
{
    for (const Layers &layers : kLayers) {
        const auto dialogDefines = Symbols(layers.dialog, true);
        const auto frameNeeds = Symbols(layers.frame, false);
        ASSERT_FALSE(dialogDefines.empty()) << layers.dialog;
        std::vector<std::string> backwards;
        for (const auto &name : frameNeeds)
            if (dialogDefines.count(name))
                backwards.push_back(name);
        EXPECT_TRUE(backwards.empty()) << layers.plugin << ": the frame calls the dialog layer's "
                                       << (backwards.empty() ? "" : backwards.front()) << " and "
                                       << (backwards.empty() ? 0 : backwards.size() - 1) << " more";
    }
}

} // namespace
