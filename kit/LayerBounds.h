// Work layers and bounding rectangles of the commands. Each helper exists once; the behaviours the
// commands differ in are a variant argument, and each command names the variant it uses.
// Rectangles are (left, top, right, bottom) in points with y growing upwards; a helper that
// measured nothing gives the zero rectangle.
#pragma once

#include <vector>

#include "hostapi/AITypes.h"

// How CreateLayer names and places the layer.
enum class LayerVariant {
    Named,         // the caller's name, above all layers
    NamedOrdered,  // the caller's name, placed with the caller's paint order among all layers
    NamedEditable, // the caller's name, above all layers, made editable
};

// Which art of a layer GetPrintBounds measures.
enum class PrintBoundsVariant {
    VisibleUnlocking, // hidden art is skipped with its subtree; locked art is unlocked, then measured
    PrintingUnlocking, // as VisibleUnlocking, and a sub-layer that prints nothing (hidden, not
                       // printed or a template) is skipped with its art
    VisibleOnly,      // hidden art is skipped with its subtree
    AllArt,           // no attribute test
};

// What of each art GetPrintBounds measures: its geometry, or the area its paint covers, half the
// stroke width added around stroked paths (the extent a printed file's bounding box must hold).
enum class BoundsExtent {
    Geometry,
    WithStrokes,
};

// Which layers GetMaxBounds measures.
enum class MaxBoundsVariant {
    VisibleLayers,
    AllLayers,
};

// How CreateBoundsPath places and paints the rectangle.
enum class BoundsPathVariant {
    Unpainted,           // on top inside the layer's group; no fill, no stroke; not selected
    UnpaintedSelected,   // inside the layer's group with the caller's paint order; no paint; selected
    WhiteUnderSelection, // just behind the last selected top-level art of the layer (none: at the
                         // bottom of the layer's group); filled white; selected
    Filled,              // on top inside the layer's group; the caller's fill, no stroke; not selected
};

struct BoundsPathOptions {
    ASInt16 paintOrder = kPlaceInsideOnTop; // UnpaintedSelected: top or bottom of the layer's group
    AIColor fill{};                         // Filled: the fill colour
};

// A new layer whose title is the name (a message tag gives its message) followed by the first
// number from 1 that no layer's title has yet; visible. paintOrder is used by NamedOrdered only.
ASErr CreateLayer(LayerVariant variant, const char *name, AILayerHandle *layer,
                  ASInt16 paintOrder = kPlaceAboveAll);
// The union of the bounds of the layer's art; a clip group counts by its clipping paths only.
ASErr GetPrintBounds(PrintBoundsVariant variant, AILayerHandle layer, AIRealRect *bounds,
                     BoundsExtent extent = BoundsExtent::Geometry);
// The union of the bounds of the group's direct members that are clipping paths; *found tells
// whether there was one.
ASErr GetClipPathBounds(AIArtHandle group, bool *found, AIRealRect *bounds);
// The union of GetPrintBounds over the document's layers; a taken layer that measured nothing
// contributes the zero rectangle, so the result holds the origin. The art VisibleUnlocking
// unlocked is added to *unlocked when given.
ASErr GetMaxBounds(MaxBoundsVariant layers, PrintBoundsVariant art, AIRealRect *bounds,
                   std::vector<AIArtHandle> *unlocked = nullptr, BoundsExtent extent = BoundsExtent::Geometry);
// The rectangle every file of one run shares (the print output, the 2.5D output, the braille and
// layered outputs, each with this rectangle as its unpainted bounds path): the art that prints,
// that is the layers that are visible, printed and no template measured as
// GetPrintBounds(PrintingUnlocking) does, with the extent WithStrokes (clipping paths too), as the
// host measures a file's box. So a stroked line on the edge widens every file's box alike, the
// files share one box, and art that prints in no file (on a non-printing or template layer, a
// hidden sub-layer, hidden art) widens none; a layer without art adds nothing. Nothing printing
// gives the zero rectangle.
ASErr GetRunBounds(AIRealRect *bounds, std::vector<AIArtHandle> *unlocked = nullptr);
// The one-layer form: GetPrintBounds of that layer.
ASErr GetMaxBounds(PrintBoundsVariant art, AILayerHandle layer, AIRealRect *bounds);
// A closed four-corner path over the rectangle in the layer, placed and painted as the variant
// says; *path (when given) receives it.
ASErr CreateBoundsPath(BoundsPathVariant variant, AILayerHandle layer, const AIRealRect &rect,
                       const BoundsPathOptions &options = {}, AIArtHandle *path = nullptr);
// Whether the art must be copied on its own when the set is copied: copying exactly the members
// for which it holds copies each selected tree once. A failure is raised again to the caller's
// protected block.
bool IsNeedsArt(AIArtHandle art, AIArtSet set);
// The name the watermark and braille commands know it by.
inline bool IsNeedsCopyArt(AIArtHandle art, AIArtSet set)
{
    return IsNeedsArt(art, set);
}
