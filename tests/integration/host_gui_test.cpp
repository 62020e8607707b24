// The host's window under Xvfb: the document drawn on its artboard, the menu bar built from the
// host's menu tree, and a menu choice reaching the item's plug-in.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>

#include "host/gui/DocumentView.h"
#include "host/gui/MainWindow.h"
#include "hostapi/AIPanel.h"
#include "host/model/Builder.h"
#include "host/model/DocumentJson.h"

namespace fs = std::filesystem;
using namespace host::model;

namespace {

class HostGui : public ::testing::Test {
protected:
    // argc and argv are static so they outlive this call for the toolkit that is handed them.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "host_gui_test";
        static char *argv[] = {name, nullptr};
        std::string problem;
        started_ = host::gui::StartToolkit(argc, argv, &problem);
        // Each toolkit assertion becomes a test failure with its file, line, condition and
        // message.
        if (started_)
            wxSetAssertHandler([](const wxString &file, int line, const wxString &, const wxString &cond,
                                  const wxString &msg) {
                ADD_FAILURE() << "toolkit assertion " << file << ":" << line << " " << cond << " " << msg;
            });
        // Registers the image handlers, including PNG, which SaveFile in DrawsTheArtOnTheArtboard
        // needs.
        wxInitAllImageHandlers();
    }
    static void TearDownTestSuite()
    {
        if (started_)
            host::gui::StopToolkit();
    }
    void SetUp() override
    {
        // When the toolkit did not start, every case in the suite is skipped rather than failed.
        if (!started_)
            GTEST_SKIP() << "no display (run under xvfb-run)";
    }
    static bool started_;
};
bool HostGui::started_ = false;

wxImage Render(const Document &doc, int width, int height)
{
    wxBitmap bitmap(width, height, 24);
    {
        // The DC is scoped so it releases the bitmap before the bitmap is converted to an image.
        wxMemoryDC dc(bitmap);
        host::gui::DrawDocument(doc, dc, {width, height});
    }
    return bitmap.ConvertToImage();
}

std::tuple<int, int, int> Pixel(const wxImage &image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

TEST_F(HostGui, DrawsTheArtOnTheArtboard)
{
    Document doc = NewDocument("t", 2, 200, 200);
    AIPathStyle red = Filled(Cmyk(0, 1, 1, 0));
    // Bounds are left, top, right, bottom in points, so the red square covers 50..150 on both
    // axes; pixel (120, 120) less the 20 px margin is point (100, 100), inside it.
    AddRectangle(doc, LayerGroup(doc), {50, 150, 150, 50}, &red);
    // The blue rectangle covers the whole artboard on a layer above all others, so white at (40,
    // 40) shows that a hidden layer is not drawn.
    Layer &hidden = doc.insertLayer(kNoId, kPlaceAboveAll, "Hidden");
    hidden.visible = false;
    AIPathStyle blue = Filled(Rgb(0, 0, 1));
    AddRectangle(doc, hidden.group, {0, 200, 200, 0}, &blue);

    // 240 x 240 with a 20 px margin: one point is one pixel, the artboard spans 20..220.
    wxImage image = Render(doc, 240, 240);
    EXPECT_EQ(Pixel(image, 120, 120), std::make_tuple(255, 0, 0)); // the rectangle
    EXPECT_EQ(Pixel(image, 40, 40), std::make_tuple(255, 255, 255)); // the artboard
    EXPECT_EQ(Pixel(image, 5, 5), std::make_tuple(160, 160, 160));  // the pasteboard
    EXPECT_EQ(Pixel(image, 80, 190), std::make_tuple(255, 255, 255)); // y grows upwards: (60, 50) is white

    Document fixture = LoadDocument(fs::path(TSL_SOURCE_DIR) / "tests/fixtures/every-kind.tdoc.json");
    // Only the save is checked; the picture stays in the temp folder for a person to look at.
    EXPECT_TRUE(Render(fixture, 800, 600).SaveFile((fs::path(::testing::TempDir()) / "every-kind.png").string(), wxBITMAP_TYPE_PNG));
}

// The plug-in's lambda captures nothing, so it records its calls in this global.
std::vector<std::string> gCalls;

TEST_F(HostGui, MenuBarHoldsTheHostGroupsAndThePluginItems)
{
    host::Host host{host::HostOptions{}};
    SPPlugin *plugin = host.addPlugin(
        [](const char *caller, const char *selector, void *) -> ASErr {
            gCalls.push_back(std::string(caller) + "/" + selector);
            return kNoErr;
        },
        "Gui.aip");
    // Set by hand: no startup message is sent to this plug-in.
    plugin->started = true;
    // The group is placed by "Export Document", so its item "Lamina" is looked up in the File
    // menu.
    auto *group = host.menus().addGroup("Tessaline Group", 0, "Export Document");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(host.menus().addItem(plugin, "Tessaline Lamina", "Tessaline Group", "Lamina", 2), nullptr);
    host.documents().add(NewDocument("shown", 2, 100, 100));

    auto *window = new host::gui::MainWindow(host);
    wxMenuBar *bar = window->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabelText(0), "File");
    int id = bar->FindMenuItem("File", "Lamina");
    ASSERT_NE(id, wxNOT_FOUND);

    // A menu event with the item's id stands in for a click; it must reach the plug-in as exactly
    // one "AI Menu"/"AI Go" call.
    wxCommandEvent choose(wxEVT_MENU, id);
    window->ProcessWindowEvent(choose);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"AI Menu/AI Go"}));
    window->Destroy();
}

TEST_F(HostGui, PanelsFloatAndTheirCloseBoxHides)
{
    host::Host host{host::HostOptions{}};
    // The host is given these panel windows; it is cleared at the end because windows, declared
    // after host, is destroyed first.
    auto windows = host::gui::MakePanelWindows(host);
    host.setPanelWindows(windows.get());
    SPPlugin *plugin = host.addPlugin([](const char *, const char *, void *) -> ASErr { return kNoErr; }, "P.aip");
    const void *table = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kAIPanelSuite, 1004, &table), kNoErr);
    auto *panels = static_cast<const AIPanelSuite *>(table);

    AIPanelRef panel = nullptr;
    ASSERT_EQ(panels->Create(plugin, "TessalineTools Launcher Dialog", "Launcher", 1, {210, 57}, false, nullptr,
                             nullptr, &panel),
              kNoErr);
    AIPanelPlatformWindow content = nullptr;
    ASSERT_EQ(panels->GetPlatformWindow(panel, &content), kNoErr);
    ASSERT_NE(content, nullptr);
    // The panel's content window is placed in a frame, which is what shows, hides and has the
    // close box.
    wxWindow *frame = static_cast<wxWindow *>(content)->GetParent();
    EXPECT_FALSE(frame->IsShown()); // created hidden
    // The client size matches the size {210, 57} passed to Create.
    EXPECT_EQ(static_cast<wxWindow *>(content)->GetClientSize(), wxSize(210, 57));
    frame->Move(-3000, -3000); // out of the way of other tests' window pictures on the same display

    ASSERT_EQ(panels->Show(panel, true), kNoErr);
    EXPECT_TRUE(frame->IsShown());
    // Closing the frame only hides the panel: the handle stays valid until Destroy.
    frame->Close(); // the close box
    AIBoolean shown = true;
    ASSERT_EQ(panels->IsShown(panel, &shown), kNoErr);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(frame->IsShown());

    ASSERT_EQ(panels->Destroy(panel), kNoErr);
    // Once destroyed, the same handle answers kAIStaleHandleError.
    EXPECT_EQ(panels->IsShown(panel, &shown), kAIStaleHandleError);
    host.setPanelWindows(nullptr);
}

} // namespace
