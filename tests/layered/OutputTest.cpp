// The per-layer output of the layered-output dialog in the real host: the file names for every
// layer count with and without the mirror, the files checked with Ghostscript and qpdf, and the
// document left as it was.
#include "tools/CommandFixture.h"

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>

#include "kit/LayerFiles.h"
#include "layered/LayersExample.h"
#include "layered/plugin/PluginGlobals.h"

namespace {

using commandtest::DialogRun;
using commandtest::DialogStep;
using commandtest::json;
using outputcheck::ReadPlate;
using outputcheck::RunTool;
namespace fx = outputcheck::fixtures;
namespace fs = std::filesystem;

constexpr ASInt32 kOutlineDialogId = 16052;
constexpr ASInt32 kOutputButton = 18, kCancelButton = 19, kMirrorItem = 68;
constexpr const char *kTimeTag = "100307";
constexpr ASInt32 kPdfDialogId = 16055;
constexpr ASInt32 kPdfOk = 87, kLikeArtboardRadio = 89, kFitArtRadio = 90;

// Four layers of one process ink each, from the top: cyan, magenta, yellow, and a black outline
// with a 6 pt stroke that reaches 3 pt beyond its path on every side. On the 200 x 200 artboard.
struct InkRect {
    const char *ink;
    int left, bottom, right, top; // where the ink lies, strokes included
};
constexpr InkRect kInkLayers[] = {
    {"Cyan", 20, 20, 60, 60},
    {"Magenta", 40, 10, 100, 50},
    {"Yellow", 70, 60, 110, 100},
    {"Black", 7, 7, 123, 113},
};
// The union of the layers, strokes included.
constexpr std::array<int, 4> kUnion{7, 7, 123, 113};

json FourInks()
{
    auto stroked = [](double l, double b, double r, double t) {
        json rect = fx::Rect(l, b, r, t, {{"fill", {{"on", false}, {"color", "none"}}},
                                          {"stroke", {{"on", true}, {"color", fx::Cmyk(0, 0, 0, 1)}, {"width", 6.0}}}});
        return rect;
    };
    return fx::Doc({fx::Layer("Cyan", {fx::Rect(20, 20, 60, 60, fx::Fill(fx::Cmyk(1, 0, 0, 0)))}),
                    fx::Layer("Magenta", {fx::Rect(40, 10, 100, 50, fx::Fill(fx::Cmyk(0, 1, 0, 0)))}),
                    fx::Layer("Yellow", {fx::Rect(70, 60, 110, 100, fx::Fill(fx::Cmyk(0, 0, 1, 0)))}),
                    fx::Layer("Black", {stroked(10, 10, 120, 110)})});
}

// A PDF page separated by Ghostscript at 72 dpi: the page's size and where each ink lies on it
// (left, bottom, right, top in points from the page's lower left corner).
struct Page {
    int width = 0, height = 0;
    std::map<std::string, std::array<int, 4>> inked;
};

Page Render(const fs::path &pdf)
{
    const fs::path composite = pdf.parent_path() / (pdf.stem().string() + ".tif");
    auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r72", "-sDEVICE=tiffsep", "-sCompression=none",
                      "-sOutputFile=" + composite.string(), pdf.string()});
    EXPECT_EQ(r.status, 0) << r.output;
    outputcheck::Separation plates;
    plates.composite = composite;
    Page page;
    for (const char *ink : {"Cyan", "Magenta", "Yellow", "Black"}) {
        if (!plates.HasPlate(ink))
            continue;
        const auto plate = ReadPlate(plates.PlateFile(ink));
        page.width = plate.width, page.height = plate.height;
        if (plates.InkedPixels(ink) > 0)
            page.inked[ink] = plates.InkedBounds(ink);
    }
    return page;
}

// The %%BoundingBox line of an EPS file, and what Ghostscript's bbox device measures of its ink.
std::string HeaderBox(const fs::path &eps)
{
    std::ifstream in(eps);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("%%BoundingBox:", 0) == 0)
            return line;
    return {};
}

std::array<int, 4> InkBox(const fs::path &eps)
{
    auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", eps.string()});
    EXPECT_EQ(r.status, 0) << r.output;
    std::smatch m;
    std::array<int, 4> box{};
    if (std::regex_search(r.output, m, std::regex(R"(%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+))")))
        for (int i = 0; i < 4; ++i)
            box[std::size_t(i)] = std::stoi(m[i + 1]);
    return box;
}

using layerstest::Example;
using layerstest::WithLayers;

const std::string kListingHeader = "Filesystem  Size  Used  Avail  Capacity  iused  ifree  %iused  Mounted on";

std::string ListingLine(const std::string &share, const std::string &mountPoint)
{
    return share + "  1.8Ti  1.2Ti  620Gi  67%  0  0  100%  " + mountPoint;
}

std::vector<std::string> FilesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    for (auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LayeredOutput : public commandtest::CommandTest {
protected:
    LayeredOutput() { bundle_ = TSL_PLUGINS_DIR "/AI25/Korvane PlyweaveAI25.aip"; }
    void SetUp() override { setenv(kFixedTimeVariable, kTimeTag, 1); }
    void TearDown() override
    {
        CommandTest::TearDown();
        unsetenv(kFixedTimeVariable);
    }

    // The layered output with the mirror check box as given, answered with the path.
    void RunOutput(const std::string &chosen, bool mirror, std::vector<DialogRun> more = {})
    {
        AnswerSaveDialog({chosen});
        std::vector<DialogRun> dialogs{
            DialogRun{kOutlineDialogId, {commandtest::SetBool(kMirrorItem, mirror), commandtest::Press(kOutputButton)}}};
        dialogs.insert(dialogs.end(), more.begin(), more.end());
        Run("Tessaline Lamina", std::move(dialogs));
    }

    // The PDF output with the placement chosen in its dialog; ok false closes that dialog other
    // than through OK.
    void RunPdfOutput(const std::string &chosen, ASInt32 placement, bool ok = true)
    {
        std::vector<DialogStep> steps{commandtest::SetBool(placement, true)};
        if (ok)
            steps.push_back(commandtest::Press(kPdfOk));
        else
            steps.push_back([](WxADMDialog &d) { d.ADM_EndModal(d.ADM_GetCancelItemID()); });
        RunOutput(chosen, false, {DialogRun{kPdfDialogId, steps}});
    }

    // The name the last run's save dialog proposed.
    std::string Proposed() const
    {
        std::string proposed = "?";
        for (auto &entry : RunEntries())
            if (entry.value("kind", "") == "put-file")
                proposed = entry.value("defaultName", "");
        return proposed;
    }

    std::vector<std::string> WrittenNames() const
    {
        std::vector<std::string> names;
        for (auto &path : Written())
            names.push_back(commandtest::FileName(path));
        return names;
    }
};

TEST_F(LayeredOutput, EpsNamesCarryCountTimePositionAndInkCode)
{
    const struct {
        int layers;
        bool mirror;
        std::vector<std::string> names; // from the top layer down
    } cases[] = {
        {3, false, {"job_Tsl_LAYER_03_100307_03_20.eps", "job_Tsl_LAYER_03_100307_02_22.eps", "job_Tsl_LAYER_03_100307_01_21.eps"}},
        // The mirror applies to four layers only.
        {3, true, {"job_Tsl_LAYER_03_100307_03_20.eps", "job_Tsl_LAYER_03_100307_02_22.eps", "job_Tsl_LAYER_03_100307_01_21.eps"}},
        {4, false,
         {"job_Tsl_LAYER_04_100307_04_20.eps", "job_Tsl_LAYER_04_100307_03_22.eps", "job_Tsl_LAYER_04_100307_02_24.eps",
          "job_Tsl_LAYER_04_100307_01_20.eps"}},
        {4, true,
         {"job_Tsl_LAYER_04_100307_01_21.eps", "job_Tsl_LAYER_04_100307_02_23.eps", "job_Tsl_LAYER_04_100307_03_25.eps",
          "job_Tsl_LAYER_04_100307_04_21.eps"}},
        {5, false,
         {"job_Tsl_LAYER_05_100307_05_20.eps", "job_Tsl_LAYER_05_100307_04_22.eps", "job_Tsl_LAYER_05_100307_03_24.eps",
          "job_Tsl_LAYER_05_100307_02_22.eps", "job_Tsl_LAYER_05_100307_01_21.eps"}},
        {5, true,
         {"job_Tsl_LAYER_05_100307_05_20.eps", "job_Tsl_LAYER_05_100307_04_22.eps", "job_Tsl_LAYER_05_100307_03_24.eps",
          "job_Tsl_LAYER_05_100307_02_22.eps", "job_Tsl_LAYER_05_100307_01_21.eps"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.layers) + (c.mirror ? " mirrored" : ""));
        Start();
        Open(WithLayers(c.layers));
        RunOutput((dir_ / "job.eps").string(), c.mirror);
        EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
        EXPECT_EQ(WrittenNames(), c.names);
        // The document "doc.tdoc.json" without its extension, the host's own counting as one.
        EXPECT_EQ(Proposed(), "doc.eps");
        EXPECT_TRUE(Unchanged());
    }
}

// The chosen name decides the type by its first ".pdf" against its first ".eps" and loses one
// extension, only after the last "/".
TEST_F(LayeredOutput, TheChosenNameGivesTheTypeAndLosesOneExtension)
{
    fs::create_directories(dir_ / "v1.2");
    const struct {
        const char *chosen;
        bool pdf;
        const char *firstFile; // the top layer's
    } cases[] = {
        {"plate.v2.eps", false, "plate.v2_Tsl_LAYER_04_100307_04_20.eps"},
        {"job.eps.pdf", true, "job.eps_Tsl_LAYER_04_100307_04_20.pdf"},
        {"job.pdf.eps", false, "job.pdf_Tsl_LAYER_04_100307_04_20.eps"},
        {"v1.2/job", false, "v1.2/job_Tsl_LAYER_04_100307_04_20.eps"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.chosen);
        Start();
        Open(WithLayers(4));
        const std::string chosen = (dir_ / c.chosen).string();
        if (c.pdf)
            RunPdfOutput(chosen, kFitArtRadio);
        else
            RunOutput(chosen, false);
        EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
        const auto files = Written();
        ASSERT_EQ(files.size(), 4u);
        EXPECT_EQ(files.front(), (dir_ / c.firstFile).string());
    }
}

TEST_F(LayeredOutput, EveryEpsHasTheRunsBoundingBoxAndOnlyItsLayer)
{
    Start();
    Open(FourInks());
    RunOutput((dir_ / "inks.eps").string(), false);
    EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
    const auto files = Written();
    ASSERT_EQ(files.size(), 4u);
    for (std::size_t o = 0; o < files.size(); ++o) {
        SCOPED_TRACE(files[o]);
        // The union of every layer's ink, the black outline's stroke included.
        EXPECT_EQ(HeaderBox(files[o]), "%%BoundingBox: 7 7 123 113");
        const InkRect &own = kInkLayers[o];
        const std::array<int, 4> ink = InkBox(files[o]), expected{own.left, own.bottom, own.right, own.top};
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(ink[k], expected[k], 1) << "side " << k;
        const auto plates = outputcheck::Separate(files[o]);
        for (const InkRect &layer : kInkLayers)
            EXPECT_EQ(plates.InkedPixels(layer.ink) > 0, &layer == &own) << layer.ink;
    }
    EXPECT_TRUE(Unchanged());
}

// Pages fitted to the art and pages like the first artboard: each file one page that qpdf
// accepts, every page of a run of one size, and each layer's ink where it lies relative to the
// others in the document.
TEST_F(LayeredOutput, PdfPagesOfARunLieOnOneAnother)
{
    const struct {
        const char *what;
        ASInt32 placement;
        bool ok;           // the PDF dialog closed with OK, else otherwise
        int width, height; // the page, points
        int dx, dy;        // where a document point lands on the page
    } cases[] = {
        // The union grown by 0.5 mm on every side.
        {"fitted to the art", kFitArtRadio, true, 119, 109, -7 + 1, -7 + 1},
        {"like the first artboard", kLikeArtboardRadio, true, 200, 200, 0, 0},
        // The choice holds for the run but is not stored.
        {"fitted, the dialog closed without OK", kFitArtRadio, false, 119, 109, -7 + 1, -7 + 1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Open(FourInks());
        RunPdfOutput((dir_ / (std::string("pages") + std::to_string(c.placement) + ".pdf")).string(), c.placement, c.ok);
        EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
        const auto files = Written();
        ASSERT_EQ(files.size(), 4u);
        for (std::size_t o = 0; o < files.size(); ++o) {
            SCOPED_TRACE(files[o]);
            EXPECT_EQ(fs::path(files[o]).extension(), ".pdf");
            auto check = RunTool({"qpdf", "--check", files[o]});
            EXPECT_EQ(check.status, 0) << check.output;
            EXPECT_EQ(RunTool({"qpdf", "--show-npages", files[o]}).output, "1\n");
            const Page page = Render(files[o]);
            EXPECT_NEAR(page.width, c.width, 1);
            EXPECT_NEAR(page.height, c.height, 1);
            const InkRect &own = kInkLayers[o];
            ASSERT_EQ(page.inked.size(), 1u) << "only the layer's own ink";
            const auto at = page.inked.at(own.ink);
            const std::array<int, 4> expected{own.left + c.dx, own.bottom + c.dy, own.right + c.dx, own.top + c.dy};
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(at[k], expected[k], 1) << own.ink << " side " << k;
        }
        // The new documents are closed again and the document is as it was.
        EXPECT_EQ(host_->documents().all().size(), 1u);
        EXPECT_TRUE(Unchanged());
        const json *stored = host_->preferences().find("KorvaneTrace", "PdfOutputType");
        if (c.ok) {
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(*stored, c.placement == kFitArtRadio);
        } else {
            EXPECT_EQ(stored, nullptr);
        }
    }
}

// Every layer gets its PDF whatever the layers are titled: the host's default titles, two layers
// of one title, and the title of a new page document's own layer ("Layer 1"), into which the
// paste of a layer of that title goes, so that the page document holds one layer only.
TEST_F(LayeredOutput, PdfFilesAreWrittenWhateverTheLayersAreTitled)
{
    // A fifth layer for five-layer documents: cyan in the artboard's top right corner.
    static constexpr InkRect kFifth{"Cyan", 150, 150, 170, 170};
    auto titled = [](const std::vector<std::string> &titles) {
        json document = FourInks();
        json &layers = document["layers"];
        layers.push_back(fx::Layer("", {fx::Rect(kFifth.left, kFifth.bottom, kFifth.right, kFifth.top,
                                                 fx::Fill(fx::Cmyk(1, 0, 0, 0)))}));
        while (layers.size() > titles.size())
            layers.erase(layers.size() - 1);
        for (std::size_t n = 0; n < titles.size(); ++n)
            layers[n]["title"] = titles[n];
        return document;
    };
    const std::vector<std::vector<std::string>> cases = {
        {"Layer 1", "Layer 2", "Layer 3"},
        {"Layer 1", "Layer 2", "Layer 3", "Layer 4"},
        {"Layer 1", "Layer 2", "Layer 3", "Layer 4", "Layer 5"},
        {"Art", "Art", "Base", "Top"},
        {"Cyan", "Magenta", "Layer 1", "Black"},
    };
    for (auto &titles : cases) {
        SCOPED_TRACE(json(titles).dump());
        Start();
        Open(titled(titles));
        RunPdfOutput((dir_ / "titled.pdf").string(), kLikeArtboardRadio);
        EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
        const auto files = Written();
        ASSERT_EQ(files.size(), titles.size());
        for (std::size_t o = 0; o < files.size(); ++o) {
            SCOPED_TRACE(files[o]);
            auto check = RunTool({"qpdf", "--check", files[o]});
            EXPECT_EQ(check.status, 0) << check.output;
            // Pages like the first artboard: the art where it lies on the 200 x 200 artboard.
            const Page page = Render(files[o]);
            const InkRect &own = o < 4 ? kInkLayers[o] : kFifth;
            ASSERT_EQ(page.inked.size(), 1u) << "only the layer's own ink";
            const auto at = page.inked.at(own.ink);
            const std::array<int, 4> expected{own.left, own.bottom, own.right, own.top};
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(at[k], expected[k], 1) << own.ink << " side " << k;
        }
        EXPECT_EQ(host_->documents().all().size(), 1u);
        EXPECT_TRUE(Unchanged());
    }
}

// A cancelled save dialog writes nothing; a host call that fails on the way is shown with its
// code and rolled back. Each leaves the document equal to its snapshot before the command.
TEST_F(LayeredOutput, CancelAndHostFailuresLeaveTheDocumentAsItWas)
{
    const struct {
        const char *what;
        std::string chosen; // empty: the save dialog is cancelled
        const char *suite, *slot;
        int nthCall;
        std::size_t written; // files written before the failure
    } cases[] = {
        {"save dialog cancelled", "", nullptr, nullptr, 0, 0},
        {"the second EPS write", "fail.eps", "AI Document Suite", "WriteDocument", 2, 1},
        // The command's frame layer is made visible twice before the output.
        {"a layer hidden for the first file", "fail.eps", "AI Layer Suite", "SetLayerVisible", 4, 0},
        {"the first paste into a page", "fail.pdf", "AI Document Suite", "Paste", 1, 0},
        // Four new documents and four moves are played before the first save.
        {"the second PDF save", "fail.pdf", "AI Action Manager Suite", "PlayActionEvent", 10, 1},
        {"closing a page", "fail.pdf", "AI Document List Suite", "Close", 2, 4},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Open(WithLayers(4));
        if (c.suite)
            host_->faults().inject(c.suite, c.slot, c.nthCall, commandtest::kInjectedCode);
        const std::string chosen = c.chosen.empty() ? "" : (dir_ / c.chosen).string();
        const bool pdf = c.chosen.find(".pdf") != std::string::npos;
        if (pdf)
            RunPdfOutput(chosen, kFitArtRadio);
        else
            RunOutput(chosen, false);
        EXPECT_EQ(Written().size(), c.written);
        EXPECT_TRUE(Unchanged());
        const std::vector<std::string> alerts =
            c.suite ? std::vector<std::string>{MessageWithText(Tag2Msg("<kErrorMsg>"), "'BOOM'")} : std::vector<std::string>{};
        EXPECT_EQ(Alerts(), alerts);
    }
}

// The print site's shares as stand-in tools list them: the output folder is the share "Jobs"
// of the server fs1, the common share "KorvaneCmn" of the same server and user is mounted with
// its preview folder.
class LayeredPreviews : public LayeredOutput {
protected:
    void SetUp() override
    {
        LayeredOutput::SetUp();
        ::setenv("TSL_TOOL_PATH", TSL_SOURCE_DIR "/tests/platform/standin-tools", 1);
        ::setenv("STANDIN_RECORDS", records_.path().c_str(), 1);
        ::setenv("STANDIN_LISTING", (records_ / "listing").c_str(), 1);
        preview_ = share_.path() / "Tsl7" / "Tandora";
        fs::create_directories(preview_);
        std::ofstream(records_ / "listing") << kListingHeader << "\n"
                                            << ListingLine("//bob@fs1/Jobs", jobs_.path().string()) << "\n"
                                            << ListingLine("//bob@fs1/KorvaneCmn", share_.path().string()) << "\n";
    }
    void TearDown() override
    {
        LayeredOutput::TearDown();
        for (const char *name : {"TSL_TOOL_PATH", "STANDIN_RECORDS", "STANDIN_LISTING"})
            ::unsetenv(name);
    }

    outputcheck::ScratchDir records_, jobs_, share_;
    fs::path preview_;
};

// White where no layer shows; a colour's pixel by its channels (A, R, G, B).
bool IsWhite(const std::uint8_t *p)
{
    return p[1] > 240 && p[2] > 240 && p[3] > 240;
}
bool IsCyan(const std::uint8_t *p)
{
    return p[1] < 60 && p[2] > 120 && p[3] > 180;
}
bool IsYellow(const std::uint8_t *p)
{
    return p[1] > 200 && p[2] > 200 && p[3] < 60;
}

TEST_F(LayeredPreviews, FourLayersGiveTheLightOnAndLightOffStacks)
{
    for (bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "PDF" : "EPS");
        for (auto &entry : fs::directory_iterator(preview_))
            fs::remove(entry.path());
        Start();
        Open(FourInks());
        const std::string chosen = (jobs_.path() / (pdf ? "label.pdf" : "label.eps")).string();
        if (pdf)
            RunPdfOutput(chosen, kFitArtRadio);
        else
            RunOutput(chosen, false);
        EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
        EXPECT_EQ(FilesIn(preview_), (std::vector<std::string>{"label_Tsl_LAYER_04_100307_PR_40.png",
                                                               "label_Tsl_LAYER_04_100307_PR_41.png"}));
        EXPECT_EQ(Written().size(), 4u + 2u);
        const auto lightOn = outputcheck::ReadPng(preview_ / "label_Tsl_LAYER_04_100307_PR_40.png");
        const auto lightOff = outputcheck::ReadPng(preview_ / "label_Tsl_LAYER_04_100307_PR_41.png");
        // Both over the union of the layers, 116 x 106 points at 72 dpi; document point (x, y)
        // is pixel (x - 7, 113 - y).
        for (const auto *png : {&lightOn, &lightOff}) {
            EXPECT_EQ(png->width, 116);
            EXPECT_EQ(png->height, 106);
        }
        auto at = [](const outputcheck::Png &png, int x, int y) { return png.at(x - 7, 113 - y); };
        // Light off: the top layer alone.
        EXPECT_TRUE(IsCyan(at(lightOff, 30, 30)));
        EXPECT_TRUE(IsWhite(at(lightOff, 90, 80)));
        // Light on: the stack of the top, third and bottom layers, the second one left out.
        EXPECT_TRUE(IsCyan(at(lightOn, 30, 30)));
        EXPECT_TRUE(IsYellow(at(lightOn, 90, 80)));
        EXPECT_TRUE(IsWhite(at(lightOn, 90, 30)));
        EXPECT_TRUE(Unchanged());
    }
}

TEST_F(LayeredPreviews, ThreeLayersGiveTheTopAndTheBottomLayerOverTheSameExtent)
{
    json three = FourInks();
    three["layers"].erase(3);
    Start();
    Open(three);
    RunOutput((jobs_.path() / "label.eps").string(), false);
    EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
    EXPECT_EQ(FilesIn(preview_), (std::vector<std::string>{"label_Tsl_LAYER_03_100307_PR_42.png",
                                                           "label_Tsl_LAYER_03_100307_PR_43.png"}));
    const auto top = outputcheck::ReadPng(preview_ / "label_Tsl_LAYER_03_100307_PR_42.png");
    const auto bottom = outputcheck::ReadPng(preview_ / "label_Tsl_LAYER_03_100307_PR_43.png");
    // The union of the three layers: 20..110 x 10..100; point (x, y) is pixel (x - 20, 100 - y).
    for (const auto *png : {&top, &bottom}) {
        EXPECT_EQ(png->width, 90);
        EXPECT_EQ(png->height, 90);
    }
    auto at = [](const outputcheck::Png &png, int x, int y) { return png.at(x - 20, 100 - y); };
    EXPECT_TRUE(IsCyan(at(top, 30, 30)));
    EXPECT_TRUE(IsWhite(at(top, 90, 80)));
    EXPECT_TRUE(IsYellow(at(bottom, 90, 80)));
    EXPECT_TRUE(IsWhite(at(bottom, 30, 30)));
    // The middle layer is in neither.
    EXPECT_TRUE(IsWhite(at(top, 90, 20)));
    EXPECT_TRUE(IsWhite(at(bottom, 90, 20)));
    EXPECT_TRUE(Unchanged());
}

bool IsBlack(const std::uint8_t *p)
{
    return p[1] < 60 && p[2] < 60 && p[3] < 60;
}

// The previews show what the run's files print, over what they print: not a sub-layer that is
// hidden or not printed, nor a template layer, nor the room they take. Here black notes on a
// non-printing sub-layer far up and right, a black mark on a hidden sub-layer over the cyan square,
// and the bottom layer a template: the files print the cyan and the magenta squares alone
// (20..100 x 10..60), the bottom layer's preview nothing.
TEST_F(LayeredPreviews, ThreeLayersShowWhatTheFilesPrintOverWhatTheyPrint)
{
    json three = FourInks();
    three["layers"].erase(3);
    const json blackFill = fx::Fill(fx::Cmyk(0, 0, 0, 1));
    three["layers"][0]["art"].push_back(fx::Layer("Notes", {fx::Rect(130, 130, 150, 150, blackFill)}, true, false));
    three["layers"][0]["art"].push_back(fx::Layer("Draft", {fx::Rect(25, 25, 35, 35, blackFill)}, false));
    three["layers"][2]["template"] = true;
    Start();
    Open(three);
    RunOutput((jobs_.path() / "label.eps").string(), false);
    EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
    ASSERT_EQ(FilesIn(preview_), (std::vector<std::string>{"label_Tsl_LAYER_03_100307_PR_42.png",
                                                           "label_Tsl_LAYER_03_100307_PR_43.png"}));
    const auto top = outputcheck::ReadPng(preview_ / "label_Tsl_LAYER_03_100307_PR_42.png");
    const auto bottom = outputcheck::ReadPng(preview_ / "label_Tsl_LAYER_03_100307_PR_43.png");
    // Point (x, y) is pixel (x - 20, 60 - y).
    for (const auto *png : {&top, &bottom}) {
        EXPECT_EQ(png->width, 80);
        EXPECT_EQ(png->height, 50);
    }
    EXPECT_TRUE(IsCyan(top.at(30 - 20, 60 - 30)));
    int black = 0, inked = 0;
    for (int y = 0; y < std::min(top.height, bottom.height); ++y)
        for (int x = 0; x < std::min(top.width, bottom.width); ++x) {
            black += IsBlack(top.at(x, y));
            inked += !IsWhite(bottom.at(x, y));
        }
    EXPECT_EQ(black, 0) << "black pixels in the top layer's preview";
    EXPECT_EQ(inked, 0) << "inked pixels in the bottom layer's preview";
    EXPECT_TRUE(Unchanged());
}

// A run whose files print nothing (every layer a notes layer that is not printed) writes its files
// and no previews: they would have nothing to show.
TEST_F(LayeredPreviews, ARunThatPrintsNothingWritesNoPreviews)
{
    json three = FourInks();
    three["layers"].erase(3);
    for (json &layer : three["layers"])
        layer["printed"] = false;
    Start();
    Open(three);
    RunOutput((jobs_.path() / "label.eps").string(), false);
    EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
    EXPECT_EQ(Written().size(), 3u);
    EXPECT_TRUE(FilesIn(preview_).empty());
    EXPECT_TRUE(Unchanged());
}

// The bundled example as scripts/run runs it: the host program with the example's scripts, for
// a host version, on the stand-in share; the files it wrote, by name.
class LayeredExample : public LayeredPreviews {
protected:
    std::vector<std::string> RunExample(const std::string &kind, int hostVersion, const json &preferences = json::object(),
                                        const fs::path &document = TSL_SOURCE_DIR "/examples/layers.tdoc.json")
    {
        std::ifstream in(fs::path(TSL_SOURCE_DIR) / ("examples/layers-" + kind + "-script.json"));
        json script = json::parse(in);
        script["host"]["putFile"] = {(jobs_.path() / ("layers." + kind)).string()};
        const fs::path scriptFile = dir_ / "script.json";
        std::ofstream(scriptFile) << script.dump();
        std::ofstream(prefs_) << preferences.dump();
        const std::string version = std::to_string(hostVersion);
        auto r = RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI" + version, "--host-version",
                          version, "--prefs", prefs_.string(), "--script", scriptFile.string(), "--open",
                          document.string(), "--run", "Tessaline Lamina", "--shutdown"});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("alert"), std::string::npos) << r.output;
        std::vector<std::string> names;
        for (auto &name : FilesIn(jobs_.path()))
            if (fs::path(name).extension() == "." + kind)
                names.push_back(name);
        return names;
    }
    json StoredPreferences() const
    {
        std::ifstream in(prefs_);
        return json::parse(in);
    }

    fs::path prefs_ = dir_ / "preferences.json";
};

TEST_F(LayeredExample, EpsAndPdfFilesOfTheExampleLieOnOneAnother)
{
    const std::vector<std::string> positions{"01_20", "02_24", "03_22", "04_20"}; // bottom layer first
    std::vector<std::string> eps, pdf;
    for (auto &p : positions) {
        eps.push_back("layers_Tsl_LAYER_04_100307_" + p + ".eps");
        pdf.push_back("layers_Tsl_LAYER_04_100307_" + p + ".pdf");
    }
    EXPECT_EQ(RunExample("eps", 25), eps);
    EXPECT_EQ(RunExample("pdf", 25), pdf);
    std::set<std::string> boxes;
    std::set<std::pair<int, int>> offsets, sizes;
    for (std::size_t n = 0; n < positions.size(); ++n) {
        SCOPED_TRACE(positions[n]);
        const fs::path epsFile = jobs_.path() / eps[n], pdfFile = jobs_.path() / pdf[n];
        boxes.insert(HeaderBox(epsFile));
        auto check = RunTool({"qpdf", "--check", pdfFile.string()});
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(RunTool({"qpdf", "--show-npages", pdfFile.string()}).output, "1\n");
        // Where the layer's inks lie on the PDF page against where they lie in its EPS file.
        const auto plates = outputcheck::Separate(epsFile);
        const Page page = Render(pdfFile);
        sizes.insert({page.width, page.height});
        ASSERT_FALSE(page.inked.empty());
        for (auto &[ink, at] : page.inked) {
            const auto in = plates.InkedBounds(ink);
            offsets.insert({at[0] - in[0], at[1] - in[1]});
        }
    }
    EXPECT_EQ(boxes, std::set<std::string>{"%%BoundingBox: 0 0 40 40"});
    // The 40 x 40 art grown by 0.5 mm on every side, every layer moved alike.
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{43, 43}}));
    EXPECT_EQ(offsets.size(), 1u);
}

// The previews in the builds by host version: the real resolution key, the integer one of the
// builds for 20 and 21 (a stored value of the other form is left alone), none for 19.
TEST_F(LayeredExample, PreviewsByHostVersion)
{
    const struct {
        int hostVersion;
        const char *key;  // the host's PNG resolution as this build keeps it; null: no previews
        const char *other;
    } cases[] = {
        {25, "ResolutionR", "Resolution"},
        {21, "Resolution", "ResolutionR"},
        {20, "Resolution", "ResolutionR"},
        {19, nullptr, nullptr},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.hostVersion);
        for (auto &entry : fs::directory_iterator(preview_))
            fs::remove(entry.path());
        json png = {{"AntiAlias", 1}};
        if (c.key)
            png[c.key] = 150;
        EXPECT_EQ(RunExample("eps", c.hostVersion, {{"PNGFileFormat", png}}).size(), 4u);
        if (!c.key) {
            EXPECT_TRUE(FilesIn(preview_).empty());
            continue;
        }
        EXPECT_EQ(FilesIn(preview_), (std::vector<std::string>{"layers_Tsl_LAYER_04_100307_PR_40.png",
                                                               "layers_Tsl_LAYER_04_100307_PR_41.png"}));
        // Exported at 72 dpi whatever was stored; the stored settings are back afterwards.
        EXPECT_EQ(outputcheck::ReadPng(preview_ / "layers_Tsl_LAYER_04_100307_PR_40.png").width, 40);
        const json stored = StoredPreferences()["PNGFileFormat"];
        EXPECT_EQ(stored[c.key], 150);
        EXPECT_EQ(stored["AntiAlias"], 1);
        EXPECT_FALSE(stored.contains(c.other)) << stored.dump();
    }
}

// One stray anchor 33,000 pt to the right on the bottom layer: the layer's rasters and previews are
// wider than one cairo surface at 72 dpi. Both outputs run through, every file readable, the
// previews made at the resolution that fits with the art where it lies.
TEST_F(LayeredExample, AStrayAnchorFarOffTheArtboardGivesEveryFile)
{
    json document = layerstest::Example();
    document["layers"].back()["art"].push_back(
        {{"kind", "path"},
         {"closed", false},
         {"segments", {{{"p", {0, 0}}}, {{"p", {0, 10}}}, {{"p", {33000, 10}}}, {{"p", {33000, 0}}}}},
         {"style", {{"fill", {{"on", false}, {"color", "none"}}}, {"stroke", {{"on", false}, {"color", "none"}}}}}});
    const fs::path file = dir_ / "wide.tdoc.json";
    std::ofstream(file) << document.dump();
    for (const std::string kind : {"pdf", "eps"}) {
        SCOPED_TRACE(kind);
        for (auto &entry : fs::directory_iterator(preview_))
            fs::remove(entry.path());
        const std::vector<std::string> files = RunExample(kind, 25, json::object(), file);
        ASSERT_EQ(files.size(), 4u);
        for (const std::string &name : files) {
            SCOPED_TRACE(name);
            const fs::path written = jobs_.path() / name;
            if (kind == "pdf") {
                auto check = RunTool({"qpdf", "--check", written.string()});
                EXPECT_EQ(check.status, 0) << check.output;
                EXPECT_FALSE(Render(written).inked.empty());
            } else {
                auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", written.string()});
                EXPECT_EQ(r.status, 0) << r.output;
            }
        }
        ASSERT_EQ(FilesIn(preview_), (std::vector<std::string>{"layers_Tsl_LAYER_04_100307_PR_40.png",
                                                               "layers_Tsl_LAYER_04_100307_PR_41.png"}));
        // Over the art's 33,000 x 40 points at 72 x 32766 / 33000 dpi: point (x, y) is pixel
        // (x, 40 - y) times 0.993.
        const double scale = 32766.0 / 33000;
        const auto lightOn = outputcheck::ReadPng(preview_ / "layers_Tsl_LAYER_04_100307_PR_40.png");
        const auto lightOff = outputcheck::ReadPng(preview_ / "layers_Tsl_LAYER_04_100307_PR_41.png");
        for (const auto *png : {&lightOn, &lightOff}) {
            EXPECT_EQ(png->width, 32766);
            EXPECT_EQ(png->height, 40);
        }
        auto at = [&](const outputcheck::Png &png, double x, double y) {
            return png.at(int(x * scale), int((40 - y) * scale));
        };
        // The top layer's cyan square shows in both; far to the right lies nothing but white.
        EXPECT_TRUE(IsCyan(at(lightOff, 10, 30)));
        EXPECT_TRUE(IsCyan(at(lightOn, 10, 30)));
        EXPECT_TRUE(IsWhite(at(lightOn, 20000, 5)));
        EXPECT_TRUE(IsWhite(at(lightOff, 32900, 5)));
    }
}

} // namespace
