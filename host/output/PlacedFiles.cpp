#include "PlacedFiles.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>

#include <png.h>
#include <tiffio.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "ImageLimits.h"
#include "JpegFiles.h"
#include "Numbers.h"
#include "platform/process/SystemTool.h"

namespace host::output {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path &file, const std::string &problem)
{
    throw LinkedFileError(file.string(), problem);
}

std::string ReadAll(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        Fail(file, "cannot be read");
    // Read at the size the file has: through a string stream the bytes would be held twice (and
    // the stream's buffer grown past them) on the way.
    std::string bytes;
    if (const std::streamoff size = in.tellg(); size > 0 && in.seekg(0)) {
        bytes.resize(std::size_t(size));
        in.read(bytes.data(), size);
        bytes.resize(std::size_t(in.gcount()));
    }
    if (in.bad())
        Fail(file, "cannot be read");
    in.clear();
    std::stringstream rest; // what the file has beyond the size it had (or all of a file without one)
    rest << in.rdbuf();
    if (in.bad())
        Fail(file, "cannot be read");
    bytes += rest.str();
    return bytes;
}

// ---------------------------------------------------------------- images

// The rows of an image as they are decoded, kept sampled: every step-th row and column. The
// pixels grow with the rows taken, never by what a header claims.
class SampledRows {
public:
    SampledRows(PlacedContent &out, std::uint32_t width, std::uint32_t height, int samples)
        : out_(out), width_(width), samples_(std::size_t(samples)), step_(SampleStep(width, height))
    {
        out.width = int((width + step_ - 1) / step_);
        out.height = int((height + step_ - 1) / step_);
        out.pixels.clear();
    }
    void add(std::uint32_t y, const std::uint8_t *row)
    {
        if (y % step_)
            return;
        if (step_ == 1) {
            out_.pixels.insert(out_.pixels.end(), row, row + std::size_t(width_) * samples_);
            return;
        }
        for (std::uint32_t x = 0; x < width_; x += step_)
            out_.pixels.insert(out_.pixels.end(), row + std::size_t(x) * samples_, row + (std::size_t(x) + 1) * samples_);
    }

private:
    PlacedContent &out_;
    std::uint32_t width_;
    std::size_t samples_;
    std::uint32_t step_;
};

struct PngError {
    std::string message;
};

void PngFailed(png_structp png, png_const_charp message)
{
    static_cast<PngError *>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void PngQuiet(png_structp, png_const_charp) {}

struct PngSource {
    const std::string &bytes;
    std::size_t at = 0;
};

void PngRead(png_structp png, png_bytep data, png_size_t length)
{
    auto *source = static_cast<PngSource *>(png_get_io_ptr(png));
    if (length > source->bytes.size() - source->at)
        png_error(png, "the file ends inside the image");
    std::memcpy(data, source->bytes.data() + source->at, length);
    source->at += length;
}

// A PNG of more pixels than the host decodes whole: row by row through libpng, sampled down,
// in the forms the whole reading gives (8 bits a sample, gray or RGB, with alpha when it has any).
void ReadLargePng(const fs::path &file, const std::string &bytes, PlacedContent &out)
{
    PngError error;
    PngSource source{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, PngFailed, PngQuiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw std::bad_alloc();
    }
    std::vector<png_byte> row;
    std::uint32_t width = 0, height = 0;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(file, "is no readable PNG: " + error.message);
    }
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(file, "is an interlaced PNG of " + PixelCount(width, height) + ": more than the host decodes (" +
                       std::to_string(kMaxPlacedPixels) + " pixels)");
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_read_update_info(png, info);
    const png_byte type = png_get_color_type(png, info);
    out.space = type & PNG_COLOR_MASK_COLOR ? ColorSpace::Rgb : ColorSpace::Gray;
    out.alpha = type & PNG_COLOR_MASK_ALPHA;
    row.resize(png_get_rowbytes(png, info));
    SampledRows rows(out, width, height, png_get_channels(png, info));
    for (std::uint32_t y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        rows.add(y, row.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
}

void ReadPng(const fs::path &file, const std::string &bytes, PlacedContent &out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        Fail(file, std::string("is no readable PNG: ") + image.message);
    // Deflate packs at most 1,032 bytes into one, and a row holds at least a byte of filter type
    // and a bit a pixel.
    const std::uint64_t least = std::uint64_t(image.height) * (1 + (std::uint64_t(image.width) + 7) / 8) / 1032;
    if (bytes.size() < least) {
        png_image_free(&image);
        Fail(file, "is a damaged PNG: its " + std::to_string(bytes.size()) + " bytes cannot hold " +
                       PixelCount(image.width, image.height));
    }
    if (std::uint64_t(image.width) * image.height > kMaxPlacedPixels) {
        png_image_free(&image);
        ReadLargePng(file, bytes, out);
        return;
    }
    bool gray = !(image.format & PNG_FORMAT_FLAG_COLOR);
    out.alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    image.format = gray ? (out.alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY) : (out.alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB);
    out.space = gray ? ColorSpace::Gray : ColorSpace::Rgb;
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        Fail(file, "is no readable PNG: " + message);
    }
}

void TiffQuiet(const char *, const char *, va_list) {}

// A row of libtiff's RGBA pixels (premultiplied) as straight RGBA bytes.
void StraightRgba(const std::uint32_t *rgba, std::size_t count, std::uint8_t *out)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t a = std::uint8_t(TIFFGetA(rgba[i]));
        auto straight = [&](std::uint32_t v) { return std::uint8_t(a ? std::min<std::uint32_t>(255, v * 255 / a) : 0); };
        out[i * 4] = straight(TIFFGetR(rgba[i]));
        out[i * 4 + 1] = straight(TIFFGetG(rgba[i]));
        out[i * 4 + 2] = straight(TIFFGetB(rgba[i]));
        out[i * 4 + 3] = a;
    }
}

void ReadTiff(const fs::path &file, PlacedContent &out)
{
    TIFFSetWarningHandler(TiffQuiet);
    TIFFSetErrorHandler(TiffQuiet);
    std::unique_ptr<TIFF, void (*)(TIFF *)> tiff(TIFFOpen(file.c_str(), "r"), TIFFClose);
    if (!tiff)
        Fail(file, "is no readable TIFF");
    std::uint32_t width = 0, height = 0;
    std::uint16_t bits = 8, samples = 1, photometric = PHOTOMETRIC_MINISBLACK, planar = PLANARCONFIG_CONTIG,
                  inkSet = INKSET_CMYK, extraCount = 0;
    std::uint16_t *extra = nullptr;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_INKSET, &inkSet);
    if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15)
        Fail(file, "has no usable size");
    int components = photometric == PHOTOMETRIC_SEPARATED ? 4
                      : (photometric == PHOTOMETRIC_RGB) ? 3
                      : (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) ? 1
                                                                                                      : 0;
    bool direct = bits == 8 && planar == PLANARCONFIG_CONTIG && components > 0 &&
                  (photometric != PHOTOMETRIC_SEPARATED || inkSet == INKSET_CMYK) &&
                  (samples == components || samples == components + 1);
    if (direct) {
        // Samples as they are: CMYK keeps its inks, gray its levels.
        out.space = components == 4 ? ColorSpace::Cmyk : components == 3 ? ColorSpace::Rgb : ColorSpace::Gray;
        out.alpha = samples == components + 1;
        std::vector<std::uint8_t> row(std::size_t(width) * samples);
        SampledRows rows(out, width, height, samples);
        for (std::uint32_t y = 0; y < height; ++y) {
            if (TIFFReadScanline(tiff.get(), row.data(), y, 0) < 0)
                Fail(file, "is no readable TIFF");
            rows.add(y, row.data());
        }
        if (photometric == PHOTOMETRIC_MINISWHITE)
            for (std::size_t i = 0; i < out.pixels.size(); i += samples)
                out.pixels[i] = std::uint8_t(255 - out.pixels[i]);
        return;
    }
    // Every other layout through libtiff's RGBA reading: whole, or for more pixels than the host
    // decodes whole, a band of rows at a time (which libtiff gives in order only for rows stored
    // from the top).
    out.space = ColorSpace::Rgb;
    out.alpha = true;
    if (std::uint64_t(width) * height <= kMaxPlacedPixels) {
        std::vector<std::uint32_t> rgba(std::size_t(width) * height);
        if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, rgba.data(), ORIENTATION_TOPLEFT, 0))
            Fail(file, "is no readable TIFF");
        out.width = int(width);
        out.height = int(height);
        out.pixels.resize(rgba.size() * 4);
        StraightRgba(rgba.data(), rgba.size(), out.pixels.data());
        return;
    }
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    if (orientation != ORIENTATION_TOPLEFT)
        Fail(file, "is a TIFF of " + PixelCount(width, height) + " stored from another corner than the top left: more than the host decodes (" +
                       std::to_string(kMaxPlacedPixels) + " pixels)");
    char message[1024] = "";
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageOK(tiff.get(), message) || !TIFFRGBAImageBegin(&image, tiff.get(), 0, message))
        Fail(file, "is no readable TIFF");
    image.req_orientation = ORIENTATION_TOPLEFT;
    constexpr std::uint32_t kBand = 64;
    std::vector<std::uint32_t> band(std::size_t(width) * kBand);
    std::vector<std::uint8_t> row(std::size_t(width) * 4);
    SampledRows rows(out, width, height, 4);
    bool read = true;
    for (std::uint32_t y = 0; read && y < height; y += kBand) {
        const std::uint32_t count = std::min(kBand, height - y);
        image.row_offset = int(y);
        image.col_offset = 0;
        read = TIFFRGBAImageGet(&image, band.data(), width, count) != 0;
        for (std::uint32_t r = 0; read && r < count; ++r) {
            StraightRgba(band.data() + std::size_t(r) * width, width, row.data());
            rows.add(y + r, row.data());
        }
    }
    TIFFRGBAImageEnd(&image);
    if (!read)
        Fail(file, "is no readable TIFF");
}

// ---------------------------------------------------------------- EPS and PDF

// The four numbers of the first DSC box comment that has them, read in one pass over the text
// (a line of any length costs its length, never more stack); false when there is none (a
// deferred "(atend)" box) or the box is empty. A box whose numbers cannot be read ("e e e e", a
// value beyond a double's range) fails the linked file.
bool DscBox(const fs::path &file, const std::string &text, const char *comment, AIRealRect &box)
{
    const std::string start = std::string("%%") + comment + ":";
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto numeric = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; };
    for (std::size_t line = 0; line < text.size();) {
        std::size_t at = line;
        const std::size_t end = std::min(text.find_first_of("\r\n", line), text.size());
        line = end + 1;
        if (text.compare(at, start.size(), start) != 0)
            continue;
        at += start.size();
        std::string_view tokens[4];
        int count = 0;
        for (; count < 4; ++count) {
            const std::size_t spaced = at;
            while (at < end && blank(text[at]))
                ++at;
            if (count > 0 && at == spaced)
                break;
            const std::size_t first = at;
            while (at < end && numeric(text[at]))
                ++at;
            if (at == first)
                break;
            tokens[count] = std::string_view(text).substr(first, at - first);
        }
        if (count < 4)
            continue;
        double v[4];
        for (int i = 0; i < 4; ++i) {
            std::string_view t = tokens[i];
            if (t.size() > 1 && t.front() == '+' && t[1] != '-' && t[1] != '+')
                t.remove_prefix(1);
            const auto [rest, error] = std::from_chars(t.data(), t.data() + t.size(), v[i]);
            if (error != std::errc() || rest == t.data() || !std::isfinite(v[i]))
                Fail(file, "has a damaged %%" + std::string(comment) + " comment: " +
                               std::string(tokens[i].substr(0, 32)) + (tokens[i].size() > 32 ? "..." : "") +
                               " is no number");
        }
        box = {v[0], v[3], v[2], v[1]};
        return box.right > box.left && box.top > box.bottom;
    }
    return false;
}

// The PostScript section of an EPS, without a DOS EPS binary header.
std::string PostScriptSection(const fs::path &file, const std::string &bytes)
{
    if (bytes.size() >= 12 && static_cast<unsigned char>(bytes[0]) == 0xC5 && static_cast<unsigned char>(bytes[1]) == 0xD0 &&
        static_cast<unsigned char>(bytes[2]) == 0xD3 && static_cast<unsigned char>(bytes[3]) == 0xC6) {
        auto word = [&](std::size_t at) {
            return std::uint32_t(static_cast<unsigned char>(bytes[at])) | std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                   std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                   std::uint32_t(static_cast<unsigned char>(bytes[at + 3])) << 24;
        };
        std::uint32_t start = word(4), length = word(8);
        if (std::size_t(start) + length > bytes.size())
            Fail(file, "is a damaged EPS");
        return bytes.substr(start, length);
    }
    return bytes;
}

std::string Unescape(const std::string &s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        if (c >= '0' && c <= '7') {
            int value = 0, digits = 0;
            while (digits < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') {
                value = value * 8 + (s[i++] - '0');
                ++digits;
            }
            --i;
            out += char(value);
        } else {
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
        }
    }
    return out;
}

// The names of a DSC comment's arguments, continued over %%+ lines: (strings) or plain words.
std::vector<std::string> DscLines(const std::string &text, const std::string &comment)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("%%" + comment + ":", 0) == 0) {
            inside = true;
            lines.push_back(line.substr(comment.size() + 3));
        } else if (inside && line.rfind("%%+", 0) == 0) {
            lines.push_back(line.substr(3));
        } else {
            inside = false;
        }
        if (line.rfind("%%EndComments", 0) == 0)
            break;
    }
    return lines;
}

// Names in a DSC argument text: (strings with escapes) or words.
std::vector<std::string> DscNames(const std::string &text)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
        } else if (text[i] == '(') {
            int depth = 0;
            std::size_t j = i;
            for (; j < text.size(); ++j) {
                if (text[j] == '\\') {
                    ++j;
                    continue;
                }
                if (text[j] == '(')
                    ++depth;
                else if (text[j] == ')' && --depth == 0)
                    break;
            }
            names.push_back(Unescape(text.substr(i + 1, j - i - 1)));
            i = j + 1;
        } else {
            std::size_t j = text.find_first_of(" \t", i);
            names.push_back(text.substr(i, j == std::string::npos ? std::string::npos : j - i));
            i = j == std::string::npos ? text.size() : j;
        }
    }
    return names;
}

// The spot inks of a PDF page: Separation and DeviceN colour spaces of its resources, of the
// forms and images it draws, and of their shadings and patterns.
void PdfSpots(QPDFObjectHandle resources, std::vector<Ink> &spots, int depth)
{
    if (!resources.isDictionary() || depth > 8)
        return;
    auto addName = [&](const std::string &name, QPDFObjectHandle alternate, QPDFObjectHandle function) {
        if (name == "All" || name == "None" || name == "Cyan" || name == "Magenta" || name == "Yellow" || name == "Black")
            return;
        for (auto &s : spots)
            if (s.spotName == name)
                return;
        Ink ink;
        ink.space = ColorSpace::Separation;
        ink.spotName = name;
        ink.alternateSpace = alternate.isName() && alternate.getName() == "/DeviceRGB" ? ColorSpace::Rgb : ColorSpace::Cmyk;
        if (function.isDictionary() && function.getKey("/C1").isArray())
            for (int i = 0; i < std::min(4, function.getKey("/C1").getArrayNItems()); ++i)
                if (function.getKey("/C1").getArrayItem(i).isNumber())
                    ink.alternate[i] = function.getKey("/C1").getArrayItem(i).getNumericValue();
        spots.push_back(ink);
    };
    std::function<void(QPDFObjectHandle)> space = [&](QPDFObjectHandle cs) {
        if (!cs.isArray() || cs.getArrayNItems() < 2 || !cs.getArrayItem(0).isName())
            return;
        std::string family = cs.getArrayItem(0).getName();
        if (family == "/Separation" && cs.getArrayItem(1).isName() && cs.getArrayNItems() >= 4)
            addName(cs.getArrayItem(1).getName().substr(1), cs.getArrayItem(2), cs.getArrayItem(3));
        else if (family == "/DeviceN" && cs.getArrayItem(1).isArray())
            for (auto &n : cs.getArrayItem(1).getArrayAsVector())
                if (n.isName())
                    addName(n.getName().substr(1), cs.getArrayItem(2), QPDFObjectHandle::newNull());
        if ((family == "/Indexed" || family == "/Pattern") && cs.getArrayNItems() >= 2)
            space(cs.getArrayItem(1));
    };
    auto each = [&](const char *category, const std::function<void(QPDFObjectHandle)> &visit) {
        QPDFObjectHandle dict = resources.getKey(category);
        if (dict.isDictionary())
            for (auto &key : dict.getKeys())
                visit(dict.getKey(key));
    };
    each("/ColorSpace", space);
    each("/Shading", [&](QPDFObjectHandle sh) {
        QPDFObjectHandle d = sh.isStream() ? sh.getDict() : sh;
        if (d.isDictionary())
            space(d.getKey("/ColorSpace"));
    });
    each("/Pattern", [&](QPDFObjectHandle p) {
        QPDFObjectHandle d = p.isStream() ? p.getDict() : p;
        if (!d.isDictionary())
            return;
        if (d.getKey("/Shading").isDictionary() || d.getKey("/Shading").isStream()) {
            QPDFObjectHandle sh = d.getKey("/Shading");
            space((sh.isStream() ? sh.getDict() : sh).getKey("/ColorSpace"));
        }
        PdfSpots(d.getKey("/Resources"), spots, depth + 1);
    });
    each("/XObject", [&](QPDFObjectHandle x) {
        if (!x.isStream())
            return;
        QPDFObjectHandle d = x.getDict();
        space(d.getKey("/ColorSpace"));
        PdfSpots(d.getKey("/Resources"), spots, depth + 1);
    });
}

void ReadPdf(const fs::path &file, std::string bytes, PlacedContent &out)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile(file.c_str(), bytes.data(), bytes.size());
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (pages.empty())
            Fail(file, "has no page");
        QPDFObjectHandle box = pages.front().getCropBox();
        if (!box.isRectangle())
            Fail(file, "has no page box");
        auto r = box.getArrayAsRectangle();
        out.vector.box = {std::min(r.llx, r.urx), std::max(r.lly, r.ury), std::max(r.llx, r.urx), std::min(r.lly, r.ury)};
        PdfSpots(pages.front().getAttribute("/Resources", false), out.vector.spots, 0);
    } catch (LinkedFileError &) {
        throw;
    } catch (std::exception &e) {
        Fail(file, std::string("is no readable PDF: ") + e.what());
    }
    out.vector.kind = PlacedVector::Kind::Pdf;
    out.vector.data = std::move(bytes);
}

void ReadEps(const fs::path &file, const std::string &bytes, PlacedContent &out)
{
    std::string ps = PostScriptSection(file, bytes);
    if (!DscBox(file, ps, "HiResBoundingBox", out.vector.box) && !DscBox(file, ps, "BoundingBox", out.vector.box))
        Fail(file, "is an EPS without a bounding box");
    out.vector.kind = PlacedVector::Kind::Eps;
    out.vector.spots = DscSpotInks(ps);
    if (auto lines = DscLines(ps, "DocumentProcessColors"); !lines.empty()) {
        std::vector<std::string> inks;
        for (auto &line : lines)
            for (auto &name : DscNames(line))
                inks.push_back(name);
        if (std::find(inks.begin(), inks.end(), "(atend)") == inks.end()) // named in the trailer: not known here
            out.vector.processInks = inks;
    }
    out.vector.data = std::move(ps);
}

// ---------------------------------------------------------------- Ghostscript

// A scratch folder removed with the object.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "plughost-placed-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const char *name) const { return path_ / name; }

private:
    fs::path path_;
};

void WriteAll(const fs::path &file, const std::string &data)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

// Runs Ghostscript, safe mode, without a shell, for at most a minute. Paths given to it are
// absolute, so none of them can read as an option.
void Ghostscript(const fs::path &file, std::vector<std::string> arguments)
{
    std::vector<std::string> argv{"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    platform::process::SystemToolOptions options;
    options.timeout = std::chrono::seconds(60);
    auto run = platform::process::RunSystemTool("gs", argv, options);
    if (run.end == platform::process::ToolEnd::NotStarted)
        Fail(file, "cannot be drawn: Ghostscript (gs) cannot be started");
    if (run.end != platform::process::ToolEnd::Exited || run.code != 0)
        Fail(file, "cannot be drawn: Ghostscript cannot read it");
}

// The placed file written where Ghostscript reads it.
fs::path Source(const Scratch &scratch, const PlacedVector &v)
{
    fs::path in = scratch / (v.kind == PlacedVector::Kind::Eps ? "in.eps" : "in.pdf");
    WriteAll(in, v.data);
    return in;
}

struct CacheKey {
    std::string path;
    std::uintmax_t size;
    std::int64_t time;
    bool operator<(const CacheKey &o) const { return std::tie(path, size, time) < std::tie(o.path, o.size, o.time); }
};

std::mutex cacheMutex;

template <class Value>
std::map<CacheKey, std::shared_ptr<const Value>> &Cache()
{
    static std::map<CacheKey, std::shared_ptr<const Value>> cache;
    return cache;
}

CacheKey KeyOf(const fs::path &file)
{
    std::error_code ec;
    CacheKey key{fs::absolute(file, ec).string(), fs::file_size(file, ec), 0};
    if (ec)
        Fail(file, fs::exists(file) ? "cannot be read" : "is missing");
    key.time = std::int64_t(fs::last_write_time(file, ec).time_since_epoch().count());
    return key;
}

template <class Value>
std::shared_ptr<const Value> Cached(const CacheKey &key, const std::function<std::shared_ptr<const Value>()> &make)
{
    {
        std::lock_guard lock(cacheMutex);
        auto &cache = Cache<Value>();
        if (auto found = cache.find(key); found != cache.end())
            return found->second;
    }
    auto value = make();
    std::lock_guard lock(cacheMutex);
    auto &cache = Cache<Value>();
    if (cache.size() > 64)
        cache.clear();
    return cache[key] = value;
}

} // namespace

Image PlacedContent::image() const
{
    Image i;
    i.space = space;
    i.alpha = alpha;
    i.width = width;
    i.height = height;
    if (jpeg) {
        i.source = jpeg.get();
        i.dct = jpeg->dct();
    } else {
        i.pixels = pixels.data();
    }
    return i;
}

std::vector<Ink> DscSpotInks(const std::string &ps)
{
    std::vector<Ink> spots;
    for (auto &line : DscLines(ps, "DocumentCustomColors"))
        for (auto &name : DscNames(line)) {
            Ink ink;
            ink.space = ColorSpace::Separation;
            ink.spotName = name;
            spots.push_back(ink);
        }
    auto values = [&](const char *comment, ColorSpace space, int count) {
        for (auto &line : DscLines(ps, comment)) {
            std::istringstream in(line);
            in.imbue(std::locale::classic());
            double v[4]{};
            for (int i = 0; i < count; ++i)
                in >> v[i];
            std::string rest;
            std::getline(in, rest);
            auto names = DscNames(rest);
            if (!in.fail() && names.size() == 1)
                for (auto &s : spots)
                    if (s.spotName == names.front()) {
                        s.alternateSpace = space;
                        std::copy_n(v, count, s.alternate);
                    }
        }
    };
    values("CMYKCustomColor", ColorSpace::Cmyk, 4);
    values("RGBCustomColor", ColorSpace::Rgb, 3);
    return spots;
}

std::shared_ptr<const PlacedContent> LoadPlaced(const fs::path &file)
{
    CacheKey key = KeyOf(file);
    return Cached<PlacedContent>(key, [&]() -> std::shared_ptr<const PlacedContent> {
        std::string bytes = ReadAll(file);
        auto content = std::make_shared<PlacedContent>();
        auto starts = [&](std::string_view magic) { return bytes.compare(0, magic.size(), magic) == 0; };
        if (starts("\x89PNG\r\n\x1a\n")) {
            ReadPng(file, bytes, *content);
        } else if (starts("\xff\xd8\xff")) {
            content->jpeg = std::make_shared<JpegImage>(file, std::move(bytes));
            content->space = content->jpeg->space();
            content->width = content->jpeg->width();
            content->height = content->jpeg->height();
        } else if (starts("II*") || starts("MM\0*")) {
            ReadTiff(file, *content);
        } else if (starts("%PDF-")) {
            content->isVector = true;
            ReadPdf(file, std::move(bytes), *content);
        } else if (starts("%!PS") || starts("\xc5\xd0\xd3\xc6")) {
            content->isVector = true;
            ReadEps(file, bytes, *content);
        } else {
            Fail(file, "is of no kind the host can place (PNG, JPEG, TIFF, EPS, PDF)");
        }
        for (auto &spot : content->vector.spots)
            if (spot.spotName.size() > model::kMaxSpotNameBytes)
                Fail(file, "names a spot colour of " + std::to_string(spot.spotName.size()) + " bytes: PostScript holds at most " +
                               std::to_string(model::kMaxSpotNameBytes));
        content->vector.file = file;
        return content;
    });
}

namespace {

std::shared_ptr<const PlacedVector> Convert(const PlacedVector &v, PlacedVector::Kind to)
{
    CacheKey key = KeyOf(v.file);
    key.path += to == PlacedVector::Kind::Eps ? "\n(as EPS)" : "\n(as PDF)";
    return Cached<PlacedVector>(key, [&]() -> std::shared_ptr<const PlacedVector> {
        Scratch scratch;
        fs::path in = Source(scratch, v), out = scratch / "out";
        std::vector<std::string> arguments{to == PlacedVector::Kind::Eps ? "-sDEVICE=eps2write" : "-sDEVICE=pdfwrite",
                                           "-sOutputFile=" + out.string()};
        arguments.push_back(v.kind == PlacedVector::Kind::Eps ? "-dEPSCrop" : "-dUseCropBox");
        arguments.push_back("-dFirstPage=1");
        arguments.push_back("-dLastPage=1");
        arguments.push_back(in.string());
        Ghostscript(v.file, arguments);
        PlacedContent converted;
        std::string bytes = ReadAll(out);
        if (to == PlacedVector::Kind::Eps)
            ReadEps(v.file, bytes, converted);
        else
            ReadPdf(v.file, bytes, converted);
        auto result = std::make_shared<PlacedVector>(converted.vector);
        result->file = v.file;
        result->spots = v.spots;
        // The page keeps its crop box as its box: Ghostscript puts the crop box's lower left
        // corner at the origin, but its EPS box is that of the marks (or wrong for a crop box
        // away from the page's corner), which would stretch a page with a margin.
        if (to == PlacedVector::Kind::Eps)
            result->box = {0, v.box.top - v.box.bottom, v.box.right - v.box.left, 0};
        return result;
    });
}

} // namespace

std::shared_ptr<const PlacedVector> AsEps(const PlacedVector &v)
{
    if (v.kind == PlacedVector::Kind::Eps)
        return std::make_shared<PlacedVector>(v);
    return Convert(v, PlacedVector::Kind::Eps);
}

std::shared_ptr<const PlacedVector> AsPdf(const PlacedVector &v)
{
    if (v.kind == PlacedVector::Kind::Pdf)
        return std::make_shared<PlacedVector>(v);
    return Convert(v, PlacedVector::Kind::Pdf);
}

std::vector<std::uint8_t> RenderPlaced(const PlacedVector &v, double resolution, int &width, int &height)
{
    Scratch scratch;
    fs::path in = Source(scratch, v), out = scratch / "out.png";
    std::vector<std::string> arguments{"-sDEVICE=pngalpha", "-r" + Num(resolution), "-dGraphicsAlphaBits=4",
                                       "-dTextAlphaBits=4", "-sOutputFile=" + out.string()};
    if (v.kind == PlacedVector::Kind::Eps) {
        arguments.push_back("-dEPSCrop");
    } else {
        arguments.push_back("-dUseCropBox");
        arguments.push_back("-dFirstPage=1");
        arguments.push_back("-dLastPage=1");
    }
    arguments.push_back(in.string());
    Ghostscript(v.file, arguments);
    PlacedContent pixels;
    ReadPng(v.file, ReadAll(out), pixels);
    width = pixels.width;
    height = pixels.height;
    if (pixels.space != ColorSpace::Rgb || !pixels.alpha)
        Fail(v.file, "cannot be drawn: Ghostscript gave no RGBA pixels");
    return pixels.pixels;
}

} // namespace host::output
