// The host's EPS, PDF and PNG output, checked with Ghostscript, qpdf and cairo's PNG reader.
#include <gtest/gtest.h>

#include <cairo.h>
#include <clocale>
#include <fstream>
#include <limits>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "HostDocumentTest.h"
#include "OutputCheck.h"
#include "SmallDisk.h"
#include "host/model/Builder.h"
#include "host/output/Drawing.h"
#include "host/output/EpsWriter.h"
#include "host/output/Numbers.h"
#include "host/output/FileFormats.h"
#include "host/Host.h"
#include "host/model/DocumentJson.h"
#include "host/suites/SuiteTables.h"

namespace {

using nlohmann::json;
using outputcheck::ReadPlate;
using outputcheck::RunTool;
using outputcheck::ScratchDir;
using namespace outputcheck::fixtures;

class HostOutput : public HostDocumentTest {
protected:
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

    // Writes the open document as a PDF that qpdf must pass, and returns its text as qpdf expands
    // it (content streams uncompressed).
    std::string writeCheckedPdf(const std::filesystem::path &pdf)
    {
        EXPECT_EQ(write(pdf, "PDF File Format"), kNoErr);
        auto check = RunTool({"qpdf", "--check", pdf.string()});
        EXPECT_EQ(check.status, 0) << check.output;
        const auto qdf = std::filesystem::path(pdf).replace_extension(".qdf");
        auto expand = RunTool({"qpdf", "--qdf", "--object-streams=disable", pdf.string(), qdf.string()});
        EXPECT_EQ(expand.status, 0) << expand.output;
        return Read(qdf);
    }

    // How often the text holds what.
    static std::size_t Occurrences(const std::string &text, const std::string &what)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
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
        std::vector<double> expected; // empty: as far as Ghostscript sees marks
        bool painted;                 // Ghostscript sees every measured mark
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
        {"a sharp miter reaches past half the stroke width",
         {Layer("art", {{{"kind", "path"}, {"closed", true},
                         {"segments", {{{"p", {10, 10}}}, {{"p", {110, 20}}}, {{"p", {10, 30}}}}},
                         {"style", {{"stroke", {{"on", true}, {"color", Cmyk(0, 0, 0, 1)}, {"width", 4}, {"miterLimit", 12}}}}}}})},
         {}, // reaches as far as Ghostscript paints
         true},
        {"projecting caps of a diagonal line",
         {Layer("art", {{{"kind", "path"}, {"closed", false},
                         {"segments", {{{"p", {20, 20}}}, {{"p", {80, 80}}}}},
                         {"style", {{"stroke", {{"on", true}, {"color", Cmyk(0, 0, 0, 1)}, {"width", 10}, {"cap", "projecting"}}}}}}})},
         {},
         true},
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
        auto box = Box(eps, "BoundingBox");
        EXPECT_EQ(box, (std::vector<double>{std::floor(hiRes[0]), std::floor(hiRes[1]), std::ceil(hiRes[2]),
                                            std::ceil(hiRes[3])}));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(hiRes[i], c.expected[i], 1e-4) << i;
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

// Geometry beyond the range of numbers in PostScript and PDF, from the document or from a
// transform: neither writer writes it. The write fails with 'Wrte' and the journal says why;
// a file already there stays as it was. Geometry just inside the range is written.
TEST_F(HostOutput, WritersRefuseNumbersOutOfRangeInsteadOfWritingThemWrong)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct Case {
        const char *name;
        double offset;         // added to every anchor of the 10 pt square
        AIRealMatrix matrix;   // of a symbol instance of the square, when not the identity
    } refused[] = {
        {"a square at 1e19", 1e19, {1, 0, 0, 1, 0, 0}},
        {"a square at -1e19", -1e19, {1, 0, 0, 1, 0, 0}},
        {"a square at 1e300", 1e300, {1, 0, 0, 1, 0, 0}},
        {"a square whose right edge is past the range", 2147483640, {1, 0, 0, 1, 0, 0}},
        {"scaled by 1e300", 0, {1e300, 0, 0, 1e300, 0, 0}},
        {"scaled past every double", 1e10, {1e300, 0, 0, 1e300, 0, 0}},
        {"moved by 1e19", 0, {1, 0, 0, 1, 1e19, 0}},
        {"moved to no number at all", 0, {1, 0, 0, 1, inf, 0}},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        json symbols = json::array({{{"name", "Square"}, {"art", {Rect(0, 0, 10, 10, Fill(Cmyk(0, 0, 0, 1)))}}}});
        const bool identity = c.matrix.a == 1 && c.matrix.d == 1 && c.matrix.tx == 0 && c.matrix.ty == 0;
        json art = identity ? Rect(0, 0, 10, 10, Fill(Cmyk(0, 0, 0, 1)))
                            : json{{"kind", "symbol"}, {"symbol", "Square"}, {"bounds", {0, 10, 10, 0}}};
        json doc = Doc({Layer("a", {art})});
        doc["symbols"] = symbols;
        auto &d = open(doc);
        // Set on the model itself: the document reader need not take such numbers.
        for (host::model::Id id : d.art(d.layer(d.layers.front())->group)->children) {
            host::model::Art *a = d.edit(id);
            if (identity) {
                for (auto &segment : a->segments)
                    for (AIRealPoint *p : {&segment.p, &segment.in, &segment.out})
                        p->h += c.offset, p->v += c.offset;
            } else {
                a->editExtra().matrix = c.matrix;
                for (auto &segment : d.edit(d.art(d.symbols.at("Square"))->children.front())->segments)
                    for (AIRealPoint *p : {&segment.p, &segment.in, &segment.out})
                        p->h += c.offset, p->v += c.offset;
            }
        }
        for (const char *format : {"Adobe Illustrator EPSF", "PDF File Format"}) {
            SCOPED_TRACE(format);
            const auto file = dir / (std::string(format).substr(0, 3) + ".out");
            std::ofstream(file) << "the file before";
            EXPECT_EQ(write(file, format), ASErr(FourCC("Wrte")));
            EXPECT_EQ(Read(file), "the file before");
            const auto &last = host.journal().entries().back();
            EXPECT_EQ(last["write"], file.string());
            EXPECT_NE(last.value("problem", std::string()).find("out of the range"), std::string::npos) << last.dump();
        }
        host.documents().close(d.id);
    }

    // Just inside: written, and read by Ghostscript and qpdf.
    auto &d = open(Doc({Layer("a", {Rect(0, 0, 10, 10, Fill(Cmyk(0, 0, 0, 1)))})}));
    for (auto &segment : d.edit(d.art(d.layer(d.layers.front())->group)->children.front())->segments)
        for (AIRealPoint *p : {&segment.p, &segment.in, &segment.out})
            p->h += 2147483630, p->v -= 2147483630;
    const auto eps = dir / "inside.eps", pdf = dir / "inside.pdf";
    ASSERT_EQ(write(eps, "Adobe Illustrator EPSF"), kNoErr);
    EXPECT_EQ(Box(Read(eps), "BoundingBox"), (std::vector<double>{2147483630, -2147483630, 2147483640, -2147483620}));
    auto gs = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", eps.string()});
    EXPECT_EQ(gs.status, 0) << gs.output;
    ASSERT_EQ(write(pdf, "PDF File Format"), kNoErr);
    auto check = RunTool({"qpdf", "--check", pdf.string()});
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(HostOutput, EpsSpotPlatesHoldExactlyTheirArtAndOverprintKeepsThePlateBelow)
{
    json spots = {SpotColor("RDG_WHITE", {0.1, 0, 0, 0}), SpotColor("Clear Gloss", {0, 0.2, 0, 0})};
    for (bool overprint : {false, true}) {
        SCOPED_TRACE(overprint ? "overprint" : "knockout");
        // front to back: cyan over the right part of the white rectangle; clear on its own
        // The white in two pieces, the second after the cyan: each ink's colour space is defined
        // once and both pieces paint through it.
        open(Doc({Layer("inks", {Rect(60, 0, 100, 50, Fill(Cmyk(1, 0, 0, 0), overprint)),
                                  Rect(0, 0, 80, 25, Fill(Spot("RDG_WHITE"))),
                                  Rect(0, 25, 80, 50, Fill(Spot("RDG_WHITE"))),
                                  Rect(0, 60, 100, 100, Fill(Spot("Clear Gloss", 0.5)))})},
                 spots));
        auto file = dir / "plates.eps";
        ASSERT_EQ(write(file, "Adobe Illustrator EPSF"), kNoErr);
        std::string eps = Read(file);
        EXPECT_NE(eps.find("%%DocumentCustomColors: (RDG_WHITE)\n%%+ (Clear Gloss)\n"), std::string::npos);
        EXPECT_NE(eps.find("%%CMYKCustomColor: 0.1 0 0 0 (RDG_WHITE)\n%%+ 0 0.2 0 0 (Clear Gloss)\n"), std::string::npos);
        std::size_t separations = 0;
        for (std::size_t at = eps.find("/Separation"); at != std::string::npos; at = eps.find("/Separation", at + 1))
            ++separations;
        EXPECT_EQ(separations, 2u) << "one definition per spot ink";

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
        std::set<std::string> plates;
        for (auto &entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().stem().string().rfind("plates(", 0) == 0)
                plates.insert(entry.path().filename().string());
        EXPECT_EQ(plates, (std::set<std::string>{"plates(Black).tif", "plates(Clear Gloss).tif", "plates(Cyan).tif",
                                                 "plates(Magenta).tif", "plates(RDG_WHITE).tif", "plates(Yellow).tif"}));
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

namespace {

TEST_F(HostOutput, EpsDrawsClipGroupsCompoundPathsSpotGradientsAndRasters)
{
    json spots = {SpotColor("Varnish", {0, 0, 0.3, 0})};
    auto stop = [](double tint, double ramp) {
        return json{{"color", Spot("Varnish", tint)}, {"midPoint", 50}, {"rampPoint", ramp}, {"opacity", 1}};
    };
    json gradient = {{"name", "fade"}, {"type", "linear"}, {"stops", json::array({stop(1, 0), stop(0, 100)})}};
    json clipPath = Rect(0, 0, 50, 50, {{"clip", true}});
    json clipGroup = {{"kind", "group"}, {"clipped", true}, {"art", {clipPath, Rect(0, 0, 100, 100, Fill(Cmyk(1, 0, 0, 0)))}}};
    json ring = {{"kind", "compoundPath"},
                 {"art", {Rect(60, 60, 100, 100, json::object()), Rect(70, 70, 90, 90, json::object())}}};
    ring["art"][0]["style"] = Fill(Cmyk(0, 1, 0, 0)); // the first member styles the compound path
    ring["art"][0]["style"]["evenOdd"] = true;
    json shaded = Rect(0, 60, 50, 100, Fill({{"gradient", "fade"}, {"origin", {0, 80}}, {"angle", 0}, {"length", 50}}));
    json raster = {{"kind", "raster"}, {"bounds", {60, 50, 100, 0}}, {"width", 2}, {"height", 1}, {"channels", 4},
                   {"pixels", "00000000000000ff"}};
    open(Doc({Layer("art", {clipGroup, ring, shaded, raster})}, spots, {gradient}));
    auto file = dir / "features.eps";
    ASSERT_EQ(write(file, "Adobe Illustrator EPSF"), kNoErr);
    auto composite = separate(file);
    auto cyan = ReadPlate(plate(composite, "Cyan"));
    auto magenta = ReadPlate(plate(composite, "Magenta"));
    auto black = ReadPlate(plate(composite, "Black"));
    auto varnish = ReadPlate(plate(composite, "Varnish"));
    // rows from the top: y = 100 - art y
    EXPECT_GT(cyan.inkAt(25, 75), 200);    // inside the clip
    EXPECT_EQ(cyan.inkAt(75, 25), 0);      // clipped away (the ring lies there)
    EXPECT_GT(magenta.inkAt(65, 20), 200); // ring
    EXPECT_EQ(magenta.inkAt(80, 20), 0);   // its hole, by the even-odd rule
    EXPECT_LT(varnish.inkAt(0, 20), 10);   // gradient: tint 1 is no ink ...
    EXPECT_GT(varnish.inkAt(49, 20), 240); // ... tint 0 full ink
    EXPECT_NEAR(varnish.inkAt(25, 20), 128, 10);
    EXPECT_EQ(black.inkAt(70, 75), 0);   // left raster pixel: no ink
    EXPECT_GT(black.inkAt(90, 75), 200); // right raster pixel: full black
}

TEST_F(HostOutput, PdfPassesQpdfCheckAndRendersPlatesOnTheArtboardPage)
{
    json spots = {SpotColor("RDG_WHITE", {0.1, 0, 0, 0})};
    json doc = Doc({Layer("inks", {Rect(150, 100, 200, 150, Fill(Cmyk(1, 0, 0, 0), true)),
                                   {{"kind", "group"}, {"clipped", true},
                                    {"art", {Rect(100, 100, 175, 200, {{"clip", true}}),
                                             Rect(100, 100, 300, 200, Fill(Spot("RDG_WHITE")))}}}}),
                    Layer("faint", {{{"kind", "group"}, {"opacity", 0.5}, {"art", {Rect(250, 250, 300, 300, Fill(Cmyk(0, 0, 0, 1)))}}}})},
                   spots);
    doc["artboards"] = {{{"name", "Artboard 1"}, {"bounds", {100, 300, 300, 100}}}};
    open(doc);
    auto file = dir / "page.pdf";
    ASSERT_EQ(write(file, "PDF File Format"), kNoErr);
    auto check = RunTool({"qpdf", "--check", file.string()});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
    auto info = RunTool({"pdfinfo", file.string()});
    EXPECT_NE(info.output.find("200 x 200 pts"), std::string::npos) << info.output;

    auto composite = separate(file);
    auto white = ReadPlate(plate(composite, "RDG_WHITE"));
    auto cyan = ReadPlate(plate(composite, "Cyan"));
    auto black = ReadPlate(plate(composite, "Black"));
    ASSERT_EQ(white.width, 200);
    // page pixel (x - 100, 300 - y)
    EXPECT_GT(white.inkAt(25, 150), 200);  // white inside the clip
    EXPECT_EQ(white.inkAt(100, 150), 0);   // clipped away
    EXPECT_GT(white.inkAt(60, 150), 200);  // under the overprinting cyan: kept
    EXPECT_GT(cyan.inkAt(60, 150), 200);
    EXPECT_NEAR(black.inkAt(175, 25), 128, 10); // half opacity
}

// The page's content sets a colour space, a colour, overprint and line parameters only when they
// change, and trusts a Q to put back what its q saved: counted in the uncompressed content, and
// the plates Ghostscript separates show every path in its ink, overprint switched on and off.
TEST_F(HostOutput, PdfSetsColourAndStateOnlyWhenTheyChange)
{
    auto stroked = [](json color) {
        json style = Fill(color);
        style["fill"]["on"] = false;
        style["stroke"] = {{"on", true}, {"color", color}, {"width", 2.0}};
        return style;
    };
    json clipper = Rect(100, 0, 120, 20, {{"fill", {{"on", false}, {"color", "none"}}}, {"clip", true}});
    json clip = {{"kind", "group"}, {"clipped", true}, {"art", {clipper, Rect(95, 0, 125, 20, Fill(Spot("B")))}}};
    json yellowOverprint = Fill(Cmyk(0, 0, 1, 0), true);
    // Listed top first: drawn from the last up.
    json art = json::array({
        Rect(150, 100, 190, 140, stroked(Cmyk(0, 1, 0, 0))),  // the same line parameters again
        Rect(150, 40, 190, 80, stroked(Cmyk(0, 1, 0, 0))),
        Rect(30, 40, 40, 60, Fill(Cmyk(0, 1, 0, 0))),         // knocks the cyan out again
        Rect(10, 40, 20, 60, yellowOverprint),                // keeps the cyan below
        Rect(0, 40, 60, 60, Fill(Cmyk(1, 0, 0, 0))),
        Rect(120, 0, 140, 20, Fill(Spot("A"))),               // the state the clip's Q puts back
        clip,
        Rect(80, 0, 100, 20, Fill(Spot("A"))),                // the space again after a device colour
        Rect(60, 0, 80, 20, Fill(Cmyk(1, 0, 0, 0))),
        Rect(40, 0, 60, 20, Fill(Spot("A", 0.5))),            // the same colour: nothing written
        Rect(20, 0, 40, 20, Fill(Spot("A", 0.5))),            // the same space: the colour alone
        Rect(0, 0, 20, 20, Fill(Spot("A"))),
    });
    open(Doc({Layer("a", art)}, {SpotColor("A", {0, 0, 0, 0.5}), SpotColor("B", {0.5, 0, 0, 0})}));
    const auto pdf = dir / "state.pdf";
    const std::string text = writeCheckedPdf(pdf);
    auto count = [&](const std::string &what) { return Occurrences(text, what); };
    EXPECT_EQ(count(" cs "), 3u);   // A, A after the cyan, B in the clip
    EXPECT_EQ(count(" scn\n"), 4u); // those three, and A at half
    EXPECT_EQ(count(" k\n"), 4u);   // cyan, cyan, yellow, magenta
    EXPECT_EQ(count(" K\n"), 1u);   // the two strokes' magenta
    EXPECT_EQ(count(" w "), 1u);     // their line parameters
    EXPECT_EQ(count(" gs\n"), 2u);  // overprint on, then off
    EXPECT_EQ(count("q\n"), 1u);    // the clip's alone

    const auto composite = separate(pdf);
    auto ink = [&](const std::string &name, int x, int y) { return ReadPlate(plate(composite, name)).inkAt(x, 200 - y); };
    for (int x : {10, 90, 130})
        EXPECT_GT(ink("A", x, 10), 250) << x;
    for (int x : {30, 50})
        EXPECT_NEAR(ink("A", x, 10), 128, 3) << x;
    for (int x : {70, 110})
        EXPECT_EQ(ink("A", x, 10), 0) << x;
    EXPECT_GT(ink("B", 110, 10), 250);
    EXPECT_EQ(ink("B", 97, 10), 0); // outside the clip
    EXPECT_GT(ink("Cyan", 70, 10), 250);
    EXPECT_GT(ink("Cyan", 15, 50), 250); // under the overprinting yellow
    EXPECT_GT(ink("Yellow", 15, 50), 250);
    EXPECT_EQ(ink("Cyan", 35, 50), 0); // under the magenta painted after it, without overprint
    EXPECT_GT(ink("Magenta", 35, 50), 250);
    EXPECT_GT(ink("Magenta", 150, 60), 200); // the strokes
    EXPECT_GT(ink("Magenta", 190, 120), 200);
}

// A rectangle along the axes goes into a PDF as "re" where that draws the same: always when its
// first side is horizontal (re's own start and direction), when vertical only where direction
// and start do not show. A dashed stroke's dashes and a compound path's hole stay where they were,
// and the width and height add up to the far corner's number as written.
TEST_F(HostOutput, PdfWritesRectanglesAsReWhereTheyDrawTheSame)
{
    auto path = [](std::vector<std::array<double, 2>> points, json style) {
        json segments = json::array();
        for (auto [h, v] : points)
            segments.push_back({{"p", {h, v}}});
        return json{{"kind", "path"}, {"closed", true}, {"segments", segments}, {"style", style}};
    };
    const json dashed = {{"fill", {{"on", false}, {"color", "none"}}},
                         {"stroke", {{"on", true}, {"color", Cmyk(0, 1, 0, 0)}, {"width", 2.0},
                                     {"dash", {{"offset", 0.0}, {"array", {20.0, 20.0}}}}}}};
    const json cyan = Fill(Cmyk(1, 0, 0, 0));
    json art = json::array({
        // horizontal first: re, dashed as the path was
        path({{10, 100}, {90, 100}, {90, 140}, {10, 140}}, dashed),
        // vertical first and dashed: stays a path, or its dashes would run the other way round
        path({{110, 100}, {110, 140}, {190, 140}, {190, 100}}, dashed),
        // by the non-zero rule the inner rectangle, vertical first, is a hole only as it runs
        {{"kind", "compoundPath"},
         {"art", {path({{10, 10}, {90, 10}, {90, 60}, {10, 60}}, cyan), path({{30, 20}, {30, 50}, {70, 50}, {70, 20}}, cyan)}}},
        // alone, vertical first: re
        Rect(110, 10, 190, 60, Fill(Cmyk(0, 0, 1, 0))),
        // corners between the file's decimals
        path({{150.33333, 170.33333}, {151.66666, 170.33333}, {151.66666, 171.66666}, {150.33333, 171.66666}}, cyan),
        // no rectangle: a path
        path({{20, 170}, {10, 180}, {20, 190}, {30, 180}}, cyan),
    });
    open(Doc({Layer("a", art)}));
    const auto pdf = dir / "rectangles.pdf";
    const std::string text = writeCheckedPdf(pdf);
    EXPECT_EQ(Occurrences(text, " re\n"), 4u);
    EXPECT_EQ(Occurrences(text, " m\n"), 3u); // the dashed one, the hole, the diamond
    EXPECT_NE(text.find("10 100 80 40 re\n"), std::string::npos);
    EXPECT_NE(text.find("110 10 80 50 re\n"), std::string::npos);
    EXPECT_NE(text.find("150.3333 170.3333 1.3334 1.3334 re\n"), std::string::npos) << text;

    const auto composite = separate(pdf);
    auto near = [&](const std::string &name, int x, int y) {
        const auto plate = ReadPlate(this->plate(composite, name));
        int most = 0;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                most = std::max(most, plate.inkAt(x + dx, 200 - y + dy));
        return most;
    };
    // From (10, 100) to the right: on 10-30, off 30-50.
    EXPECT_GT(near("Magenta", 20, 100), 200);
    EXPECT_EQ(near("Magenta", 40, 100), 0);
    // From (110, 100) up, across the top, down and back along the bottom: 20 on, 20 off.
    EXPECT_GT(near("Magenta", 110, 110), 200);
    EXPECT_EQ(near("Magenta", 110, 130), 0);
    EXPECT_GT(near("Magenta", 120, 140), 200);
    EXPECT_EQ(near("Magenta", 140, 140), 0);
    EXPECT_EQ(near("Magenta", 120, 100), 0);
    EXPECT_GT(near("Magenta", 140, 100), 200);
    EXPECT_GT(near("Cyan", 20, 35), 250);
    EXPECT_EQ(near("Cyan", 50, 35), 0); // the hole
    EXPECT_GT(near("Yellow", 150, 35), 250);
    EXPECT_GT(near("Cyan", 20, 180), 250);

    // Corners the file can hold around a width it cannot: written as the path it is.
    host::model::Document wide = host::model::NewDocument("wide", 2, 100, 100);
    const AIPathStyle grey = host::model::Filled(host::model::Gray(0.5));
    host::model::AddRectangle(wide, host::model::LayerGroup(wide), {-2e9, 10, 2e9, 0}, &grey);
    const auto widePdf = dir / "wide.pdf";
    EXPECT_NO_THROW(host::output::WriteFile(wide, *host::output::FindFileFormat("PDF File Format"), widePdf, {}));
    auto expand = RunTool({"qpdf", "--qdf", "--object-streams=disable", widePdf.string(), (dir / "wide.qdf").string()});
    ASSERT_EQ(expand.status, 0) << expand.output;
    const std::string wideText = Read(dir / "wide.qdf");
    EXPECT_EQ(Occurrences(wideText, " re\n"), 0u);
    EXPECT_NE(wideText.find("-2000000000 0 m\n"), std::string::npos);
}

TEST_F(HostOutput, PngSizeAndBackgroundFollowTheSettings)
{
    struct Case {
        const char *name;
        json prefs;
        int width, height;
        std::vector<int> gap; // A,R,G,B between the two rectangles
    } cases[] = {
        {"defaults: 72 ppi on white", json::object(), 100, 50, {255, 255, 255, 255}},
        {"144 ppi doubles the size", {{"ResolutionR", 144.0}}, 200, 100, {255, 255, 255, 255}},
        {"older hosts' integer resolution", {{"Resolution", 36}}, 50, 25, {255, 255, 255, 255}},
        {"transparent background", {{"BackgroundTransparent", 1}}, 100, 50, {0, 0, 0, 0}},
        {"coloured background",
         {{"Background/red", 65535}, {"Background/green", 0}, {"Background/blue", 0}},
         100,
         50,
         {255, 255, 0, 0}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *key : {"ResolutionR", "Resolution", "AntiAlias", "BackgroundTransparent", "Background/red",
                                "Background/green", "Background/blue"})
            host.preferences().remove("PNGFileFormat", key);
        for (auto &[key, value] : c.prefs.items())
            host.preferences().put("PNGFileFormat", key, value);
        host.documents().add(host::model::FromJson(Doc({Layer("art", {Rect(10, 10, 40, 60, Fill(Cmyk(0, 0, 0, 1))),
                                                                        Rect(80, 10, 110, 60, Fill(Cmyk(0, 0, 0, 1)))})})));
        auto file = dir / "out.png";
        SPPlatformFileReference ref{};
        std::snprintf(ref.path, sizeof ref.path, "%s", file.c_str());
        ASSERT_EQ(host::suites::kAIDocumentSuiteTable.WriteDocument(&ref, "Adobe PNG Format", false), kNoErr);
        auto png = outputcheck::ReadPng(file);
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        const std::uint8_t *gap = png.at(png.width / 2, png.height / 2);
        EXPECT_EQ((std::vector<int>{gap[0], gap[1], gap[2], gap[3]}), c.gap);
        const std::uint8_t *art = png.at(png.width / 10, png.height / 2);
        EXPECT_EQ((std::vector<int>{art[0], art[1], art[2], art[3]}), (std::vector<int>{255, 0, 0, 0}));
    }
}

TEST_F(HostOutput, PngCompositesBlendingModesAndOpacity)
{
    struct Case {
        const char *mode;
        double opacity;
        std::vector<int> rgb; // red below, blue above
    } cases[] = {
        {"normal", 1, {0, 0, 255}},     {"normal", 0.5, {128, 0, 128}}, {"screen", 1, {255, 0, 255}},
        {"multiply", 1, {0, 0, 0}},     {"darken", 1, {0, 0, 0}},       {"lighten", 1, {255, 0, 255}},
        {"colorDodge", 1, {255, 0, 0}}, {"colorBurn", 1, {255, 0, 0}},  {"difference", 1, {255, 0, 255}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.opacity));
        json top = Rect(0, 0, 20, 20, Fill({{"rgb", {0, 0, 1}}}));
        top["blendingMode"] = c.mode;
        top["opacity"] = c.opacity;
        open(Doc({Layer("art", {top, Rect(0, 0, 20, 20, Fill({{"rgb", {1, 0, 0}}}))})}));
        auto file = dir / "blend.png";
        ASSERT_EQ(write(file, "Adobe PNG Format"), kNoErr);
        auto png = outputcheck::ReadPng(file);
        const std::uint8_t *px = png.at(10, 10);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(px[1 + i], c.rgb[std::size_t(i)], 2) << i;
    }
}

} // namespace

namespace {

class HostRasters : public HostOutput {
protected:
    AIArtSet setOf(std::initializer_list<host::model::Id> ids)
    {
        AIArtSet set = nullptr;
        EXPECT_EQ(host::suites::kAIArtSetSuiteTable.NewArtSet(&set), kNoErr);
        for (auto id : ids)
            host::suites::kAIArtSetSuiteTable.AddArtToArtSet(set, host::ToHandle<AIArtHandle>(id));
        return set;
    }
};

TEST_F(HostRasters, RasterizeDrawsEachMemberOnceAtTheResolutionAndKind)
{
    json group = {{"kind", "group"}, {"art", {Rect(0, 0, 10, 20, Fill(Cmyk(0, 0, 0, 1)))}}};
    auto &doc = open(Doc({Layer("a", {group, Rect(30, 0, 40, 20, Fill({{"gray", 0}}))})}));
    auto &members = doc.art(doc.layer(doc.layers.front())->group)->children;
    host::model::Id groupId = members[0], rectId = doc.art(groupId)->children[0], white = members[1];
    struct Case {
        ASInt16 type;
        double resolution;
        int channels, width, height;
        std::vector<int> inside, outside; // first pixel of the black rectangle, pixel at x 20
    } cases[] = {
        {kRasterizeCMYK, 72, 4, 40, 20, {0, 0, 0, 255}, {0, 0, 0, 0}},
        {kRasterizeACMYK, 72, 5, 40, 20, {0, 0, 0, 255, 255}, {0, 0, 0, 0, 0}},
        {kRasterizeRGB, 144, 3, 80, 40, {0, 0, 0}, {255, 255, 255}},
        {kRasterizeGrayscale, 36, 1, 20, 10, {0}, {255}},
        {kRasterizeAGrayscale, 72, 2, 40, 20, {0, 255}, {255, 0}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.type);
        AIArtSet set = setOf({groupId, rectId, white});
        AIRealRect bounds{};
        ASSERT_EQ(host::suites::kAIRasterizeSuiteTable.ComputeArtBounds(set, &bounds, false), kNoErr);
        EXPECT_EQ(bounds.left, 0);
        EXPECT_EQ(bounds.right, 40);
        EXPECT_EQ(bounds.top, 20);
        AIRasterizeSettings settings{c.type, c.resolution, 0, 0};
        AIArtHandle raster = nullptr;
        ASSERT_EQ(host::suites::kAIRasterizeSuiteTable.Rasterize(set, &settings, &bounds, kPlaceAbove,
                                                                   host::ToHandle<AIArtHandle>(groupId), &raster, nullptr),
                  kNoErr);
        AIRasterRecord info{};
        ASSERT_EQ(host::suites::kAIRasterSuiteTable.GetRasterInfo(raster, &info), kNoErr);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.bounds.right, 40);
        EXPECT_EQ(info.bounds.bottom, 0);
        const std::uint8_t *px = nullptr;
        ASInt32 length = 0;
        ASSERT_EQ(host::suites::kAIRasterSuiteTable.GetRasterPixels(raster, &px, &length), kNoErr);
        ASSERT_EQ(length, c.width * c.height * c.channels);
        std::vector<int> inside(px, px + c.channels), outside(px + c.width / 2 * c.channels, px + (c.width / 2 + 1) * c.channels);
        EXPECT_EQ(inside, c.inside);
        EXPECT_EQ(outside, c.outside);
        EXPECT_EQ(members.front(), host::ToId(raster)); // placed above the prep art
        doc.dispose(host::ToId(raster));
        host::suites::kAIArtSetSuiteTable.DisposeArtSet(&set);
    }
    AIArtSet set = setOf({rectId});
    AIRealRect bounds{0, 20, 40, 0};
    AIArtHandle raster = nullptr;
    for (ASInt16 refused : {ASInt16(kRasterizeARGB), ASInt16(kRasterizeBitmap)}) {
        AIRasterizeSettings settings{refused, 72, 0, 0};
        EXPECT_EQ(host::suites::kAIRasterizeSuiteTable.Rasterize(set, &settings, &bounds, kPlaceAbove,
                                                                   host::ToHandle<AIArtHandle>(groupId), &raster, nullptr),
                  kSPBadParameterError);
    }
    AIRasterizeSettings settings{kRasterizeCMYK, 72, 0, 0};
    AIRasterizeProgressProc cancel = [](ASInt32, ASInt32) -> AIBoolean { return false; };
    EXPECT_EQ(host::suites::kAIRasterizeSuiteTable.Rasterize(set, &settings, &bounds, kPlaceAbove,
                                                               host::ToHandle<AIArtHandle>(groupId), &raster, cancel),
              kAICanceledError);
    host::suites::kAIArtSetSuiteTable.DisposeArtSet(&set);
}

// Art on a hidden layer is hidden art, as in the window and the files: rasterizing or drawing a
// layer's group leaves out its hidden sub-layers (a sub-layer that is not printed is drawn, as on
// screen), and art on a hidden layer, or the group of one, draws nothing.
TEST_F(HostRasters, RasterizeAndDrawArtLeaveOutArtOnHiddenLayers)
{
    const json black = Fill(Cmyk(0, 0, 0, 1));
    auto &doc = open(Doc({Layer("a", {Rect(0, 0, 10, 10, black), Layer("hidden", {Rect(20, 0, 30, 10, black)}, false),
                                      Layer("not printed", {Rect(40, 0, 50, 10, black)}, true, false)}),
                          Layer("off", {Rect(60, 0, 70, 10, black), Layer("inside", {Rect(80, 0, 90, 10, black)})}, false)}));
    const host::model::Id a = doc.layer(doc.layers[0])->group, off = doc.layer(doc.layers[1])->group;
    const host::model::Id offRect = doc.art(off)->children[0];
    const host::model::Id inside = doc.art(doc.art(off)->children[1])->children[0];
    // Which tenth of 0..100 holds black in a gray raster of the set over that width.
    auto blackTenths = [&](std::initializer_list<host::model::Id> ids) {
        AIArtSet set = setOf(ids);
        const AIRealRect bounds{0, 10, 100, 0};
        const AIRasterizeSettings settings{kRasterizeGrayscale, 72, 0, 0};
        AIArtHandle raster = nullptr;
        EXPECT_EQ(host::suites::kAIRasterizeSuiteTable.Rasterize(set, &settings, &bounds, kPlaceInsideOnTop,
                                                                   host::ToHandle<AIArtHandle>(a), &raster, nullptr),
                  kNoErr);
        host::suites::kAIArtSetSuiteTable.DisposeArtSet(&set);
        const std::uint8_t *px = nullptr;
        ASInt32 length = 0;
        EXPECT_EQ(host::suites::kAIRasterSuiteTable.GetRasterPixels(raster, &px, &length), kNoErr);
        std::string tenths;
        for (int tenth = 0; tenth < 10 && length == 100 * 10; ++tenth)
            tenths += px[5 * 100 + tenth * 10 + 5] < 128 ? 'x' : '.';
        doc.dispose(host::ToId(raster));
        return tenths;
    };
    EXPECT_EQ(blackTenths({a}), "x...x.....");
    EXPECT_EQ(blackTenths({off, offRect, inside}), "..........");
    EXPECT_EQ(blackTenths({a, offRect}), "x...x.....");

    const AIDrawArtSuite &draw = host::suites::kAIDrawArtSuiteTable;
    AIImagePortRef port = nullptr;
    ASSERT_EQ(draw.CreateImagePort(100, 10, &port), kNoErr);
    for (const host::model::Id id : {offRect, inside}) {
        AIDrawArtData data{port, {0, 10}, {1, 0, 0, 1, 0, 0}, host::ToHandle<AIArtHandle>(id), 10, kAIDrawArtEraseDestination};
        ASSERT_EQ(draw.BeginDrawArt(&data), kNoErr);
        ASSERT_EQ(draw.DrawArt(&data), kNoErr);
        ASSERT_EQ(draw.EndDrawArt(&data), kNoErr);
        const std::uint8_t *px = nullptr;
        ASInt32 length = 0;
        ASSERT_EQ(draw.GetImagePixelData(port, &px, &length), kNoErr);
        EXPECT_EQ(std::count(px, px + length, 0), length) << "nothing drawn of art " << id;
    }
    ASSERT_EQ(draw.DestroyImagePort(port), kNoErr);
}

TEST_F(HostRasters, DrawArtPortsHoldArgbPixelsOfTheArtThroughTheMatrix)
{
    auto &doc = open(Doc({Layer("a", {Rect(100, 100, 110, 110, Fill({{"rgb", {1, 0, 0}}}))})}));
    host::model::Id rect = doc.art(doc.layer(doc.layers.front())->group)->children[0];
    const AIDrawArtSuite &draw = host::suites::kAIDrawArtSuiteTable;
    AIImagePortRef port = nullptr;
    ASSERT_EQ(draw.CreateImagePort(40, 20, &port), kNoErr);
    // origin at art point (100, 110), two pixels a point, shifted 4 pixels right
    AIDrawArtData data{port, {100, 110}, {2, 0, 0, 2, 4, 0}, host::ToHandle<AIArtHandle>(rect), 10,
                       kAIDrawArtEraseDestination};
    EXPECT_EQ(draw.DrawArt(&data), kSPBadParameterError); // not begun
    ASSERT_EQ(draw.BeginDrawArt(&data), kNoErr);
    EXPECT_EQ(draw.BeginDrawArt(&data), kSPBadParameterError);
    ASSERT_EQ(draw.DrawArt(&data), kNoErr);
    ASSERT_EQ(draw.EndDrawArt(&data), kNoErr);
    const std::uint8_t *px = nullptr;
    ASInt32 length = 0;
    ASSERT_EQ(draw.GetImagePixelData(port, &px, &length), kNoErr);
    ASSERT_EQ(length, 40 * 20 * 4);
    auto pixel = [&](int x, int y) {
        const std::uint8_t *p = px + (y * 40 + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{255, 255, 0, 0})); // inside: 4..24 x 0..20
    EXPECT_EQ(pixel(23, 19), (std::vector<int>{255, 255, 0, 0}));
    EXPECT_EQ(pixel(2, 5), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(30, 5), (std::vector<int>{0, 0, 0, 0}));

    data.flags = 0; // without erasing, what was drawn stays
    data.matrix = {1, 0, 0, 1, 30, 0};
    ASSERT_EQ(draw.BeginDrawArt(&data), kNoErr);
    ASSERT_EQ(draw.DrawArt(&data), kNoErr);
    ASSERT_EQ(draw.EndDrawArt(&data), kNoErr);
    ASSERT_EQ(draw.GetImagePixelData(port, &px, &length), kNoErr);
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{255, 255, 0, 0}));
    EXPECT_EQ(pixel(35, 5), (std::vector<int>{255, 255, 0, 0}));
    EXPECT_EQ(pixel(35, 15), (std::vector<int>{0, 0, 0, 0}));

    ASSERT_EQ(draw.DestroyImagePort(port), kNoErr);
    EXPECT_EQ(draw.DestroyImagePort(port), kAIStaleHandleError);
    EXPECT_EQ(draw.CreateImagePort(0, 5, &port), kSPBadParameterError);
}

} // namespace

namespace {

TEST_F(HostRasters, OpacityMasksShowTheArtThroughTheMaskArtsLuminosity)
{
    struct Case {
        const char *name;
        bool withMaskArt, clipping, inverted;
        int leftAlpha, rightAlpha; // under the white mask rectangle, and beside it
    } cases[] = {
        {"empty mask: no change", false, true, false, 255, 255},
        {"clipping mask", true, true, false, 255, 0},
        {"mask without clipping", true, false, false, 255, 255},
        {"inverted clipping mask", true, true, true, 0, 0},
    };
    const AIMaskSuite &masks = host::suites::kAIMaskSuiteTable;
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto &doc = open(Doc({Layer("a", {Rect(0, 0, 20, 10, Fill({{"rgb", {1, 0, 0}}}))})}));
        host::model::Id rect = doc.art(doc.layer(doc.layers.front())->group)->children[0];
        AIArtHandle art = host::ToHandle<AIArtHandle>(rect);
        ASSERT_EQ(masks.CreateMask(art), kNoErr);
        AIMaskRef mask = nullptr;
        ASSERT_EQ(masks.GetMask(art, &mask), kNoErr);
        ASSERT_NE(mask, nullptr);
        AIArtHandle group = nullptr;
        ASSERT_EQ(masks.GetMaskArt(mask, &group), kNoErr);
        if (c.withMaskArt) {
            auto *white = doc.newArt(kPathArt, kPlaceInsideOnTop, host::ToId(group));
            ASSERT_NE(white, nullptr);
            white->segments = {{{0, 0}, {0, 0}, {0, 0}, true}, {{0, 10}, {0, 10}, {0, 10}, true},
                               {{10, 10}, {10, 10}, {10, 10}, true}, {{10, 0}, {10, 0}, {10, 0}, true}};
            white->closed = true;
            white->style = AIPathStyle{};
            white->style.edit()->fillPaint = true;
            white->style.edit()->fill.color.kind = kGrayColor;
            white->style.edit()->fill.color.c.g.gray = 0; // white
        }
        ASSERT_EQ(masks.SetClipping(mask, c.clipping), kNoErr);
        ASSERT_EQ(masks.SetInverted(mask, c.inverted), kNoErr);
        host.preferences().put("PNGFileFormat", "BackgroundTransparent", 1);
        auto file = dir / "mask.png";
        ASSERT_EQ(write(file, "Adobe PNG Format"), kNoErr);
        auto png = outputcheck::ReadPng(file);
        ASSERT_EQ(png.width, 20);
        EXPECT_EQ(png.at(5, 5)[0], c.leftAlpha);
        EXPECT_EQ(png.at(15, 5)[0], c.rightAlpha);
        ASSERT_EQ(masks.DeleteMask(art), kNoErr);
        EXPECT_EQ(masks.DeleteMask(art), kAINotFoundError);
        EXPECT_EQ(masks.GetMaskArt(mask, &group), kAIStaleHandleError);
    }
}

TEST_F(HostOutput, WritingOverAFileAsksWhenToldTo)
{
    open(Doc({Layer("a", {Rect(0, 0, 10, 10, Fill(Cmyk(0, 0, 0, 1)))})}));
    auto file = dir / "old.eps";
    { std::ofstream(file) << "old"; }
    host.answers().load({{"yesNo", {false, true}}});
    SPPlatformFileReference ref{};
    std::snprintf(ref.path, sizeof ref.path, "%s", file.c_str());
    EXPECT_EQ(host::suites::kAIDocumentSuiteTable.WriteDocument(&ref, "Adobe Illustrator EPSF", true), kAICanceledError);
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(host::suites::kAIDocumentSuiteTable.WriteDocument(&ref, "Adobe Illustrator EPSF", true), kNoErr);
    EXPECT_EQ(Read(file).rfind("%!PS-Adobe-3.0", 0), 0u);
    EXPECT_EQ(host.journal().entries()[host.journal().entries().size() - 2]["event"], "ask");
}

} // namespace

namespace {

TEST_F(HostOutput, ClipGroupsClipByTheFlaggedMemberElseTheFirst)
{
    struct Case {
        const char *name;
        bool flagSecond; // the clip flag on the second member instead of none
        int clippedX;    // a pixel column the clip removes
    } cases[] = {
        {"no member flagged: the first clips", false, 30},
        {"the flagged member clips", true, 5},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        json small = Rect(0, 0, 20, 10, json::object());
        json right = Rect(20, 0, 40, 10, json::object());
        if (c.flagSecond)
            right["style"]["clip"] = true;
        json group = {{"kind", "group"}, {"clipped", true},
                      {"art", {small, right, Rect(0, 0, 40, 10, Fill({{"rgb", {0, 0, 1}}}))}}};
        json frame = Rect(0, 0, 40, 10, json::object()); // keeps the exported area the same
        open(Doc({Layer("a", {group, frame})}));
        host.preferences().put("PNGFileFormat", "BackgroundTransparent", 1);
        auto file = dir / "clip.png";
        ASSERT_EQ(write(file, "Adobe PNG Format"), kNoErr);
        auto png = outputcheck::ReadPng(file);
        ASSERT_EQ(png.width, 40);
        EXPECT_EQ(png.at(c.clippedX, 5)[0], 0);
        EXPECT_EQ(png.at(c.flagSecond ? 30 : 5, 5)[0], 255);
    }
}

} // namespace

namespace {

TEST_F(HostOutput, RgbSpotsShadingsAndMaskedRastersInEpsAndPdf)
{
    json spots = {{{"name", "Neon"}, {"rgb", {0, 1, 0}}, {"spot", true}}};
    auto stop = [](json color, double ramp) {
        return json{{"color", color}, {"midPoint", 50}, {"rampPoint", ramp}, {"opacity", 1}};
    };
    json gradients = {{{"name", "process"}, {"type", "radial"},
                       {"stops", json::array({stop(Cmyk(1, 0, 0, 0), 0), stop({{"gray", 0.5}}, 50), stop(Cmyk(0, 0, 1, 0), 100)})}}};
    json shaded = Rect(0, 0, 40, 40, Fill({{"gradient", "process"}, {"origin", {20, 20}}, {"length", 20}}));
    shaded["style"]["stroke"] = {{"on", true}, {"color", {{"gradient", "process"}, {"origin", {20, 20}}, {"length", 20}}}, {"width", 2}};
    json raster = {{"kind", "raster"}, {"bounds", {50, 40, 90, 0}}, {"width", 2}, {"height", 1}, {"channels", 5},
                   {"pixels", "00000000ff000000ff00"}};
    json doc = Doc({Layer("a", {Rect(0, 50, 40, 90, Fill(Spot("Neon"))), shaded, raster})}, spots, gradients);
    doc["artboards"] = {{{"name", "Artboard 1"}, {"bounds", {0, 100, 100, 0}}}};
    open(doc);

    auto eps = dir / "mixed.eps";
    ASSERT_EQ(write(eps, "Adobe Illustrator EPSF"), kNoErr);
    EXPECT_NE(Read(eps).find("%%RGBCustomColor: 0 1 0 (Neon)\n"), std::string::npos);
    auto epsPlates = separate(eps);
    EXPECT_GT(ReadPlate(plate(epsPlates, "Neon")).inkAt(20, 10), 200); // art y 90 is row 0 of the box

    auto pdf = dir / "mixed.pdf";
    ASSERT_EQ(write(pdf, "PDF File Format"), kNoErr);
    auto check = RunTool({"qpdf", "--check", pdf.string()});
    EXPECT_EQ(check.status, 0) << check.output;
    auto pdfPlates = separate(pdf);
    EXPECT_GT(ReadPlate(plate(pdfPlates, "Neon")).inkAt(20, 30), 200); // page y 100 is row 0
    auto cyan = ReadPlate(plate(pdfPlates, "Cyan"));
    EXPECT_GT(cyan.inkAt(20, 80), 200);  // the radial shading's centre is cyan
    EXPECT_EQ(cyan.inkAt(60, 80), 0);    // the raster's left pixel: opaque, no ink
    auto black = ReadPlate(plate(pdfPlates, "Black"));
    EXPECT_EQ(black.inkAt(80, 80), 0);   // its right pixel: black but fully transparent
}

} // namespace

namespace {

std::string ReadBytes(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A disk that fills up while a file is replaced (a document, an EPS, a PDF, a PNG, plain and
// interlaced, and the preference file): the old file stays whole, the failure names the file and
// the reason, and no temporary is left behind. Checked in a child on a 64 KiB tmpfs.
TEST(FullDisk, ReplacedFilesStayWholeAndNoTemporaryStays)
{
    ScratchDir scratch;
    const auto disk = scratch / "disk";
    std::filesystem::create_directories(disk);
    const auto report = scratch / "report.txt";
    auto result = smalldisk::RunWithSmallDisk(disk, 64 * 1024, [&] {
        std::ofstream out(report);
        int failures = 0;
        auto check = [&](bool ok, const std::string &what) {
            if (!ok) {
                out << "failed: " << what << '\n';
                ++failures;
            }
        };
        host::HostOptions options;
        options.prefsFile = disk / "prefs.json";
        host::Host host{options};
        host::model::Document small = host::model::NewDocument("small", 2, 100, 100);
        host::model::AddRectangle(small, host::model::LayerGroup(small), {0, 10, 10, 0});
        host::model::Document big = host::model::NewDocument("big", 2, 100, 100);
        for (int i = 0; i < 2000; ++i)
            host::model::AddRectangle(big, host::model::LayerGroup(big), {double(i), 10, double(i) + 5, 0});
        // Art that fills a PDF and a PNG beyond the disk even compressed: small diamonds of
        // scattered places and greys (paths, where a PDF could write a square in a few bytes),
        // drawn at 600 pixels per inch.
        for (int i = 0; i < 6000; ++i) {
            const double x = (i * 37) % 97 + (i % 7) * 0.13, y = (i * 53) % 89 + (i % 5) * 0.17;
            const AIPathStyle grey = host::model::Filled(host::model::Gray((i % 11) / 10.0));
            host::model::AddPath(big, host::model::LayerGroup(big),
                                 {{x + 1.5, y}, {x, y + 1.5}, {x + 1.5, y + 3}, {x + 3, y + 1.5}}, true, &grey);
        }
        host::output::WriteOptions fine;
        fine.png.resolution = 600;
        host::output::WriteOptions interlaced = fine;
        interlaced.png.interlaced = true;
        const struct {
            const char *format;
            const char *name;
            host::output::WriteOptions options;
        } cases[] = {
            {host::model::kDocumentFormatName, "doc.tdoc.json", {}},
            {"Adobe Illustrator EPSF", "doc.eps", {}},
            {"PDF File Format", "doc.pdf", {}},
            {"Adobe PNG Format", "doc.png", fine},
            {"Adobe PNG Format", "interlaced.png", interlaced},
        };
        for (const auto &c : cases) {
            const auto *format = host::output::FindFileFormat(c.format);
            const auto file = disk / c.name;
            host::output::WriteFile(small, *format, file, c.options);
            const std::string good = ReadBytes(file);
            try {
                host::output::WriteFile(big, *format, file, c.options);
                check(false, file.string() + " was written though the disk is full (" +
                                 std::to_string(std::filesystem::file_size(file)) + " bytes)");
            } catch (const std::exception &e) {
                check(std::string(e.what()) == "cannot write " + file.string() + ": No space left on device", e.what());
            }
            check(ReadBytes(file) == good, file.string() + " changed");
        }
        check(host.preferences().put("Tessaline", "Level", 1), "a small preference file was not written");
        const std::string goodPrefs = ReadBytes(disk / "prefs.json");
        check(!host.preferences().put("Tessaline", "Big", std::string(100 * 1024, 'x')), "an oversized file was written");
        check(ReadBytes(disk / "prefs.json") == goodPrefs, "the preference file changed");
        std::set<std::string> names;
        for (auto &entry : std::filesystem::directory_iterator(disk))
            names.insert(entry.path().filename().string());
        check(names == std::set<std::string>{"doc.eps", "doc.pdf", "doc.png", "doc.tdoc.json", "interlaced.png", "prefs.json"},
              "temporaries stayed behind");
        return failures;
    });
    if (!result)
        GTEST_SKIP() << "this system cannot mount a small tmpfs";
    EXPECT_EQ(*result, 0) << ReadBytes(report);
}

} // namespace

namespace {

// Met back to front: Gamma (the back rectangle and a line), Beta (a ramp), Delta (in a pattern's
// tile), then Alpha (in front); the document lists them Alpha, Beta, Gamma, Delta.
TEST_F(HostOutput, EpsListsSpotInksInTheDocumentsOrderAndDefinesEachOnce)
{
    json spots = {SpotColor("Alpha", {0.5, 0, 0, 0}), SpotColor("Beta", {0, 0.5, 0, 0}),
                  SpotColor("Gamma", {0, 0, 0.5, 0}), SpotColor("Delta", {0, 0, 0, 0.5})};
    auto stop = [](double ramp) {
        return json{{"color", Spot("Beta")}, {"midPoint", 50}, {"rampPoint", ramp}, {"opacity", 1}};
    };
    json gradient = {{"name", "flat"}, {"type", "linear"}, {"stops", json::array({stop(0), stop(100)})}};
    json ramp = Rect(0, 40, 100, 70, Fill({{"gradient", "flat"}, {"origin", {0, 50}}, {"angle", 0}, {"length", 100}}));
    json line = Rect(10, 80, 90, 90, json::object());
    line["style"]["stroke"] = {{"on", true}, {"color", Spot("Gamma", 0.5)}, {"width", 2}};
    // The tile repeats a 10-point square every 20 points from the origin.
    json dots = Rect(35, 0, 55, 30, Fill({{"pattern", "Dots"}}));
    json doc = Doc({Layer("inks", {Rect(0, 0, 30, 30, Fill(Spot("Alpha"))), dots, ramp, line,
                                   Rect(60, 0, 100, 30, Fill(Spot("Gamma")))})},
                   spots, {gradient});
    doc["patterns"] = {{{"name", "Dots"}, {"tile", {0, 20, 20, 0}}, {"art", {Rect(0, 0, 10, 10, Fill(Spot("Delta")))}}}};
    open(doc);
    auto file = dir / "order.eps";
    ASSERT_EQ(write(file, "Adobe Illustrator EPSF"), kNoErr);
    std::string eps = Read(file);
    EXPECT_NE(eps.find("%%DocumentCustomColors: (Alpha)\n%%+ (Beta)\n%%+ (Gamma)\n%%+ (Delta)\n"), std::string::npos);
    EXPECT_NE(eps.find("%%CMYKCustomColor: 0.5 0 0 0 (Alpha)\n%%+ 0 0.5 0 0 (Beta)\n%%+ 0 0 0.5 0 (Gamma)\n"
                       "%%+ 0 0 0 0.5 (Delta)\n"),
              std::string::npos);
    for (const char *ink : {"(Alpha)", "(Beta)", "(Gamma)", "(Delta)"}) {
        std::size_t definitions = 0;
        for (std::size_t at = eps.find("/Separation " + std::string(ink)); at != std::string::npos;
             at = eps.find("/Separation " + std::string(ink), at + 1))
            ++definitions;
        EXPECT_EQ(definitions, 1u) << ink;
    }
    EXPECT_LT(eps.find("%%EndSetup"), eps.find(" S0\n")) << "the body paints through the setup's procedures";

    auto composite = separate(file);
    auto alpha = ReadPlate(plate(composite, "Alpha"));
    auto beta = ReadPlate(plate(composite, "Beta"));
    auto gamma = ReadPlate(plate(composite, "Gamma"));
    auto delta = ReadPlate(plate(composite, "Delta"));
    ASSERT_EQ(alpha.width, 100);
    // pixel rows count from the top of the box (art y 90 is row 0 with the stroke's 1 point)
    const int top = 91;
    EXPECT_GT(alpha.inkAt(15, top - 15), 200);
    EXPECT_EQ(alpha.inkAt(80, top - 15), 0);
    EXPECT_GT(gamma.inkAt(80, top - 15), 200);
    EXPECT_NEAR(gamma.inkAt(50, top - 80), 128, 3); // the half-tint line
    EXPECT_EQ(gamma.inkAt(15, top - 15), 0);
    EXPECT_GT(beta.inkAt(50, top - 55), 200);       // the ramp of full Beta
    EXPECT_EQ(beta.inkAt(50, top - 15), 0);
    EXPECT_NEAR(delta.inkAt(45, top - 5), 255, 3); // a square of the tile
    EXPECT_NEAR(delta.inkAt(45, top - 25), 255, 3);
    EXPECT_EQ(delta.inkAt(45, top - 15), 0);        // between the squares
    EXPECT_EQ(delta.inkAt(37, top - 5), 0);
    EXPECT_EQ(delta.inkAt(15, top - 15), 0);
}

// The measure behind the EPS box agrees to the last bit with the model's own measure of each art
// (its bounds with the stroke) over random curves, groups, clip groups, compound paths and hidden
// members, and the EPS box with it. Strokes have round joins and caps, which reach no further
// than half the width.
TEST(HostDrawingBounds, AgreeWithTheModelsMeasureOfEachArt)
{
    using namespace host::model;
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coordinate(-400, 400), handle(-120, 120), width(0, 6);
    std::uniform_int_distribution<int> count(1, 5), kind(0, 9);
    std::bernoulli_distribution half(0.5), seldom(0.15);
    for (int round = 0; round < 300; ++round) {
        Document doc = NewDocument("bounds", 1, 500, 500);
        auto path = [&](Id container) {
            Art *a = doc.newArt(kPathArt, kPlaceInsideOnTop, container);
            const int n = count(random);
            for (int i = 0; i < n; ++i) {
                AIRealPoint p{coordinate(random), coordinate(random)};
                AIPathSegment s{p, p, p, true};
                if (half(random)) {
                    s.in = {p.h + handle(random), p.v + handle(random)};
                    s.out = {p.h + handle(random), p.v + handle(random)};
                }
                a->segments.push_back(s);
            }
            a->closed = half(random);
            a->style.edit()->fillPaint = half(random);
            a->style.edit()->strokePaint = half(random);
            a->style.edit()->stroke.width = width(random);
            a->style.edit()->stroke.join = kAIRoundJoin;
            a->style.edit()->stroke.cap = kAIRoundCap;
            a->style.edit()->clip = seldom(random);
            if (seldom(random))
                a->attributes |= kArtHidden;
            return a->id;
        };
        const Id layer = LayerGroup(doc);
        for (int member = 0; member < 6; ++member) {
            switch (kind(random)) {
            case 0:
            case 1: { // a group, a clip group
                Art *group = doc.newArt(kGroupArt, kPlaceInsideOnTop, layer);
                group->clipped = half(random);
                const Id id = group->id;
                for (int i = count(random); i > 0; --i)
                    path(id);
                break;
            }
            case 2: { // a compound path
                const Id id = doc.newArt(kCompoundPathArt, kPlaceInsideOnTop, layer)->id;
                for (int i = count(random); i > 0; --i)
                    path(id);
                break;
            }
            case 3: // an empty group
                doc.newArt(kGroupArt, kPlaceInsideOnTop, layer);
                break;
            default:
                path(layer);
            }
        }
        bool expectedAny = false;
        AIRealRect expected{};
        for (Id c : doc.art(layer)->children) {
            if (doc.art(c)->attributes & kArtHidden)
                continue;
            AIRealRect r = doc.bounds(c, true);
            if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
                continue;
            expected = expectedAny ? UnionRect(expected, r) : r;
            expectedAny = true;
        }
        AIRealRect measured{};
        ASSERT_EQ(host::output::DrawingBounds(doc, {}, measured), expectedAny) << "round " << round;
        EXPECT_EQ(measured.left, expected.left) << "round " << round;
        EXPECT_EQ(measured.top, expected.top) << "round " << round;
        EXPECT_EQ(measured.right, expected.right) << "round " << round;
        EXPECT_EQ(measured.bottom, expected.bottom) << "round " << round;
        // The EPS writer measures while it draws, in the drawing's order: the same box.
        using host::output::Num;
        const std::string box = expectedAny ? Num(expected.left) + " " + Num(expected.bottom) + " " +
                                                  Num(expected.right) + " " + Num(expected.top)
                                            : "0 0 0 0";
        EXPECT_NE(host::output::EpsText(doc).find("%%HiResBoundingBox: " + box + "\n"), std::string::npos)
            << "round " << round;
    }
}

} // namespace
