// The one drawing model of the host's writers: a walk over the art that resolves styles into
// device paints and hands paths, clips, transparency groups and rasters to a back-end. The EPS,
// PDF and cairo back-ends implement Painter; none of them looks at the document itself.
#pragma once

#include <string>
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

struct Paint {
    bool isShade = false;
    Ink ink;
    Shade shade;
    bool overprint = false;
};

struct StrokeParams {
    double width = 1;
    ASInt16 cap = kAIButtCap, join = kAIMiterJoin;
    double miterLimit = 4;
    std::vector<double> dash;
    double dashOffset = 0;
};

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
    // A raster art: pixels mapped onto its bounds, first row at the top.
    virtual void image(const model::Art &raster) = 0;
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

// Draws the document's layers bottom to top, each layer's art back to front. Hidden art and art
// under a hidden ancestor are skipped.
void DrawDocument(const model::Document &doc, Painter &painter, LayerFilter filter = {});
// Draws one art and its visible subtree.
void DrawArt(const model::Document &doc, model::Id art, Painter &painter);

// Bounds over all visible art of the layers the filter takes, strokes included (half the width
// around the path, and the miter tips and projecting caps that reach further); unpainted paths
// count. False when nothing was measured.
bool DrawingBounds(const model::Document &doc, LayerFilter filter, AIRealRect &bounds);

// The spot inks the drawing of the document uses, by name, in the order of the document's
// custom colours.
std::vector<Ink> SpotInks(const model::Document &doc, LayerFilter filter = {});

} // namespace host::output
