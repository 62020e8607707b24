// The one drawing model of the host's writers: a walk over the art that resolves styles into
// device paints and hands paths, clips, transparency groups and rasters to a back-end. The EPS,
// PDF and cairo back-ends implement Painter; none of them looks at the document itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/model/Document.h"

namespace host::output {

struct SubPath {
    std::vector<AIPathSegment> segments;
    bool closed = false;
};
using Outline = std::vector<SubPath>;

enum class ColorSpace { Gray, Cmyk, Rgb, Separation };

// A colour in device terms. Gray is the device level (0 black .. 1 white); CMYK and RGB 0..1.
// A separation carries its ink name, its alternate (CMYK or RGB at full strength) and the amount
// of ink (1 full, 0 none).
struct Ink {
    ColorSpace space = ColorSpace::Gray;
    double value[4]{};
    std::string spotName;
    ColorSpace alternateSpace = ColorSpace::Cmyk;
    double alternate[4]{};
    double tint = 1;
    // A separation made from a custom colour of the document: that colour's index in the
    // document's list (the same index always gives the same name and alternate). -1 for any other
    // ink, such as one a placed file names.
    int customColor = -1;

    // The same colour converted to RGB 0..1 (for raster back-ends).
    void toRgb(double rgb[3]) const;
    // The same colour in CMYK terms (separations by their alternate).
    void toCmyk(double cmyk[4]) const;
};

// A gradient resolved for one shading: axial from -> to, or radial around `from` with `radius`.
// Stops are ordered positions 0..1 whose inks share one space (one separation, or one process
// space).
struct Shade {
    bool radial = false;
    AIRealPoint from{}, to{};
    double radius = 0;
    std::vector<std::pair<double, Ink>> stops;
};

class Painter;

// A pattern resolved for one paint: the tile art, drawn by drawTile in tile coordinates, repeats
// every tile rectangle; matrix maps tile coordinates to the coordinates of the painted art.
struct Tiling {
    AIRealRect tile{};
    AIRealMatrix matrix{1, 0, 0, 1, 0, 0};
    std::function<void(Painter &)> drawTile;
};

struct Paint {
    bool isShade = false;
    bool isTiling = false;
    Ink ink;
    Shade shade;
    Tiling tiling;
    bool overprint = false;
};

class PixelSource;
struct DctData;

// Pixels drawn over a rectangle, first row at the top: gray (255 white), RGB, or CMYK (255 full
// ink), each optionally followed by an alpha channel. The pixels are held whole (a raster, a
// decoded PNG or TIFF), or decoded from their file as a back-end reads them (a placed JPEG).
struct Image {
    ColorSpace space = ColorSpace::Gray;
    bool alpha = false;
    int width = 0, height = 0;
    const std::uint8_t *pixels = nullptr; // width × height × (components + alpha) bytes; null: source has them
    const PixelSource *source = nullptr;
    // The JPEG data of an image drawn as it is (docs/host-output.md), which the vector back-ends
    // write unchanged; null for every other image.
    const DctData *dct = nullptr;
    // Keeps the pixels, the source and the data alive for a back-end that reads them after the
    // drawing (the PDF writer's streams, which qpdf reads as it writes the file).
    std::shared_ptr<const void> owner;
    AIRealRect bounds{};

    int components() const { return space == ColorSpace::Cmyk ? 4 : space == ColorSpace::Rgb ? 3 : 1; }
    int channels() const { return components() + (alpha ? 1 : 0); }
    // Hands each row, from the top, to row until it answers false: straight from the pixels held,
    // or decoded one at a time from the source, which keeps none of them.
    void eachRow(const std::function<bool(const std::uint8_t *row)> &row) const;
    // The same image with its pixels held whole: a source's are decoded once and kept with it, and
    // may be sampled down (the size of the image returned says so).
    Image whole() const;
};

// Pixels decoded from a file when they are read. Throws LinkedFileError when the file's data
// cannot be decoded.
class PixelSource {
public:
    virtual ~PixelSource() = default;
    // Every row from the top, one at a time, until row answers false.
    virtual void eachRow(const std::function<bool(const std::uint8_t *row)> &row) const = 0;
    // All pixels, decoded on the first call and kept: width × height × channels bytes.
    virtual const std::uint8_t *whole(int &width, int &height) const = 0;
};

// A JPEG as the vector back-ends pass it through: the parts of the file a DCT decoder reads, in
// their order, from its start marker to its end marker (its metadata left out), and whether its
// CMYK values are Adobe's inverted ones (255 no ink), which the image's Decode array turns back.
struct DctData {
    std::vector<std::string_view> pieces;
    bool inverted = false;

    std::size_t size() const;
};

// A placed EPS or PDF file as the vector back-ends embed it: its bytes, its own bounding box (the
// EPS box or the PDF page's crop box), and the spot inks it names.
struct PlacedVector {
    enum class Kind { Eps, Pdf } kind = Kind::Eps;
    std::filesystem::path file;
    std::string data;   // EPS: the PostScript section; PDF: the whole file
    AIRealRect box{};   // in the file's own coordinates (left, top, right, bottom)
    AIRealRect bounds{}; // where it lands in the document
    std::vector<Ink> spots;
    // The process inks an EPS's %%DocumentProcessColors names; none when it names none (a PDF).
    std::optional<std::vector<std::string>> processInks;
    // Pixels of the file for raster back-ends at a resolution (pixels per inch of the file's own
    // coordinates), rendered by Ghostscript: RGB with alpha.
    std::function<std::vector<std::uint8_t>(double resolution, int &width, int &height)> render;
};

// A gradient mesh resolved for one shading: patches of twelve boundary points (sixteen with
// interior points for tensor-product patches) and one ink per corner, all inks in one space; and
// the mesh's shape, each patch's boundary as a closed subpath, all turning the same way (so that
// they are one shape by the non-zero rule), which the vector back-ends clip the shading to.
struct MeshShade {
    bool tensor = false;
    struct Patch {
        std::vector<AIRealPoint> points;
        Ink corners[4];
    };
    std::vector<Patch> patches;
    Outline shape;
};

struct StrokeParams {
    double width = 1;
    ASInt16 cap = kAIButtCap, join = kAIMiterJoin;
    double miterLimit = 4;
    std::vector<double> dash;
    double dashOffset = 0;
};

// The outlines handed to a painter are only valid during the call: the walk reuses their storage.
class Painter {
public:
    virtual ~Painter() = default;
    // Everything drawn until endGroup is composited as one group with the opacity (0..1) and the
    // blending mode (AIBlendingMode). Only called when they are not opacity 1 and normal.
    virtual void beginGroup(double opacity, int blendingMode) = 0;
    virtual void endGroup() = 0;
    // Everything drawn until endClip is clipped by the outline.
    virtual void beginClip(const Outline &outline, bool evenOdd) = 0;
    virtual void endClip() = 0;
    virtual void fill(const Outline &outline, const Paint &paint, bool evenOdd) = 0;
    virtual void stroke(const Outline &outline, const Paint &paint, const StrokeParams &params) = 0;
    // Pixels mapped onto their bounds (raster art and placed image files).
    virtual void image(const Image &image) = 0;
    // Everything drawn until endTransform is drawn through the matrix (symbol instances).
    virtual void beginTransform(const AIRealMatrix &matrix) = 0;
    virtual void endTransform() = 0;
    // A placed EPS or PDF file, its box fitted onto its bounds.
    virtual void placed(const PlacedVector &file) = 0;
    // A gradient mesh.
    virtual void mesh(const MeshShade &mesh) = 0;
    // An art with an opacity mask: its content comes first, then — when beginMaskArt answers
    // true — the mask art, and endMask composites the content through the mask art's luminosity.
    // Back-ends without soft masks keep the defaults: the content paints unmasked.
    virtual void beginMaskedContent() {}
    virtual bool beginMaskArt() { return false; }
    virtual void endMask(bool clipping, bool inverted) {}
};

// Which layers a document drawing takes: visible ones, and of those only printed ones when
// printedOnly (files for print), or every visible one (previews and exports).
struct LayerFilter {
    bool printedOnly = true;
};

// A placed art whose linked file is missing or cannot be read.
struct LinkedFileError : std::runtime_error {
    LinkedFileError(const std::string &file, const std::string &problem)
        : std::runtime_error("the linked file " + file + " " + problem), file(file)
    {
    }
    std::string file;
};

// The most symbol instances one drawing draws, those inside other instances counted: a symbol
// holding several instances of itself (or of symbols that hold it) would otherwise multiply its
// art at every level, a document of a few kilobytes drawing gigabytes. A drawing that would draw
// more ends with DrawingLimitError, which names the symbol.
constexpr std::size_t kMaxSymbolInstances = 1000000;

struct DrawingLimitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a drawing puts the linked files it cannot draw: with none, the first such file ends the
// drawing with LinkedFileError; with a list, the file is added to it and its art is left out.
using LinkProblems = std::vector<LinkedFileError>;

// Draws the document's layers bottom to top, each layer's art back to front. Hidden art and art
// under a hidden ancestor are skipped.
void DrawDocument(const model::Document &doc, Painter &painter, LayerFilter filter = {},
                  LinkProblems *problems = nullptr);
// Draws one art and its visible subtree: nothing of art on a hidden layer, and a layer's group
// without its hidden sub-layers.
void DrawArt(const model::Document &doc, model::Id art, Painter &painter, LinkProblems *problems = nullptr);

// Bounds over all visible art of the layers the filter takes, strokes included (half the width
// around the path, and the miter tips and projecting caps that reach further); unpainted paths
// count. False when nothing was measured.
bool DrawingBounds(const model::Document &doc, LayerFilter filter, AIRealRect &bounds);

// DrawDocument and DrawingBounds in one pass over the layers' art, so that each art is read from
// memory once: the same drawing, and the same bounds (their union does not depend on the order
// the arts are measured in). False when nothing was measured.
bool DrawAndMeasureDocument(const model::Document &doc, Painter &painter, AIRealRect &bounds, LayerFilter filter = {},
                            LinkProblems *problems = nullptr);

// The spot inks of a drawing (one per name, as first met) in the order of the document's custom
// colours, matched by name; inks the document does not define (those only placed files name)
// follow in the order given.
std::vector<Ink> InDocumentOrder(const model::Document &doc, const std::vector<Ink> &spots);

} // namespace host::output
