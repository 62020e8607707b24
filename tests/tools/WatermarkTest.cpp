// The watermark command run from its menu item in the real host, its dialog driven as a user does
// (the hot folder typed in, the mirror box, the output button), with the clock fixed and the share
// tools replaced by stand-ins whose listing puts the hot folder and the common share into scratch
// folders. Every job PDF is checked by qpdf and separated by Ghostscript; the PNG previews are
// read back; the document must be as it was before the command.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "Common/PluginMain.h"
#include "dialog/ItemSuite.h"
#include "dialog/WxADMDialog.h"
#include "dialog/WxADMItem.h"
#include "frame/Language.h"
#include "host/Host.h"
#include "host/Preferences.h"
#include "host/model/Builder.h"
#include "host/model/DocumentJson.h"
#include "hostapi/AIMenu.h"
#include "tests/unit/OutputCheck.h"
#include "tools/commands/PrintOutput.h"
#include "tools/commands/Watermark.h"
#include "tools/plugin/DialogLayouts.h"

namespace {

namespace fs = std::filesystem;
namespace fx = outputcheck::fixtures;
using nlohmann::json;
using outputcheck::ReadPlate;
using outputcheck::RunTool;
using outputcheck::ScratchDir;

// Fixed clock value passed through kFixedTimeVariable. It appears as the "140509" field of every
// job PDF and preview name that the tests expect.
constexpr const char *kTimeTag = "140509";
// Header row of the disk listing that the tools under TSL_TOOL_PATH return from the file named by
// STANDIN_LISTING.
const std::string kHeader = "Filesystem  Size  Used  Avail  Capacity  iused  ifree  %iused  Mounted on";

// One listing row. The share name comes first, then size and usage columns, and the mount point
// comes last. This lets a share be resolved to a scratch folder.
std::string ListingLine(const std::string &share, const std::string &mountPoint)
{
    return share + "  1.8Ti  1.2Ti  620Gi  67%  0  0  100%  " + mountPoint;
}

// One thing a user does in the dialog.
struct Step {
    // item is the dialog item id. text, when set, is typed into the item and check, when set, is
    // put in its box. A step with neither only notifies the item, which presses it.
    ASInt32 item;
    std::optional<std::string> text;
    std::optional<bool> check;
};

Step Type(ASInt32 item, std::string text) { return {item, std::move(text), std::nullopt}; }
Step Check(ASInt32 item, bool value) { return {item, std::nullopt, value}; }
Step Press(ASInt32 item) { return {item, std::nullopt, std::nullopt}; }

// One job PDF separated into plates; points are in document coordinates.
struct Plates {
    // Path of the composite TIFF. file() derives each ink's separation from it as "stem(Ink).tif"
    // in the same folder.
    fs::path composite;
    // Lower-left corner of the PDF's MediaBox in points. at() subtracts it to turn document
    // coordinates into pixels at 72 dpi, one pixel per point.
    double left = 0, bottom = 0;
    bool has(const std::string &ink) const { return fs::exists(file(ink)); }
    fs::path file(const std::string &ink) const
    {
        return composite.parent_path() / (composite.stem().string() + "(" + ink + ").tif");
    }
    // An ink whose plate file is missing reads as 0. Image rows run top down while y runs up,
    // hence the flip. For example, with bottom 20 on a 160-row plate, y 30 reads row 149.
    int at(const std::string &ink, double x, double y) const
    {
        if (!has(ink))
            return 0;
        auto plate = ReadPlate(file(ink));
        return plate.inkAt(int(x - left), plate.height - 1 - int(y - bottom));
    }
    // Counts the samples of the plate other than 255, the value taken here as no ink. A missing
    // plate gives 0.
    int inked(const std::string &ink) const
    {
        if (!has(ink))
            return 0;
        int count = 0;
        for (auto sample : ReadPlate(file(ink)).samples)
            count += sample != 255;
        return count;
    }
};

class WatermarkJob : public ::testing::Test {
protected:
    // Fixes the clock, points the plug-in at the tools in tests/platform/standin-tools and tells
    // them where to record. It then writes the listing, whose first share resolves to the hot
    // folder and whose second resolves to the common share.
    void SetUp() override
    {
        ::setenv(kFixedTimeVariable, kTimeTag, 1);
        ::setenv("TSL_TOOL_PATH", TSL_SOURCE_DIR "/tests/platform/standin-tools", 1);
        ::setenv("STANDIN_RECORDS", records_.path().c_str(), 1);
        ::setenv("STANDIN_LISTING", (records_ / "listing").c_str(), 1);
        // Previews are expected in Tsl7/Tandora under the common share. The folder is created up
        // front so FilesIn can list it even when a run writes no preview.
        preview_ = share_.path() / "Tsl7" / "Tandora";
        fs::create_directories(preview_);
        std::ofstream(records_ / "listing") << kHeader << "\n"
                                            << ListingLine("//bob@fs1/Hot", hot_.path().string()) << "\n"
                                            << ListingLine("//bob@fs1/KorvaneCmn", share_.path().string()) << "\n";
    }

    void TearDown() override
    {
        // Tests that loop shut down and reset the host themselves, so it may already be null here.
        if (host_)
            host_->shutdownAll();
        // Unsets the environment so later tests in the same process do not inherit the fixed clock
        // or the tool folder.
        for (const char *name : {kFixedTimeVariable, "TSL_TOOL_PATH", "STANDIN_RECORDS", "STANDIN_LISTING"})
            ::unsetenv(name);
    }

    // The plug-in started in a new host whose preferences hold what setup stores.
    void Start(const std::function<void(host::Preferences &)> &setup = {})
    {
        // Every call makes a new host. setup writes preferences before addPlugin and startup, so
        // the plug-in reads them at start-up.
        host_ = std::make_unique<host::Host>(host::HostOptions{});
        if (setup)
            setup(host_->preferences());
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
    }

    void Open(const fs::path &file)
    {
        Start();
        // Only the id is kept; Document() looks the document up again on each use.
        document_ = host_->openDocument(file).id;
    }

    void Open(const json &doc)
    {
        // Named Mug.tdoc.json, so the job files of a generated document start with "Mug" like
        // those of the bundled example.
        const auto file = docs_ / "Mug.tdoc.json";
        std::ofstream(file) << doc.dump();
        Open(file);
    }

    // Precondition: a document was opened through Open or openDocument, since the result of find
    // is dereferenced unchecked.
    host::model::Document &Document() { return *host_->documents().find(document_); }
    // The whole document as JSON text. Tests compare it before and after a command to prove
    // nothing was left changed.
    std::string Snapshot() { return host::model::ToJson(Document()).dump(); }

    // Chooses the menu item; once the dialog shows, the steps run as a user's input. A watchdog
    // ends a dialog that stays open and fails the test. True when the dialog was shown.
    bool Run(const std::vector<Step> &steps, const std::function<void()> &whileShown = {})
    {
        // poll looks for the dialog every 30 ms. watchdog fires once after 30 s. Both fire while
        // sendMenu runs the command.
        wxTimer poll, watchdog;
        bool shown = false;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows) {
                auto *dialog = dynamic_cast<WxADMDialog *>(window);
                // Only a modal WxADMDialog with kWatermarkDialogId counts. The shown flag keeps
                // the steps from running twice if the timer fires again before it stops.
                if (shown || !dialog || dialog->GetId() != kWatermarkDialogId || !dialog->IsModal())
                    continue;
                shown = true;
                poll.Stop();
                // Runs before any step, so the caller can inspect the document while the dialog is
                // up and untouched.
                if (whileShown)
                    whileShown();
                for (const Step &step : steps) {
                    WxADMItem *found = dialog->ADM_GetItem(step.item);
                    // A failing ASSERT here returns only from the timer lambda, so the remaining
                    // steps are skipped but sendMenu still waits for the dialog.
                    ASSERT_NE(found, nullptr) << step.item;
                    const ADMItemRef item = found->ToRef();
                    if (step.text)
                        itemsuite::WxSetText(item, step.text->c_str());
                    if (step.check)
                        itemsuite::WxSetBooleanValue(item, *step.check);
                    // Text and check are set before the notify, so the item reports its new value.
                    // A Press sets nothing and only notifies.
                    itemsuite::WxSendNotify(item, nullptr);
                    // A step that closes the dialog, such as OK or Cancel, ends the loop; the
                    // remaining items would belong to a closed dialog.
                    if (!dialog->IsModal())
                        break;
                }
                return;
            }
        });
        // Any modal dialog still open after 30 s is recorded as a failure and cancelled, so
        // sendMenu can return and the test ends.
        watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows)
                if (auto *dialog = dynamic_cast<wxDialog *>(window); dialog && dialog->IsModal()) {
                    ADD_FAILURE() << "the watermark dialog stayed open";
                    dialog->EndModal(wxID_CANCEL);
                }
        });
        poll.Start(30);
        watchdog.StartOnce(30000);
        EXPECT_EQ(host_->sendMenu(host_->menus().findItem("Tessaline Watermark"), kAIMenuGoSelector), kNoErr);
        // False when the command refused before its dialog appeared, as in the document checks
        // below.
        return shown;
    }

    std::vector<Step> Job(const std::string &folder, bool mirror = false)
    {
        // Types the folder into item 30, sets the mirror box (item 33) and presses item 1, the
        // output button.
        return {Type(30, folder), Check(33, mirror), Press(1)};
    }

    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> alerts;
        for (auto &entry : host_->journal().entries())
            if (entry.value("event", "") == "alert")
                alerts.push_back(entry.value("text", ""));
        return alerts;
    }

    // The alert a code shows: its message from the error table.
    static std::string MessageOf(ASErr code)
    {
        // Looks the code up in ErrTbl and shows its message as Tag2Msg does. A code with no row
        // gives "", which matches no real alert.
        for (const ErrorTableRow &row : ErrTbl())
            if (row.code == code)
                return Tag2Msg(row.message);
        return "";
    }

    std::vector<std::string> FilesIn(const fs::path &folder) const
    {
        std::vector<std::string> names;
        for (auto &entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Sorted, so comparisons do not depend on directory order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // What a job leaves beside the hot folder: its hidden folder named after the hot folder.
    std::vector<std::string> LeftBesideHotFolder() const
    {
        std::vector<std::string> names;
        // For a hot folder "/tmp/x/hot", this lists every entry of "/tmp/x" whose name begins
        // ".hot".
        const std::string prefix = "." + hot_.path().filename().string();
        for (auto &entry : fs::directory_iterator(hot_.path().parent_path()))
            if (entry.path().filename().string().starts_with(prefix))
                names.push_back(entry.path().filename().string());
        return names;
    }

    Plates Separate(const fs::path &pdf)
    {
        Plates plates;
        // Ghostscript's tiffsep writes the composite here and one "(Ink)" file per ink beside it,
        // which Plates::file finds.
        plates.composite = pdf.parent_path() / (pdf.stem().string() + ".tif");
        // qpdf exits with 0 when the PDF's structure checks out; its output is printed on failure.
        auto check = RunTool({"qpdf", "--check", pdf.string()});
        EXPECT_EQ(check.status, 0) << check.output;
        std::ifstream in(pdf, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        double right = 0, top = 0;
        const auto box = text.find("/MediaBox");
        EXPECT_NE(box, std::string::npos);
        // Reads the first MediaBox's four numbers after its "[". Only left and bottom are kept in
        // the plates.
        if (box != std::string::npos)
            std::sscanf(text.c_str() + text.find('[', box) + 1, "%lf %lf %lf %lf", &plates.left, &plates.bottom, &right,
                        &top);
        // -r72 makes one pixel per point, matching the unscaled coordinates of Plates::at.
        auto render = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r72", "-sDEVICE=tiffsep",
                               "-sCompression=none", "-sOutputFile=" + plates.composite.string(), pdf.string()});
        EXPECT_EQ(render.status, 0) << render.output;
        return plates;
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    host::model::Id document_ = 0;
    ScratchDir hot_, share_, records_, docs_;
    fs::path preview_;
};

const fs::path kMug = fs::path(TSL_SOURCE_DIR) / "examples/Mug.tdoc.json";

// The bundled mug: colour on the bottom layer, white watermark shapes on two layers above.
TEST_F(WatermarkJob, TheMugWritesThreeJobPdfsAndTwoPreviews)
{
    struct Case {
        bool mirror;
        // Expected names in the order clear, white, colour. They differ with the mirror box; for
        // example, clear is "01_33" unmirrored but "03_34" mirrored.
        std::vector<std::string> pdfs; // clear, white, colour
    };
    const Case cases[] = {
        {false,
         {"Mug_Tsl_LAYER_03_140509_01_33.pdf", "Mug_Tsl_LAYER_03_140509_02_28.pdf", "Mug_Tsl_LAYER_03_140509_03_26.pdf"}},
        {true,
         {"Mug_Tsl_LAYER_03_140509_03_34.pdf", "Mug_Tsl_LAYER_03_140509_02_29.pdf", "Mug_Tsl_LAYER_03_140509_01_27.pdf"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mirror ? "mirror" : "no mirror");
        // Scratch folders outlive the loop, so the hot folder is emptied before each case.
        for (auto &entry : fs::directory_iterator(hot_.path()))
            fs::remove_all(entry.path());
        Open(kMug);
        const std::string before = Snapshot();
        // A hot folder typed with its closing "/" names the files as without it.
        ASSERT_TRUE(Run(Job(hot_.path().string() + (c.mirror ? "/" : ""), c.mirror)));
        EXPECT_EQ(Alerts(), std::vector<std::string>{});
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(Document().modified);
        // Only the user's document is still open after the job.
        EXPECT_EQ(host_->documents().all().size(), 1u) << "every temporary document is closed";

        std::vector<std::string> expected = c.pdfs;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesIn(hot_.path()), expected);
        EXPECT_EQ(LeftBesideHotFolder(), std::vector<std::string>{});
        EXPECT_EQ(FilesIn(preview_), (std::vector<std::string>{"Mug_Tsl_LAYER_03_140509_PR_40.png",
                                                               "Mug_Tsl_LAYER_03_140509_PR_41.png"}));

        // Points of the mug: inside the white stripe, inside the magenta patch, on the cyan ground only.
        struct Point {
            double x, y;
        } stripe{80, 100}, magenta{220, 70}, cyanOnly{30, 30}, hiddenDraft{75, 165};
        const Plates clear = Separate(hot_ / c.pdfs[0]), white = Separate(hot_ / c.pdfs[1]),
                     colour = Separate(hot_ / c.pdfs[2]);

        // 153 of 255 is 60 % cyan and 51 is 20 % yellow, each within ±3 for rasterising.
        EXPECT_NEAR(colour.at("Cyan", cyanOnly.x, cyanOnly.y), 153, 3);
        EXPECT_NEAR(colour.at("Yellow", cyanOnly.x, cyanOnly.y), 51, 3);
        EXPECT_NEAR(colour.at("Magenta", magenta.x, magenta.y), 178, 3);
        EXPECT_EQ(colour.at("Magenta", cyanOnly.x, cyanOnly.y), 0);
        EXPECT_EQ(colour.inked("Black"), 0);

        // White ink: black everywhere in the colour bounds except under the watermark shapes.
        EXPECT_GT(white.at("Black", cyanOnly.x, cyanOnly.y), 200);
        EXPECT_GT(white.at("Black", hiddenDraft.x, hiddenDraft.y), 200) << "hidden art is not in the job";
        EXPECT_EQ(white.at("Black", stripe.x, stripe.y), 0);
        EXPECT_EQ(white.at("Black", 155, 55), 0) << "the locked dot";
        // The badge of the locked layer keeps its layer's opacity of 80 %: a fifth of the black shows.
        EXPECT_NEAR(white.at("Black", 230, 140), 51, 3);
        // The white job carries no process colour at all.
        EXPECT_EQ(white.inked("Cyan") + white.inked("Magenta") + white.inked("Yellow"), 0);

        // Clear ink: the watermark shapes inverted, nothing else.
        EXPECT_GT(clear.at("Black", stripe.x, stripe.y), 200);
        // Outside the watermark shapes the clear job prints nothing.
        EXPECT_EQ(clear.at("Black", cyanOnly.x, cyanOnly.y), 0);
        EXPECT_EQ(clear.at("Black", hiddenDraft.x, hiddenDraft.y), 0);

        // The previews over the colour bounds (20..280 × 20..180) at 72 dpi, opaque; the light one
        // lightens the watermark, the normal one darkens it.
        const auto light = outputcheck::ReadPng(preview_ / "Mug_Tsl_LAYER_03_140509_PR_40.png");
        const auto normal = outputcheck::ReadPng(preview_ / "Mug_Tsl_LAYER_03_140509_PR_41.png");
        for (const auto *png : {&light, &normal}) {
            // Colour bounds of 260 × 160 points at 72 dpi give 260 × 160 pixels.
            EXPECT_EQ(png->width, 260);
            EXPECT_EQ(png->height, 160);
            // Every seventh pixel is sampled. Channel 0 is expected to be 255 (opaque), which
            // makes channels 1–3 the colour.
            for (int y = 0; y < png->height; y += 7)
                for (int x = 0; x < png->width; x += 7)
                    ASSERT_EQ(png->at(x, y)[0], 255) << x << "," << y;
        }
        // The stripe point (80, 100) maps to pixel (60, 80): x from the left edge 20, y down from
        // the top edge 180.
        const int px = int(stripe.x - 20), py = int(180 - stripe.y);
        const auto sum = [](const std::uint8_t *p) { return p[1] + p[2] + p[3]; };
        // The channel sum is larger where a pixel is lighter, so the light preview must be
        // brighter at the stripe.
        EXPECT_GT(sum(light.at(px, py)), sum(normal.at(px, py)));

        const auto &prefs = host_->preferences();
        // The mirror flag and the folder exactly as typed, trailing slash included, become the
        // stored settings and history entry 0.
        EXPECT_EQ(prefs.find("Tessaline", "WatermarkMirror")->get<bool>(), c.mirror);
        EXPECT_EQ(prefs.find("Tessaline", "WatermarkHotFolderPathHistory0")->get<std::string>(),
                  hot_.path().string() + (c.mirror ? "/" : ""));
        // Shut down and dropped so the next case's Open starts the plug-in in a new host.
        host_->shutdownAll();
        host_.reset();
    }
}

TEST_F(WatermarkJob, AnUnwritableHotFolderIsRefusedAndRolledBack)
{
    // A plain file, which is not a folder, and a folder without write permission (mode 0555).
    std::ofstream(docs_ / "a-file") << "not a folder";
    const fs::path readOnly = docs_ / "read-only";
    fs::create_directory(readOnly);
    ::chmod(readOnly.c_str(), 0555);
    std::vector<fs::path> folders{hot_ / "missing", docs_ / "a-file"};
    if (::geteuid() != 0) // the superuser writes into a read-only folder all the same
        folders.push_back(readOnly);
    for (const fs::path &folder : folders) {
        SCOPED_TRACE(folder.string());
        Open(kMug);
        const std::string before = Snapshot();
        ASSERT_TRUE(Run(Job(folder.string())));
        // Each of the three cases gives the same hot-folder alert. Per the checks below, nothing
        // is written and nothing enters the history.
        EXPECT_EQ(Alerts(), std::vector<std::string>{MessageOf(kHotFolderNotFoundError)});
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(Document().modified);
        EXPECT_TRUE(FilesIn(hot_.path()).empty());
        EXPECT_TRUE(FilesIn(preview_).empty());
        EXPECT_EQ(host_->preferences().find("Tessaline", "WatermarkHotFolderPathHistory0"), nullptr);
        host_->shutdownAll();
        host_.reset();
    }
    ::chmod(readOnly.c_str(), 0755);
}

TEST_F(WatermarkJob, TheProbeLeavesAUsersFileOfItsNameAlone)
{
    Open(kMug);
    // A file the user put in the hot folder under the name the probe uses. It must survive with
    // its contents.
    std::ofstream(hot_ / "dummy.tmp") << "the user's own";
    ASSERT_TRUE(Run(Job(hot_.path().string())));
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
    std::ifstream in(hot_ / "dummy.tmp");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "the user's own");
    // The three job PDFs plus the user's file.
    EXPECT_EQ(FilesIn(hot_.path()).size(), 4u);
}

TEST_F(WatermarkJob, CancelLeavesTheDocumentAsItWasAndWritesNothing)
{
    Open(kMug);
    // Marked modified beforehand, so the check below shows that cancelling leaves the flag as it
    // was rather than clearing it.
    Document().modified = true;
    const std::string before = Snapshot();
    // Item 2 is the cancel button.
    ASSERT_TRUE(Run({Press(2)}));
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Document().modified);
    EXPECT_TRUE(FilesIn(hot_.path()).empty());
}

TEST_F(WatermarkJob, TheHistoryPutsTheChosenFolderFirst)
{
    struct Case {
        const char *what;
        int chosenAt; // the entry that is the hot folder; -1 none
        std::vector<int> order; // the old entries after the run, by their old index; -1 the hot folder
    };
    // order lists where each old entry ends up. A chosen entry moves to the front and the others
    // keep their order; a new folder shifts all entries down and drops index 9.
    const Case cases[] = {
        {"the fifth folder", 4, {-1, 0, 1, 2, 3, 5, 6, 7, 8, 9}},
        {"a new folder drops the last entry", -1, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"the folder that is first already", 0, {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> old;
        for (int i = 0; i < 10; ++i)
            old.push_back(i == c.chosenAt ? hot_.path().string() : "/Volumes/Hot/" + std::to_string(i));
        Start([&](host::Preferences &prefs) {
            for (int i = 0; i < 10; ++i)
                prefs.put("Tessaline", "WatermarkHotFolderPathHistory" + std::to_string(i), old[std::size_t(i)]);
        });
        document_ = host_->openDocument(kMug).id;
        // Every stored preference before the run, used to count the keys the job adds.
        const json before = host_->preferences().all();
        ASSERT_TRUE(Run(Job(hot_.path().string())));
        EXPECT_EQ(Alerts(), std::vector<std::string>{});
        std::vector<std::string> expected;
        for (int i : c.order)
            expected.push_back(i < 0 ? hot_.path().string() : old[std::size_t(i)]);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(host_->preferences().find("Tessaline", "WatermarkHotFolderPathHistory" + std::to_string(i))
                          ->get<std::string>(),
                      expected[i])
                << i;
        // When the folder is already first, the history keeps its size, so the only key added is
        // the mirror flag.
        if (c.chosenAt == 0)
            EXPECT_EQ(host_->preferences().all()["Tessaline"].size(), before["Tessaline"].size() + 1)
                << "only the mirror flag is new";
        host_->shutdownAll();
        host_.reset();
    }
}

TEST_F(WatermarkJob, TheBrowseButtonAsksTheHostForTheFolder)
{
    Open(kMug);
    // Queues the hot folder as the answer to the host's next folder question.
    host_->answers().load({{"folder", {hot_.path().string()}}});
    // Item 31 is the browse button. The folder it fetches is then used by OK.
    ASSERT_TRUE(Run({Press(31), Press(1)}));
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
    bool asked = false;
    for (auto &entry : host_->journal().entries())
        asked = asked || (entry.value("event", "") == "ask" && entry.value("kind", "") == "folder");
    EXPECT_TRUE(asked);
    // Exactly the three job PDFs, so the browsed folder was used.
    EXPECT_EQ(FilesIn(hot_.path()).size(), 3u);
}

TEST_F(WatermarkJob, AnEmptyHistoryOpensWithNoHotFolder)
{
    Open(kMug);
    // With no stored history the folder field starts empty, and OK is refused with the hot-folder
    // alert.
    ASSERT_TRUE(Run({Press(1)}));
    EXPECT_EQ(Alerts(), std::vector<std::string>{MessageOf(kHotFolderNotFoundError)});
    EXPECT_TRUE(FilesIn(hot_.path()).empty());
}

TEST_F(WatermarkJob, ASlashInTheDocumentsNameStaysInTheFileName)
{
    Open(kMug);
    // Each "/" of the title becomes "_" and ".tdoc.json" is dropped. "../Mug/2.tdoc.json" thus
    // gives ".._Mug_2", and the files stay in the hot folder.
    Document().title = "../Mug/2.tdoc.json";
    ASSERT_TRUE(Run(Job(hot_.path().string())));
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
    EXPECT_EQ(FilesIn(hot_.path()), (std::vector<std::string>{".._Mug_2_Tsl_LAYER_03_140509_01_33.pdf",
                                                             ".._Mug_2_Tsl_LAYER_03_140509_02_28.pdf",
                                                             ".._Mug_2_Tsl_LAYER_03_140509_03_26.pdf"}));
}

TEST_F(WatermarkJob, WithoutACommonShareThePdfsAreWrittenWithoutPreviews)
{
    // A listing with only its header resolves no share, so there is no common share: the PDFs are
    // still written, without an alert, and no preview is made.
    std::ofstream(records_ / "listing") << kHeader << "\n";
    Open(kMug);
    ASSERT_TRUE(Run(Job(hot_.path().string())));
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
    EXPECT_EQ(FilesIn(hot_.path()).size(), 3u);
    EXPECT_TRUE(FilesIn(preview_).empty());
}

// The job run by plughost from a script, as a print shop's automation would run it.
TEST_F(WatermarkJob, AScriptRunsTheJobOnTheMug)
{
    const fs::path script = docs_ / "script.json", prefs = docs_ / "prefs.json";
    // The same input as Job(hot folder, true): the folder into item 30, mirror on in item 33, then
    // OK.
    std::ofstream(script) << json{{"dialogs", {{{"dialog", kWatermarkDialogId},
                                                {"steps", {{{"set", 30}, {"text", hot_.path().string()}},
                                                           {{"set", 33}, {"bool", true}},
                                                           {{"press", 1}}}}}}}}
                                 .dump();
    // Turns the online information off, so start-up in plughost launches no information client.
    std::ofstream(prefs) << R"({"Tessaline": {"OnlineInfoCheck": false}})";
    // plughost opens the mug, runs the menu item by its name, then shuts down. Its exit status is
    // the run's result.
    const std::vector<std::string> command{TSL_BIN_DIR "/plughost", "--prefs", prefs.string(), "--script",
                                           script.string(), "--open", kMug.string(), "--run", "Tessaline Watermark",
                                           "--shutdown"};
    const auto run = RunTool(command);
    EXPECT_EQ(run.status, 0) << run.output;
    // The same names as the mirrored case of the mug test, in sorted order.
    EXPECT_EQ(FilesIn(hot_.path()), (std::vector<std::string>{"Mug_Tsl_LAYER_03_140509_01_27.pdf",
                                                             "Mug_Tsl_LAYER_03_140509_02_29.pdf",
                                                             "Mug_Tsl_LAYER_03_140509_03_34.pdf"}));
    for (const std::string &name : FilesIn(hot_.path())) {
        auto check = RunTool({"qpdf", "--check", (hot_ / name).string()});
        EXPECT_EQ(check.status, 0) << name << check.output;
    }
    EXPECT_EQ(FilesIn(preview_).size(), 2u);
}

// The mug with a band 40,000 pt long under its colour artwork: the previews are wider than one
// cairo surface at 72 dpi. The run ends normally; the job PDFs pass qpdf and the previews are
// made at the resolution that fits, the colour where it lies.
TEST_F(WatermarkJob, ColourArtWiderThanOneRasterStillGivesTheJobAndItsPreviews)
{
    std::ifstream in(kMug);
    json mug = json::parse(in);
    // Adds the yellow band to the layer titled "Colour" only, so the watermark layers are
    // unchanged.
    for (json &layer : mug["layers"])
        if (layer["title"] == "Colour")
            layer["art"].push_back(fx::Rect(0, 20, 40000, 30, fx::Fill(fx::Cmyk(0, 0, 1, 0))));
    const fs::path document = docs_ / "Wide.tdoc.json", script = docs_ / "script.json", prefs = docs_ / "prefs.json";
    std::ofstream(document) << mug.dump();
    std::ofstream(script) << json{{"dialogs", {{{"dialog", kWatermarkDialogId},
                                                {"steps", {{{"set", 30}, {"text", hot_.path().string()}},
                                                           {{"press", 1}}}}}}}}
                                 .dump();
    std::ofstream(prefs) << R"({"Tessaline": {"OnlineInfoCheck": false}})";
    const auto run = RunTool({TSL_BIN_DIR "/plughost", "--prefs", prefs.string(), "--script", script.string(), "--open",
                              document.string(), "--run", "Tessaline Watermark", "--shutdown"});
    EXPECT_EQ(run.status, 0) << run.output;
    // The run's output must not mention an alert; the large raster is handled without one.
    EXPECT_EQ(run.output.find("alert"), std::string::npos) << run.output;
    ASSERT_EQ(FilesIn(hot_.path()).size(), 3u);
    for (const std::string &name : FilesIn(hot_.path())) {
        auto check = RunTool({"qpdf", "--check", (hot_ / name).string()});
        EXPECT_EQ(check.status, 0) << name << check.output;
    }
    ASSERT_EQ(FilesIn(preview_).size(), 2u);
    for (const std::string &name : FilesIn(preview_)) {
        SCOPED_TRACE(name);
        const auto png = outputcheck::ReadPng(preview_ / name);
        // The colour's bounds, 20..40,000 x 20..180 points, at 72 x 32,766 / 39,980 dpi.
        const double scale = 32766.0 / 39980;
        EXPECT_EQ(png.width, 32766);
        EXPECT_EQ(png.height, int(std::ceil(160 * scale - 1e-6)));
        // Maps a document point to a pixel: x from the left edge 20 and y down from the top edge
        // 180, both scaled. For example, x 20000 lands near pixel 16375.
        auto at = [&](double x, double y) { return png.at(int((x - 20) * scale), int((180 - y) * scale)); };
        // Inside the cyan patch (20..280 x 20..180) the red is low; far off it, on the band,
        // the blue is low (yellow); above the band far off, nothing but white.
        EXPECT_LT(at(60, 160)[1], 128);
        EXPECT_LT(at(20000, 25)[3], 128);
        EXPECT_GT(at(20000, 100)[1], 240);
        EXPECT_GT(at(20000, 100)[3], 240);
    }
}

// ---- the document checks ----

json White() { return fx::Fill(fx::Cmyk(0, 0, 0, 0)); }
// A cyan square of 100 points on a layer titled "Colour". The tests list it after the watermark
// layer, as the bottom layer.
json Colour() { return fx::Layer("Colour", {fx::Rect(0, 0, 100, 100, fx::Fill(fx::Cmyk(1, 0, 0, 0)))}); }
json Watermark(json art) { return fx::Layer("Watermark", art); }

TEST_F(WatermarkJob, EachCheckRefusesItsDocument)
{
    // White fill plus a 1 pt gray stroke.
    json stroked = White();
    stroked["stroke"] = {{"on", true}, {"color", {{"gray", 0}}}, {"width", 1}};
    json twoArtboards = fx::Doc({Watermark({fx::Rect(10, 10, 20, 20, White())}), Colour()});
    // A second artboard beside the default one, so the document has two.
    twoArtboards["artboards"].push_back({{"name", "Two"}, {"bounds", {300, 200, 500, 0}}});
    // Cyan art that is hidden, so a colour layer holding only this has nothing printable.
    json hiddenOnly = fx::Rect(0, 0, 100, 100, fx::Fill(fx::Cmyk(1, 0, 0, 0)));
    hiddenOnly["hidden"] = true;
    json placed = {{"kind", "placed"}, {"bounds", {10, 20, 20, 10}}, {"file", "/x.png"}};
    json mesh = {{"kind", "mesh"}, {"bounds", {10, 20, 20, 10}}};
    json pluginArt = {{"kind", "pluginGroup"},
                      {"plugin", "Live Shape"},
                      {"edit", {{"kind", "group"}, {"art", {fx::Rect(10, 10, 20, 20, White())}}}},
                      {"result", {{"kind", "group"}, {"art", {fx::Rect(10, 10, 20, 20, White())}}}}};
    json spotWhite = fx::Fill(fx::Spot("White"));
    json repeat = {{"kind", "radialRepeat"}, {"bounds", {10, 20, 20, 10}}};
    json shadowed = fx::Rect(10, 10, 20, 20, White());
    shadowed["effects"] = {{{"name", "Drop Shadow"}, {"kind", "raster"}}};
    json emptyGroup = {{"kind", "group"}, {"art", json::array()}};

    struct Case {
        const char *what;
        json doc;
        ASErr code;
    };
    // In each case the dialog must not open, exactly that one alert must appear, and the document
    // must be unchanged and not marked modified.
    const Case cases[] = {
        {"more than one artboard", twoArtboards, kMultipleArtboardsError},
        {"one visible layer", fx::Doc({Colour()}), kWatermarkLayerCountError},
        {"hidden layers only above the colour layer",
         fx::Doc({fx::Layer("Watermark", {fx::Rect(10, 10, 20, 20, White())}, false), Colour()}),
         kWatermarkLayerCountError},
        {"a colour layer of hidden art only",
         fx::Doc({Watermark({fx::Rect(10, 10, 20, 20, White())}), fx::Layer("Colour", {hiddenOnly})}),
         kNoPrintableArtError},
        {"a watermark layer holding an empty group", fx::Doc({Watermark({emptyGroup}), Colour()}),
         kNoPrintableArtError},
        {"placed art", fx::Doc({Watermark({placed}), Colour()}), kWatermarkPlacedArtError},
        {"a mesh", fx::Doc({Watermark({mesh}), Colour()}), kWatermarkEffectsError},
        {"plug-in art", fx::Doc({Watermark({pluginArt}), Colour()}), kWatermarkEffectsError},
        {"radial repeat art", fx::Doc({Watermark({repeat}), Colour()}), kWatermarkEffectsError},
        {"a white path with a drop shadow", fx::Doc({Watermark({shadowed}), Colour()}), kWatermarkEffectsError},
        {"a stroked white path", fx::Doc({Watermark({fx::Rect(10, 10, 20, 20, stroked)}), Colour()}),
         kWatermarkStrokedError},
        {"a red fill", fx::Doc({Watermark({fx::Rect(10, 10, 20, 20, fx::Fill(fx::Cmyk(0, 1, 1, 0)))}), Colour()}),
         kWatermarkNotWhiteError},
        {"a white spot colour",
         fx::Doc({Watermark({fx::Rect(10, 10, 20, 20, spotWhite)}), Colour()},
                 {fx::SpotColor("White", {0, 0, 0, 0})}),
         kWatermarkNotWhiteError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.doc);
        const std::string before = Snapshot();
        EXPECT_FALSE(Run({Press(2)})) << "the dialog does not open";
        EXPECT_EQ(Alerts(), std::vector<std::string>{MessageOf(c.code)});
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(Document().modified);
        host_->shutdownAll();
        host_.reset();
    }
}

TEST_F(WatermarkJob, IsolationModeAndALayerThatCannotBeMadeEditableAreRefused)
{
    for (const bool isolated : {true, false}) {
        SCOPED_TRACE(isolated ? "isolation mode" : "a layer the host refuses to make editable");
        Open(kMug);
        const std::string before = Snapshot();
        // Either the document is put into isolation on the first child of layer 1's group, or the
        // host refuses the first SetLayerEditable. Both must give the isolation alert.
        if (isolated)
            Document().isolatedArt = Document().art(host::model::LayerGroup(Document(), 1))->children.front();
        else
            host_->faults().inject("AI Layer Suite", "SetLayerEditable", 1, kAIRefusedError);
        EXPECT_FALSE(Run({Press(2)}));
        EXPECT_EQ(Alerts(), std::vector<std::string>{MessageOf(kInIsolationError)});
        // Cleared before the comparison, because the test set it itself rather than the command.
        Document().isolatedArt = host::model::kNoId;
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(Document().modified);
        host_->shutdownAll();
        host_.reset();
    }
}

TEST_F(WatermarkJob, WhiteInEveryColourModelAndAHiddenRedShapePass)
{
    json hiddenRed = fx::Rect(50, 50, 60, 60, fx::Fill(fx::Cmyk(0, 1, 1, 0)));
    hiddenRed["hidden"] = true;
    json locked = fx::Rect(30, 30, 40, 40, fx::Fill({{"gray", 0}}));
    locked["locked"] = true;
    // A watermark layer with an RGB white fill, a locked gray fill and a hidden red shape. The
    // dialog is expected to open without an alert.
    Open(fx::Doc({fx::Layer("Marks", {fx::Rect(10, 10, 20, 20, fx::Fill({{"rgb", {1, 1, 1}}})), locked, hiddenRed}),
                  Colour()}));
    const std::string before = Snapshot();
    ASSERT_TRUE(Run({Press(2)}));
    EXPECT_EQ(Alerts(), std::vector<std::string>{});
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(WatermarkJob, TextMustBeWhiteAndGradientsPassOnPathsOnly)
{
    // A gradient named "White" whose two stops are CMYK with no ink and RGB white.
    const json gradients = json::array({{{"name", "White"},
                                         {"type", "linear"},
                                         {"stops",
                                          {{{"color", fx::Cmyk(0, 0, 0, 0)}, {"midPoint", 50}, {"rampPoint", 0}, {"opacity", 1}},
                                           {{"color", {{"rgb", {1, 1, 1}}}}, {"midPoint", 50}, {"rampPoint", 100},
                                            {"opacity", 1}}}}}});
    const json gradient = fx::Fill({{"gradient", "White"}, {"origin", {0, 0}}, {"angle", 0}, {"length", 10}});
    const auto text = [](json style) {
        return json{{"kind", "text"}, {"text", "W"}, {"font", "DejaVu Sans"}, {"size", 24}, {"position", {10, 10}},
                    {"style", style}};
    };
    struct Case {
        const char *what;
        json art;
        ASErr code; // 0: the dialog opens
    };
    const Case cases[] = {
        {"white text", text(White()), kNoErr},
        {"red text", text(fx::Fill(fx::Cmyk(0, 1, 1, 0))), kWatermarkNotWhiteError},
        {"a white gradient on a path", fx::Rect(10, 10, 20, 20, gradient), kNoErr},
        {"a white gradient on text", text(gradient), kWatermarkNotWhiteError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument of fx::Doc is the empty spot colour list and the third the
        // gradients.
        Open(fx::Doc({Watermark({c.art}), Colour()}, json::array(), gradients));
        const std::string before = Snapshot();
        // The dialog opens exactly in the cases expected to pass.
        EXPECT_EQ(Run({Press(2)}), c.code == kNoErr);
        EXPECT_EQ(Alerts(), c.code == kNoErr ? std::vector<std::string>{} : std::vector<std::string>{MessageOf(c.code)});
        EXPECT_EQ(Snapshot(), before);
        host_->shutdownAll();
        host_.reset();
    }
}

// A watermark gradient of gray and process white: its gray stop is drawn as white in the previews,
// and the user's gradient keeps its stops, while the dialog shows and after the job (the copies
// share the gradient with the user's art). The document after the job is the one before it. The
// shape is a hole in the white job and, inverted, prints in the clear job as flat white shapes do.
TEST_F(WatermarkJob, AGradientIsDrawnInThePreviewsAndKeepsItsStops)
{
    // Three stops: gray, CMYK with no ink and RGB white, at 0, 50 and 100.
    const json gradients = json::array(
        {{{"name", "Fade"},
          {"type", "linear"},
          {"stops",
           {{{"color", {{"gray", 0}}}, {"midPoint", 50}, {"rampPoint", 0}, {"opacity", 1}},
            {{"color", fx::Cmyk(0, 0, 0, 0)}, {"midPoint", 50}, {"rampPoint", 50}, {"opacity", 1}},
            {{"color", {{"rgb", {1, 1, 1}}}}, {"midPoint", 50}, {"rampPoint", 100}, {"opacity", 1}}}}}});
    const json fade = fx::Fill({{"gradient", "Fade"}, {"origin", {10, 10}}, {"angle", 0}, {"length", 10}});
    // The colour kinds the stops must still have while the dialog shows: gray, four-colour,
    // three-colour, in stop order.
    const std::vector<ASInt16> kinds{kGrayColor, kFourColor, kThreeColor};
    for (bool job : {false, true}) {
        SCOPED_TRACE(job ? "the job" : "cancel");
        for (auto &entry : fs::directory_iterator(hot_.path()))
            fs::remove_all(entry.path());
        Open(fx::Doc({Watermark({fx::Rect(10, 10, 20, 20, fade)}), Colour()}, json::array(), gradients));
        const std::string before = Snapshot();
        std::vector<ASInt16> shown;
        // Runs while the dialog is up: the top layer is then the work layer, holding the two
        // rasters.
        ASSERT_TRUE(Run(job ? Job(hot_.path().string()) : std::vector<Step>{Press(2)}, [&] {
            const auto &doc = Document();
            for (const auto &stop : doc.gradients.front().stops)
                shown.push_back(stop.color.kind);
            // Both rasters were built from the watermark: the work layer holds them.
            EXPECT_EQ(host::model::ToJson(doc)["layers"][0]["title"], "Tsl_WorkLayer1");
            EXPECT_EQ(host::model::ToJson(doc)["layers"][0]["art"].size(), 2u);
        }));
        EXPECT_EQ(shown, kinds);
        EXPECT_EQ(Alerts(), std::vector<std::string>{});
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(Document().modified);
        EXPECT_EQ(FilesIn(hot_.path()).size(), job ? 3u : 0u);
        if (job) {
            const Plates clear = Separate(hot_ / "Mug_Tsl_LAYER_03_140509_01_33.pdf"),
                         white = Separate(hot_ / "Mug_Tsl_LAYER_03_140509_02_28.pdf");
            // Points across the 10..20 shape at y 15. The clear job prints there, and the white
            // job leaves a hole.
            for (double x : {11.0, 15.0, 19.0}) {
                EXPECT_GT(clear.at("Black", x, 15), 200) << x;
                EXPECT_EQ(white.at("Black", x, 15), 0) << x;
            }
            // (50, 50) is on the colour square but off the shape, so the opposite holds.
            EXPECT_EQ(clear.at("Black", 50, 50), 0);
            EXPECT_GT(white.at("Black", 50, 50), 200);
            EXPECT_EQ(clear.inked("Cyan") + clear.inked("Magenta") + clear.inked("Yellow"), 0);
        }
        host_->shutdownAll();
        host_.reset();
    }
}

TEST_F(WatermarkJob, NoDocumentIsRefused)
{
    // Starts the plug-in without opening any document.
    Start();
    EXPECT_FALSE(Run({Press(2)}));
    EXPECT_EQ(Alerts(), std::vector<std::string>{MessageOf(ASErr(FourCC("DOC?")))});
}

// ---- a host failure at each step of the job ----

TEST_F(WatermarkJob, AHostFailureAtAnyStepLeavesTheDocumentAsItWas)
{
    struct Fault {
        const char *suite, *slot;
        int nth;
    };
    const ASErr boom = ASErr(FourCC("BOOM"));
    // Each entry fails the nth call of that suite function after the document is open. The comment
    // names the step the call belongs to.
    const Fault faults[] = {
        {"AI Layer Suite", "SetLayerEditable", 1},         // the unlock
        {"AI Layer Suite", "InsertLayer", 2},              // the temporary preview layer
        {"AI Rasterize Suite", "Rasterize", 2},            // the normal preview
        {"AI Action Manager Suite", "PlayActionEvent", 2}, // the first PNG export
        {"AI Layer Suite", "InsertLayer", 3},              // the white job layer
        {"AI Command Manager Suite", "PerformCommand", 4}, // the invert of the clear job layer
        {"AI Document Suite", "Paste", 2},                 // the white job document
        {"AI Action Manager Suite", "PlayActionEvent", 8}, // the save of the white job PDF
        {"AI Action Manager Suite", "PlayActionEvent", 9}, // the save of the colour job PDF
    };
    for (const Fault &fault : faults) {
        SCOPED_TRACE(std::string(fault.suite) + " " + fault.slot + " #" + std::to_string(fault.nth));
        for (auto &entry : fs::directory_iterator(hot_.path()))
            fs::remove_all(entry.path());
        Open(kMug);
        const std::string before = Snapshot();
        // Adds the calls already made, so nth counts from here. For example, with two calls made
        // so far, nth 1 fails the third call overall.
        const int target = host_->faults().calls(fault.suite, fault.slot) + fault.nth;
        host_->faults().inject(fault.suite, fault.slot, target, boom);
        // The result is not checked; the alert and the state afterwards carry the expectations.
        Run(Job(hot_.path().string()));
        // Proves the injected fault was actually reached in this run.
        EXPECT_GE(host_->faults().calls(fault.suite, fault.slot), target) << "the failing call was made";
        // Exactly one alert, the one for the failed step.
        EXPECT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(Document().modified);
        EXPECT_EQ(host_->preferences().find("Tessaline", "WatermarkHotFolderPathHistory0"), nullptr);
        // No part of the failed job is in the hot folder or left beside it.
        EXPECT_EQ(FilesIn(hot_.path()), std::vector<std::string>{});
        EXPECT_EQ(LeftBesideHotFolder(), std::vector<std::string>{});
        host_->shutdownAll();
        host_.reset();
    }
}

} // namespace
