// The window's document view against the written files: text drawn with the same glyph outlines as
// the EPS writer, so the view and the EPS rendered by Ghostscript agree within a tolerance; a placed
// art whose linked file is missing is reported, not drawn blank in silence.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "host/gui/DocumentView.h"
#include "host/gui/MainWindow.h"
#include "host/model/DocumentJson.h"
#include "host/output/FileFormats.h"
#include "unit/OutputCheck.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace outputcheck::fixtures;

class HostView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "host_view_test";
        static char *argv[] = {name, nullptr};
        started_ = host::gui::StartToolkit(argc, argv, nullptr);
    }
    static void TearDownTestSuite()
    {
        if (started_)
            host::gui::StopToolkit();
    }
    void SetUp() override
    {
        if (!started_)
            GTEST_SKIP() << "no display (run under xvfb-run)";
    }
    static bool started_;
    outputcheck::ScratchDir dir;
};
bool HostView::started_ = false;

// The label's artboard with its text and an unpainted frame, so the EPS box is the artboard.
json LabelText()
{
    json text = {{"kind", "text"},  {"text", "TESSALINE"},      {"font", "DejaVu Sans"},
                 {"size", 18.0},    {"position", {20.0, 30.0}}, {"style", Fill(Cmyk(0, 0, 0, 1))}};
    return {{"format", "tdoc"},
            {"version", 1},
            {"artboards", {{{"name", "Label"}, {"bounds", {0, 130, 210, 0}}}}},
            {"customColors", json::array()},
            {"gradients", json::array()},
            {"layers", {Layer("Artwork", {text, Rect(0, 0, 210, 130, json::object())})}}};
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

TEST_F(HostView, TextInTheViewAgreesWithTheWrittenEps)
{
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

TEST_F(HostView, AMissingLinkedFileIsReportedByTheView)
{
    json doc = LabelText();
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

} // namespace
