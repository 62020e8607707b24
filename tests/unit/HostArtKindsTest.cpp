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
#include "host/output/PlacedFiles.h"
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


void Write(const fs::path &file, const std::string &text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// ---------------------------------------------------------------- files to place

// A TIFF in one plane, a strip of 64 rows at a time; 16-bit samples are little-endian.
void WriteTiff(const fs::path &file, int width, int height, int samples, std::uint16_t photometric,
               const std::vector<std::uint8_t> &pixels, std::uint16_t compression = COMPRESSION_NONE, int bits = 8)
{
    TIFF *tiff = TIFFOpen(file.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    if (photometric == PHOTOMETRIC_SEPARATED)
        TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, std::min(height, 64));
    for (int y = 0; y < height; ++y)
        TIFFWriteScanline(tiff,
                          const_cast<std::uint8_t *>(pixels.data() + std::size_t(y) * std::size_t(width) * std::size_t(samples) *
                                                                         std::size_t(bits / 8)),
                          std::uint32_t(y), 0);
    TIFFClose(tiff);
}

// An 8-bit CMYK (separated) TIFF.
void WriteCmykTiff(const fs::path &file, int width, int height, const std::vector<std::uint8_t> &pixels)
{
    WriteTiff(file, width, height, 4, PHOTOMETRIC_SEPARATED, pixels);
}

// An EPS of 50 × 50 points whose left half is the spot ink and right half black.
std::string SpotEps(const std::string &ink)
{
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
    doc["layers"][0]["art"].push_back(Frame());
    return doc;
}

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
        fs::path out = file.string() + ".render.png";
        auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dEPSCrop", "-r72", "-sDEVICE=png16m", "-dUseFastColor",
                          "-dGraphicsAlphaBits=4", "-sOutputFile=" + out.string(), file.string()});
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
            if (png.width != 100 || png.height != 100)
                continue;
            for (auto &p : probes) {
                const std::uint8_t *px = png.at(std::min(99, int(p.x)), std::min(99, int(100 - p.y)));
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
        auto out = dir / (file.filename().string() + ".tif");
        auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dEPSCrop", "-r72", "-sDEVICE=tiffsep",
                          "-sCompression=none", "-sOutputFile=" + out.string(), file.string()});
        EXPECT_EQ(r.status, 0) << r.output;
        return out;
    }

    static fs::path plate(const fs::path &composite, const std::string &ink)
    {
        return composite.parent_path() / (composite.stem().string() + "(" + ink + ").tif");
    }
};

// Mean difference of the colour channels of two pictures of one size, 0..255.
double Difference(const outputcheck::Png &a, const outputcheck::Png &b)
{
    if (a.width != b.width || a.height != b.height)
        return 255;
    double sum = 0;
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
    auto &live = open(Square({text}));
    // The H's left stem, its crossbar gap, and the paper beside the letters.
    auto pictures = drawnEverywhere("text", {{18, 40, kBlack}, {30, 60, kWhite}, {95, 90, kWhite}});

    // The same document with the text outlined draws the same pictures.
    host::model::Document outlined = live;
    host::model::Id frame = outlined.art(outlined.layer(outlined.layers.front())->group)->children.front();
    ASSERT_NE(host::geometry::CreateTextOutlines(outlined, frame, kPlaceAbove, frame), nullptr);
    outlined.dispose(frame);
    host.documents().add(std::move(outlined));
    auto again = drawnEverywhere("outlined", {{18, 40, kBlack}});
    ASSERT_EQ(pictures.size(), 3u);
    ASSERT_EQ(again.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LT(Difference(pictures[i], again[i]), 1.0) << i;
    // Letters drawn: a good part of the square is dark.
    int dark = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            dark += pictures[2].at(x, y)[1] < 128;
    EXPECT_GT(dark, 600);
}

TEST_F(HostArtKinds, PlacedImagesDrawFromTheirLinkedFiles)
{
    // 2 × 2 pixels, first row at the top: red, green / blue, white.
    WritePngFile(dir / "rgb.png", 2, 2, PNG_FORMAT_RGB, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    WritePngFile(dir / "alpha.png", 2, 1, PNG_FORMAT_RGBA, {0, 0, 255, 255, 0, 0, 255, 0});
    WriteJpegFile(dir / "gray.jpg", 8, 8, 1, std::vector<std::uint8_t>(64, 128));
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
        EXPECT_LT(png.at(25, 50)[1], 40) << extension;
        EXPECT_GT(png.at(75, 50)[1], 215) << extension;
    }
}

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
                EXPECT_NE(text.find("%%BeginDocument: (" + std::string(source) + ")"), std::string::npos) << text.substr(0, 600);
                EXPECT_NE(text.find("%%EndDocument"), std::string::npos);
            } else {
                auto check = RunTool({"qpdf", "--check", file.string()});
                EXPECT_EQ(check.status, 0) << check.output;
            }
            auto composite = separate(file);
            auto spot = ReadPlate(plate(composite, "Placed Varnish"));
            auto black = ReadPlate(plate(composite, "Black"));
            EXPECT_GT(spot.inkAt(12, 50), 240);
            EXPECT_EQ(spot.inkAt(37, 50), 0);
            EXPECT_GT(black.inkAt(37, 50), 240);
            EXPECT_EQ(black.inkAt(75, 50), 0);
        }
        drawnEverywhere(std::string("placed-") + source, {{37, 50, kBlack}, {75, 50, kWhite}, {12, 50, {255, 128, 0}}}, 50);
    }
}

TEST_F(HostArtKinds, AMissingOrUnreadableLinkedFileFailsWithItsCodeAndWritesNothing)
{
    Write(dir / "broken.png", "\x89PNG\r\n\x1a\nthis is no image");
    Write(dir / "notes.txt", "plain text");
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

// The reason LoadPlaced gives for the file, or "" when it reads it.
std::string PlacedProblem(const fs::path &file)
{
    try {
        host::output::LoadPlaced(file);
        return "";
    } catch (const host::output::LinkedFileError &e) {
        return e.what();
    }
}

std::uint32_t Crc32(const std::string &bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

TEST_F(HostArtKinds, ALinkedEpsBoxIsReadInOnePassAndAnUnreadableOneFailsTheLinkedFile)
{
    const std::string digits(50000, '1'), spaces(300000, ' ');
    struct Case {
        const char *what;
        std::string comments;
        const char *problem; // "" when the file reads, with the box left, top, right, bottom
        AIRealRect box;
    } cases[] = {
        {"a line of 300,000 spaces", "%%BoundingBox:" + spaces + "10 20 110 220\n", "", {10, 220, 110, 20}},
        {"a number of 50,000 digits", "%%BoundingBox: 0 0 " + digits + " 100\n", "damaged %%BoundingBox comment", {}},
        {"no numbers", "%%BoundingBox: e e e e\n", "damaged %%BoundingBox comment: e is no number", {}},
        {"beyond a double", "%%HiResBoundingBox: 0 0 1e999 100\n%%BoundingBox: 0 0 100 100\n",
         "damaged %%HiResBoundingBox comment: 1e999 is no number", {}},
        {"deferred to the trailer", "%%BoundingBox: (atend)\n%%EndComments\n%%Trailer\n%%BoundingBox: +1 2.5 30 4e1\n", "",
         {1, 40, 30, 2.5}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "box.eps";
        Write(file, "%!PS-Adobe-3.0 EPSF-3.0\n" + c.comments + "%%EndComments\n0 setgray 0 0 10 10 rectfill\n%%EOF\n");
        try {
            auto content = host::output::LoadPlaced(file);
            EXPECT_STREQ(c.problem, "");
            EXPECT_EQ(content->vector.box.left, c.box.left);
            EXPECT_EQ(content->vector.box.top, c.box.top);
            EXPECT_EQ(content->vector.box.right, c.box.right);
            EXPECT_EQ(content->vector.box.bottom, c.box.bottom);
        } catch (const host::output::LinkedFileError &e) {
            EXPECT_NE(c.problem[0], '\0') << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_EQ(e.file, file.string());
        }
        // Written, the document fails with the linked file's code, not the output's.
        open(Square({Placed(file)}));
        if (c.problem[0] != '\0')
            EXPECT_EQ(write(dir / "out.eps", kEps), kHostLinkedFileError);
    }
}

TEST_F(HostArtKinds, ImageHeadersClaimingMoreThanTheirFileHoldsAreRefusedBeforeTheyAreDecoded)
{
    // A PNG of 59 bytes: an IHDR of 20,000 x 20,000 RGB pixels and an IDAT of two bytes.
    auto chunk = [](const std::string &type, const std::string &data) {
        return BigEndian(std::uint32_t(data.size())) + type + data + BigEndian(Crc32(type + data));
    };
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                            chunk("IHDR", BigEndian(20000) + BigEndian(20000) + std::string("\x08\x02\x00\x00\x00", 5)) +
                            chunk("IDAT", std::string("\x78\x9c", 2)) + chunk("IEND", "");
    ASSERT_EQ(png.size(), 59u);
    Write(dir / "bomb.png", png);
    // A JPEG whose frame header claims 20,000 x 20,000 pixels, cut after its scan header.
    WriteJpegFile(dir / "small.jpg", 8, 8, 1, std::vector<std::uint8_t>(64, 200));
    std::string jpeg = ReadFile(dir / "small.jpg");
    const std::size_t frame = jpeg.find("\xff\xc0"), scan = jpeg.find("\xff\xda");
    ASSERT_NE(frame, std::string::npos);
    ASSERT_NE(scan, std::string::npos);
    for (std::size_t at : {frame + 5, frame + 7}) {
        jpeg[at] = char(20000 >> 8);
        jpeg[at + 1] = char(20000 & 0xFF);
    }
    jpeg.resize(scan + 2 + ((std::size_t(std::uint8_t(jpeg[scan + 2])) << 8) | std::uint8_t(jpeg[scan + 3])) + 16);
    Write(dir / "bomb.jpg", jpeg);
    EXPECT_NE(PlacedProblem(dir / "bomb.png").find("is a damaged PNG: its 59 bytes cannot hold 20000 x 20000 pixels"),
              std::string::npos)
        << PlacedProblem(dir / "bomb.png");
    EXPECT_NE(PlacedProblem(dir / "bomb.jpg").find("is a damaged JPEG: its " + std::to_string(jpeg.size()) +
                                                   " bytes cannot hold 20000 x 20000 pixels"),
              std::string::npos)
        << PlacedProblem(dir / "bomb.jpg");
}

TEST_F(HostArtKinds, ImagesOfMorePixelsThanTheHostDecodesAreSampledDownRowByRow)
{
    // 8,200 x 8,200 gray pixels (just over 2^26): every second row and column is kept. A pixel
    // is a fortieth of its column, so that the kept ones show which were taken.
    const int side = 8200;
    std::vector<std::uint8_t> gray(std::size_t(side) * side);
    for (std::size_t i = 0; i < gray.size(); ++i)
        gray[i] = std::uint8_t((i % side) / 40);
    WritePngFile(dir / "large.png", side, side, PNG_FORMAT_GRAY, gray);
    WriteJpegFile(dir / "large.jpg", side, side, 1, gray);
    WriteTiff(dir / "large.tif", side, side, 1, PHOTOMETRIC_MINISBLACK, gray, COMPRESSION_ADOBE_DEFLATE);
    {
        // 16 bits a sample: read through libtiff's RGBA reading, a band of rows at a time.
        std::vector<std::uint8_t> wide(gray.size() * 2);
        for (std::size_t i = 0; i < gray.size(); ++i)
            wide[2 * i + 1] = gray[i]; // little-endian: the high byte second
        WriteTiff(dir / "large16.tif", side, side, 1, PHOTOMETRIC_MINISBLACK, wide, COMPRESSION_ADOBE_DEFLATE, 16);
    }
    for (auto [name, samples] : {std::pair{"large.png", 1}, {"large.jpg", 1}, {"large.tif", 1}, {"large16.tif", 4}}) {
        SCOPED_TRACE(name);
        auto content = host::output::LoadPlaced(dir / name);
        // The pixels as the raster back-ends take them (a JPEG is decoded only then).
        const host::output::Image image = content->image().whole();
        ASSERT_EQ(image.width, side / 2);
        ASSERT_EQ(image.height, side / 2);
        ASSERT_NE(image.pixels, nullptr);
        if (!content->jpeg)
            ASSERT_EQ(content->pixels.size(), std::size_t(side / 2) * (side / 2) * std::size_t(samples));
        for (int x : {0, 1, 125, 2000, side / 2 - 1}) {
            const std::size_t at = (std::size_t(side / 2) * 7 + std::size_t(x)) * std::size_t(samples);
            EXPECT_NEAR(image.pixels[at], 2 * x / 40, 2) << x;
            if (samples == 4)
                EXPECT_EQ(image.pixels[at + 3], 255) << x;
        }
    }
}

TEST_F(HostArtKinds, ALinkedFileNamingASpotPostScriptCannotHoldFailsTheLinkedFile)
{
    Write(dir / "long.eps", SpotEps(std::string(1024, 'S')));
    Write(dir / "longest.eps", SpotEps(std::string(1023, 'S')));
    EXPECT_NE(PlacedProblem(dir / "long.eps").find("names a spot colour of 1024 bytes"), std::string::npos);
    EXPECT_EQ(PlacedProblem(dir / "longest.eps"), "");
}

TEST_F(HostArtKinds, SymbolsHoldingThemselvesAreRefusedWithTheSymbolNamedNotWrittenWithoutBound)
{
    // "Ten" holds ten instances of itself: eight levels of nesting would draw 10^8 instances.
    json tens = json::array();
    for (int i = 0; i < 10; ++i)
        tens.push_back({{"kind", "symbol"}, {"symbol", "Ten"}, {"bounds", {0, 10, 10, 0}}, {"matrix", {0.1, 0, 0, 0.1, i, 0}}});
    tens.push_back(Rect(0, 0, 1, 1, Fill(Cmyk(0, 0, 0, 1))));
    json instance = {{"kind", "symbol"}, {"symbol", "Ten"}, {"bounds", {0, 10, 10, 0}}, {"matrix", {1, 0, 0, 1, 0, 0}}};
    open(Square({instance}, {{"symbols", json::array({{{"name", "Ten"}, {"art", tens}}})}}));
    for (auto [format, extension] : {std::pair{kEps, ".eps"}, {kPdf, ".pdf"}, {kPng, ".png"}}) {
        SCOPED_TRACE(extension);
        const fs::path file = dir / (std::string("ten") + extension);
        EXPECT_EQ(write(file, format), kHostDrawingLimitError);
        EXPECT_FALSE(fs::exists(file));
        auto failure = host.journal().takeFileFailure();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->reason, "The symbol \"Ten\" makes the drawing hold more than 1000000 symbol instances");
    }
    // Three levels of ten (1,110 instances) are drawn.
    json three = json::array({{{"name", "Dot"}, {"art", {Rect(0, 0, 1, 1, Fill(Cmyk(0, 0, 0, 1)))}}}});
    for (const char *name : {"Ten", "Hundred", "Thousand"}) {
        json members = json::array();
        for (int i = 0; i < 10; ++i)
            members.push_back({{"kind", "symbol"}, {"symbol", three.back()["name"]}, {"bounds", {0, 1, 1, 0}},
                               {"matrix", {1, 0, 0, 1, i, 0}}});
        three.push_back({{"name", name}, {"art", members}});
    }
    instance["symbol"] = "Thousand";
    open(Square({instance}, {{"symbols", three}}));
    EXPECT_EQ(write(dir / "thousand.eps", kEps), kNoErr);
}

TEST_F(HostArtKinds, SymbolInstancesDrawTheirDefinitionThroughTheirMatrix)
{
    json symbols = json::array({{{"name", "Dot"}, {"art", {Rect(0, 0, 10, 10, Fill(Cmyk(0, 1, 1, 0)))}}}});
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
    for (int side = 0; side < 4; ++side) {
        AIRealPoint a = corners[side], b = corners[(side + 1) % 4];
        points.push_back({a.h, a.v});
        points.push_back({a.h + (b.h - a.h) / 3, a.v + (b.v - a.v) / 3});
        points.push_back({a.h + 2 * (b.h - a.h) / 3, a.v + 2 * (b.v - a.v) / 3});
    }
    json tensor = points;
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
    auto stop = [](double gray, double ramp, double mid) {
        return json{{"color", {{"gray", gray}}}, {"midPoint", mid}, {"rampPoint", ramp}, {"opacity", 1}};
    };
    for (double mid : {50.0, 25.0, 80.0}) {
        SCOPED_TRACE(mid);
        json gradient = {{"name", "ramp"}, {"type", "linear"}, {"stops", {stop(0, 0, mid), stop(1, 100, 50)}}};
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
        ASSERT_GT(bytes.size(), 29u);
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        EXPECT_EQ(int(bytes[28]), interlaced ? 1 : 0); // the interlace method
        auto png = outputcheck::ReadPng(file);
        ASSERT_EQ(png.width, 100);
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
    auto first = host::model::DocumentText(host::model::FromJson(doc));
    auto reread = host::model::FromJson(json::parse(first));
    EXPECT_EQ(host::model::DocumentText(reread), first);
    EXPECT_EQ(reread.symbols.size(), 1u);
    ASSERT_EQ(reread.patterns.size(), 2u);
    EXPECT_NE(reread.art(reread.patterns[0].art), nullptr);
    EXPECT_EQ(reread.patterns[1].art, host::model::kNoId);
    EXPECT_EQ(first.find("\"tile\"", first.find("Named only")), std::string::npos);

    // Bad definitions are refused with a reason.
    json flatTile = doc;
    flatTile["patterns"][0]["tile"] = {0, 0, 20, 0};
    EXPECT_THROW(host::model::FromJson(flatTile), host::model::DocumentFormatError);
    json shortPatch = doc;
    shortPatch["layers"][0]["art"][1]["patches"][0]["points"].erase(0);
    EXPECT_THROW(host::model::FromJson(shortPatch), host::model::DocumentFormatError);
}

} // namespace
