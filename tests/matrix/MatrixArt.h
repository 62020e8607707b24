// The rows of the output matrix: every art kind the document format has, each drawn into one cell
// of a grid, and the placements it is also put on (hidden, locked, non-printing and template
// layers and sub-layers). The fixtures are built here: the documents as JSON and the placed files
// (JPEG, TIFF, EPS, PDF drawn by Ghostscript from a few lines of PostScript, the PNG with alpha by
// cairo).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace matrix {

using nlohmann::json;

// A cell is kCell points square; its art lies within kInset of its sides. The grid starts at
// kMargin from the page's lower left corner, columns by kind, rows by placement.
inline constexpr int kCell = 30, kInset = 5, kMargin = 10;
inline constexpr int kPageWidth = 600, kPageHeight = 300;

// Which ink file an ink belongs to in the per-ink outputs.
enum class InkFamily { Process, White, Clear };

struct ArtKind {
    const char *name;
    // The art in the cell whose lower left corner is (x, y); files holds the placed files.
    json (*art)(double x, double y, const std::filesystem::path &files);
    InkFamily family;
    // What it prints, in points from the cell's lower left corner: the box its ink lies in.
    std::array<int, 4> box;
    // Whether it covers the whole box (false: a pattern, an image with a transparent corner,
    // text, a compound path with a hole, a gradient fading to no ink).
    bool solid;
};

// Every art kind, in column order.
const std::vector<ArtKind> &ArtKinds();
// The column of a kind by its name.
int KindColumn(const std::string &name);

// Where a row's art lies: on the top layer, on a top-level layer of its own or on a sub-layer of
// the top layer.
struct Placement {
    const char *name;
    bool subLayer;
    // The layer's flags.
    bool visible, editable, printed, isTemplate;
    // Whether the art prints in the one EPS: the layer and every layer above it visible, printed
    // and no template.
    bool prints;
};
const std::vector<Placement> &Placements();
int PlacementRow(const std::string &name);

// The lower left corner of a cell.
inline std::array<int, 2> CellOrigin(int column, int row)
{
    return {kMargin + kCell * column, kMargin + kCell * row};
}

// The custom colours, gradients, patterns and symbols the kinds use.
json CustomColors();
json Gradients();
json Patterns();
json Symbols();

// Draws the placed files into the folder.
void MakePlacedFiles(const std::filesystem::path &folder);

// A layer (or sub-layer) of the placement holding the art.
json PlacementLayer(const Placement &placement, const std::string &title, json art);

// Two black squares at the page's lower left and upper right corners, outside the grid: the
// extent of every page and preview that is fitted to its art.
json Anchors();
inline constexpr std::array<int, 4> kAnchorBox{1, 1, 599, 299};

// A document of the page size with the layers.
json Document(json layers);

// The art of every kind in the row of the placement, selected where select says so.
json RowArt(int row, const std::filesystem::path &files, const std::vector<std::string> &selected = {});

} // namespace matrix
