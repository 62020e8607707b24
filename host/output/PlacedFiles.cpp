/*
 * Loads the files a document places (PNG, JPEG, TIFF, EPS and PDF) into shared, cached
 * PlacedContent, and converts or rasterizes vector files through Ghostscript. LoadPlaced chooses a
 * reader by the file's leading bytes. Raster readers fill pixels, colour space, size and alpha,
 * while the EPS and PDF readers fill a PlacedVector with its box, spot inks and bytes. AsEps and
 * AsPdf hand out a vector as the other kind through Convert, which runs Ghostscript in a scratch
 * folder and reads its output back with the same readers. Results are cached per type under the
 * file's absolute path, size and modification time, guarded by one mutex.
 */
#include "PlacedFiles.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <tuple>

#include <png.h>
#include <tiffio.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "JpegFiles.h"
#include "Numbers.h"
#include "platform/process/SystemTool.h"

namespace host::output {
namespace {

namespace fs = std::filesystem;

// Reading problems leave as a LinkedFileError that carries the file's path text and the problem;
// this never returns.
[[noreturn]] void Fail(const fs::path &file, const std::string &problem)
{
    throw LinkedFileError(file.string(), problem);
}

std::string ReadAll(const fs::path &file)
{
    // Opened at its end so that tellg gives the size to allocate.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        Fail(file, "cannot be read");
    // Read at the size the file has: through a string stream the bytes would be held twice (and
    // the stream's buffer grown past them) on the way.
    std::string bytes;
    // A size of zero or less, or a failed seek, skips this step, so the stream below reads the
    // whole file.
    if (const std::streamoff size = in.tellg(); size > 0 && in.seekg(0)) {
        bytes.resize(std::size_t(size));
        in.read(bytes.data(), size);
        // A file that shrank after its size was taken keeps only the bytes actually read.
        bytes.resize(std::size_t(in.gcount()));
    }
    if (in.bad())
        Fail(file, "cannot be read");
    // A short read sets the eof and fail bits; clearing them lets the copy below run and its bad()
    // check report only that copy.
    in.clear();
    std::stringstream rest; // what the file has beyond the size it had (or all of a file without one)
    // When nothing remains, only the string stream records a failure, and rest.str() is empty.
    rest << in.rdbuf();
    if (in.bad())
        Fail(file, "cannot be read");
    bytes += rest.str();
    return bytes;
}

// ---------------------------------------------------------------- images

void ReadPng(const fs::path &file, const std::string &bytes, PlacedContent &out)
{
    // The simplified libpng API needs the struct zeroed and its version set before reading.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        Fail(file, std::string("is no readable PNG: ") + image.message);
    bool gray = !(image.format & PNG_FORMAT_FLAG_COLOR);
    out.alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    // Asks for 8-bit samples in gray or RGB, with alpha only when the file has it, so a pixel
    // takes 1 to 4 bytes.
    image.format = gray ? (out.alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY) : (out.alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB);
    out.space = gray ? ColorSpace::Gray : ColorSpace::Rgb;
    out.width = int(image.width);
    out.height = int(image.height);
    // A row stride of 0 below means tightly packed rows, which is the size PNG_IMAGE_SIZE
    // computes.
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        // The message is copied before png_image_free releases the image.
        std::string message = image.message;
        png_image_free(&image);
        Fail(file, "is no readable PNG: " + message);
    }
}

// Drops every libtiff warning and error; the handlers are process-wide once set.
void TiffQuiet(const char *, const char *, va_list) {}

void ReadTiff(const fs::path &file, PlacedContent &out)
{
    TIFFSetWarningHandler(TiffQuiet);
    TIFFSetErrorHandler(TiffQuiet);
    // TIFFClose runs on every exit, including the throws from Fail.
    std::unique_ptr<TIFF, void (*)(TIFF *)> tiff(TIFFOpen(file.c_str(), "r"), TIFFClose);
    if (!tiff)
        Fail(file, "is no readable TIFF");
    std::uint32_t width = 0, height = 0;
    // Defaults for tags that may be absent: a missing photometric tag leaves min-is-black, and a
    // missing width or height stays 0 and fails the size check.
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
    // Caps each side at 32768, which keeps width times height times samples far inside the range
    // of size_t and int.
    if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15)
        Fail(file, "has no usable size");
    // 4 for CMYK, 3 for RGB, 1 for gray, and 0 for every other photometric, which takes the RGBA
    // path.
    int components = photometric == PHOTOMETRIC_SEPARATED ? 4
                      : (photometric == PHOTOMETRIC_RGB) ? 3
                      : (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) ? 1
                                                                                                      : 0;
    // Samples are copied as they are only when they are 8 bits and interleaved, with at most one
    // extra sample taken as alpha; separated data must use the CMYK ink set.
    bool direct = bits == 8 && planar == PLANARCONFIG_CONTIG && components > 0 &&
                  (photometric != PHOTOMETRIC_SEPARATED || inkSet == INKSET_CMYK) &&
                  (samples == components || samples == components + 1);
    out.width = int(width);
    out.height = int(height);
    if (direct) {
        // Samples as they are: CMYK keeps its inks, gray its levels.
        out.space = components == 4 ? ColorSpace::Cmyk : components == 3 ? ColorSpace::Rgb : ColorSpace::Gray;
        out.alpha = samples == components + 1;
        // Rows are read in order from 0 to height - 1 into a packed buffer of width × samples
        // bytes per row.
        std::size_t rowBytes = std::size_t(width) * samples;
        out.pixels.resize(rowBytes * height);
        for (std::uint32_t y = 0; y < height; ++y)
            if (TIFFReadScanline(tiff.get(), out.pixels.data() + y * rowBytes, y, 0) < 0)
                Fail(file, "is no readable TIFF");
        // Min-is-white stores 0 as white, so the first sample of each pixel is inverted; stepping
        // by samples leaves alpha as it is.
        if (photometric == PHOTOMETRIC_MINISWHITE)
            for (std::size_t i = 0; i < out.pixels.size(); i += samples)
                out.pixels[i] = std::uint8_t(255 - out.pixels[i]);
        return;
    }
    // Every other layout through libtiff's RGBA reading.
    std::vector<std::uint32_t> rgba(std::size_t(width) * height);
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, rgba.data(), ORIENTATION_TOPLEFT, 0))
        Fail(file, "is no readable TIFF");
    out.space = ColorSpace::Rgb;
    // This path always reports alpha, even for an opaque image, whose alpha is 255 throughout.
    out.alpha = true;
    out.pixels.resize(rgba.size() * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        std::uint8_t a = std::uint8_t(TIFFGetA(rgba[i]));
        // Undoes the premultiplication, capped at 255: red 64 at alpha 128 gives 64 × 255 / 128 =
        // 127; zero alpha gives 0.
        auto straight = [&](std::uint32_t v) { return std::uint8_t(a ? std::min<std::uint32_t>(255, v * 255 / a) : 0); };
        out.pixels[i * 4] = straight(TIFFGetR(rgba[i]));
        out.pixels[i * 4 + 1] = straight(TIFFGetG(rgba[i]));
        out.pixels[i * 4 + 2] = straight(TIFFGetB(rgba[i]));
        out.pixels[i * 4 + 3] = a;
    }
}

// ---------------------------------------------------------------- EPS and PDF

// The four numbers of a DSC box comment; false when it is missing or deferred.
bool DscBox(const std::string &text, const char *comment, AIRealRect &box)
{
    // The comment must begin a line and be followed by four numbers made of digits, signs, dots
    // and exponents, so "(atend)" does not match.
    std::regex pattern(std::string("(^|[\r\n])%%") + comment + ":[ \t]*([-+0-9.eE]+)[ \t]+([-+0-9.eE]+)[ \t]+([-+0-9.eE]+)[ \t]+([-+0-9.eE]+)");
    std::smatch m;
    if (!std::regex_search(text, m, pattern))
        return false;
    // DSC gives llx lly urx ury; AIRealRect takes left, top, right, bottom, so the order is groups
    // 2, 5, 4, 3.
    box = {std::stod(m[2]), std::stod(m[5]), std::stod(m[4]), std::stod(m[3])};
    // An empty or inverted box counts as missing, so the caller falls back to the next comment.
    return box.right > box.left && box.top > box.bottom;
}

// The PostScript section of an EPS, without a DOS EPS binary header.
std::string PostScriptSection(const fs::path &file, const std::string &bytes)
{
    // The DOS EPS binary header: four marker bytes, then the PostScript section's offset and
    // length as little-endian 32-bit words at bytes 4 and 8.
    if (bytes.size() >= 12 && static_cast<unsigned char>(bytes[0]) == 0xC5 && static_cast<unsigned char>(bytes[1]) == 0xD0 &&
        static_cast<unsigned char>(bytes[2]) == 0xD3 && static_cast<unsigned char>(bytes[3]) == 0xC6) {
        auto word = [&](std::size_t at) {
            return std::uint32_t(static_cast<unsigned char>(bytes[at])) | std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                   std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                   std::uint32_t(static_cast<unsigned char>(bytes[at + 3])) << 24;
        };
        std::uint32_t start = word(4), length = word(8);
        // The sum is taken in size_t, so two large 32-bit words cannot wrap around past the size
        // check.
        if (std::size_t(start) + length > bytes.size())
            Fail(file, "is a damaged EPS");
        return bytes.substr(start, length);
    }
    return bytes;
}

// Decodes PostScript string escapes: a backslash with up to three octal digits gives one byte
// ("\101" gives the byte 65), \n, \r and \t give control characters, and any other escaped
// character stands for itself; a final lone backslash is kept.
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
            // Steps back onto the last digit, because the loop's ++i would otherwise skip the
            // character after the digits.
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
    // Gathers the argument text of every occurrence of the comment together with its %%+
    // continuation lines, searching only up to %%EndComments.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // rfind at position 0 tests whether the line starts with the text.
        if (line.rfind("%%" + comment + ":", 0) == 0) {
            inside = true;
            // Skips the two percent signs, the name and the colon; leading blanks stay for
            // DscNames to skip.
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
            // Counting depth keeps balanced inner parentheses in the name, and a backslash skips
            // the next character so that an escaped parenthesis does not close the string.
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
            // For an unclosed string j is the text's end, so the name runs to the end and i moves
            // past it.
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
    // The depth limit stops recursion through nested forms and patterns, including resources that
    // refer back to themselves.
    if (!resources.isDictionary() || depth > 8)
        return;
    auto addName = [&](const std::string &name, QPDFObjectHandle alternate, QPDFObjectHandle function) {
        // All, None and the four process colourants are not spot inks.
        if (name == "All" || name == "None" || name == "Cyan" || name == "Magenta" || name == "Yellow" || name == "Black")
            return;
        // The first colour space found for a name decides its alternate; later ones are ignored.
        for (auto &s : spots)
            if (s.spotName == name)
                return;
        Ink ink;
        ink.space = ColorSpace::Separation;
        ink.spotName = name;
        // Only a DeviceRGB alternate is kept as RGB; any other alternate is recorded as CMYK.
        ink.alternateSpace = alternate.isName() && alternate.getName() == "/DeviceRGB" ? ColorSpace::Rgb : ColorSpace::Cmyk;
        // The C1 array of a type 2 function is the full-tint colour; up to four numeric entries
        // are taken, and other functions leave the ink's default alternate.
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
        // substr(1) drops the leading slash of the PDF name.
        if (family == "/Separation" && cs.getArrayItem(1).isName() && cs.getArrayNItems() >= 4)
            addName(cs.getArrayItem(1).getName().substr(1), cs.getArrayItem(2), cs.getArrayItem(3));
        else if (family == "/DeviceN" && cs.getArrayItem(1).isArray())
            for (auto &n : cs.getArrayItem(1).getArrayAsVector())
                if (n.isName())
                    addName(n.getName().substr(1), cs.getArrayItem(2), QPDFObjectHandle::newNull());
        // Indexed and Pattern spaces carry their base space at index 1, which may itself be a spot
        // space.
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
        // A shading is a dictionary or, for mesh types, a stream whose dictionary holds the space.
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
        // A tiling pattern's own resources are searched one level deeper.
        PdfSpots(d.getKey("/Resources"), spots, depth + 1);
    });
    each("/XObject", [&](QPDFObjectHandle x) {
        if (!x.isStream())
            return;
        QPDFObjectHandle d = x.getDict();
        // An image's colour space or a form's resources; other keys are simply absent.
        space(d.getKey("/ColorSpace"));
        PdfSpots(d.getKey("/Resources"), spots, depth + 1);
    });
}

void ReadPdf(const fs::path &file, std::string bytes, PlacedContent &out)
{
    // qpdf's exceptions become a LinkedFileError; a Fail inside the try is passed on unchanged by
    // the first catch.
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile(file.c_str(), bytes.data(), bytes.size());
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (pages.empty())
            Fail(file, "has no page");
        // The first page's crop box as qpdf gives it, which falls back to the media box.
        QPDFObjectHandle box = pages.front().getCropBox();
        if (!box.isRectangle())
            Fail(file, "has no page box");
        auto r = box.getArrayAsRectangle();
        // Ordered whatever corners the file gives: [612 792 0 0] becomes left 0, top 792, right
        // 612, bottom 0.
        out.vector.box = {std::min(r.llx, r.urx), std::max(r.lly, r.ury), std::max(r.llx, r.urx), std::min(r.lly, r.ury)};
        // getAttribute also finds resources inherited from the page tree.
        PdfSpots(pages.front().getAttribute("/Resources", false), out.vector.spots, 0);
    } catch (LinkedFileError &) {
        throw;
    } catch (std::exception &e) {
        Fail(file, std::string("is no readable PDF: ") + e.what());
    }
    out.vector.kind = PlacedVector::Kind::Pdf;
    // The bytes are stored only once reading has succeeded.
    out.vector.data = std::move(bytes);
}

void ReadEps(const fs::path &file, const std::string &bytes, PlacedContent &out)
{
    std::string ps = PostScriptSection(file, bytes);
    // HiResBoundingBox wins; BoundingBox is the fallback, and a missing, deferred or empty box on
    // both fails.
    if (!DscBox(ps, "HiResBoundingBox", out.vector.box) && !DscBox(ps, "BoundingBox", out.vector.box))
        Fail(file, "is an EPS without a bounding box");
    out.vector.kind = PlacedVector::Kind::Eps;
    out.vector.spots = DscSpotInks(ps);
    // Process inks are recorded only when the list is complete in the header; otherwise
    // processInks keeps its default.
    if (auto lines = DscLines(ps, "DocumentProcessColors"); !lines.empty()) {
        std::vector<std::string> inks;
        for (auto &line : lines)
            for (auto &name : DscNames(line))
                inks.push_back(name);
        if (std::find(inks.begin(), inks.end(), "(atend)") == inks.end()) // named in the trailer: not known here
            out.vector.processInks = inks;
    }
    // Only the PostScript section is kept, without any DOS EPS header.
    out.vector.data = std::move(ps);
}

// ---------------------------------------------------------------- Ghostscript

// A scratch folder removed with the object.
class Scratch {
public:
    Scratch()
    {
        // mkdtemp replaces the X's in place and creates a folder that only the owner can open.
        std::string pattern = (fs::temp_directory_path() / "plughost-placed-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    ~Scratch()
    {
        // The error_code overload keeps the destructor from throwing; a folder that cannot be
        // removed is left behind.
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
    // The stream's state records a failed open or write as well, so one flush check covers all
    // three.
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
    // A tool that did not start, and one that timed out, was killed or exited non-zero, get
    // different messages.
    if (run.end == platform::process::ToolEnd::NotStarted)
        Fail(file, "cannot be drawn: Ghostscript (gs) cannot be started");
    if (run.end != platform::process::ToolEnd::Exited || run.code != 0)
        Fail(file, "cannot be drawn: Ghostscript cannot read it");
}

// The placed file written where Ghostscript reads it.
fs::path Source(const Scratch &scratch, const PlacedVector &v)
{
    // The name follows the kind, with the EPS or PDF extension.
    fs::path in = scratch / (v.kind == PlacedVector::Kind::Eps ? "in.eps" : "in.pdf");
    WriteAll(in, v.data);
    return in;
}

// Any change of path, size or modification time gives another entry, so an edited file is read
// again.
struct CacheKey {
    std::string path;
    std::uintmax_t size;
    std::int64_t time;
    bool operator<(const CacheKey &o) const { return std::tie(path, size, time) < std::tie(o.path, o.size, o.time); }
};

// A single mutex guards the caches of every value type.
std::mutex cacheMutex;

template <class Value>
std::map<CacheKey, std::shared_ptr<const Value>> &Cache()
{
    // One map for each Value type, created on first use.
    static std::map<CacheKey, std::shared_ptr<const Value>> cache;
    return cache;
}

CacheKey KeyOf(const fs::path &file)
{
    std::error_code ec;
    // The absolute path and the size share one error code; a failure of either decides between a
    // missing and an unreadable file.
    CacheKey key{fs::absolute(file, ec).string(), fs::file_size(file, ec), 0};
    if (ec)
        Fail(file, fs::exists(file) ? "cannot be read" : "is missing");
    // Ticks of the file clock, only compared, never turned into a date.
    key.time = std::int64_t(fs::last_write_time(file, ec).time_since_epoch().count());
    return key;
}

template <class Value>
std::shared_ptr<const Value> Cached(const CacheKey &key, const std::function<std::shared_ptr<const Value>()> &make)
{
    {
        // Only the lookup and the store hold the lock; make runs without it, so a slow load or
        // Ghostscript run does not block other lookups.
        std::lock_guard lock(cacheMutex);
        auto &cache = Cache<Value>();
        if (auto found = cache.find(key); found != cache.end())
            return found->second;
    }
    auto value = make();
    std::lock_guard lock(cacheMutex);
    auto &cache = Cache<Value>();
    // Beyond 64 entries the whole cache is dropped; values still held elsewhere stay alive through
    // their shared pointers.
    if (cache.size() > 64)
        cache.clear();
    // A value made at the same time by another thread for the same key is replaced by this one.
    return cache[key] = value;
}

} // namespace

Image PlacedContent::image() const
{
    // Points at this content's data instead of copying it, so the Image is valid only while the
    // PlacedContent lives.
    Image i;
    i.space = space;
    i.alpha = alpha;
    i.width = width;
    i.height = height;
    if (jpeg) {
        i.source = jpeg.get();
        // A JPEG gives its DCT data to be written as it is, and itself as the source to decode
        // from.
        i.dct = jpeg->dct();
    } else {
        i.pixels = pixels.data();
    }
    return i;
}

std::vector<Ink> DscSpotInks(const std::string &ps)
{
    // Each name in DocumentCustomColors becomes a Separation ink whose alternate stays at its
    // default until a colour comment names it.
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
            // The classic locale makes the decimal dot parse whatever the process locale says.
            in.imbue(std::locale::classic());
            double v[4]{};
            for (int i = 0; i < count; ++i)
                in >> v[i];
            std::string rest;
            std::getline(in, rest);
            auto names = DscNames(rest);
            // A line counts only when all the numbers parse and exactly one name follows; it sets
            // every ink of that name, and names not listed as custom colours are ignored.
            if (!in.fail() && names.size() == 1)
                for (auto &s : spots)
                    if (s.spotName == names.front()) {
                        s.alternateSpace = space;
                        std::copy_n(v, count, s.alternate);
                    }
        }
    };
    values("CMYKCustomColor", ColorSpace::Cmyk, 4);
    // RGB values are read after CMYK values, so a colour given in both ends up with its RGB
    // alternate.
    values("RGBCustomColor", ColorSpace::Rgb, 3);
    return spots;
}

std::shared_ptr<const PlacedContent> LoadPlaced(const fs::path &file)
{
    // The key is taken first, so a missing file fails before any cache lookup.
    CacheKey key = KeyOf(file);
    return Cached<PlacedContent>(key, [&]() -> std::shared_ptr<const PlacedContent> {
        std::string bytes = ReadAll(file);
        auto content = std::make_shared<PlacedContent>();
        // A file shorter than the magic compares unequal and falls through to the next kind.
        auto starts = [&](std::string_view magic) { return bytes.compare(0, magic.size(), magic) == 0; };
        if (starts("\x89PNG\r\n\x1a\n")) {
            ReadPng(file, bytes, *content);
        } else if (starts("\xff\xd8\xff")) {
            // The JPEG is kept as its bytes; space and size come from the JpegImage.
            content->jpeg = std::make_shared<JpegImage>(file, std::move(bytes));
            content->space = content->jpeg->space();
            content->width = content->jpeg->width();
            content->height = content->jpeg->height();
        } else if (starts("II*") || starts("MM\0*")) {
            // libtiff reads the file again from its path; the bytes read here are not used.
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
        // Set for every kind, so errors from later conversion or drawing can name the file.
        content->vector.file = file;
        return content;
    });
}

namespace {

std::shared_ptr<const PlacedVector> Convert(const PlacedVector &v, PlacedVector::Kind to)
{
    CacheKey key = KeyOf(v.file);
    // The target kind is appended after a newline, so the EPS and PDF conversions of one file have
    // different keys.
    key.path += to == PlacedVector::Kind::Eps ? "\n(as EPS)" : "\n(as PDF)";
    return Cached<PlacedVector>(key, [&]() -> std::shared_ptr<const PlacedVector> {
        Scratch scratch;
        fs::path in = Source(scratch, v), out = scratch / "out";
        std::vector<std::string> arguments{to == PlacedVector::Kind::Eps ? "-sDEVICE=eps2write" : "-sDEVICE=pdfwrite",
                                           "-sOutputFile=" + out.string()};
        // EPSCrop takes the EPS bounding box as the page, and UseCropBox draws a PDF's crop box;
        // either way only the first page is converted.
        arguments.push_back(v.kind == PlacedVector::Kind::Eps ? "-dEPSCrop" : "-dUseCropBox");
        arguments.push_back("-dFirstPage=1");
        arguments.push_back("-dLastPage=1");
        arguments.push_back(in.string());
        Ghostscript(v.file, arguments);
        PlacedContent converted;
        // Ghostscript's output is parsed as a placed file would be, which gives the converted data
        // and box.
        std::string bytes = ReadAll(out);
        if (to == PlacedVector::Kind::Eps)
            ReadEps(v.file, bytes, converted);
        else
            ReadPdf(v.file, bytes, converted);
        auto result = std::make_shared<PlacedVector>(converted.vector);
        result->file = v.file;
        // The source's spot inks are kept in place of the ones found in the output.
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
    // A file already of the wanted kind is copied, not cached.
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
    // Num writes the resolution with a dot whatever the locale; the alpha-bits options turn on
    // antialiasing for graphics and text.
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
    // The sizes are set before the check below, so they are written even when it fails.
    width = pixels.width;
    height = pixels.height;
    if (pixels.space != ColorSpace::Rgb || !pixels.alpha)
        Fail(v.file, "cannot be drawn: Ghostscript gave no RGBA pixels");
    return pixels.pixels;
}

} // namespace host::output
