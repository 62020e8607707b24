// The launcher panel's view loaded from a bundle: each button shows its picture from the bundle's
// resources where there is one (on the screen, without a toolkit assertion) and keeps its label
// where there is none, all in cells of one size, each with its tool tip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "Common/PluginMain.h"
#include "frame/Language.h"
#include "host/Host.h"
#include "tools/plugin/Launcher.h"

namespace fs = std::filesystem;

namespace {

// The colour the screen shows at the centre of the window.
wxColour ScreenColourAtCentre(wxWindow *window)
{
    const wxRect rect = window->GetScreenRect();
    wxScreenDC screen;
    wxBitmap shot(rect.width, rect.height);
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxImage image = shot.ConvertToImage();
    const int x = rect.width / 2, y = rect.height / 2;
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

TEST(LauncherView, ButtonsShowTheBundlesPicturesOrTheirLabelsInCellsOfOneSize)
{
    host::Host host{host::HostOptions{}};
    SPPlugin *plugin = host.addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
    ASSERT_EQ(host.startup(plugin), kNoErr); // starts the toolkit and loads the language
    wxSetAssertHandler([](const wxString &file, int line, const wxString &, const wxString &cond, const wxString &msg) {
        ADD_FAILURE() << "toolkit assertion " << file << ":" << line << " " << cond << " " << msg;
    });

    const fs::path bundle = fs::path(::testing::TempDir()) / ("launcher-" + std::to_string(getpid())) / "T.aip";
    const fs::path resources = bundle / "Contents" / "Resources";
    fs::create_directories(resources);
    fs::copy_file(fs::path(TSL_SOURCE_DIR) / "resources/Launcher/View.xrc", resources / "View.xrc");
    wxImage picture(24, 24);
    picture.SetRGB(wxRect(0, 0, 24, 24), 200, 30, 30);
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8((resources / "launcher-4.png").string()), wxBITMAP_TYPE_PNG));
    std::ofstream(resources / "launcher-5.png") << "not a picture"; // falls back to the label, quietly

    TslLauncherController controller("View", bundle);
    auto *frame = new wxFrame(nullptr, wxID_ANY, "launcher");
    wxWindow *view = controller.view(frame);
    ASSERT_NE(view, nullptr);

    const auto actions = LauncherActions();
    const std::size_t count = actions.size();
    ASSERT_EQ(count, 15u);
    wxSize cell;
    for (std::size_t i = 0; i < count; ++i) {
        auto *button = wxDynamicCast(view->FindWindow(actions[i].action), wxButton);
        ASSERT_NE(button, nullptr) << actions[i].action;
        if (i == 0)
            cell = button->GetSize();
        EXPECT_EQ(button->GetSize(), cell) << actions[i].action;
        const char *tip = Tag2Msg(actions[i].toolTipTag);
        EXPECT_EQ(std::string(button->GetToolTipText().utf8_str()), tip) << actions[i].action;
        const bool pictured = actions[i].buttonNumber == 4;
        EXPECT_EQ(button->GetBitmap().IsOk(), pictured) << actions[i].action;
        EXPECT_EQ(button->GetLabel().empty(), pictured) << actions[i].action;
    }
    // The view fits its buttons, eight a row.
    EXPECT_GE(view->GetSize().x, 8 * cell.x);
    EXPECT_LT(view->GetSize().x, 9 * cell.x);

    // Shown, the pictured button shows its picture.
    frame->SetClientSize(view->GetSize());
    frame->Show();
    auto *pictured = wxDynamicCast(view->FindWindow("tessalineOutput"), wxBitmapButton);
    ASSERT_NE(pictured, nullptr);
    auto settle = [] {
        for (int i = 0; i < 50; ++i) {
            wxTheApp->Yield();
            wxMilliSleep(10);
        }
    };
    settle();
    EXPECT_EQ(ScreenColourAtCentre(pictured), wxColour(200, 30, 30));
    frame->Destroy();
    host.shutdownAll();
}

} // namespace
