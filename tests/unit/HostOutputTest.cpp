// The host's EPS, PDF and PNG output, checked with Ghostscript, qpdf and cairo's PNG reader.
#include <gtest/gtest.h>

#include <cairo.h>
#include <clocale>
#include <fstream>
#include <regex>
#include <sstream>

#include "OutputCheck.h"
#include "host/Host.h"
#include "host/model/DocumentJson.h"
#include "host/suites/SuiteTables.h"

namespace {

using nlohmann::json;
using outputcheck::ReadPlate;
using outputcheck::RunTool;
using outputcheck::ScratchDir;

json Rect(double l, double b, double r, double t, json style)
{
    return {{"kind", "path"},
            {"closed", true},
            {"segments", {{{"p", {l, b}}}, {{"p", {l, t}}}, {{"p", {r, t}}}, {{"p", {r, b}}}}},
            {"style", style}};
}

json Fill(json color, bool overprint = false)
{
    return {{"fill", {{"on", true}, {"color", color}, {"overprint", overprint}}}};
}

json Spot(const std::string &name, double tint = 0)
{
    return {{"custom", name}, {"tint", tint}};
}

json Cmyk(double c, double m, double y, double k)
{
    return {{"cmyk", {c, m, y, k}}};
}

json Layer(const std::string &title, json art, bool visible = true, bool printed = true)
{
    return {{"kind", "layer"}, {"title", title}, {"visible", visible}, {"printed", printed}, {"art", art}};
}

json Doc(json layers, json customColors = json::array(), json gradients = json::array())
{
    return {{"format", "tdoc"},
            {"version", 1},
            {"artboards", {{{"name", "Artboard 1"}, {"bounds", {0, 200, 200, 0}}}}},
            {"customColors", customColors},
            {"gradients", gradients},
            {"layers", layers}};
}

json SpotColor(const std::string &name, json cmyk)
{
    return {{"name", name}, {"cmyk", cmyk}, {"spot", true}};
}

class HostOutput : public ::testing::Test {
protected:
    host::Host host{host::HostOptions{}};
    ScratchDir dir;

    host::model::Document &open(const json &doc)
    {
        return host.documents().add(host::model::FromJson(doc));
    }

    ASErr write(const std::filesystem::path &file, const char *format)
    {
        SPPlatformFileReference ref{};
        std::snprintf(ref.path, sizeof ref.path, "%s", file.c_str());
        return host::suites::kAIDocumentSuiteTable.WriteDocument(&ref, format, false);
    }

    static std::string Read(const std::filesystem::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The four numbers after a DSC comment, from a file or from Ghostscript's bbox output.
    static std::vector<double> Box(const std::string &text, const std::string &comment)
    {
        std::smatch m;
        std::regex pattern("%%" + comment + ": ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)");
        if (!std::regex_search(text, m, pattern))
            return {};
        return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
    }

    static std::vector<double> GhostscriptBox(const std::filesystem::path &file)
    {
        auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", file.string()});
        EXPECT_EQ(r.status, 0) << r.output;
        return Box(r.output, "HiResBoundingBox");
    }

    // Renders the file's plates at 72 dpi over its own box (EPS) or page (PDF).
    std::filesystem::path separate(const std::filesystem::path &file)
    {
        auto out = dir / (file.stem().string() + ".tif");
        auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dEPSCrop", "-r72", "-sDEVICE=tiffsep",
                          "-sCompression=none", "-sOutputFile=" + out.string(), file.string()});
        EXPECT_EQ(r.status, 0) << r.output;
        return out;
    }

    std::filesystem::path plate(const std::filesystem::path &composite, const std::string &ink)
    {
        return composite.parent_path() / (composite.stem().string() + "(" + ink + ").tif");
    }
};

TEST_F(HostOutput, EpsBoundingBoxCoversVisiblePrintedArtAndAgreesWithGhostscript)
{
    json stroked = Fill(Cmyk(0, 1, 0, 0));
    stroked["stroke"] = {{"on", true}, {"color", Cmyk(0, 0, 0, 1)}, {"width", 4}};
    json hidden = Rect(300, 300, 400, 400, Fill(Cmyk(1, 0, 0, 0)));
    hidden["hidden"] = true;
    struct Case {
        const char *name;
        json layers;
        std::vector<double> expected;
        bool painted; // Ghostscript sees every measured mark
    } cases[] = {
        {"painted art with stroke; hidden art, hidden and non-printing layers left out",
         {Layer("top", {Rect(20, 30, 120, 80, stroked), hidden}),
          Layer("hidden", {Rect(-300, -300, -200, -200, Fill(Cmyk(1, 0, 0, 0)))}, false),
          Layer("not printed", {Rect(500, 500, 600, 600, Fill(Cmyk(1, 0, 0, 0)))}, true, false),
          Layer("bottom", {Rect(50, 10, 60, 20, Fill(Cmyk(0, 0, 1, 0)))})},
         {18, 10, 122, 82},
         true},
        {"an unpainted rectangle widens the box",
         {Layer("bounds", {Rect(0, 0, 150, 160, json::object())}), Layer("art", {Rect(20, 30, 40, 50, Fill(Cmyk(0, 0, 0, 1)))})},
         {0, 0, 150, 160},
         false},
        {"art under a hidden group is left out",
         {Layer("art", {{{"kind", "group"}, {"hidden", true}, {"art", {Rect(300, 300, 310, 310, Fill(Cmyk(0, 0, 0, 1)))}}},
                        Rect(5, 5, 15, 25, Fill(Cmyk(0, 0, 0, 1)))})},
         {5, 5, 15, 25},
         true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(Doc(c.layers));
        auto file = dir / "box.eps";
        ASSERT_EQ(write(file, "Adobe Illustrator EPSF"), kNoErr);
        std::string eps = Read(file);
        EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
        auto hiRes = Box(eps, "HiResBoundingBox");
        ASSERT_EQ(hiRes.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(hiRes[i], c.expected[i], 1e-6) << i;
        auto box = Box(eps, "BoundingBox");
        EXPECT_EQ(box, (std::vector<double>{std::floor(c.expected[0]), std::floor(c.expected[1]),
                                            std::ceil(c.expected[2]), std::ceil(c.expected[3])}));
        auto seen = GhostscriptBox(file);
        ASSERT_EQ(seen.size(), 4u);
        if (c.painted)
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(seen[i], hiRes[i], 1.01) << i;
        else
            for (int i = 0; i < 4; ++i) // painted marks lie inside the box
                EXPECT_TRUE(i < 2 ? seen[i] >= hiRes[i] - 1 : seen[i] <= hiRes[i] + 1) << i;
    }
}

TEST_F(HostOutput, EpsWritesExactlyThePathGivenAndJournalsIt)
{
    open(Doc({Layer("a", {Rect(0, 0, 10, 10, Fill(Cmyk(0, 0, 0, 1)))})}));
    auto file = dir / "job.backup";
    ASSERT_EQ(write(file, "Adobe Illustrator EPSF"), kNoErr);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir / "job.backup.eps"));
    auto &last = host.journal().entries().back();
    EXPECT_EQ(last["write"], file.string());
    EXPECT_EQ(last["format"], "Adobe Illustrator EPSF");

    EXPECT_EQ(write(dir / "x.eps", "No Such Format"), kAINotFoundError);
    EXPECT_EQ(write(dir / "missing" / "x.eps", "Adobe Illustrator EPSF"), ASErr(FourCC("Wrte")));
}

TEST_F(HostOutput, EpsSpotPlatesHoldExactlyTheirArtAndOverprintKeepsThePlateBelow)
{
    json spots = {SpotColor("RDG_WHITE", {0.1, 0, 0, 0}), SpotColor("Clear Gloss", {0, 0.2, 0, 0})};
    for (bool overprint : {false, true}) {
        SCOPED_TRACE(overprint ? "overprint" : "knockout");
        // front to back: cyan over the right part of the white rectangle; clear on its own
        open(Doc({Layer("inks", {Rect(60, 0, 100, 50, Fill(Cmyk(1, 0, 0, 0), overprint)),
                                  Rect(0, 0, 80, 50, Fill(Spot("RDG_WHITE"))),
                                  Rect(0, 60, 100, 100, Fill(Spot("Clear Gloss", 0.5)))})},
                 spots));
        auto file = dir / "plates.eps";
        ASSERT_EQ(write(file, "Adobe Illustrator EPSF"), kNoErr);
        std::string eps = Read(file);
        EXPECT_NE(eps.find("%%DocumentCustomColors: (RDG_WHITE)\n%%+ (Clear Gloss)\n"), std::string::npos);
        EXPECT_NE(eps.find("%%CMYKCustomColor: 0.1 0 0 0 (RDG_WHITE)\n%%+ 0 0.2 0 0 (Clear Gloss)\n"), std::string::npos);

        auto composite = separate(file);
        auto white = ReadPlate(plate(composite, "RDG_WHITE"));
        auto clear = ReadPlate(plate(composite, "Clear Gloss"));
        auto cyan = ReadPlate(plate(composite, "Cyan"));
        ASSERT_EQ(white.width, 100);
        ASSERT_EQ(white.height, 100);
        // pixel rows count from the top: y 0..40 is the clear band, 50..100 the white and cyan
        EXPECT_GT(white.inkAt(30, 75), 200);             // white alone
        EXPECT_EQ(white.inkAt(30, 20), 0);               // the clear band has no white
        EXPECT_EQ(white.inkAt(90, 75), 0);               // cyan alone
        EXPECT_EQ(white.inkAt(70, 75) > 200, overprint); // under cyan: kept only when cyan overprints
        EXPECT_GT(cyan.inkAt(70, 75), 200);
        EXPECT_NEAR(clear.inkAt(50, 20), 128, 3); // tint 0.5 is half the ink
        EXPECT_EQ(clear.inkAt(50, 75), 0);
        EXPECT_EQ(cyan.inkAt(50, 20), 0);
        EXPECT_FALSE(std::filesystem::exists(plate(composite, "Clear")));
    }
}

TEST_F(HostOutput, EpsIsTheSameByteForByteInACommaLocale)
{
    json stroked = Fill(Cmyk(0.125, 0.5, 0, 0.3333));
    stroked["stroke"] = {{"on", true}, {"color", Spot("S", 0.25)}, {"width", 0.75}, {"dash", {{"offset", 0.5}, {"array", {2.5, 1.25}}}}};
    open(Doc({Layer("a", {Rect(10.25, 20.5, 100.125, 150.75, stroked)})}, {SpotColor("S", {0.5, 0.25, 0, 0})}));
    auto c = dir / "c.eps", de = dir / "de.eps";
    ASSERT_EQ(write(c, "Adobe Illustrator EPSF"), kNoErr);
    std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not generated";
    std::locale::global(std::locale("de_DE.UTF-8"));
    ASSERT_EQ(write(de, "Adobe Illustrator EPSF"), kNoErr);
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(Read(c), Read(de));
    EXPECT_NE(Read(c).find("10.25 20.5 m"), std::string::npos);
}

} // namespace
