// Helpers for tests that check written files with real tools: a scratch folder, running a tool
// and reading what it printed, and reading the uncompressed TIFF plates Ghostscript writes.
#pragma once

#include <cstdint>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace outputcheck {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path operator/(const std::string &name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct ToolResult {
    int status = -1;
    std::string output; // standard output and standard error together
};

// The whole file (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path &file);

// Runs the program with the arguments (no shell) and collects what it prints.
ToolResult RunTool(const std::vector<std::string> &argv);

// An 8-bit single-channel image (one tiffsep plate).
struct Plate {
    int width = 0, height = 0;
    std::vector<std::uint8_t> samples;
    // The ink at a pixel counted from the top-left corner: 0 none .. 255 full.
    int inkAt(int x, int y) const;
};

// Reads an uncompressed 8-bit grey TIFF; throws std::runtime_error otherwise.
Plate ReadPlate(const std::filesystem::path &file);

// One EPS separated by Ghostscript's tiffsep device at 72 dpi into plates beside it, with its
// bounding box. The plates cover the page from the document's origin to the box's upper right
// corner: Ghostscript 10.0's tiffsep sizes its plates to an EPS's box under -dEPSCrop but does not
// move the art into them. A PDF is separated over its page, so that a page whose lower left corner
// is the origin has document coordinates too.
struct Separation {
    std::string boundingBox;
    std::filesystem::path composite;

    bool HasPlate(const std::string &ink) const;
    std::filesystem::path PlateFile(const std::string &ink) const;
    // The ink at a point in document coordinates.
    int InkAt(const std::string &ink, int x, int y) const;
    // The most ink within a few pixels of a point: for thin lines, whose edges fall between pixels.
    int InkNear(const std::string &ink, int x, int y) const;
    // The number of pixels with any of the ink.
    int InkedPixels(const std::string &ink) const;
    // The rectangle (left, bottom, right, top) in document points that the ink's pixels cover;
    // zeros when there are none.
    std::array<int, 4> InkedBounds(const std::string &ink) const;
};
// Separates the file (EPS or PDF); a Ghostscript failure fails the running test.
Separation Separate(const std::filesystem::path &file);

// Writes pixels as a PNG through libpng's simplified API: format is one of its PNG_FORMAT_ values
// (PNG_FORMAT_RGB, PNG_FORMAT_RGBA, ...), pixels width × height of it, first row at the top. A
// failure fails the running test.
void WritePngFile(const std::filesystem::path &file, int width, int height, int format,
                  const std::vector<std::uint8_t> &pixels);

// How WriteJpegFile stores the pixels: libjpeg's defaults for their components (YCC with a JFIF
// marker for RGB, CMYK with an Adobe marker), at a quality, or as set here.
struct JpegOptions {
    int quality = 100;
    int stored = -1;     // the J_COLOR_SPACE of the file's data; -1 libjpeg's default
    bool adobe = true;   // the Adobe marker libjpeg writes for CMYK, YCCK and RGB data
    bool progressive = false;
    bool arithmetic = false;
    std::vector<std::pair<int, std::string>> markers; // segments (marker code, data) after the header
};

// Writes pixels (components 1 gray, 3 RGB, 4 CMYK, first row at the top) as a JPEG through
// libjpeg, the values as they are. A failure fails the running test.
void WriteJpegFile(const std::filesystem::path &file, int width, int height, int components,
                   const std::vector<std::uint8_t> &pixels, const JpegOptions &options = {});

// A PNG read back through cairo: size and straight A,R,G,B bytes per pixel.
struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> argb;
    const std::uint8_t *at(int x, int y) const { return &argb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
};
// Throws std::runtime_error when the file is no PNG.
Png ReadPng(const std::filesystem::path &file);

// Small documents in the host's JSON form: rectangles, paints, layers.
namespace fixtures {

using nlohmann::json;

// The names of the host's file formats.
inline constexpr const char *kEps = "Adobe Illustrator EPSF";
inline constexpr const char *kPdf = "PDF File Format";
inline constexpr const char *kPng = "Adobe PNG Format";

inline json Rect(double l, double b, double r, double t, json style)
{
    return {{"kind", "path"},
            {"closed", true},
            {"segments", {{{"p", {l, b}}}, {{"p", {l, t}}}, {{"p", {r, t}}}, {{"p", {r, b}}}}},
            {"style", style}};
}

inline json Fill(json color, bool overprint = false)
{
    return {{"fill", {{"on", true}, {"color", color}, {"overprint", overprint}}}};
}

inline json Spot(const std::string &name, double tint = 0)
{
    return {{"custom", name}, {"tint", tint}};
}

inline json Cmyk(double c, double m, double y, double k)
{
    return {{"cmyk", {c, m, y, k}}};
}

inline json Layer(const std::string &title, json art, bool visible = true, bool printed = true)
{
    return {{"kind", "layer"}, {"title", title}, {"visible", visible}, {"printed", printed}, {"art", art}};
}

inline json Doc(json layers, json customColors = json::array(), json gradients = json::array())
{
    return {{"format", "tdoc"},
            {"version", 1},
            {"artboards", {{{"name", "Artboard 1"}, {"bounds", {0, 200, 200, 0}}}}},
            {"customColors", customColors},
            {"gradients", gradients},
            {"layers", layers}};
}

inline json SpotColor(const std::string &name, json cmyk)
{
    return {{"name", name}, {"cmyk", cmyk}, {"spot", true}};
}

} // namespace fixtures

} // namespace outputcheck
