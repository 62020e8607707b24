// The document model: a value type. Copying a document is cheap, since the copies share their arts
// until one of them changes an art (ArtTable). Every object carries an id from one counter for the
// whole process; the suites hand those ids out as handles, so a handle survives undo and a handle
// of a removed object finds nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ArtTable.h"
#include "hostapi/AICustomColor.h"
#include "hostapi/AIGradient.h"
#include "hostapi/AITypes.h"

namespace host::model {

struct Layer {
    Id id = kNoId;
    std::string title;
    bool visible = true, editable = true, printed = true, preview = true, isTemplate = false;
    Id group = kNoId;  // the layer group
    Id parent = kNoId; // the parent layer of a sub-layer
};

struct Artboard {
    std::string name;
    AIRealRect bounds{};
};

// The longest spot colour name PostScript holds: a name of 1,024 bytes or more ends the drawing
// with /limitcheck where the writers' separations turn it into a name (cvn). Documents and
// linked files naming a longer one are refused.
constexpr std::size_t kMaxSpotNameBytes = 1023;

struct CustomColor {
    Id id = kNoId;
    std::string name;
    AICustomColor color{};
};

struct Swatch {
    Id id = kNoId;
    std::string name;
    AIColor color{};
};

struct Gradient {
    Id id = kNoId;
    std::string name;
    ASInt16 type = kLinearGradient;
    std::vector<AIGradientStop> stops;
};

// A pattern: its tile art (a group outside every layer, kNoId for a pattern defined by name only)
// repeats every tile rectangle.
struct Pattern {
    Id id = kNoId;
    std::string name;
    AIRealRect tile{};
    Id art = kNoId;
};

// Everything of a document but its arts: what an undo snapshot copies, since the art table keeps
// its own record of the arts a transaction changed.
struct DocumentFields {
    Id id = kNoId;
    std::string title;           // shown name; the file name once saved
    std::filesystem::path path;  // empty until opened from or saved to a file
    std::string fileFormat;      // name of the format it is saved in
    bool modified = false;
    // Counts the changes to the document's content: the model's own edits and markModified()
    // (or touch()) after a change made in place. A transaction tells whether it changed the
    // document by this number (and the few fields a save sets), not by comparing contents. Not
    // part of the content: neither saved nor compared; an undo puts back the number of its copy.
    std::uint64_t revision = 0;
    ASInt16 rulerUnits = 3;      // kPointsUnits
    ASInt16 colorModel = 2;      // kDocCMYKColor
    AIRealRect bleeds{};
    std::vector<Artboard> artboards;
    int activeArtboard = 0;
    std::vector<CustomColor> customColors;
    std::vector<Swatch> swatches;
    Id swatchListId = kNoId;
    std::vector<Gradient> gradients;
    std::vector<Pattern> patterns;
    std::map<std::string, Id> symbols; // symbol name -> the symbol's art, a group outside every layer
    std::vector<Id> layers;      // top-level layers, top to bottom
    std::map<Id, Layer> layerTable;
    Id currentLayer = kNoId;
    Id isolatedArt = kNoId;      // the group edited in isolation, or none
    AIPathStyle currentStyle{};
};

struct Document : DocumentFields {
    ArtTable arts; // hashed: a handle names its art in one step

    // Records a change made in place to an art's, a layer's or the document's own fields.
    void markModified()
    {
        modified = true;
        ++revision;
    }
    // Records a change that leaves the modified flag as it is (the selection).
    void touch() { ++revision; }

    // --- lookups (nullptr when the id is not this document's)
    // The art to change: copied first when a copy of the document or the undo record shares it.
    // Read through the const lookup, which never copies.
    Art *edit(Id id) { return arts.edit(id); }
    const Art *art(Id id) const { return arts.find(id); }
    const Art *find(Id id) const { return arts.find(id); }
    Layer *layer(Id id);
    const Layer *layer(Id id) const;
    CustomColor *customColor(Id id);
    Gradient *gradient(Id id);
    Swatch *swatch(Id id);

    // --- layers
    // A new top-level layer placed relative to prep (AIPaintOrder), with its group.
    Layer &insertLayer(Id prep, ASInt16 paintOrder, const std::string &title);
    // A sub-layer placed at the front of the parent layer's group.
    Layer &insertSubLayer(Id parentLayer, const std::string &title);
    void deleteLayer(Id layer);
    // Top-level layers, then each one's sub-layers, in pre-order.
    std::vector<Id> allLayersPreOrder() const;
    std::vector<Id> subLayers(Id layer) const;

    // --- art tree
    // A new art of the type placed relative to prep; false when the order is impossible.
    Art *newArt(ASInt16 type, ASInt16 paintOrder, Id prep);
    // Detaches the art from its parent and places it relative to prep.
    bool place(Id art, ASInt16 paintOrder, Id prep);
    void dispose(Id art);
    // Deep copy placed relative to prep in this document; source may be another document's art,
    // whose custom colours, gradients, patterns and symbols then come along by name, and whose
    // placed art keeps naming the files it named there.
    Art *duplicate(const Document &source, Id art, ASInt16 paintOrder, Id prep);
    bool isAncestor(Id ancestor, Id art) const;
    // The art and its subtree, pre-order, members front to back. visit may change arts but must
    // neither add nor remove any.
    void walk(Id root, const std::function<void(const Art &)> &visit) const;
    // Every art of every layer in pre-order, layers top to bottom, layer groups included.
    void walkAll(const std::function<void(const Art &)> &visit) const;

    // --- selection
    // Sets (on) or clears the attribute flags of the art; a change only when they differ.
    void setAttributes(Id art, ASInt32 flags, bool on);
    // Selects or deselects the art with its subtree; deselecting clears the ancestors' marks.
    void setSelected(Id art, bool selected);
    // The layer's group and every art of its tree that is neither locked nor hidden (such art is
    // skipped with its subtree), sub-layers included.
    void selectLayerArt(Id layer);
    // Clears the selected mark of the layer's group and of every art of its tree.
    void deselectLayerArt(Id layer);
    bool anyMemberSelected(Id art) const;
    bool fullySelected(Id art) const;

    // --- clipping
    // Whether the path (or compound path, by its first member) carries the clip flag.
    bool isClipping(Id art) const;
    // The members of a clip group that clip: those with the clip flag, else its first member when
    // that is a path or compound path; none for a group that is not clipped.
    std::vector<Id> clippingMembers(Id group) const;

    // --- measures
    // The bounds of the art and its visible members (through the matrix when given), the zero
    // rectangle when there is nothing to measure.
    AIRealRect bounds(Id art, bool withStroke, const AIRealMatrix *matrix = nullptr) const;
    // The same measure of an art in hand; false when there is nothing to measure.
    bool measure(const Art &art, bool withStroke, const AIRealMatrix *matrix, AIRealRect &out) const;
};

// The id a paint's handle of a custom colour, gradient or pattern holds, and the handle of an id.
inline Id IdOf(const void *handle)
{
    return Id(reinterpret_cast<std::uintptr_t>(handle));
}

template <typename H>
H HandleOf(Id id)
{
    return reinterpret_cast<H>(std::uintptr_t(id));
}

// The file a placed art's link names: a relative link from the document's folder (the current
// folder for a document never saved).
std::filesystem::path LinkedPath(const Document &doc, const std::string &file);

// The name the host shows for art of a type that has no name of its own ("<Path>").
const char *DefaultArtName(ASInt16 type);

// A document with one layer "Layer 1" and one artboard of the size given.
Document NewDocument(const std::string &title, ASInt16 colorModel, double width, double height);

// The zero rectangle and the union that treats it as "nothing measured yet" only via the flag.
AIRealRect UnionRect(const AIRealRect &a, const AIRealRect &b);

} // namespace host::model
