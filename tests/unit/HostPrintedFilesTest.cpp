// What the EPS and PDF writers hand a printer, read by programs that did not write it: the plates
// Ghostscript's tiffsep separates (which ink, and where), its bbox device against the file's box,
// qpdf's check, the DSC rules of the EPS text and the resolution a PNG records.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <png.h>

#include "HostDocumentTest.h"
#include "OutputCheck.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using outputcheck::ReadFile;
using outputcheck::RunTool;
using outputcheck::Separate;
using namespace outputcheck::fixtures;

const char *const kProcessInks[] = {"Cyan", "Magenta", "Yellow", "Black"};

// The four numbers after a DSC box comment (in a file, or in what Ghostscript's bbox printed).
std::vector<double> Box(const std::string &text, const std::string &comment)
{
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("%%" + comment + ": ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)")))
        return {};
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

// Where Ghostscript's bbox device sees marks: left, bottom, right, top.
std::vector<double> MarksBox(const fs::path &file)
{
    auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", file.string()});
    EXPECT_EQ(r.status, 0) << r.output;
    return Box(r.output, "HiResBoundingBox");
}

json Artboard(double width, double height)
{
    return {{{"name", "Artboard 1"}, {"bounds", {0, height, width, 0}}}};
}

// A document of one layer on an artboard of 100 × 100 points at the origin, so that EPS and PDF
// plates share document coordinates.
json Page(json art, json extra = json::object())
{
    json doc = Doc({Layer("art", art)});
    doc["artboards"] = Artboard(100, 100);
    for (auto &[key, value] : extra.items())
        doc[key] = value;
    return doc;
}

json Stop(json color, double ramp)
{
    return {{"color", color}, {"midPoint", 50}, {"rampPoint", ramp}, {"opacity", 1}};
}

// A linear gradient fill from left (x 0) to right (x 100).
json LeftToRight(const std::string &gradient)
{
    return Fill({{"gradient", gradient}, {"origin", {0, 50}}, {"angle", 0}, {"length", 100}});
}

// A mesh of one Coons patch over the square (straight sides), its corners in the colours given.
json Mesh(double l, double b, double r, double t, json colours)
{
    json points = json::array();
    const double corners[4][2] = {{l, b}, {l, t}, {r, t}, {r, b}};
    for (int side = 0; side < 4; ++side) {
        const double *p = corners[side], *q = corners[(side + 1) % 4];
        for (int k = 0; k < 3; ++k)
            points.push_back({p[0] + (q[0] - p[0]) * k / 3, p[1] + (q[1] - p[1]) * k / 3});
    }
    return {{"kind", "mesh"}, {"bounds", {l, t, r, b}}, {"patches", {{{"points", points}, {"colors", colours}}}}};
}

class HostPrintedFiles : public HostDocumentTest {
protected:
    // Writes the current document in the format and separates it (EPS over its box from the
    // document's origin, PDF over its page).
    outputcheck::Separation written(const std::string &name, const char *format)
    {
        fs::path file = dir / name;
        EXPECT_EQ(write(file, format), kNoErr) << name;
        if (format == std::string(kPdf)) {
            auto check = RunTool({"qpdf", "--check", file.string()});
            EXPECT_EQ(check.status, 0) << check.output;
            EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
        }
        return Separate(file);
    }
};

// ---------------------------------------------------------------- spot inks

// A gradient from a special ink to a stop that lays no ink (white, gray 0, CMYK 0) prints that
// ink alone, fading to none: a Separation shading, never the ink's process alternate.
TEST_F(HostPrintedFiles, ASpotFadingToWhitePrintsOnItsOwnPlateAlone)
{
    struct Case {
        const char *name;
        const char *ink;
        json from, to; // left and right stops
    } cases[] = {
        {"clear to gray 0", "RawClear", Spot("RawClear"), {{"gray", 0}}},
        {"gray 0 to clear", "RawClear", {{"gray", 0}}, Spot("RawClear")},
        {"white to CMYK 0", "RawWhite", Spot("RawWhite"), Cmyk(0, 0, 0, 0)},
        {"gloss to RGB white", "RDG_GLOSS", Spot("RDG_GLOSS"), {{"rgb", {1, 1, 1}}}},
        {"primer to gray 0", "RawPrimer", Spot("RawPrimer"), {{"gray", 0}}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        json gradients = {{{"name", "fade"}, {"type", "linear"}, {"stops", {Stop(c.from, 0), Stop(c.to, 100)}}}};
        json doc = Page({Rect(0, 0, 100, 100, LeftToRight("fade"))}, {{"gradients", gradients}});
        doc["customColors"] = {SpotColor(c.ink, {0.6, 0.2, 0, 0})};
        open(doc);
        const bool spotLeft = c.from.contains("custom");
        for (const char *format : {kEps, kPdf}) {
            SCOPED_TRACE(format);
            auto plates = written(std::string("fade.") + (format == kEps ? "eps" : "pdf"), format);
            ASSERT_TRUE(plates.HasPlate(c.ink));
            EXPECT_GT(plates.InkAt(c.ink, spotLeft ? 2 : 97, 50), 235);
            EXPECT_LT(plates.InkAt(c.ink, spotLeft ? 97 : 2, 50), 20);
            EXPECT_NEAR(plates.InkAt(c.ink, 50, 50), 128, 20);
            for (const char *process : kProcessInks)
                EXPECT_EQ(plates.InkedPixels(process), 0) << process;
        }
    }
}

// PDF names escape what their syntax needs, "#" first: every reader decodes the same ink the EPS
// names.
TEST_F(HostPrintedFiles, SpotNamesKeepEveryCharacterInPdf)
{
    for (const std::string ink : {"Spot #12", "Gloss (50%)", "A/B#x"}) {
        SCOPED_TRACE(ink);
        json doc = Page({Rect(10, 10, 50, 50, Fill(Spot(ink)))});
        doc["customColors"] = {SpotColor(ink, {0, 1, 0, 0})};
        open(doc);
        for (const char *format : {kEps, kPdf}) {
            SCOPED_TRACE(format);
            auto plates = written(std::string("named.") + (format == kEps ? "eps" : "pdf"), format);
            ASSERT_TRUE(plates.HasPlate(ink));
            EXPECT_GT(plates.InkAt(ink, 30, 30), 240);
            EXPECT_EQ(plates.InkedPixels("Magenta"), 0);
        }
        // The name as the file has it (qpdf's own expansion would write it again its way): every
        // character but letters, digits and "-_." escaped.
        std::string escaped;
        for (unsigned char ch : ink) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "#%02x", ch);
            escaped += (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.') ? std::string(1, char(ch)) : std::string(hex);
        }
        EXPECT_TRUE(std::regex_search(ReadFile(dir / "named.pdf"), std::regex("/Separation\\s*/" + escaped + "[\\s/]", std::regex::icase)))
            << escaped;
    }
}

// ---------------------------------------------------------------- EPS file rules

// Every line of the EPS's own text is at most 255 bytes (DSC 3.0); a longer statement goes on over
// more lines, a comment's arguments on %%+ lines, and the file still paints the same.
TEST_F(HostPrintedFiles, EpsLinesStayWithin255Bytes)
{
    const std::string ink(100, 'V');
    json gradients = {{{"name", "three"}, {"type", "linear"},
                       {"stops", {Stop(Cmyk(1, 0, 0, 0), 0), Stop(Cmyk(0, 0.333333, 0.777777, 0.123456), 50),
                                  Stop(Cmyk(0, 0, 0, 1), 100)}}}};
    json corners = {Cmyk(0.111111, 0.222222, 0.333333, 0.444444), Cmyk(0.555555, 0.666666, 0.777777, 0.888888),
                    Cmyk(0.123456, 0.234567, 0.345678, 0.456789), Cmyk(0.987654, 0.876543, 0.765432, 0.654321)};
    json mesh = Mesh(60.123456, 60.123456, 99.987654, 99.987654, corners);
    json ramp = Rect(0, 0, 50, 50, Fill({{"gradient", "three"}, {"origin", {0, 25}}, {"angle", 0}, {"length", 50}}));
    json doc = Page({ramp, mesh, Rect(60, 0, 100, 40, Fill(Spot(ink)))},
                    {{"gradients", gradients}});
    doc["customColors"] = {SpotColor(ink, {0.123456, 0.234567, 0.345678, 0.456789})};
    auto &d = open(doc);
    d.title = std::string(300, 't') + " label";
    fs::path file = dir / "lines.eps";
    ASSERT_EQ(write(file, kEps), kNoErr);
    std::istringstream lines(ReadFile(file));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        EXPECT_LE(line.size(), 255u) << "line " << number << ": " << line.substr(0, 80);
    }
    EXPECT_NE(ReadFile(file).find("%%Title: (ttttt"), std::string::npos);
    auto plates = Separate(file);
    EXPECT_GT(plates.InkAt("Cyan", 0, 25), 240);   // the gradient's first stop
    EXPECT_GT(plates.InkAt("Black", 49, 25), 240); // its last
    EXPECT_NEAR(plates.InkAt("Yellow", 25, 25), 198, 12);
    EXPECT_GT(plates.InkAt(ink, 80, 20), 240);
    EXPECT_NEAR(plates.InkAt("Black", 61, 61), 113, 12); // the mesh's corner 0
}

// %%DocumentProcessColors names the process inks the file lays, as tiffsep finds them on its
// plates: none for a file of spot inks alone.
TEST_F(HostPrintedFiles, EpsListsTheProcessInksItUses)
{
    outputcheck::WritePngFile(dir / "red.png", 1, 1, PNG_FORMAT_RGB, {255, 0, 0});
    json unpainted = Rect(0, 0, 100, 100, json::object());
    struct Case {
        const char *name;
        json art;
    } cases[] = {
        {"spot inks alone, around an unpainted box",
         {unpainted, Rect(10, 10, 50, 50, Fill(Spot("RawWhite"))), Rect(60, 10, 90, 50, Fill(Cmyk(0, 0, 0, 0)))}},
        {"cyan", {unpainted, Rect(10, 10, 50, 50, Fill(Cmyk(1, 0, 0, 0)))}},
        {"gray", {unpainted, Rect(10, 10, 50, 50, Fill({{"gray", 0.5}}))}},
        {"magenta and yellow stroke", {unpainted,
                                       {{"kind", "path"}, {"closed", false},
                                        {"segments", {{{"p", {10, 10}}}, {{"p", {90, 90}}}}},
                                        {"style", {{"stroke", {{"on", true}, {"color", Cmyk(0, 0.5, 0.5, 0)}, {"width", 4}}}}}}}},
        {"a red image", {unpainted, {{"kind", "placed"}, {"bounds", {10, 50, 50, 10}}, {"file", (dir / "red.png").string()}}}},
        {"a black raster", {unpainted, {{"kind", "raster"}, {"bounds", {10, 50, 50, 10}}, {"width", 1}, {"height", 1},
                                        {"channels", 1}, {"pixels", "00"}}}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        json doc = Page(c.art);
        doc["customColors"] = {SpotColor("RawWhite", {0, 0, 1, 0})};
        open(doc);
        fs::path file = dir / "process.eps";
        ASSERT_EQ(write(file, kEps), kNoErr);
        std::set<std::string> listed;
        std::smatch m;
        std::string text = ReadFile(file);
        if (std::regex_search(text, m, std::regex("%%DocumentProcessColors:([^\n]*)\n"))) {
            std::istringstream names(m[1].str());
            for (std::string name; names >> name;)
                listed.insert(name);
        }
        auto plates = Separate(file);
        std::set<std::string> inked;
        for (const char *process : kProcessInks)
            if (plates.InkedPixels(process) > 0)
                inked.insert(process);
        EXPECT_EQ(listed, inked);
    }
}

// The alpha of an image survives in EPS as a mask (LanguageLevel 3's masked image): what is
// transparent lays no ink and lets the art below show, in a placed PNG as in a raster.
TEST_F(HostPrintedFiles, EpsImagesKeepTheirAlphaAsAMask)
{
    // Opaque black on the left, transparent black on the right.
    outputcheck::WritePngFile(dir / "corner.png", 2, 1, PNG_FORMAT_GA, {0, 255, 0, 0});
    json raster = {{"kind", "raster"}, {"bounds", {0, 100, 100, 50}}, {"width", 2}, {"height", 1}, {"channels", 5},
                   {"pixels", "000000ffff000000ff00"}};
    json placed = {{"kind", "placed"}, {"bounds", {0, 50, 100, 0}}, {"file", (dir / "corner.png").string()}};
    open(Page({raster, placed, Rect(0, 0, 100, 100, Fill(Cmyk(0, 0, 1, 0)))}));
    for (const char *format : {kEps, kPdf}) {
        SCOPED_TRACE(format);
        auto plates = written(std::string("alpha.") + (format == kEps ? "eps" : "pdf"), format);
        for (int y : {25, 75}) {
            EXPECT_GT(plates.InkAt("Black", 25, y), 240);
            EXPECT_EQ(plates.InkAt("Black", 75, y), 0);
            EXPECT_EQ(plates.InkAt("Yellow", 25, y), 0); // the opaque pixel knocks out
            EXPECT_GT(plates.InkAt("Yellow", 75, y), 240); // the transparent one shows the yellow below
        }
    }
}

// A mesh is clipped to its own patches: nothing it writes paints (or reaches Ghostscript's bbox)
// beyond them.
TEST_F(HostPrintedFiles, MeshesPaintWithinTheirOwnShape)
{
    json mesh = Mesh(20, 30, 60, 70, {Cmyk(1, 0, 0, 0), Cmyk(1, 0, 0, 0), Cmyk(0, 1, 0, 0), Cmyk(0, 1, 0, 0)});
    open(Page({mesh}));
    for (const char *format : {kEps, kPdf}) {
        SCOPED_TRACE(format);
        fs::path file = dir / (std::string("mesh.") + (format == kEps ? "eps" : "pdf"));
        ASSERT_EQ(write(file, format), kNoErr);
        auto marks = MarksBox(file);
        ASSERT_EQ(marks.size(), 4u);
        EXPECT_NEAR(marks[0], 20, 1.5);
        EXPECT_NEAR(marks[1], 30, 1.5);
        EXPECT_NEAR(marks[2], 60, 1.5);
        EXPECT_NEAR(marks[3], 70, 1.5);
        if (format == kEps) {
            // Within the box, but for Ghostscript's hundredth of a point at the edges.
            auto box = Box(ReadFile(file), "BoundingBox");
            ASSERT_EQ(box.size(), 4u);
            EXPECT_LE(box[0], marks[0] + 0.05);
            EXPECT_LE(box[1], marks[1] + 0.05);
            EXPECT_GE(box[2], marks[2] - 0.05);
            EXPECT_GE(box[3], marks[3] - 0.05);
        }
        auto plates = Separate(file);
        EXPECT_GT(plates.InkAt("Cyan", 21, 50), 230);
        EXPECT_GT(plates.InkAt("Magenta", 59, 50), 230);
        auto cyan = plates.InkedBounds("Cyan");
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(cyan[std::size_t(i)], (std::array<int, 4>{20, 30, 60, 70})[std::size_t(i)], 1) << i;
    }
}

// A page with nothing on it is a PDF page every reader takes: qpdf without a warning,
// Ghostscript without an error.
TEST_F(HostPrintedFiles, AnEmptyPageIsAValidPdfPage)
{
    open(Page(json::array()));
    fs::path file = dir / "empty.pdf";
    ASSERT_EQ(write(file, kPdf), kNoErr);
    auto check = RunTool({"qpdf", "--check", file.string()});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
    auto drawn = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=nullpage", file.string()});
    EXPECT_EQ(drawn.status, 0) << drawn.output;
    EXPECT_EQ(drawn.output, "");
}

// ---------------------------------------------------------------- placed files

// A placed PDF page is fitted onto its bounds by its crop box, in EPS as in PDF: its margin stays
// a margin, wherever the crop box lies on the page.
TEST_F(HostPrintedFiles, APlacedPdfIsFittedByItsCropBox)
{
    struct Case {
        const char *name;
        std::string page; // PostScript for the page: a cyan mark 40 × 40 at 30, 20 of the crop box
    } cases[] = {
        {"crop box at the origin", "<< /PageSize [100 80] >> setpagedevice 1 0 0 0 setcmykcolor 30 20 40 40 rectfill"},
        {"crop box inside the page",
         "<< /PageSize [200 200] >> setpagedevice [ /CropBox [50 50 150 130] /PAGE pdfmark "
         "1 0 0 0 setcmykcolor 80 70 40 40 rectfill"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "logo.ps") << "%!PS\n" << c.page << "\nshowpage\n";
        auto made = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
                             "-sOutputFile=" + (dir / "logo.pdf").string(), (dir / "logo.ps").string()});
        ASSERT_EQ(made.status, 0) << made.output;
        // The 100 × 80 crop box over 0, 0 .. 100, 80: the mark lands at 30, 20 .. 70, 60.
        open(Page({{{"kind", "placed"}, {"bounds", {0, 80, 100, 0}}, {"file", (dir / "logo.pdf").string()}},
                   Rect(0, 0, 100, 100, json::object())}));
        for (const char *format : {kEps, kPdf}) {
            SCOPED_TRACE(format);
            auto plates = written(std::string("logo.") + (format == kEps ? "eps" : "pdf"), format);
            auto cyan = plates.InkedBounds("Cyan");
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(cyan[std::size_t(i)], (std::array<int, 4>{30, 20, 70, 60})[std::size_t(i)], 1) << i;
        }
        fs::remove(dir / "logo.pdf"); // a new file for the next case, not the one read before
    }
}

// ---------------------------------------------------------------- PNG

// A PNG records the resolution it was drawn at (pHYs, pixels per metre), plain and interlaced.
TEST_F(HostPrintedFiles, PngRecordsItsResolution)
{
    open(Page({Rect(0, 0, 100, 100, json::object()), Rect(10, 10, 60, 60, Fill(Cmyk(0, 1, 0, 0)))}));
    for (double resolution : {72.0, 150.0}) {
        for (bool interlaced : {false, true}) {
            SCOPED_TRACE(std::to_string(resolution) + (interlaced ? " interlaced" : " plain"));
            host.preferences().put("PNGFileFormat", "ResolutionR", resolution);
            host.preferences().put("PNGFileFormat", "Interlaced", interlaced ? 1 : 0);
            fs::path file = dir / "preview.png";
            ASSERT_EQ(write(file, kPng), kNoErr);
            FILE *in = std::fopen(file.c_str(), "rb");
            ASSERT_NE(in, nullptr);
            png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
            png_infop info = png_create_info_struct(png);
            png_uint_32 x = 0, y = 0, width = 0;
            int unit = -1;
            if (!setjmp(png_jmpbuf(png))) {
                png_init_io(png, in);
                png_read_info(png, info);
                width = png_get_image_width(png, info);
                EXPECT_TRUE(png_get_valid(png, info, PNG_INFO_pHYs));
                png_get_pHYs(png, info, &x, &y, &unit);
            }
            png_destroy_read_struct(&png, &info, nullptr);
            std::fclose(in);
            EXPECT_EQ(width, png_uint_32(std::ceil(100 * resolution / 72)));
            EXPECT_EQ(unit, PNG_RESOLUTION_METER);
            EXPECT_EQ(x, png_uint_32(std::lround(resolution / 0.0254)));
            EXPECT_EQ(y, x);
            EXPECT_EQ(outputcheck::ReadPng(file).width, int(width)); // and cairo still reads it
        }
    }
}

} // namespace
