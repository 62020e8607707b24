// What the outputs of the matrix print, read with programs nobody here wrote: an EPS or PDF file
// separated by Ghostscript's tiffsep device at 72 dpi into one plate per ink (a pixel per point),
// a PNG preview read by cairo. Each is held in memory once and looked at cell by cell, in
// document points.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "tests/unit/OutputCheck.h"

namespace matrix {

// An ink's pixels in one cell: how many, and the box they cover (left, bottom, right, top in
// points from the cell's lower left corner; zeros when there are none).
struct InkArea {
    int pixels = 0;
    std::array<int, 4> box{0, 0, 0, 0};
};
using CellInks = std::map<std::string, InkArea>;

// The name a cell's inks are counted under together: the pixels that hold any ink.
inline constexpr const char *kAnyInk = "any ink";

// The ink name a PNG preview's pixels count under: any pixel that is not white.
inline constexpr const char *kShown = "shown";

// One page an output wrote, by its inks.
struct Sheet {
    std::string name;
    std::map<std::string, outputcheck::Plate> plates; // EPS and PDF: by ink
    outputcheck::Png preview;                         // PNG
    bool isPreview = false;
    // The document point of the page's lower left corner (PNG: of its upper left corner, top).
    double left = 0, bottom = 0, top = 0;
    std::string boundingBox; // EPS: the file's %%BoundingBox line

    // The inks of the cell at (x, y), a cell's side wide, in document points, and all of them
    // together under kAnyInk.
    CellInks Cell(int x, int y, int side) const;
    // The box of all the ink of the sheet in document points (left, bottom, right, top).
    std::array<int, 4> InkedBox() const;
};

// An EPS separated over the document's page (its art keeps its coordinates).
Sheet ReadEps(const std::filesystem::path &eps, int pageWidth, int pageHeight);
// A PDF's first page separated; the page's lower left corner lies at (left, bottom) of the
// document the art came from (between whole points too: the sheet then starts at the whole point
// below).
Sheet ReadPdf(const std::filesystem::path &pdf, double left, double bottom);
// A preview whose upper left pixel shows the document point (left, top).
Sheet ReadPreview(const std::filesystem::path &png, double left, double top);

// The lower left corner of the black anchor square of a sheet, in its own pixels counted from its
// lower left corner: where a page fitted to its art begins.
std::array<int, 2> LowerLeftBlack(const Sheet &sheet);

// The MediaBox of a PDF's page (left, bottom, right, top).
std::array<double, 4> MediaBox(const std::filesystem::path &pdf);

// What Ghostscript's bbox device measures of an EPS (its high-resolution box to the nearest
// point), and the box its %%BoundingBox line says.
std::array<int, 4> MeasuredBox(const std::filesystem::path &eps);
std::array<int, 4> DeclaredBox(const std::filesystem::path &eps);

} // namespace matrix
