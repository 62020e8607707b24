// One art of a document's tree, and the id that names it: a value type, so a copy of an art is a
// copy of all it holds.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hostapi/AITypes.h"

namespace host::model {

using Id = std::uint64_t;
constexpr Id kNoId = 0;

// A new id from the one counter of the whole process.
Id NewId();

// One patch of a gradient mesh: the boundary as four cubic curves, twelve points starting at corner
// 0 (each curve starts at a corner: points 0, 3, 6 and 9), then optionally four interior control
// points, one near each corner in corner order (a tensor-product patch); a colour per corner.
struct MeshPatch {
    std::vector<AIRealPoint> points;
    AIColor colors[4]{};
};

struct Art {
    Id id = kNoId;
    ASInt16 type = kGroupArt; // AIArtType
    Id parent = kNoId;        // kNoId for a layer group
    Id layer = kNoId;         // the layer whose tree holds the art
    std::vector<Id> children; // front to back
    bool isLayerGroup = false;

    ASInt32 attributes = 0; // selected, locked, hidden (stored bits only)
    std::string name;
    std::map<std::string, std::string> tags;
    ASInt32 blendingMode = 0;
    double opacity = 1.0;
    bool isolated = false;

    AIPathStyle style{}; // paths and text frames
    std::vector<AIPathSegment> segments;
    bool closed = false;
    bool clipped = false; // groups: a clip group

    // Text frames: the text starts at position (baseline), set in the font at the size.
    std::string text, font;
    double fontSize = 12;
    AIRealPoint position{};

    // Placed, raster, mesh, symbol and opaque kinds are measured by their stored bounds.
    AIRealRect bounds{};
    std::string file;       // placed: the linked file
    std::string symbolName; // symbol instance: the symbol it shows
    AIRealMatrix matrix{1, 0, 0, 1, 0, 0};
    std::vector<MeshPatch> patches; // mesh
    int pixelWidth = 0, pixelHeight = 0, channels = 0; // raster
    std::vector<std::uint8_t> pixels;                  // raster, row by row, channels per pixel

    Id editArt = kNoId, resultArt = kNoId; // plug-in art
    std::string pluginName;                // plug-in art: the plug-in that draws it

    // Live effects of the art's appearance (AIEffectKind bits): counted by the art style's
    // summary, not drawn by this host.
    struct Effect {
        std::string name;
        ASInt32 kind = 0;
    };
    std::vector<Effect> effects;
};

} // namespace host::model
