// The per-layer output of the layered-output dialog in the real host: the file names for every
// layer count with and without the mirror, the files checked with Ghostscript and qpdf, and the
// document left as it was.
#include "tools/CommandFixture.h"

#include <array>
#include <map>
#include <regex>

#include "layered/LayersExample.h"
#include "layered/plugin/PluginGlobals.h"
#include "tools/helpers/LayerFiles.h"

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
        EXPECT_TRUE(Unchanged());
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
        int width, height; // the page, points
        int dx, dy;        // where a document point lands on the page
    } cases[] = {
        // The union grown by 0.5 mm on every side.
        {"fitted to the art", kFitArtRadio, 119, 109, -7 + 1, -7 + 1},
        {"like the first artboard", kLikeArtboardRadio, 200, 200, 0, 0},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Open(FourInks());
        RunPdfOutput((dir_ / (std::string("pages") + std::to_string(c.placement) + ".pdf")).string(), c.placement);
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
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(*stored, c.placement == kFitArtRadio);
    }
}

} // namespace
