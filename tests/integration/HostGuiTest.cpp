// The host's window under Xvfb with a window manager: the document drawn on its artboard (text
// as the EPS writer's glyph outlines, agreeing with the written file; missing linked files
// reported), the
// menu bar built from the host's menu tree, a menu choice reaching the item's plug-in, clicks
// selecting art, panels fitting their content, quitting, and scripted answers before the person's.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "HostToolkit.h"
#include "host/gui/ArtPicking.h"
#include "host/gui/DocumentView.h"
#include "host/gui/MainWindow.h"
#include "host/HostCommands.h"
#include "hostapi/AIPanel.h"
#include "hostapi/AIUser.h"
#include "host/model/Builder.h"
#include "host/model/DocumentJson.h"
#include "host/output/FileFormats.h"
#include "unit/OutputCheck.h"

namespace fs = std::filesystem;
using namespace host::model;

namespace {

class HostGui : public hosttoolkit::WithToolkit<> {
protected:
    static void SetUpTestSuite()
    {
        WithToolkit::SetUpTestSuite();
        if (started_)
            wxSetAssertHandler([](const wxString &file, int line, const wxString &, const wxString &cond,
                                  const wxString &msg) {
                ADD_FAILURE() << "toolkit assertion " << file << ":" << line << " " << cond << " " << msg;
            });
        wxInitAllImageHandlers();
    }
};

wxImage Render(const Document &doc, int width, int height)
{
    wxBitmap bitmap(width, height, 24);
    {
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
    AddRectangle(doc, LayerGroup(doc), {50, 150, 150, 50}, &red);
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
    EXPECT_TRUE(Render(fixture, 800, 600).SaveFile((fs::path(::testing::TempDir()) / "every-kind.png").string(), wxBITMAP_TYPE_PNG));
}

// The commands' cut lines and frames are stroked 0.001 pt wide: the view draws every stroke at
// least one pixel wide, as drawing programs show hairlines, whatever the scale.
TEST_F(HostGui, HairlinesShowOnePixelWide)
{
    Document doc = NewDocument("t", 2, 200, 200);
    AIPathStyle hairline = Stroked(Cmyk(0, 0, 0, 1), 0.001);
    AddPath(doc, LayerGroup(doc), {{20, 100}, {180, 100}}, false, &hairline);
    for (int size : {240, 600}) { // one point a pixel, and 2.75 pixels a point
        SCOPED_TRACE(size);
        const wxImage image = Render(doc, size, size);
        int darkest = 255;
        for (int y = size / 2 - 2; y <= size / 2 + 2; ++y)
            darkest = std::min(darkest, int(image.GetRed(size / 2, y)));
        EXPECT_LT(darkest, 128); // a line, not the artboard's white
    }
}

// Selected art is marked: a box with handles a few pixels outside the selection's bounds.
TEST_F(HostGui, TheSelectionIsMarkedByItsBoundingBox)
{
    Document doc = NewDocument("t", 2, 200, 200);
    AIPathStyle red = Filled(Cmyk(0, 1, 1, 0));
    Art &square = AddRectangle(doc, LayerGroup(doc), {50, 150, 150, 50}, &red);
    const auto blue = [](const wxImage &image, int x, int y) {
        return image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 80; // the selection's colour
    };
    // 240 x 240: one point is one pixel, the square spans 70..170 in the view.
    wxImage plain = Render(doc, 240, 240);
    EXPECT_FALSE(blue(plain, 120, 67));
    square.attributes |= kArtSelected;
    wxImage marked = Render(doc, 240, 240);
    EXPECT_TRUE(blue(marked, 100, 67));  // the box's top edge, 3 pixels above the square
    EXPECT_TRUE(blue(marked, 172, 100)); // its right edge
    EXPECT_TRUE(blue(marked, 65, 67));   // a corner handle's frame
    EXPECT_EQ(Pixel(marked, 67, 67), std::make_tuple(255, 255, 255)); // and its white inside
    EXPECT_EQ(Pixel(marked, 120, 120), std::make_tuple(255, 0, 0)); // the art itself as it was
}

// The label's artboard with its text and an unpainted frame, so the EPS box is the artboard.
nlohmann::json LabelText()
{
    using nlohmann::json;
    json text = {{"kind", "text"},  {"text", "TESSALINE"},      {"font", "DejaVu Sans"},
                 {"size", 18.0},    {"position", {20.0, 30.0}}, {"style", outputcheck::fixtures::Fill(outputcheck::fixtures::Cmyk(0, 0, 0, 1))}};
    return {{"format", "tdoc"},
            {"version", 1},
            {"artboards", {{{"name", "Label"}, {"bounds", {0, 130, 210, 0}}}}},
            {"customColors", json::array()},
            {"gradients", json::array()},
            {"layers", {outputcheck::fixtures::Layer("Artwork", {text, outputcheck::fixtures::Rect(0, 0, 210, 130, json::object())})}}};
}

// The box of the dark pixels of a picture part: left, top, right, bottom (inclusive).
std::array<int, 4> DarkBox(const std::function<int(int, int)> &gray, int width, int height)
{
    std::array<int, 4> box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (gray(x, y) < 128)
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
}

TEST_F(HostGui, TextInTheViewAgreesWithTheWrittenEps)
{
    outputcheck::ScratchDir dir;
    host::model::Document doc = host::model::FromJson(LabelText());
    // One point is one view pixel: the artboard (210 × 130) with the view's 20-pixel margin.
    wxBitmap bitmap(250, 170, 24);
    {
        wxMemoryDC dc(bitmap);
        host::gui::DrawDocument(doc, dc, {250, 170});
    }
    wxImage view = bitmap.ConvertToImage();
    fs::path eps = dir / "label.eps", png = dir / "label.png";
    host::output::WriteFile(doc, *host::output::FindFileFormat("Adobe Illustrator EPSF"), eps);
    auto r = outputcheck::RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dEPSCrop", "-r72", "-sDEVICE=png16m",
                                   "-dGraphicsAlphaBits=4", "-sOutputFile=" + png.string(), eps.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    auto file = outputcheck::ReadPng(png);
    ASSERT_EQ(file.width, 210);
    ASSERT_EQ(file.height, 130);

    auto inView = DarkBox([&](int x, int y) { return view.GetRed(x + 20, y + 20); }, 210, 130);
    auto inFile = DarkBox([&](int x, int y) { return file.at(x, y)[1]; }, 210, 130);
    // "TESSALINE" at 18 pt from x 20 on the baseline y 30: about 20..118 wide, 17 high above it.
    EXPECT_NEAR(inFile[0], 21, 2);
    EXPECT_NEAR(inFile[2], 117, 3);
    EXPECT_NEAR(inFile[3], 99, 1); // the baseline: 130 - 30 - 1
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(inView[i], inFile[i], 1) << i;
    double difference = 0;
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 210; ++x)
            difference += std::abs(view.GetRed(x + 20, y + 20) - file.at(x, y)[1]);
    EXPECT_LT(difference / (210 * 130), 4.0);
}

TEST_F(HostGui, AMissingLinkedFileIsReportedByTheView)
{
    outputcheck::ScratchDir dir;
    nlohmann::json doc = LabelText();
    doc["layers"][0]["art"].push_back({{"kind", "placed"}, {"bounds", {10, 120, 60, 70}}, {"file", (dir / "gone.png").string()}});
    host::model::Document d = host::model::FromJson(doc);
    wxBitmap bitmap(250, 170, 24);
    host::output::LinkProblems problems;
    {
        wxMemoryDC dc(bitmap);
        host::gui::DrawDocument(d, dc, {250, 170}, &problems);
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front().file, (dir / "gone.png").string());
    EXPECT_NE(std::string(problems.front().what()).find("is missing"), std::string::npos);
    // The rest is drawn all the same.
    wxImage view = bitmap.ConvertToImage();
    EXPECT_LT(view.GetRed(20 + 25, 20 + 130 - 35), 128); // the T's stem
}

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
    plugin->started = true;
    auto *group = host.menus().addGroup("Tessaline Group", 0, "Export Document");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(host.menus().addItem(plugin, "Tessaline Lamina", "Tessaline Group", "Lamina", 2), nullptr);
    host.documents().add(NewDocument("shown", 2, 100, 100));

    auto *checked = host.menus().addItem(plugin, "Tessaline Launcher", "Tool Palettes", "Launcher", 1);
    checked->checkable = checked->checked = true; // as the plug-in's CheckItem leaves it
    host.documents().add(NewDocument("shown", 2, 100, 100));

    auto *window = new host::gui::MainWindow(host);
    wxMenuBar *bar = window->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // Object holds no items here: it is left out, not shown empty. Edit and Help hold the host's.
    std::vector<std::string> menus;
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
        menus.emplace_back(bar->GetMenuLabelText(i).utf8_str());
    EXPECT_EQ(menus, (std::vector<std::string>{"File", "Edit", "Window", "Help"}));
    // The host's own items with the usual keys.
    const struct {
        int id;
        const char *keys;
    } hostItems[] = {{wxID_OPEN, "Ctrl+O"}, {wxID_SAVEAS, "Ctrl+Shift+S"}, {wxID_CLOSE, "Ctrl+W"}, {wxID_UNDO, "Ctrl+Z"}};
    for (auto &item : hostItems) {
        wxMenuItem *entry = bar->FindItem(item.id);
        ASSERT_NE(entry, nullptr) << item.keys;
        EXPECT_EQ(entry->GetAccel() ? entry->GetAccel()->ToString() : wxString(), item.keys);
    }
    EXPECT_FALSE(bar->FindItem(wxID_UNDO)->IsEnabled()); // nothing to undo yet
    int id = bar->FindMenuItem("File", "Lamina");
    ASSERT_NE(id, wxNOT_FOUND);
    EXPECT_FALSE(bar->FindItem(id)->IsCheckable()); // never checked by its plug-in: no check box
    wxMenuItem *launcher = bar->FindItem(bar->FindMenuItem("Window", "Launcher"));
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->IsCheckable());
    EXPECT_TRUE(launcher->IsChecked());
    wxMenuItem *quit = bar->FindItem(wxID_EXIT);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->GetAccel() ? quit->GetAccel()->ToString() : wxString(), "Ctrl+Q");

    wxCommandEvent choose(wxEVT_MENU, id);
    window->ProcessWindowEvent(choose);
    // The window asks for the items' states before it first shows its menus.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"AI Menu/AI Update", "AI Menu/AI Go"}));
    window->Destroy();
}

// A menu shows a separator only between two items: groups without items and the plug-ins'
// separator items in a row give one, and none stands at a menu's start or end.
TEST_F(HostGui, SeparatorsStandOnlyBetweenItems)
{
    host::Host host{host::HostOptions{}};
    SPPlugin *plugin = host.addPlugin([](const char *, const char *, void *) -> ASErr { return kNoErr; }, "M.aip");
    plugin->started = true;
    auto *tree = host.menus().addItem(plugin, "Tree", "Export Document", "Tree", 0);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(host.menus().addSubMenu("Tree Group", 0, tree), nullptr);
    // As the layered-output plug-in builds its tree: groups holding a separator item alone, one
    // holding a separator before the items, and empty ones after.
    auto group = [&](const std::string &name, std::vector<std::string> texts) {
        host.menus().addGroup(name, 0, "Tree Group");
        for (auto &text : texts)
            ASSERT_NE(host.menus().addItem(plugin, name + text, name, text, 0), nullptr);
    };
    group("A", {"-"});
    group("B", {"One"});
    group("C", {"-", "Two", "Three"});
    group("D", {"-"});
    group("E", {});
    group("F", {"-"});

    auto *window = new host::gui::MainWindow(host);
    wxMenuItem *item = window->GetMenuBar()->FindItem(window->GetMenuBar()->FindMenuItem("File", "Tree"));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->GetSubMenu(), nullptr);
    std::vector<std::string> shown;
    for (wxMenuItem *entry : item->GetSubMenu()->GetMenuItems())
        shown.push_back(entry->IsSeparator() ? "-" : std::string(entry->GetItemLabelText().utf8_str()));
    // Each group placed at "Tree Group" goes right after it: F, E, D, C, B, A.
    EXPECT_EQ(shown, (std::vector<std::string>{"Two", "Three", "-", "One"}));
    window->Destroy();
}

// A linked plug-in whose command changes the current document, writes a file, or fails, as its
// item says; the calls it got.
struct CommandHost {
    host::Host host{host::HostOptions{}};
    SPPlugin *plugin;
    AIMenuItemHandle change, write, fail;
    inline static CommandHost *current = nullptr;
    std::vector<std::string> calls;
    std::vector<bool> busy; // whether the busy cursor showed, at each point the command looked

    CommandHost()
    {
        current = this;
        plugin = host.addPlugin(&CommandHost::Main, "Commands.aip");
        plugin->started = true;
        plugin->name = "Commands";
        change = host.menus().addItem(plugin, "Change", "Object Utilities", "Change...", 2);
        write = host.menus().addItem(plugin, "Write", "Object Utilities", "Write", 2);
        fail = host.menus().addItem(plugin, "Fail", "Object Utilities", "Fail", 2);
    }
    ~CommandHost() { current = nullptr; }

    static ASErr Main(const char *caller, const char *selector, void *message)
    {
        CommandHost &self = *current;
        self.calls.push_back(std::string(caller) + "/" + selector);
        if (std::string(caller) != kAIMenuCaller)
            return kNoErr;
        auto *item = static_cast<AIMenuMessage *>(message)->menuItem;
        Document &doc = *self.host.documents().current();
        if (item == self.change) {
            self.busy.push_back(wxIsBusy());
            AIPathStyle fill = Filled(Cmyk(0, 1, 1, 0));
            AddRectangle(doc, LayerGroup(doc), {10, 20, 20, 10}, &fill);
            doc.markModified();
            // A dialog of the command waits for the person: no busy cursor while it shows.
            wxDialog dialog(nullptr, wxID_ANY, "Asks");
            wxTimer end;
            end.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
                self.busy.push_back(wxIsBusy());
                dialog.EndModal(wxID_OK);
            });
            end.StartOnce(300);
            dialog.ShowModal();
            self.busy.push_back(wxIsBusy());
        } else if (item == self.write) {
            self.host.journal().write({{"write", "/out/label_01.eps"}, {"result", host::CodeToJson(0)}});
            self.host.journal().write({{"write", "/out/label_02.eps"}, {"result", host::CodeToJson(0)}});
        } else if (item == self.fail) {
            self.host.journal().write({{"event", "alert"}, {"kind", "error"}, {"text", "Nothing is selected."}});
        }
        return kNoErr;
    }
};

std::string Status(wxFrame *window)
{
    return std::string(window->GetStatusBar()->GetStatusText().utf8_str());
}

void Choose(wxFrame *window, AIMenuItemHandle item)
{
    const int id = window->GetMenuBar()->FindMenuItem("Object", wxString::FromUTF8(item->text));
    ASSERT_NE(id, wxNOT_FOUND) << item->text;
    wxCommandEvent choose(wxEVT_MENU, id);
    window->ProcessWindowEvent(choose);
}

// File > Open, Save As and Close, and Edit > Undo of a command's change, with the status bar
// saying what each did and a busy cursor while the command works.
TEST_F(HostGui, TheWindowOpensSavesClosesAndUndoesACommand)
{
    outputcheck::ScratchDir dir;
    CommandHost c;
    Document original = NewDocument("label", 2, 200, 200);
    AIPathStyle blue = Filled(Rgb(0, 0, 1));
    AddRectangle(original, LayerGroup(original), {50, 150, 150, 50}, &blue);
    SaveDocument(original, dir / "label.tdoc.json");
    const std::string before = ToJson(LoadDocument(dir / "label.tdoc.json")).dump();

    auto *window = new host::gui::MainWindow(c.host);
    window->openDocument(dir / "label.tdoc.json");
    ASSERT_NE(c.host.documents().current(), nullptr);
    EXPECT_EQ(window->GetTitle(), "Plughost - label.tdoc.json");
    window->openDocument(dir / "missing.tdoc.json"); // said, and nothing else changes
    EXPECT_NE(Status(window).find("cannot be opened"), std::string::npos) << Status(window);
    EXPECT_EQ(c.host.documents().all().size(), 1u);

    Choose(window, c.change);
    EXPECT_EQ(c.busy, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(Status(window), "\u201CChange\u201D changed the document");
    EXPECT_EQ(window->undoLabel(), "Change");
    EXPECT_EQ(window->GetMenuBar()->FindItem(wxID_UNDO)->GetItemLabelText(), "Undo Change");
    EXPECT_NE(ToJson(*c.host.documents().current()).dump(), before);
    window->undo();
    EXPECT_EQ(ToJson(*c.host.documents().current()).dump(), before);
    EXPECT_FALSE(c.host.documents().current()->modified);
    EXPECT_EQ(window->undoLabel(), "");

    Choose(window, c.write);
    EXPECT_EQ(Status(window), "\u201CWrite\u201D wrote label_01.eps, label_02.eps in /out");
    Choose(window, c.fail);
    EXPECT_EQ(Status(window), "\u201CFail\u201D failed: Nothing is selected.");

    Choose(window, c.change);
    ASSERT_TRUE(window->saveDocumentAs(dir / "saved.tdoc.json"));
    EXPECT_EQ(ToJson(LoadDocument(dir / "saved.tdoc.json")), ToJson(*c.host.documents().current()));
    EXPECT_EQ(window->GetTitle(), "Plughost - saved.tdoc.json");
    window->closeDocument(); // saved: closed without asking
    EXPECT_EQ(c.host.documents().current(), nullptr);
    EXPECT_EQ(window->GetTitle(), "Plughost");
    EXPECT_FALSE(window->GetMenuBar()->FindItem(wxID_CLOSE)->IsEnabled());
    window->Destroy();
}

// Help > About Plug-ins lists the plug-ins (not the host's own commands); choosing one sends it
// its about message.
TEST_F(HostGui, AboutPluginsSendsThePluginItsAboutMessage)
{
    CommandHost c;
    host::InstallHostCommands(c.host);
    c.host.documents().add(NewDocument("d", 2, 100, 100));
    auto *window = new host::gui::MainWindow(c.host);
    wxMenuBar *bar = window->GetMenuBar();
    wxMenuItem *about = bar->FindItem(bar->FindMenuItem("Help", "About Plug-ins"));
    ASSERT_NE(about, nullptr);
    ASSERT_NE(about->GetSubMenu(), nullptr);
    std::vector<std::string> listed;
    for (wxMenuItem *entry : about->GetSubMenu()->GetMenuItems())
        listed.emplace_back(entry->GetItemLabelText().utf8_str());
    EXPECT_EQ(listed, std::vector<std::string>{"Commands..."});
    c.calls.clear();
    wxCommandEvent choose(wxEVT_MENU, about->GetSubMenu()->GetMenuItems().front()->GetId());
    window->ProcessWindowEvent(choose);
    EXPECT_EQ(c.calls, std::vector<std::string>{"SP Interface/About"});
    window->Destroy();
}

// An alert asked for while a dialog is open belongs to that dialog (and is centred on it), not to
// the main window behind it.
TEST_F(HostGui, AlertsBelongToTheOpenDialog)
{
    host::Host host{host::HostOptions{}};
    auto *window = new host::gui::MainWindow(host);
    window->Show();
    EXPECT_EQ(host::gui::AlertParent(), window);
    wxDialog dialog(window, wxID_ANY, "Open");
    wxWindow *during = nullptr;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
        during = host::gui::AlertParent();
        dialog.EndModal(wxID_OK);
    });
    end.StartOnce(200);
    dialog.ShowModal();
    EXPECT_EQ(during, &dialog);
    window->Destroy();
}

// Two squares side by side and a group of two in front on a second layer.
struct Picks {
    Document doc = NewDocument("picks", 2, 300, 100);
    Id left, right, group, member, hidden;

    Picks()
    {
        AIPathStyle fill = Filled(Cmyk(0, 1, 1, 0));
        AIPathStyle line = Stroked(Cmyk(0, 0, 0, 1), 4);
        left = AddRectangle(doc, LayerGroup(doc), {10, 90, 90, 10}, &fill).id;
        right = AddRectangle(doc, LayerGroup(doc), {110, 90, 190, 10}, &line).id;
        Layer &front = doc.insertLayer(kNoId, kPlaceAboveAll, "Front");
        Art &g = AddGroup(doc, front.group);
        group = g.id;
        member = AddRectangle(doc, group, {210, 90, 290, 10}, &fill).id;
        AddRectangle(doc, group, {220, 80, 230, 70}, &fill);
        Layer &off = doc.insertLayer(kNoId, kPlaceAboveAll, "Off");
        off.visible = false;
        hidden = AddRectangle(doc, off.group, {0, 100, 300, 0}, &fill).id;
    }
};

TEST(ArtPicking, AClickPicksTheFrontMostTopLevelArtUnderIt)
{
    Picks p;
    struct Case {
        AIRealPoint at;
        Id picked;
    };
    const Case cases[] = {
        {{50, 50}, p.left},       // inside a filled square
        {{150, 50}, kNoId},       // inside an unfilled square: nothing is painted there
        {{111, 50}, p.right},     // on its stroke
        {{107.5, 50}, p.right},   // within the stroke's half width and the reach
        {{106.5, 50}, kNoId},     // beyond them
        {{250, 50}, p.group},     // a group's member: the group, its top-level container
        {{200, 50}, kNoId},       // between the squares
    };
    for (auto &c : cases)
        EXPECT_EQ(host::gui::ArtAt(p.doc, c.at, 1.0), c.picked) << c.at.h << "," << c.at.v;
}

TEST(ArtPicking, ShiftExtendsAndTakesAwayAndAPlainClickStartsAfresh)
{
    Picks p;
    auto selected = [&](Id id) { return (p.doc.art(id)->attributes & kArtSelected) != 0; };
    host::gui::SelectByClick(p.doc, p.left, false);
    host::gui::SelectByClick(p.doc, p.group, true);
    EXPECT_TRUE(selected(p.left));
    EXPECT_TRUE(selected(p.member)); // selecting a group selects its members
    host::gui::SelectByClick(p.doc, p.left, true);
    EXPECT_FALSE(selected(p.left));
    EXPECT_TRUE(selected(p.group));
    host::gui::SelectByClick(p.doc, p.right, false);
    EXPECT_TRUE(selected(p.right));
    EXPECT_FALSE(selected(p.group));
    host::gui::SelectByClick(p.doc, kNoId, false);
    EXPECT_FALSE(selected(p.right));
}

// Clicks in the view select art and tell the plug-ins.
TEST_F(HostGui, ClicksInTheViewSelectArt)
{
    host::Host host{host::HostOptions{}};
    gCalls.clear();
    SPPlugin *plugin = host.addPlugin(
        [](const char *caller, const char *selector, void *) -> ASErr {
            gCalls.push_back(std::string(caller) + "/" + selector);
            return kNoErr;
        },
        "Watch.aip");
    plugin->started = true;
    host.addNotifier(plugin, "watch", kAIArtSelectionChangedNotifier);
    Picks p;
    auto &doc = host.documents().add(p.doc);
    auto selected = [&](Id id) { return (doc.art(id)->attributes & kArtSelected) != 0; };

    auto *window = new host::gui::MainWindow(host);
    window->Show();
    wxSplitterWindow *split = nullptr;
    for (wxWindow *child : window->GetChildren())
        if (auto *found = dynamic_cast<wxSplitterWindow *>(child))
            split = found;
    ASSERT_NE(split, nullptr);
    wxWindow *canvas = split->GetWindow2();
    for (int i = 0; i < 200 && canvas->GetClientSize().x < 100; ++i) {
        wxTheApp->Yield(); // the window is laid out once it is mapped
        wxMilliSleep(10);
    }
    auto fit = host::gui::FitArtboards(doc, canvas->GetClientSize());
    ASSERT_TRUE(fit);
    auto click = [](wxWindow *on, wxPoint at, bool shift) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(at);
        down.SetShiftDown(shift);
        down.SetEventObject(on);
        on->GetEventHandler()->ProcessEvent(down);
    };
    auto inView = [&](AIRealPoint p) {
        auto v = fit->toView(p);
        return wxPoint(int(v.m_x), int(v.m_y));
    };
    click(canvas, inView({50, 50}), false);
    EXPECT_TRUE(selected(p.left));
    click(canvas, inView({250, 50}), true);
    EXPECT_TRUE(selected(p.left));
    EXPECT_TRUE(selected(p.group));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"AI Notifier/AI Notify", "AI Notifier/AI Notify"}));

    window->Destroy();
}

// A host with floating panel windows and one plug-in to own panels.
struct PanelHost {
    host::Host host{host::HostOptions{}};
    std::unique_ptr<host::PanelWindows> windows = host::gui::MakePanelWindows(host);
    SPPlugin *plugin = host.addPlugin([](const char *, const char *, void *) -> ASErr { return kNoErr; }, "P.aip");
    const AIPanelSuite *panels = nullptr;

    PanelHost()
    {
        host.setPanelWindows(windows.get());
        const void *table = nullptr;
        host.basicSuite()->AcquireSuite(kAIPanelSuite, 1004, &table);
        panels = static_cast<const AIPanelSuite *>(table);
    }
    ~PanelHost() { host.setPanelWindows(nullptr); }
};

// Closing the window, and File > Quit, end the window's loop although a panel is open.
TEST_F(HostGui, ClosingTheWindowOrQuitEndsTheLoopWithAPanelOpen)
{
    PanelHost p;
    auto *panels = p.panels;
    SPPlugin *plugin = p.plugin;
    AIPanelRef panel = nullptr;
    ASSERT_EQ(panels->Create(plugin, "Launcher", "Launcher", 1, {210, 57}, false, nullptr, nullptr, &panel), kNoErr);
    ASSERT_EQ(panels->Show(panel, true), kNoErr);

    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [](wxTimerEvent &) {
        ADD_FAILURE() << "the window's loop did not end";
        wxTheApp->ExitMainLoop();
    });
    for (bool quit : {false, true}) {
        wxTheApp->CallAfter([quit] {
            for (wxWindow *window : wxTopLevelWindows)
                if (auto *main = dynamic_cast<host::gui::MainWindow *>(window)) {
                    if (quit) {
                        wxCommandEvent choose(wxEVT_MENU, wxID_EXIT);
                        main->ProcessWindowEvent(choose);
                    } else {
                        main->Close();
                    }
                }
        });
        watchdog.StartOnce(20000);
        host::gui::RunWindow(p.host);
        watchdog.Stop();
    }
    ASSERT_EQ(panels->Destroy(panel), kNoErr);
}

// Runs the step on the first shown dialog of the kind, from inside its modal loop; a watchdog
// ends a dialog that stays open.
template <class DialogKind>
void WhenShown(wxTimer &poll, const std::function<void(DialogKind &)> &step)
{
    poll.Bind(wxEVT_TIMER, [&poll, step](wxTimerEvent &) {
        for (wxWindow *window : wxTopLevelWindows)
            if (auto *dialog = dynamic_cast<DialogKind *>(window); dialog && dialog->IsShown()) {
                poll.Stop();
                step(*dialog);
                return;
            }
    });
    poll.Start(100);
}

// A scripted answer is used before the person is asked: no chooser opens.
TEST_F(HostGui, ScriptedAnswersComeBeforeThePerson)
{
    host::Host host{host::HostOptions{}};
    auto dialogs = host::gui::MakeUserDialogs();
    host.setUserDialogs(dialogs.get());
    host.answers().load(nlohmann::json::parse(R"({"putFile": ["/out/a.eps"], "yesNo": [true]})"));
    const void *table = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kAIUserSuite, 1019, &table), kNoErr);
    auto *user = static_cast<const AIUserSuite *>(table);
    wxTimer poll;
    bool opened = false;
    WhenShown<wxDialog>(poll, [&](wxDialog &dialog) {
        opened = true;
        dialog.EndModal(wxID_CANCEL);
    });
    SPPlatformFileReference file{};
    ASSERT_EQ(user->PutFileDialog("Save", "", "a.eps", nullptr, &file), kNoErr);
    EXPECT_STREQ(file.path, "/out/a.eps");
    EXPECT_TRUE(user->YesNoAlert("Keep?"));
    EXPECT_FALSE(opened);
    host.setUserDialogs(nullptr);
}

TEST_F(HostGui, PanelsFloatAndTheirCloseBoxHides)
{
    PanelHost p;
    auto *panels = p.panels;
    SPPlugin *plugin = p.plugin;

    AIPanelRef panel = nullptr;
    ASSERT_EQ(panels->Create(plugin, "TessalineTools Launcher Dialog", "Launcher", 1, {210, 57}, false, nullptr,
                             nullptr, &panel),
              kNoErr);
    AIPanelPlatformWindow content = nullptr;
    ASSERT_EQ(panels->GetPlatformWindow(panel, &content), kNoErr);
    ASSERT_NE(content, nullptr);
    wxWindow *frame = static_cast<wxWindow *>(content)->GetParent();
    EXPECT_FALSE(frame->IsShown()); // created hidden
    EXPECT_EQ(static_cast<wxWindow *>(content)->GetClientSize(), wxSize(210, 57));
    frame->Move(-3000, -3000); // out of the way of other tests' window pictures on the same display
    // Shown, the panel fits the view the plug-in put into it, and a panel that is not resizable
    // cannot be made larger by a person.
    static_cast<wxWindow *>(content)->SetSize(320, 80);

    ASSERT_EQ(panels->Show(panel, true), kNoErr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetClientSize(), wxSize(320, 80));
    EXPECT_EQ(frame->GetMaxClientSize(), wxSize(320, 80));
    frame->Close(); // the close box
    AIBoolean shown = true;
    ASSERT_EQ(panels->IsShown(panel, &shown), kNoErr);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(frame->IsShown());

    ASSERT_EQ(panels->Destroy(panel), kNoErr);
    EXPECT_EQ(panels->IsShown(panel, &shown), kAIStaleHandleError);

    // A view smaller than the panel's minimum size: the minimum.
    AIPanelRef small = nullptr;
    ASSERT_EQ(panels->Create(plugin, "Small", "Small", 1, {210, 57}, false, nullptr, nullptr, &small), kNoErr);
    ASSERT_EQ(panels->GetPlatformWindow(small, &content), kNoErr);
    static_cast<wxWindow *>(content)->SetSize(100, 30);
    frame = static_cast<wxWindow *>(content)->GetParent();
    frame->Move(-3000, -3000);
    ASSERT_EQ(panels->Show(small, true), kNoErr);
    EXPECT_EQ(frame->GetClientSize(), wxSize(210, 57));
    ASSERT_EQ(panels->Destroy(small), kNoErr);
}

} // namespace
