// How the EPS and PDF writers encode images: a placed JPEG drawn as it is passes its DCT data
// through, every other image is written as its samples (Flate under ASCII85 in EPS). Each file is
// separated by Ghostscript and its plates held ink by ink against those of the same pixels
// written as a raster, which the writers have always drawn from the pixels themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <jpeglib.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "HostDocumentTest.h"
#include "OutputCheck.h"
#include "host/output/ImageData.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using outputcheck::ReadFile;
using outputcheck::ReadPlate;
using outputcheck::Separate;
using namespace outputcheck::fixtures;

constexpr int kWidth = 64, kHeight = 48;

// How a test JPEG is written.
struct JpegKind {
    const char *name;
    int components;
    J_COLOR_SPACE stored;  // the colour space of the JPEG's data
    bool adobe = true;     // the Adobe marker libjpeg writes for CMYK, YCCK and RGB data
    bool progressive = false;
    bool arithmetic = false;
    bool metadata = false; // comments, EXIF, an ICC profile
};

// Ink values 0..255 (gray: the level, 255 white; RGB: the channels), smooth with some detail, so
// that every channel varies over the image.
std::vector<std::uint8_t> Pixels(int components)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < components; ++c)
                pixels.push_back(std::uint8_t(std::lround(127.5 + 110 * std::sin(0.09 * x * (c + 1) + 0.13 * y - c) +
                                                          10 * std::cos(0.7 * x * y))));
    return pixels;
}

// Writes the pixels as a JPEG. CMYK data with the Adobe marker is stored the way Adobe's programs
// store it, 255 for no ink.
void WriteJpeg(const fs::path &file, const JpegKind &kind, std::vector<std::uint8_t> pixels)
{
    outputcheck::JpegOptions options;
    options.quality = 92;
    options.stored = kind.stored;
    options.adobe = kind.adobe;
    options.progressive = kind.progressive;
    options.arithmetic = kind.arithmetic;
    if (kind.metadata)
        options.markers = {{JPEG_COM, "made for a test"},
                           {JPEG_APP0 + 1, std::string("Exif\0\0", 6) + std::string(200, 'e')},
                           {JPEG_APP0 + 2, std::string("ICC_PROFILE\0\1\1", 14) + std::string(300, 'p')}};
    if (kind.components == 4 && kind.adobe)
        for (auto &v : pixels)
            v = std::uint8_t(255 - v);
    outputcheck::WriteJpegFile(file, kWidth, kHeight, kind.components, pixels, options);
}

// The pixels as libjpeg decodes them, Adobe's inverted CMYK turned back: what the writers drew
// from before they passed JPEG data through.
std::vector<std::uint8_t> Decoded(const fs::path &file, int &components)
{
    std::vector<std::uint8_t> pixels;
    FILE *in = std::fopen(file.c_str(), "rb");
    EXPECT_NE(in, nullptr);
    if (!in)
        return pixels;
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    const bool inverted = cmyk && info.saw_Adobe_marker;
    jpeg_start_decompress(&info);
    components = info.output_components;
    pixels.resize(std::size_t(info.output_width) * info.output_height * std::size_t(components));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + std::size_t(info.output_scanline) * info.output_width * std::size_t(components);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    if (inverted)
        for (auto &v : pixels)
            v = std::uint8_t(255 - v);
    return pixels;
}

std::string Hex(const std::vector<std::uint8_t> &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (auto b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// A page of 100 x 100 points with the image art at 10, 20: one pixel a point, so that the
// plates at 72 dpi have a pixel for each of the image's.
json Page(json image)
{
    image["bounds"] = {10, 20 + kHeight, 10 + kWidth, 20};
    json doc = {{"format", "tdoc"},
                {"version", 1},
                {"artboards", {{{"name", "Artboard 1"}, {"bounds", {0, 100, 100, 0}}}}},
                {"customColors", json::array()},
                {"gradients", json::array()},
                {"layers", {Layer("art", {image, Rect(0, 0, 100, 100, json::object())})}}};
    return doc;
}

json Raster(const std::vector<std::uint8_t> &pixels, int channels)
{
    return {{"kind", "raster"}, {"width", kWidth}, {"height", kHeight}, {"channels", channels}, {"pixels", Hex(pixels)}};
}

// The lines of the text from the one containing `from` up to the next holding `to`.
std::vector<std::string> LinesBetween(const std::string &text, const std::string &from, const std::string &to)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        inside = inside || line.find(from) != std::string::npos;
        if (!inside)
            continue;
        lines.push_back(line);
        if (line.find(to) != std::string::npos)
            break;
    }
    return lines;
}

// The document's one image XObject of the PDF: its raw stream data and its dictionary.
std::pair<std::string, QPDFObjectHandle> PdfImage(QPDF &pdf, const fs::path &file)
{
    pdf.processFile(file.c_str());
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    EXPECT_EQ(pages.size(), 1u);
    for (auto &[name, object] : pages.front().getImages()) {
        auto data = object.getRawStreamData();
        return {std::string(reinterpret_cast<const char *>(data->getBuffer()), data->getSize()), object.getDict()};
    }
    ADD_FAILURE() << "no image in " << file;
    return {};
}

class HostImages : public HostDocumentTest {
protected:
    // Writes the document as EPS and PDF named after the case.
    void writeBoth(const std::string &name)
    {
        ASSERT_EQ(write(dir / (name + "-eps.eps"), kEps), kNoErr);
        ASSERT_EQ(write(dir / (name + "-pdf.pdf"), kPdf), kNoErr);
    }

    // Every process ink's plate of the file against the reference's: no pixel further apart than
    // JPEG decoders' rounding. Answers the ink the files lay, summed over the plates.
    long samePlates(const std::string &file, const std::string &reference)
    {
        auto a = Separate(dir / file), b = Separate(dir / reference);
        long ink = 0;
        for (const char *name : {"Cyan", "Magenta", "Yellow", "Black"}) {
            SCOPED_TRACE(name);
            auto p = ReadPlate(a.PlateFile(name)), q = ReadPlate(b.PlateFile(name));
            EXPECT_EQ(p.width, q.width);
            EXPECT_EQ(p.height, q.height);
            if (p.width != q.width || p.height != q.height)
                continue;
            int apart = 0, worst = 0;
            for (std::size_t i = 0; i < p.samples.size(); ++i) {
                const int d = std::abs(int(p.samples[i]) - int(q.samples[i]));
                apart += d > 2;
                worst = std::max(worst, d);
                ink += 255 - p.samples[i];
            }
            EXPECT_EQ(apart, 0) << "the most apart: " << worst;
        }
        return ink;
    }
};

TEST_F(HostImages, PlacedJpegsPassTheirDctDataThroughAndPrintTheSamePlates)
{
    struct Case {
        JpegKind kind;
        bool asItIs;
        std::string cut; // "" whole; else the file is cut short
    } cases[] = {
        {{"cmyk-adobe", 4, JCS_CMYK}, true, ""},
        {{"cmyk-without-marker", 4, JCS_CMYK, false}, true, ""},
        {{"ycck", 4, JCS_YCCK}, true, ""},
        {{"cmyk-progressive", 4, JCS_CMYK, true, true}, true, ""},
        {{"rgb-jfif", 3, JCS_YCbCr}, true, ""},
        {{"rgb-adobe-untransformed", 3, JCS_RGB}, true, ""},
        {{"gray", 1, JCS_GRAYSCALE}, true, ""},
        {{"rgb-with-metadata", 3, JCS_YCbCr, true, false, false, true}, true, ""},
        // A decoder of PostScript or PDF would take this one's data for YCC, libjpeg goes by
        // its components' ids R, G, B.
        {{"rgb-by-ids", 3, JCS_RGB, false}, false, ""},
        {{"cmyk-arithmetic", 4, JCS_CMYK, true, false, true}, false, ""},
        {{"cmyk-cut-short", 4, JCS_CMYK}, false, "cut"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.kind.name);
        const std::string name = c.kind.name;
        const fs::path jpeg = dir / (name + ".jpg");
        WriteJpeg(jpeg, c.kind, Pixels(c.kind.components));
        if (!c.cut.empty()) {
            std::string bytes = ReadFile(jpeg);
            std::ofstream(jpeg, std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
        }
        std::string data = ReadFile(jpeg); // what a PDF's stream holds of a JPEG drawn as it is
        if (c.kind.metadata) {
            JpegKind plain = c.kind;
            plain.metadata = false;
            WriteJpeg(dir / "plain.jpg", plain, Pixels(c.kind.components));
            data = ReadFile(dir / "plain.jpg");
        }
        int components = 0;
        const auto decoded = Decoded(jpeg, components);
        open(Page(Raster(decoded, components)));
        writeBoth(name + "-raster");
        open(Page({{"kind", "placed"}, {"file", jpeg.string()}}));
        writeBoth(name);

        const std::string eps = ReadFile(dir / (name + "-eps.eps"));
        EXPECT_NE(eps.find("%%DocumentData: Clean7Bit\n"), std::string::npos);
        EXPECT_EQ(eps.find("/DCTDecode") != std::string::npos, c.asItIs);
        EXPECT_EQ(eps.find("/FlateDecode") != std::string::npos, !c.asItIs);
        auto processColors = [](const std::string &text) {
            const auto at = text.find("%%DocumentProcessColors:");
            return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
        };
        EXPECT_EQ(processColors(eps), processColors(ReadFile(dir / (name + "-raster-eps.eps"))));
        for (auto &line : LinesBetween(eps, "/ASCII85Decode", "~>")) {
            EXPECT_LE(line.size(), 255u);
            EXPECT_NE(line.front(), '%');
        }
        if (c.asItIs)
            EXPECT_LE(eps.size(), data.size() * 13 / 10 + 3000) << "ASCII85 takes 5 characters for 4 bytes";

        QPDF pdf;
        auto [stream, dict] = PdfImage(pdf, dir / (name + "-pdf.pdf"));
        EXPECT_EQ(dict.getKey("/Filter").isName() && dict.getKey("/Filter").getName() == "/DCTDecode", c.asItIs);
        if (c.asItIs)
            EXPECT_TRUE(stream == data) << "the JPEG's data is the image's stream, its metadata left out";
        const bool inverted = c.asItIs && components == 4 && c.kind.adobe;
        EXPECT_EQ(dict.hasKey("/Decode"), inverted);
        auto check = outputcheck::RunTool({"qpdf", "--check", (dir / (name + "-pdf.pdf")).string()});
        EXPECT_EQ(check.status, 0) << check.output;

        for (const char *format : {"-eps.eps", "-pdf.pdf"}) {
            SCOPED_TRACE(format);
            EXPECT_GT(samePlates(name + format, name + "-raster" + format), 100000);
        }
    }
}

TEST_F(HostImages, AJpegWhoseDataFailsWhileDecodedFailsTheWriteAndWritesNothing)
{
    // A progressive JPEG in arithmetic coding (written from its samples, not as it is) whose second
    // scan's header is damaged: its header reads, the damage shows when its scans are decoded.
    const fs::path jpeg = dir / "damaged.jpg";
    WriteJpeg(jpeg, {"damaged", 4, JCS_CMYK, true, true, true}, Pixels(4));
    std::string bytes = ReadFile(jpeg);
    const auto first = bytes.find("\xff\xda"), second = bytes.find("\xff\xda", first + 2);
    ASSERT_NE(second, std::string::npos);
    bytes[second + 4] = '\x7f'; // a scan of 127 components
    std::ofstream(jpeg, std::ios::binary) << bytes;
    open(Page({{"kind", "placed"}, {"file", jpeg.string()}}));
    for (auto [format, extension] : {std::pair{kEps, ".eps"}, {kPdf, ".pdf"}}) {
        SCOPED_TRACE(extension);
        const fs::path file = dir / (std::string("damaged") + extension);
        EXPECT_EQ(write(file, format), kHostLinkedFileError);
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(HostImages, OtherImagesAreDeflatedUnderAscii85AndKeepTheirMask)
{
    // CMYK with alpha, noise that deflate cannot shrink much: many lines of data. Left half
    // opaque, right half clear.
    std::vector<std::uint8_t> pixels;
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 4; ++c) {
                noise = noise * 1664525u + 1013904223u;
                pixels.push_back(std::uint8_t(noise >> 24));
            }
            pixels.push_back(x < kWidth / 2 ? 255 : 0);
        }
    open(Page(Raster(pixels, 5)));
    writeBoth("noise");
    const std::string eps = ReadFile(dir / "noise-eps.eps");
    EXPECT_NE(eps.find("/ImageType 3"), std::string::npos);
    EXPECT_NE(eps.find("/FlateDecode"), std::string::npos);
    EXPECT_NE(eps.find("%%DocumentData: Clean7Bit\n"), std::string::npos);
    const auto lines = LinesBetween(eps, "/ASCII85Decode", "~>");
    EXPECT_GT(lines.size(), 40u);
    for (auto &line : lines) {
        EXPECT_LE(line.size(), 255u);
        EXPECT_NE(line.front(), '%');
    }
    for (const char *file : {"noise-eps.eps", "noise-pdf.pdf"}) {
        SCOPED_TRACE(file);
        auto separation = Separate(dir / file);
        const char *inks[] = {"Cyan", "Magenta", "Yellow", "Black"};
        for (int c = 0; c < 4; ++c) {
            auto plate = ReadPlate(separation.PlateFile(inks[c]));
            int wrong = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const std::uint8_t *p = &pixels[(std::size_t(y) * kWidth + std::size_t(x)) * 5];
                    const int expected = p[4] >= 128 ? p[c] : 0;
                    wrong += std::abs(plate.inkAt(10 + x, 100 - (20 + kHeight) + y) - expected) > 1;
                }
            EXPECT_EQ(wrong, 0) << inks[c];
        }
    }
}

TEST(ImageData, GhostscriptReadsBackWhatTheEncodersWrote)
{
    // Groups of four bytes whose first digit is "%" (0x0D000000 is 4 x 85^4 and some), 51 of
    // them to a line of 255: the second line would begin with "%" (and, the lines shifted by
    // the space, some more). Then zeros ("z"), noise and a last group of three bytes.
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 51 * 40; ++i)
        bytes.insert(bytes.end(), {0x0D, 0, 0, std::uint8_t(i)});
    bytes.insert(bytes.end(), 400, 0);
    std::uint32_t noise = 7;
    for (int i = 0; i < 20003; ++i) {
        noise = noise * 1664525u + 1013904223u;
        bytes.push_back(std::uint8_t(noise >> 24));
    }
    outputcheck::ScratchDir dir;
    for (bool flate : {false, true}) {
        SCOPED_TRACE(flate ? "Flate" : "ASCII85");
        std::string text;
        if (flate) {
            host::output::FlateAscii85Lines data(text);
            data.add(bytes.data(), 1000);
            data.add(bytes.data() + 1000, bytes.size() - 1000);
            data.finish();
        } else {
            host::output::Ascii85Lines data(text);
            data.add(bytes.data(), 3);
            data.add(bytes.data() + 3, bytes.size() - 3);
            data.finish();
        }
        std::istringstream in(text);
        std::string line;
        int spaced = 0;
        while (std::getline(in, line)) {
            EXPECT_LE(line.size(), 255u);
            EXPECT_NE(line.front(), '%');
            spaced += line.rfind(" %", 0) == 0;
        }
        if (!flate)
            EXPECT_GT(spaced, 0);
        const fs::path file = dir / "data.txt";
        std::ofstream(file, std::ios::binary) << text;
        const std::string filters = flate ? "/ASCII85Decode filter /FlateDecode filter" : "/ASCII85Decode filter";
        auto read = outputcheck::RunTool(
            {"gs", "-q", "-dNODISPLAY", "-dSAFER", "--permit-file-read=" + dir.path().string() + "/", "-c",
             "/in (" + file.string() + ") (r) file " + filters + " def /out (%stdout) (w) file def /buf 4096 string def "
             "{in buf readstring exch out exch writestring not {exit} if} loop out flushfile quit"});
        EXPECT_EQ(read.status, 0);
        EXPECT_TRUE(read.output == std::string(bytes.begin(), bytes.end())) << read.output.substr(0, 200);
    }
}

} // namespace
