// The tools plug-in's launcher button 10 ("laminaUI") runs the layered-output plug-in's item
// "Tessaline Lamina" through the host: the tools plug-in is linked into the test, the
// layered-output bundle is loaded from a plug-ins folder of its own, both start as the host
// starts them, and the button opens the layered-output dialog on the four-layer example.
#include "BothPlugins.h"
#include "LayersExample.h"

#include "tools/plugin/Launcher.h"

namespace {

using commandtest::DialogRun;
using commandtest::json;

constexpr ASInt32 kOutlineDialogId = 16052, kCancelButton = 19;
constexpr int kLaminaButton = 10;

class LaminaButton : public layerstest::BothPlugins {
protected:
    // The plug-ins the host sent menu messages to, in order.
    std::vector<std::string> MenuMessages() const
    {
        std::vector<std::string> plugins;
        for (auto &entry : RunEntries())
            if (entry.value("event", "") == "message" && entry.value("caller", "") == "AI Menu")
                plugins.push_back(entry.value("plugin", ""));
        return plugins;
    }
};

TEST_F(LaminaButton, RunsTheLayeredOutputThroughTheHost)
{
    StartBoth();
    Open(layerstest::Example());
    bool previews = false;
    Drive([] { PanelWindowProc(kLaminaButton); },
          {DialogRun{kOutlineDialogId,
                     {[&](WxADMDialog &d) {
                          // The previews are live: the example has four layers.
                          previews = itemsuite::WxIsEnabled(commandtest::Item(d, 2));
                      },
                      commandtest::Press(kCancelButton)}}});
    EXPECT_TRUE(previews);
    EXPECT_EQ(MenuMessages(), std::vector<std::string>{"Korvane PlyweaveAI25"});
    EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
    EXPECT_TRUE(Unchanged());
}

} // namespace
