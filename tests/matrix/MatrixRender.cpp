/*
 * Turns what the outputs wrote into per-ink pixel maps that can be checked in document points. EPS
 * and PDF files go through Ghostscript's tiffsep device, and ReadPlates then collects the per-ink
 * TIFFs it wrote and deletes them. PNG previews are read whole instead. Sheet::Cell maps each
 * point of a cell to a pixel through the sheet's left, bottom or top, and counts inked pixels per
 * ink and once more under kAnyInk. Bounding boxes come either from Ghostscript's bbox device or
 * from the file's own comment.
 */
#include "MatrixRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <locale>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace matrix {
namespace {

namespace fs = std::filesystem;
using outputcheck::RunTool;

// A pixel holds ink when a plate has more than an eighth of full ink there: anti-aliased edges
// and the last bits of a gradient ramp do not count.
constexpr int kInked = 32;

std::string Contents(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The plates tiffsep wrote beside the composite, by ink; the files are removed once read.
std::map<std::string, outputcheck::Plate> ReadPlates(const fs::path &composite)
{
    std::map<std::string, outputcheck::Plate> plates;
    // tiffsep names each plate "<stem>(<ink>).tif"; for the composite "one.sep.tif" the plate
    // "one.sep(Cyan).tif" yields the ink "Cyan", the 5 being the length of ").tif".
    const std::string stem = composite.stem().string() + "(";
    for (const auto &entry : fs::directory_iterator(composite.parent_path())) {
        const std::string name = entry.path().filename().string();
        // The composite itself fails the prefix test, and the length check keeps the substr below
        // from running negative.
        if (name.rfind(stem, 0) != 0 || name.size() < stem.size() + 5)
            continue;
        const std::string ink = name.substr(stem.size(), name.size() - stem.size() - 5);
        plates.emplace(ink, outputcheck::ReadPlate(entry.path()));
    }
    // Files are removed only after the directory walk ends, so deleting cannot disturb the
    // iteration.
    for (const auto &[ink, plate] : plates)
        fs::remove(composite.parent_path() / (stem + ink + ").tif"));
    fs::remove(composite);
    return plates;
}

// Separates the file with the media options; the setup's PostScript runs once the output file is
// named, before the file.
void Separate(const fs::path &file, const fs::path &composite, std::vector<std::string> media,
              const std::string &setup = {})
{
    // 72 dpi makes one pixel span one point, which lets Cell index plates directly by document
    // point.
    std::vector<std::string> argv{"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r72", "-sDEVICE=tiffsep",
                                  "-sCompression=none"};
    argv.insert(argv.end(), media.begin(), media.end());
    argv.push_back("-sOutputFile=" + composite.string());
    // "-c" runs the setup PostScript and "-f" ends it, so the following argument is read as the
    // file to render.
    if (!setup.empty())
        argv.insert(argv.end(), {"-c", setup, "-f"});
    argv.push_back(file.string());
    const auto r = RunTool(argv);
    if (r.status != 0)
        throw std::runtime_error("Ghostscript cannot separate " + file.string() + ": " + r.output);
}

bool IsShown(const std::uint8_t *argb)
{
    // Byte 0 is taken as alpha: a pixel counts when it is more than half opaque and at least one
    // colour byte is below 235, so near-white pixels do not count.
    return argb[0] > 128 && (argb[1] < 235 || argb[2] < 235 || argb[3] < 235);
}

void Add(InkArea &area, int x, int y)
{
    // The first pixel sets the box to its own one-point square; otherwise the zero box would
    // stretch to the origin. Pixel (3,4) gives {3,4,4,5}, then (7,2) widens it to {3,2,8,5}.
    if (area.pixels == 0)
        area.box = {x, y, x + 1, y + 1};
    area.box = {std::min(area.box[0], x), std::min(area.box[1], y), std::max(area.box[2], x + 1),
                std::max(area.box[3], y + 1)};
    ++area.pixels;
}

std::array<int, 4> Scan(const fs::path &eps, const std::string &pattern, const std::string &text)
{
    std::smatch m;
    std::array<int, 4> box{0, 0, 0, 0};
    // Each number follows one space and may be negative or fractional; lround rounds halves away
    // from zero, so 14.5 becomes 15.
    const std::string number = R"( (-?[\d.]+))";
    if (std::regex_search(text, m, std::regex(pattern + number + number + number + number)))
        for (int i = 0; i < 4; ++i)
            box[std::size_t(i)] = int(std::lround(std::stod(m[i + 1])));
    else
        throw std::runtime_error("no " + pattern + " for " + eps.string());
    return box;
}

} // namespace

CellInks Sheet::Cell(int x, int y, int side) const
{
    CellInks cell;
    // Preview rows count down from the top, so with top 299 the point row 298 maps to pixel row 0.
    if (isPreview) {
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx) {
                const int px = int(std::lround(x + dx - left)), py = int(std::lround(top - 1 - (y + dy)));
                if (px < 0 || py < 0 || px >= preview.width || py >= preview.height)
                    continue;
                if (IsShown(preview.at(px, py)))
                    Add(cell[kShown], dx, dy);
            }
        return cell;
    }
    for (const auto &[ink, plate] : plates)
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx) {
                // Plate rows also count from the top: with bottom 0 and height 300, document y 10
                // lands on row 289.
                const int px = int(std::lround(x + dx - left)), up = int(std::lround(y + dy - bottom));
                const int py = plate.height - 1 - up;
                if (px < 0 || py < 0 || px >= plate.width || py >= plate.height)
                    continue;
                if (plate.inkAt(px, py) > kInked)
                    Add(cell[ink], dx, dy);
            }
    // A pixel inked on several plates counts only once under kAnyInk; the break stops at the first
    // plate that inks it.
    for (int dy = 0; dy < side; ++dy)
        for (int dx = 0; dx < side; ++dx)
            for (const auto &[ink, plate] : plates) {
                const int px = int(std::lround(x + dx - left)), up = int(std::lround(y + dy - bottom));
                const int py = plate.height - 1 - up;
                if (px >= 0 && py >= 0 && px < plate.width && py < plate.height && plate.inkAt(px, py) > kInked) {
                    Add(cell[kAnyInk], dx, dy);
                    break;
                }
            }
    for (auto it = cell.begin(); it != cell.end();)
        it = it->second.pixels ? std::next(it) : cell.erase(it);
    return cell;
}

std::array<int, 4> Sheet::InkedBox() const
{
    // Pixels are turned back into document points through left and bottom; a sheet with no ink
    // returns the all-zero box.
    InkArea all;
    for (const auto &[ink, plate] : plates)
        for (int py = 0; py < plate.height; ++py)
            for (int px = 0; px < plate.width; ++px)
                if (plate.inkAt(px, py) > kInked)
                    Add(all, int(std::lround(left)) + px, int(std::lround(bottom)) + plate.height - 1 - py);
    return all.box;
}

Sheet ReadEps(const fs::path &eps, int pageWidth, int pageHeight)
{
    Sheet sheet;
    sheet.name = eps.filename().string();
    const fs::path composite = eps.parent_path() / (eps.stem().string() + ".sep.tif");
    // A fixed page of the document's size keeps the EPS art at its own coordinates, so left and
    // bottom stay 0.
    Separate(eps, composite,
             {"-dFIXEDMEDIA", "-dDEVICEWIDTHPOINTS=" + std::to_string(pageWidth),
              "-dDEVICEHEIGHTPOINTS=" + std::to_string(pageHeight)});
    sheet.plates = ReadPlates(composite);
    const std::string text = Contents(eps);
    const auto at = text.find("%%BoundingBox:");
    // The whole line is kept without its newline; a file with no such line leaves boundingBox
    // empty.
    if (at != std::string::npos)
        sheet.boundingBox = text.substr(at, text.find('\n', at) - at);
    return sheet;
}

Sheet ReadPdf(const fs::path &pdf, double left, double bottom)
{
    Sheet sheet;
    sheet.name = pdf.filename().string();
    const fs::path composite = pdf.parent_path() / (pdf.stem().string() + ".sep.tif");
    // A page whose corner lies between whole points (one fitted to its art with a margin) is drawn
    // moved by the fraction, so that each pixel spans a whole point of the document as in the EPS
    // files: else an edge on a whole point falls inside a pixel, which Ghostscript fills.
    const double wholeLeft = std::floor(left), wholeBottom = std::floor(bottom);
    std::string setup;
    // With left 14.58, the page is shifted 0.58 by translate and the sheet starts at 14; whole
    // corners need no setup.
    if (wholeLeft != left || wholeBottom != bottom) {
        std::ostringstream install;
        // The classic locale makes sure the decimal separator is a point, as PostScript requires.
        install.imbue(std::locale::classic());
        install << "<</Install {" << left - wholeLeft << " " << bottom - wholeBottom << " translate}>> setpagedevice";
        setup = install.str();
    }
    Separate(pdf, composite, {}, setup);
    sheet.plates = ReadPlates(composite);
    sheet.left = wholeLeft;
    sheet.bottom = wholeBottom;
    return sheet;
}

Sheet ReadPreview(const fs::path &png, double left, double top)
{
    Sheet sheet;
    sheet.name = png.filename().string();
    sheet.preview = outputcheck::ReadPng(png);
    // Only left and top matter for a preview; bottom stays 0 and Cell ignores it.
    sheet.isPreview = true;
    sheet.left = left;
    sheet.top = top;
    return sheet;
}

std::array<int, 2> LowerLeftBlack(const Sheet &sheet)
{
    if (sheet.isPreview) {
        // The scan starts at the bottom row and goes left to right, so the first hit is the
        // lowest, then leftmost, shown pixel; its row is then counted up from the bottom.
        for (int py = sheet.preview.height - 1; py >= 0; --py)
            for (int px = 0; px < sheet.preview.width; ++px)
                if (IsShown(sheet.preview.at(px, py)))
                    return {px, sheet.preview.height - 1 - py};
        return {-1, -1};
    }
    // For EPS and PDF only the Black plate is searched; a sheet without one, or with no ink on it,
    // gives {-1, -1}.
    const auto found = sheet.plates.find("Black");
    if (found == sheet.plates.end())
        return {-1, -1};
    const outputcheck::Plate &plate = found->second;
    for (int py = plate.height - 1; py >= 0; --py)
        for (int px = 0; px < plate.width; ++px)
            if (plate.inkAt(px, py) > kInked)
                return {px, plate.height - 1 - py};
    return {-1, -1};
}

std::array<double, 4> MediaBox(const fs::path &pdf)
{
    const std::string text = Contents(pdf);
    const auto box = text.find("/MediaBox");
    std::array<double, 4> media{0, 0, 0, 0};
    // Only the first /MediaBox in the file's text is read, taking the four numbers after its
    // opening bracket; if fewer than four parse, it throws.
    if (box == std::string::npos ||
        std::sscanf(text.c_str() + text.find('[', box) + 1, "%lf %lf %lf %lf", &media[0], &media[1], &media[2],
                    &media[3]) != 4)
        throw std::runtime_error("no MediaBox in " + pdf.string());
    return media;
}

std::array<int, 4> MeasuredBox(const fs::path &eps)
{
    // At 720 dpi: the device's own 4000 dpi takes many seconds over a mesh.
    const auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r720", "-sDEVICE=bbox", eps.string()});
    if (r.status != 0)
        throw std::runtime_error("Ghostscript cannot measure " + eps.string() + ": " + r.output);
    // The high-resolution box, rounded: the whole-point one is rounded outwards, a point beyond
    // an edge that lies on a whole point.
    return Scan(eps, "%%HiResBoundingBox:", r.output);
}

std::array<int, 4> DeclaredBox(const fs::path &eps)
{
    // The box comes from the file's own %%BoundingBox comment; a comment without four numbers is
    // skipped and the search moves on, and if none is found it throws.
    return Scan(eps, "%%BoundingBox:", Contents(eps));
}

} // namespace matrix
