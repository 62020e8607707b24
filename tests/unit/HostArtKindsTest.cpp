// Every art kind drawn into EPS, PDF and PNG: text, placed files, symbols, patterns, meshes and
// gradient midpoints, each written in the three formats, rendered by Ghostscript (EPS, PDF) or
// read back (PNG) and compared with the expected picture within a tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <png.h>
#include <tiffio.h>

#include "HostDocumentTest.h"
#include "OutputCheck.h"
#include "host/Host.h"
#include "host/geometry/TextOutline.h"
#include "host/model/DocumentJson.h"
#include "host/suites/SuiteTables.h"
#include "hostapi/HostTypes.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using outputcheck::ReadPlate;
using outputcheck::ReadFile;
using outputcheck::RunTool;
using outputcheck::ScratchDir;
using outputcheck::WriteJpegFile;
using outputcheck::WritePngFile;
using namespace outputcheck::fixtures;


// Helpers build tdoc JSON documents around the art under test, and the HostArtKinds fixture writes
// each opened document through write, turns the result into 72-dpi pixels and checks colours at
// probe points. Square wraps art in a one-artboard, one-layer document of 100 × 100 points, merges
// extra top-level keys and appends the unpainted Frame, while Write, WriteCmykTiff, SpotEps and
// Placed prepare linked files and the placed art that refers to them. drawnEverywhere calls
// picture, which sends EPS and PDF through Ghostscript and reads PNG directly; separate and plate
// locate the per-ink TIFF plates Ghostscript's tiffsep device writes. Difference compares two
// pictures channel by channel, and tests open a document before writing it.
void Write(const fs::path &file, const std::string &text)
{
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a later open or RunTool reads it; binary mode keeps bytes such as \r\n unchanged.
    std::ofstream(file, std::ios::binary) << text;
}

// ---------------------------------------------------------------- files to place

// An 8-bit CMYK (separated) TIFF.
void WriteCmykTiff(const fs::path &file, int width, int height, const std::vector<std::uint8_t> &pixels)
{
    // ASSERT_NE inside a void helper only returns from WriteCmykTiff, so the calling test goes on
    // after a failed open.
    TIFF *tiff = TIFFOpen(file.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
    TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // A single strip holds every row.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    // Each scanline is width × 4 bytes taken in order from pixels, so pixels must hold width ×
    // height × 4 bytes; a 2 × 1 image takes 8.
    for (int y = 0; y < height; ++y)
        TIFFWriteScanline(tiff, const_cast<std::uint8_t *>(pixels.data() + std::size_t(y) * std::size_t(width) * 4), y, 0);
    TIFFClose(tiff);
}

// An EPS of 50 × 50 points whose left half is the spot ink and right half black.
std::string SpotEps(const std::string &ink)
{
    // The box 100..150 gives 50 × 50 points; the tint transform maps tint t to CMYK (0, 0.5t, t,
    // 0), matching the CMYKCustomColor line, and the two rectfills split the box at x 125.
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 100 100 150 150\n%%DocumentCustomColors: (" + ink +
           ")\n%%CMYKCustomColor: 0 0.5 1 0 (" + ink + ")\n%%EndComments\n"
           "[/Separation (" + ink + ") cvn /DeviceCMYK {dup 0 mul exch dup 0.5 mul exch dup 1 mul exch 0 mul}] "
           "setcolorspace 1 setcolor 100 100 25 50 rectfill\n0 0 0 1 setcmykcolor 125 100 25 50 rectfill\n%%EOF\n";
}

// ---------------------------------------------------------------- documents

json Frame()
{
    // An unpainted square over the artboard: the EPS box and the PNG area are the artboard too.
    return Rect(0, 0, 100, 100, json::object());
}

// Keys in extra replace the defaults, e.g. a "gradients" array supplied by a test replaces the
// empty one.
json Square(json art, json extra = json::object())
{
    json doc = {{"format", "tdoc"},
                {"version", 1},
                {"artboards", {{{"name", "Artboard 1"}, {"bounds", {0, 100, 100, 0}}}}},
                {"customColors", json::array()},
                {"gradients", json::array()},
                {"layers", {Layer("art", art)}}};
    for (auto &[key, value] : extra.items())
        doc[key] = value;
    // Appended after the art, so in the JSON the art under test comes first and Frame last.
    doc["layers"][0]["art"].push_back(Frame());
    return doc;
}

// Bounds are stored left, top, right, bottom like the artboard's {0, 100, 100, 0}; the defaults
// cover the whole artboard.
json Placed(const fs::path &file, double l = 0, double b = 0, double r = 100, double t = 100)
{
    return {{"kind", "placed"}, {"bounds", {l, t, r, b}}, {"file", file.string()}};
}

struct Rgb {
    int r, g, b;
};

// A point in art coordinates and the colour expected there.
struct Probe {
    double x, y;
    Rgb colour;
};

class HostArtKinds : public HostDocumentTest {
protected:
    // The written file as 72-dpi pixels: Ghostscript for EPS (over its box) and PDF (its page),
    // the file itself for PNG.
    outputcheck::Png picture(const fs::path &file)
    {
        if (file.extension() == ".png")
            return outputcheck::ReadPng(file);
        // The render sits beside the written file with ".render.png" added to its full name.
        fs::path out = file.string() + ".render.png";
        // -dEPSCrop makes an EPS page its bounding box, which Frame keeps equal to the artboard,
        // and -r72 gives one pixel per point, so both formats should come out 100 × 100;
        // anti-aliased edges are why probes get a tolerance.
        auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dEPSCrop", "-r72", "-sDEVICE=png16m", "-dUseFastColor",
                          "-dGraphicsAlphaBits=4", "-sOutputFile=" + out.string(), file.string()});
        // EXPECT rather than ASSERT, so the render is still read and Ghostscript's output is shown
        // on failure.
        EXPECT_EQ(r.status, 0) << r.output;
        return outputcheck::ReadPng(out);
    }

    // Writes the current document in the three formats and checks each picture at the probes.
    std::vector<outputcheck::Png> drawnEverywhere(const std::string &name, const std::vector<Probe> &probes, int tolerance = 40)
    {
        std::vector<outputcheck::Png> pictures;
        for (auto [format, extension] : {std::pair{kEps, ".eps"}, {kPdf, ".pdf"}, {kPng, ".png"}}) {
            SCOPED_TRACE(name + extension);
            fs::path file = dir / (name + extension);
            EXPECT_EQ(write(file, format), kNoErr);
            auto png = picture(file);
            EXPECT_EQ(png.width, 100);
            EXPECT_EQ(png.height, 100);
            // A wrongly sized picture is neither probed, which could read outside it, nor
            // returned, so callers that need all three pictures assert the vector's size.
            if (png.width != 100 || png.height != 100)
                continue;
            for (auto &p : probes) {
                // Art y is flipped into a row and both indices are clamped, e.g. probe (18, 40)
                // reads pixel (18, 60), and x or y of 100 reads column or row 99.
                const std::uint8_t *px = png.at(std::min(99, int(p.x)), std::min(99, int(100 - p.y)));
                // at returns ARGB, so bytes 1..3 are red, green and blue; off is the largest
                // single-channel deviation from the expected colour.
                int off = std::max({std::abs(px[1] - p.colour.r), std::abs(px[2] - p.colour.g), std::abs(px[3] - p.colour.b)});
                EXPECT_LE(off, tolerance) << "at " << p.x << "," << p.y << ": " << int(px[1]) << " " << int(px[2]) << " "
                                          << int(px[3]) << ", expected " << p.colour.r << " " << p.colour.g << " "
                                          << p.colour.b;
            }
            pictures.push_back(png);
        }
        return pictures;
    }

    // Renders the file's plates at 72 dpi.
    fs::path separate(const fs::path &file)
    {
        // For inks.eps this is dir/inks.eps.tif, the composite that tiffsep writes next to one
        // TIFF per ink.
        auto out = dir / (file.filename().string() + ".tif");
        auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dEPSCrop", "-r72", "-sDEVICE=tiffsep",
                          "-sCompression=none", "-sOutputFile=" + out.string(), file.string()});
        EXPECT_EQ(r.status, 0) << r.output;
        return out;
    }

    static fs::path plate(const fs::path &composite, const std::string &ink)
    {
        // Builds the plate name from the composite, e.g. inks.eps.tif and "Cyan" give
        // inks.eps(Cyan).tif.
        return composite.parent_path() / (composite.stem().string() + "(" + ink + ").tif");
    }
};

// Mean difference of the colour channels of two pictures of one size, 0..255.
double Difference(const outputcheck::Png &a, const outputcheck::Png &b)
{
    // Different sizes return the largest possible difference, so an EXPECT_LT on the result fails.
    if (a.width != b.width || a.height != b.height)
        return 255;
    double sum = 0;
    // Every fourth byte, starting at 0, is alpha and skipped; the divisor counts only colour
    // bytes, e.g. 30000 of the 40000 bytes of a 100 × 100 picture.
    for (std::size_t i = 0; i < a.argb.size(); ++i)
        if (i % 4 != 0)
            sum += std::abs(int(a.argb[i]) - int(b.argb[i]));
    return sum / (double(a.argb.size()) * 3 / 4);
}

constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kCyan{0, 255, 255};

TEST_F(HostArtKinds, TextDrawsAsTheGlyphOutlinesOfTheOutlineCommand)
{
    json text = {{"kind", "text"},   {"text", "HI"},           {"font", "DejaVu Sans"},
                 {"size", 60.0},     {"position", {10.0, 25.0}}, {"style", Fill(Cmyk(0, 0, 0, 1))}};
    // live refers to the opened document; it is copied below so the outlined version is a separate
    // document.
    auto &live = open(Square({text}));
    // The H's left stem, its crossbar gap, and the paper beside the letters.
    auto pictures = drawnEverywhere("text", {{18, 40, kBlack}, {30, 60, kWhite}, {95, 90, kWhite}});

    // The same document with the text outlined draws the same pictures.
    host::model::Document outlined = live;
    // The first child of the first layer's group; Square lists the text before Frame, so this is
    // expected to be the text object.
    host::model::Id frame = outlined.art(outlined.layer(outlined.layers.front())->group)->children.front();
    // The outlines are placed above the text object, which is then disposed of so the copy draws
    // outlines only.
    ASSERT_NE(host::geometry::CreateTextOutlines(outlined, frame, kPlaceAbove, frame), nullptr);
    outlined.dispose(frame);
    // The next drawnEverywhere call expects to write this added copy.
    host.documents().add(std::move(outlined));
    auto again = drawnEverywhere("outlined", {{18, 40, kBlack}});
    ASSERT_EQ(pictures.size(), 3u);
    ASSERT_EQ(again.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LT(Difference(pictures[i], again[i]), 1.0) << i;
    // Letters drawn: a good part of the square is dark.
    int dark = 0;
    // Counts PNG pixels whose red channel is below 128; more than 600 of the 10000 shows the
    // letters really were drawn.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            dark += pictures[2].at(x, y)[1] < 128;
    EXPECT_GT(dark, 600);
}

TEST_F(HostArtKinds, PlacedImagesDrawFromTheirLinkedFiles)
{
    // 2 × 2 pixels, first row at the top: red, green / blue, white.
    WritePngFile(dir / "rgb.png", 2, 2, PNG_FORMAT_RGB, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    // One row: an opaque blue pixel, then a blue pixel with alpha 0.
    WritePngFile(dir / "alpha.png", 2, 1, PNG_FORMAT_RGBA, {0, 0, 255, 255, 0, 0, 255, 0});
    WriteJpegFile(dir / "gray.jpg", 8, 8, 1, std::vector<std::uint8_t>(64, 128));
    // Left pixel full cyan, right pixel black ink at 128, which the probes expect as cyan and a
    // mid grey of 127.
    WriteCmykTiff(dir / "cmyk.tif", 2, 1, {255, 0, 0, 0, 0, 0, 0, 128});
    struct Case {
        const char *name;
        json art;
        std::vector<Probe> probes;
    } cases[] = {
        {"png", {Placed(dir / "rgb.png")}, {{25, 75, kRed}, {75, 75, kGreen}, {25, 25, kBlue}, {75, 25, kWhite}}},
        {"jpeg-gray", {Placed(dir / "gray.jpg")}, {{50, 50, {128, 128, 128}}}},
        {"tiff-cmyk", {Placed(dir / "cmyk.tif")}, {{25, 50, kCyan}, {75, 50, {127, 127, 127}}}},
        {"relative", {Placed("rgb.png", 0, 50, 100, 100)}, {{25, 75, kBlue}, {25, 25, kWhite}}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        json doc = Square(c.art);
        // The "relative" case fills only the top half, so rows 0..25 hold the red and green
        // pixels, rows 25..50 blue and white, and probe (25, 25) falls on the paper below.
        auto &d = open(doc);
        d.path = dir / "placing.tdoc.json"; // relative links start from the document's folder
        drawnEverywhere(c.name, c.probes, 45);
    }
    // Alpha: the transparent pixel shows the paper in every format (EPS masks it).
    open(Square({Placed(dir / "alpha.png")}));
    for (auto [format, extension] : {std::pair{kEps, ".eps"}, {kPdf, ".pdf"}, {kPng, ".png"}}) {
        fs::path file = dir / (std::string("alpha") + extension);
        ASSERT_EQ(write(file, format), kNoErr);
        auto png = picture(file);
        // Red channel only: the opaque blue half is near 0, the transparent half must show white
        // paper above 215.
        EXPECT_LT(png.at(25, 50)[1], 40) << extension;
        EXPECT_GT(png.at(75, 50)[1], 215) << extension;
    }
}

// Byte 102 of 255 is 40 % yellow and 128 about 50 % black; the TIFF fills the top half, the grey
// JPEG the bottom.
TEST_F(HostArtKinds, PlacedCmykTiffKeepsItsInksOnThePlates)
{
    // Left pixel: 100 % cyan, 40 % yellow; right pixel: 50 % black. Grey stays grey.
    WriteCmykTiff(dir / "inks.tif", 2, 1, {255, 0, 102, 0, 0, 0, 0, 128});
    WriteJpegFile(dir / "gray.jpg", 8, 8, 1, std::vector<std::uint8_t>(64, 64));
    open(Square({Placed(dir / "inks.tif", 0, 50, 100, 100), Placed(dir / "gray.jpg", 0, 0, 100, 50)}));
    for (auto [format, extension] : {std::pair{kEps, ".eps"}, {kPdf, ".pdf"}}) {
        SCOPED_TRACE(extension);
        fs::path file = dir / (std::string("inks") + extension);
        ASSERT_EQ(write(file, format), kNoErr);
        auto composite = separate(file);
        auto cyan = ReadPlate(plate(composite, "Cyan")), yellow = ReadPlate(plate(composite, "Yellow"));
        auto magenta = ReadPlate(plate(composite, "Magenta")), black = ReadPlate(plate(composite, "Black"));
        // inkAt takes pixel coordinates with row 0 at the top, so row 25 lies in the TIFF and row
        // 75 in the JPEG.
        EXPECT_NEAR(cyan.inkAt(25, 25), 255, 2);
        EXPECT_NEAR(yellow.inkAt(25, 25), 102, 2);
        EXPECT_EQ(black.inkAt(25, 25), 0);
        EXPECT_NEAR(black.inkAt(75, 25), 128, 2);
        EXPECT_EQ(cyan.inkAt(75, 25), 0);
        // The gray JPEG (level 64 of 255) is black ink alone.
        EXPECT_NEAR(black.inkAt(50, 75), 191, 4);
        EXPECT_EQ(cyan.inkAt(50, 75), 0);
        EXPECT_EQ(magenta.inkAt(50, 75), 0);
    }
}

TEST_F(HostArtKinds, PlacedEpsAndPdfAreEmbeddedWithTheirSpotInks)
{
    Write(dir / "spot.eps", SpotEps("Placed Varnish"));
    // Ghostscript's pdfwrite turns the spot EPS into a PDF, so both kinds of placed file carry the
    // same spot ink.
    auto made = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dEPSCrop", "-sDEVICE=pdfwrite",
                         "-sOutputFile=" + (dir / "spot.pdf").string(), (dir / "spot.eps").string()});
    ASSERT_EQ(made.status, 0) << made.output;
    // Placed over the left half: its spot half covers x 0..25, its black half 25..50.
    for (const char *source : {"spot.eps", "spot.pdf"}) {
        SCOPED_TRACE(source);
        open(Square({Placed(dir / source, 0, 0, 50, 100)}));
        for (auto [format, extension] : {std::pair{kEps, ".eps"}, {kPdf, ".pdf"}}) {
            SCOPED_TRACE(extension);
            fs::path file = dir / (std::string(source) + extension);
            ASSERT_EQ(write(file, format), kNoErr);
            std::string text = ReadFile(file);
            if (format == kEps) {
                EXPECT_NE(text.find("%%DocumentCustomColors: (Placed Varnish)\n"), std::string::npos);
                if (std::string(source) == "spot.eps") // a PDF's tint transform may be a calculator function
                    EXPECT_NE(text.find("%%CMYKCustomColor: 0 0.5 1 0 (Placed Varnish)\n"), std::string::npos);
                // On failure the first 600 characters of the written EPS are shown.
                EXPECT_NE(text.find("%%BeginDocument: (" + std::string(source) + ")"), std::string::npos) << text.substr(0, 600);
                EXPECT_NE(text.find("%%EndDocument"), std::string::npos);
            } else {
                // qpdf --check validates the written PDF's structure.
                auto check = RunTool({"qpdf", "--check", file.string()});
                EXPECT_EQ(check.status, 0) << check.output;
            }
            auto composite = separate(file);
            auto spot = ReadPlate(plate(composite, "Placed Varnish"));
            auto black = ReadPlate(plate(composite, "Black"));
            // x 12 lies in the spot half, x 37 in the black half, x 75 on paper outside the placed
            // file.
            EXPECT_GT(spot.inkAt(12, 50), 240);
            EXPECT_EQ(spot.inkAt(37, 50), 0);
            EXPECT_GT(black.inkAt(37, 50), 240);
            EXPECT_EQ(black.inkAt(75, 50), 0);
        }
        // The composite of CMYK (0, 0.5, 1, 0) is expected near RGB (255, 128, 0), hence the wider
        // tolerance of 50.
        drawnEverywhere(std::string("placed-") + source, {{37, 50, kBlack}, {75, 50, kWhite}, {12, 50, {255, 128, 0}}}, 50);
    }
}

TEST_F(HostArtKinds, AMissingOrUnreadableLinkedFileFailsWithItsCodeAndWritesNothing)
{
    // A PNG signature followed by text: the file looks like a PNG but cannot be decoded.
    Write(dir / "broken.png", "\x89PNG\r\n\x1a\nthis is no image");
    Write(dir / "notes.txt", "plain text");
    // A missing file, an undecodable image and a non-image must each fail every format with
    // kHostLinkedFileError and leave no output file.
    for (const char *link : {"missing.png", "broken.png", "notes.txt"}) {
        SCOPED_TRACE(link);
        open(Square({Placed(dir / link)}));
        for (auto [format, extension] : {std::pair{kEps, ".eps"}, {kPdf, ".pdf"}, {kPng, ".png"}}) {
            fs::path file = dir / (std::string("out-") + link + extension);
            EXPECT_EQ(write(file, format), kHostLinkedFileError) << extension;
            EXPECT_FALSE(fs::exists(file)) << extension;
        }
    }
}

TEST_F(HostArtKinds, SymbolInstancesDrawTheirDefinitionThroughTheirMatrix)
{
    json symbols = json::array({{{"name", "Dot"}, {"art", {Rect(0, 0, 10, 10, Fill(Cmyk(0, 1, 1, 0)))}}}});
    // The matrix scales the 10 × 10 definition by 5 and moves it by (20, 20), giving 20..70 on
    // both axes like the bounds; probes at 45 and 65 fall inside it, 15 and 75 outside.
    json instance = {{"kind", "symbol"}, {"symbol", "Dot"}, {"bounds", {20, 70, 70, 20}}, {"matrix", {5, 0, 0, 5, 20, 20}}};
    open(Square({instance}, {{"symbols", symbols}}));
    drawnEverywhere("symbol", {{45, 45, kRed}, {65, 65, kRed}, {15, 15, kWhite}, {75, 75, kWhite}});
}

TEST_F(HostArtKinds, PatternFillsAndStrokesRepeatTheirTileThroughThePaintsTransform)
{
    // A tile of 20 × 20 points with a cyan square in its lower-left quarter.
    json patterns = json::array({{{"name", "Checks"}, {"tile", {0, 20, 20, 0}}, {"art", {Rect(0, 0, 10, 10, Fill(Cmyk(1, 0, 0, 0)))}}}});
    struct Case {
        const char *name;
        json paint;
        std::vector<Probe> probes;
    } cases[] = {
        {"plain", {{"pattern", "Checks"}}, {{5, 5, kCyan}, {15, 15, kWhite}, {25, 45, kCyan}, {15, 5, kWhite}}},
        {"scaled", {{"pattern", "Checks"}, {"scale", {2, 2}}}, {{15, 15, kCyan}, {25, 25, kWhite}, {55, 15, kCyan}}},
        {"shifted", {{"pattern", "Checks"}, {"shift", {5, 0}}}, {{7, 3, kCyan}, {3, 3, kWhite}}},
        {"rotated", {{"pattern", "Checks"}, {"rotate", 90}}, {{15, 5, kCyan}, {5, 5, kWhite}}},
        {"reflected", {{"pattern", "Checks"}, {"reflectAngle", 0}}, {{5, 15, kCyan}, {5, 5, kWhite}}},
        {"transformed", {{"pattern", "Checks"}, {"transform", {1, 0, 0, 1, 10, 10}}}, {{15, 15, kCyan}, {5, 5, kWhite}}},
    };
    // Each case traces the cyan square through its paint: plain repeats 0..10 every 20, so (25,
    // 45) maps to (5, 5); scale 2 makes it 0..20 every 40, so (55, 15) is cyan; shift 5 moves it
    // to x 5..15; rotating 90 moves it to x 10..20, reflecting at angle 0 to y 10..20, and the
    // transform's translation to 10..20 on both axes.
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(Square({Rect(0, 0, 100, 100, Fill(c.paint))}, {{"patterns", patterns}}));
        drawnEverywhere(std::string("pattern-") + c.name, c.probes);
    }
    // A pattern stroke paints the tile along the stroke only.
    json stroked = Rect(20, 20, 80, 80, json::object());
    stroked["style"] = {{"stroke", {{"on", true}, {"color", {{"pattern", "Checks"}}}, {"width", 10}}}};
    open(Square({stroked}, {{"patterns", patterns}}));
    drawnEverywhere("pattern-stroke", {{22, 45, kCyan}, {18, 45, kWhite}, {45, 45, kWhite}, {5, 5, kWhite}});
}

TEST_F(HostArtKinds, MeshesDrawAsCoonsAndTensorShadings)
{
    // One square patch: corner 0 at the lower left, the boundary anticlockwise... corner colours
    // red, green, blue, white in boundary order.
    json points = json::array();
    AIRealPoint corners[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    // Each side contributes its start corner and two control points at a third and two thirds
    // along it, 12 points in all, so every edge is a straight line.
    for (int side = 0; side < 4; ++side) {
        AIRealPoint a = corners[side], b = corners[(side + 1) % 4];
        points.push_back({a.h, a.v});
        points.push_back({a.h + (b.h - a.h) / 3, a.v + (b.v - a.v) / 3});
        points.push_back({a.h + 2 * (b.h - a.h) / 3, a.v + 2 * (b.v - a.v) / 3});
    }
    json tensor = points;
    // The tensor patch adds four interior points at the thirds of the square, 16 points in all.
    for (auto p : {std::pair{100.0 / 3, 100.0 / 3}, {100.0 / 3, 200.0 / 3}, {200.0 / 3, 200.0 / 3}, {200.0 / 3, 100.0 / 3}})
        tensor.push_back({p.first, p.second});
    json colours = {{{"rgb", {1, 0, 0}}}, {{"rgb", {0, 1, 0}}}, {{"rgb", {0, 0, 1}}}, {{"rgb", {1, 1, 1}}}};
    for (auto [name, pts] : {std::pair{"coons", points}, {"tensor", tensor}}) {
        SCOPED_TRACE(name);
        json mesh = {{"kind", "mesh"}, {"bounds", {0, 100, 100, 0}}, {"patches", {{{"points", pts}, {"colors", colours}}}}};
        open(Square({mesh}));
        drawnEverywhere(std::string("mesh-") + name,
                        {{3, 3, kRed}, {3, 97, kGreen}, {97, 97, kBlue}, {97, 3, kWhite}, {50, 50, {128, 128, 128}}}, 30);
    }
}

TEST_F(HostArtKinds, GradientMidpointsMoveTheHalfwayColourInEveryFormat)
{
    // The first stop carries the tested midpoint; the probes expect gray 0 to show white and gray
    // 1 black.
    auto stop = [](double gray, double ramp, double mid) {
        return json{{"color", {{"gray", gray}}}, {"midPoint", mid}, {"rampPoint", ramp}, {"opacity", 1}};
    };
    for (double mid : {50.0, 25.0, 80.0}) {
        SCOPED_TRACE(mid);
        json gradient = {{"name", "ramp"}, {"type", "linear"}, {"stops", {stop(0, 0, mid), stop(1, 100, 50)}}};
        // Starting at (0, 50) with angle 0 and length 100, the ramp runs along x, so ramp percent
        // equals x and the half grey should appear at x = mid, e.g. x 25 for a midpoint of 25.
        json filled = Rect(0, 0, 100, 100, Fill({{"gradient", "ramp"}, {"origin", {0, 50}}, {"angle", 0}, {"length", 100}}));
        open(Square({filled}, {{"gradients", {gradient}}}));
        // White at 0, black at 100, and half grey at the midpoint.
        drawnEverywhere("midpoint" + std::to_string(int(mid)),
                        {{mid, 50, {128, 128, 128}}, {1, 50, kWhite}, {99, 50, kBlack}}, 12);
    }
}

TEST_F(HostArtKinds, PngExportHonoursInterlaced)
{
    open(Square({Rect(10, 10, 60, 60, Fill(Cmyk(0, 1, 0, 0)))}));
    for (bool interlaced : {false, true}) {
        host.preferences().put("PNGFileFormat", "Interlaced", interlaced ? 1 : 0);
        fs::path file = dir / (interlaced ? "interlaced.png" : "plain.png");
        ASSERT_EQ(write(file, kPng), kNoErr);
        std::string bytes = ReadFile(file);
        // The interlace byte is at offset 28: an 8-byte signature, the 4-byte IHDR length, the
        // 4-byte type at 12..15, then width 4, height 4, depth, colour type, compression and
        // filter bytes before it; at least 29 bytes are needed to read it.
        ASSERT_GT(bytes.size(), 29u);
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        EXPECT_EQ(int(bytes[28]), interlaced ? 1 : 0); // the interlace method
        auto png = outputcheck::ReadPng(file);
        ASSERT_EQ(png.width, 100);
        // Pixel (30, 70) is art (30, 30), inside the magenta square: red 255, green 0; pixel (80,
        // 20) is art (80, 80), on white paper with green 255.
        EXPECT_EQ(png.at(30, 70)[1], 255); // magenta
        EXPECT_EQ(png.at(30, 70)[2], 0);
        EXPECT_EQ(png.at(80, 20)[2], 255);
    }
}

TEST_F(HostArtKinds, NewDefinitionsRoundTripAndOldDocumentsStayTheSame)
{
    json doc = Square({{{"kind", "symbol"}, {"symbol", "Dot"}, {"bounds", {0, 10, 10, 0}}},
                       {{"kind", "mesh"},
                        {"bounds", {0, 10, 10, 0}},
                        {"patches", {{{"points", json::array({{0, 0}, {0, 3}, {0, 7}, {0, 10}, {3, 10}, {7, 10}, {10, 10}, {10, 7}, {10, 3}, {10, 0}, {7, 0}, {3, 0}})},
                                      {"colors", {{{"gray", 0}}, {{"gray", 1}}, {{"cmyk", {1, 0, 0, 0}}}, {{"rgb", {1, 0, 0}}}}}}}}},
                       Rect(0, 0, 10, 10, Fill({{"pattern", "Checks"}}))},
                      {{"patterns", {{{"name", "Checks"}, {"tile", {0, 20, 20, 0}}, {"art", {Rect(0, 0, 10, 10, Fill(Cmyk(1, 0, 0, 0)))}}},
                                     {{"name", "Named only"}}}},
                       {"symbols", {{{"name", "Dot"}, {"art", {Rect(0, 0, 1, 1, Fill(Cmyk(0, 0, 0, 1)))}}}}}});
    // Writing, reading back and writing again must give the same text; the document mixes a symbol
    // instance without a matrix, a mesh with gray, CMYK and RGB corners, and a pattern fill.
    auto first = host::model::DocumentText(host::model::FromJson(doc));
    auto reread = host::model::FromJson(json::parse(first));
    EXPECT_EQ(host::model::DocumentText(reread), first);
    EXPECT_EQ(reread.symbols.size(), 1u);
    ASSERT_EQ(reread.patterns.size(), 2u);
    EXPECT_NE(reread.art(reread.patterns[0].art), nullptr);
    EXPECT_EQ(reread.patterns[1].art, host::model::kNoId);
    // The pattern with only a name gets no art and writes no "tile" anywhere after its name.
    EXPECT_EQ(first.find("\"tile\"", first.find("Named only")), std::string::npos);

    // Bad definitions are refused with a reason.
    json flatTile = doc;
    // A tile of zero height must be refused.
    flatTile["patterns"][0]["tile"] = {0, 0, 20, 0};
    EXPECT_THROW(host::model::FromJson(flatTile), host::model::DocumentFormatError);
    json shortPatch = doc;
    // Layer art 1 is the mesh; dropping one point leaves 11 of the 12 boundary points a patch
    // needs.
    shortPatch["layers"][0]["art"][1]["patches"][0]["points"].erase(0);
    EXPECT_THROW(host::model::FromJson(shortPatch), host::model::DocumentFormatError);
}

} // namespace
