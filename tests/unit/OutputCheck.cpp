/*
 * Writes and reads the files that output tests check: a temporary folder tied to an object's
 * lifetime, a program run in a child process with its output captured, a small TIFF reader for
 * tiffsep plates, PNG and JPEG writers over libpng and libjpeg, and a PNG reader over cairo.
 * Separate runs Ghostscript on an EPS or PDF and returns a Separation, whose methods derive each
 * plate's file name from the composite path and read the plate file again on every query. Plate
 * rows run top-down while InkAt and InkedBounds work in document coordinates with y up, so both
 * flip y against the plate's height.
 */
#include "OutputCheck.h"

#include <array>

#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <png.h>
#include <cstdio>
#include <jpeglib.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace outputcheck {

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "host_output_XXXXXX").string();
    // mkdtemp replaces the trailing six X characters in place, so the string's own buffer must be
    // writable, and on success it holds the new folder's name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ToolResult RunTool(const std::vector<std::string> &argv)
{
    // One pipe becomes both standard output and standard error of the child, so the two arrive
    // interleaved in the order they were written.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char *> args;
        for (auto &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; the parent then sees exit status 127.
        _exit(127);
    }
    // The parent must close its write end, or read would never return 0 and the loop below would
    // block after the child exits.
    close(pipeFds[1]);
    ToolResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports -1, the same as the default when pipe fails.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

int Plate::inkAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel outside the plate");
    // Row-major index: on a plate 10 wide, (3, 2) is sample 23.
    return 255 - samples[std::size_t(y) * std::size_t(width) + std::size_t(x)]; // plates store 255 for no ink
}

Plate ReadPlate(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 8)
        throw std::runtime_error("not a TIFF: " + file.string());
    // "II" marks little-endian data and anything else is read as big-endian; offset 4 holds the
    // first directory's offset, and only that directory is read.
    bool little = bytes[0] == 'I';
    auto u16 = [&](std::size_t at) {
        return little ? unsigned(bytes.at(at) | bytes.at(at + 1) << 8) : unsigned(bytes.at(at) << 8 | bytes.at(at + 1));
    };
    auto u32 = [&](std::size_t at) {
        return little ? std::uint32_t(u16(at) | u16(at + 2) << 16) : std::uint32_t(u16(at) << 16 | u16(at + 2));
    };
    std::size_t ifd = u32(4);
    unsigned entries = u16(ifd);
    Plate plate;
    std::vector<std::uint32_t> offsets, counts;
    // Defaults for absent tags: no compression, 8 bits, one sample per pixel.
    unsigned compression = 1, bits = 8, perPixel = 1;
    for (unsigned i = 0; i < entries; ++i) {
        // Each directory entry is 12 bytes: tag, type, count, then the value itself or an offset
        // to it.
        std::size_t e = ifd + 2 + i * 12;
        unsigned tag = u16(e), type = u16(e + 2);
        std::uint32_t count = u32(e + 4);
        auto value = [&](std::uint32_t k) -> std::uint32_t {
            std::size_t size = type == 3 ? 2 : 4;
            // Values fit in the entry's 4-byte field when count × size ≤ 4; for a SHORT (type 3),
            // a count of 2 is inline and a count of 3 points elsewhere. Any other type is read as
            // a 4-byte LONG.
            std::size_t at = count * size <= 4 ? e + 8 + k * size : u32(e + 8) + k * size;
            return type == 3 ? u16(at) : u32(at);
        };
        switch (tag) {
        case 256: plate.width = int(value(0)); break;
        case 257: plate.height = int(value(0)); break;
        case 258: bits = value(0); break;
        case 259: compression = value(0); break;
        case 277: perPixel = value(0); break;
        // Strip offsets (273) and strip byte counts (279) pair by index.
        case 273: for (std::uint32_t k = 0; k < count; ++k) offsets.push_back(value(k)); break;
        case 279: for (std::uint32_t k = 0; k < count; ++k) counts.push_back(value(k)); break;
        default: break;
        }
    }
    if (compression != 1 || bits != 8 || perPixel != 1 || offsets.size() != counts.size())
        throw std::runtime_error("not an uncompressed 8-bit grey TIFF: " + file.string());
    for (std::size_t s = 0; s < offsets.size(); ++s)
        plate.samples.insert(plate.samples.end(), bytes.begin() + offsets[s], bytes.begin() + offsets[s] + counts[s]);
    // Extra samples past width × height are accepted.
    if (plate.samples.size() < std::size_t(plate.width) * std::size_t(plate.height))
        throw std::runtime_error("short TIFF: " + file.string());
    return plate;
}

void WritePngFile(const std::filesystem::path &file, int width, int height, int format,
                  const std::vector<std::uint8_t> &pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = png_uint_32(format);
    // A row stride of 0 lets libpng derive rows from width and format; ASSERT_TRUE only returns
    // from this void function, failing the test.
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
}

void WriteJpegFile(const std::filesystem::path &file, int width, int height, int components,
                   const std::vector<std::uint8_t> &pixels, const JpegOptions &options)
{
    FILE *out = std::fopen(file.c_str(), "wb");
    // On failure ASSERT_NE returns here, so libjpeg never gets a null stream.
    ASSERT_NE(out, nullptr) << file;
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    // The input colour space must be set before jpeg_set_defaults, which chooses the stored colour
    // space and markers from it; the options below then override those choices.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    if (options.stored >= 0)
        jpeg_set_colorspace(&info, J_COLOR_SPACE(options.stored));
    jpeg_set_quality(&info, options.quality, TRUE);
    // The option can only suppress the Adobe marker libjpeg would write, never add one.
    info.write_Adobe_marker = info.write_Adobe_marker && options.adobe;
    info.arith_code = options.arithmetic;
    if (options.progressive)
        jpeg_simple_progression(&info);
    // Markers must be written after jpeg_start_compress and before the first scanline.
    jpeg_start_compress(&info, TRUE);
    for (auto &[marker, data] : options.markers)
        jpeg_write_marker(&info, marker, reinterpret_cast<const JOCTET *>(data.data()), unsigned(data.size()));
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + std::size_t(y) * std::size_t(width) * std::size_t(components));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

Png ReadPng(const std::filesystem::path &file)
{
    cairo_surface_t *s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("not a PNG: " + file.string());
    }
    Png png;
    png.width = cairo_image_surface_get_width(s);
    png.height = cairo_image_surface_get_height(s);
    const unsigned char *data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            // cairo surfaces from PNGs hold premultiplied ARGB in native 32-bit words, so shifting
            // reads each channel whatever the byte order.
            std::uint32_t px = reinterpret_cast<const std::uint32_t *>(data + y * stride)[x];
            std::uint32_t a = px >> 24;
            png.argb.push_back(std::uint8_t(a));
            for (int shift : {16, 8, 0}) {
                std::uint32_t v = (px >> shift) & 0xff;
                // Undoes premultiplication with rounding: a = 128, v = 64 gives (16320 + 64) / 128
                // = 128; a zero alpha gives 0 for every colour.
                png.argb.push_back(std::uint8_t(a ? std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) : 0));
            }
        }
    cairo_surface_destroy(s);
    return png;
}

bool Separation::HasPlate(const std::string &ink) const
{
    return std::filesystem::exists(PlateFile(ink));
}

std::filesystem::path Separation::PlateFile(const std::string &ink) const
{
    // Ghostscript writes "%" and "/" of an ink's name into a plate's file name as %25 and %2F.
    std::string name;
    for (char c : ink)
        name += c == '%' ? "%25" : c == '/' ? "%2F" : std::string(1, c);
    // A composite /t/a.tif and ink Cyan give /t/a(Cyan).tif.
    return composite.parent_path() / (composite.stem().string() + "(" + name + ").tif");
}

int Separation::InkAt(const std::string &ink, int x, int y) const
{
    // An ink with no plate reads as no ink at all.
    if (!HasPlate(ink))
        return 0;
    auto plate = ReadPlate(PlateFile(ink));
    // Flips y: on a plate 100 high, document y 0 is row 99; points outside the plate throw from
    // inkAt.
    return plate.inkAt(x, plate.height - 1 - y);
}

int Separation::InkNear(const std::string &ink, int x, int y) const
{
    int most = 0;
    // A 7 × 7 window centred on the point; each of its 49 points goes through InkAt and so reads
    // the plate file again.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            most = std::max(most, InkAt(ink, x + dx, y + dy));
    return most;
}

int Separation::InkedPixels(const std::string &ink) const
{
    if (!HasPlate(ink))
        return 0;
    auto plate = ReadPlate(PlateFile(ink));
    int inked = 0;
    for (auto sample : plate.samples)
        inked += sample != 255; // plates store 255 for no ink
    return inked;
}

std::array<int, 4> Separation::InkedBounds(const std::string &ink) const
{
    if (!HasPlate(ink))
        return {0, 0, 0, 0};
    auto plate = ReadPlate(PlateFile(ink));
    // An empty box: left and bottom start past the far edges and right and top at -1, so the first
    // inked pixel sets all four and r stays -1 when none is found.
    int l = plate.width, b = plate.height, r = -1, t = -1;
    for (int y = 0; y < plate.height; ++y)
        for (int x = 0; x < plate.width; ++x)
            if (plate.inkAt(x, y) > 0) {
                const int up = plate.height - 1 - y;
                // Right and top are exclusive: the only inked pixel at x 5 in the last row of a
                // plate 10 high gives (5, 0, 6, 1).
                l = std::min(l, x), r = std::max(r, x + 1), b = std::min(b, up), t = std::max(t, up + 1);
            }
    return r < 0 ? std::array<int, 4>{0, 0, 0, 0} : std::array<int, 4>{l, b, r, t};
}

Separation Separate(const std::filesystem::path &file)
{
    Separation s;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // rfind from position 0 only matches at the start, so this is a prefix test.
    const bool pdf = line.rfind("%PDF-", 0) == 0;
    // Without a BoundingBox line the page falls back to 1 × 1 point.
    int left = 0, bottom = 0, right = 1, top = 1;
    while (!pdf && std::getline(in, line))
        if (line.rfind("%%BoundingBox:", 0) == 0) {
            s.boundingBox = line;
            // Each "%%" in the sscanf format matches one literal '%'.
            std::sscanf(line.c_str(), "%%%%BoundingBox: %d %d %d %d", &left, &bottom, &right, &top);
            break;
        }
    // tiffsep writes the composite here and each plate beside it under the name PlateFile builds.
    s.composite = file.parent_path() / (file.stem().string() + ".tif");
    std::vector<std::string> argv{"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r72", "-sDEVICE=tiffsep",
                                  "-sCompression=none", "-sOutputFile=" + s.composite.string()};
    if (!pdf)
        argv.insert(argv.begin() + 5, {"-dFIXEDMEDIA", "-dDEVICEWIDTHPOINTS=" + std::to_string(std::max(right, 1)),
                                       "-dDEVICEHEIGHTPOINTS=" + std::to_string(std::max(top, 1))});
    argv.push_back(file.string());
    auto r = RunTool(argv);
    // EXPECT rather than ASSERT, so the Separation is still returned after a failed run.
    EXPECT_EQ(r.status, 0) << r.output;
    return s;
}

} // namespace outputcheck
