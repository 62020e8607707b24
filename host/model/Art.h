// One art of a document's tree, and the id that names it: a value type, so a copy of an art is a
// copy of all it holds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Members.h"
#include "Segments.h"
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

// A path style as an art holds it. Nearly every style fits inline: plain paints (grey, process,
// RGB, a custom colour by handle and tint, or any paint whose numbers fit in as many bytes) and a
// solid line. Any other style (a gradient or pattern paint, a dashed line) is kept whole in an
// allocation of its own, made only for such a style. get() gives back the style that was set, field
// for field; the bytes a paint's kind does not use come back as zeros when it was kept inline.
class PathStyle {
public:
    PathStyle() = default; // the zero style, as AIPathStyle{}
    PathStyle(const AIPathStyle &style) { set(style); }
    PathStyle(const PathStyle &other) { *this = other; }
    PathStyle(PathStyle &&) noexcept = default;
    PathStyle &operator=(const PathStyle &other);
    PathStyle &operator=(PathStyle &&) noexcept = default;
    PathStyle &operator=(const AIPathStyle &style)
    {
        set(style);
        return *this;
    }
    operator AIPathStyle() const { return get(); }

    AIPathStyle get() const;
    void set(const AIPathStyle &style);

    // The whole style to change in place: set back when the editor goes, at the end of the full
    // expression for a temporary (style.edit()->stroke.width = 2).
    class Editor {
    public:
        explicit Editor(PathStyle &to) : to_(to), style_(to.get()) {}
        Editor(const Editor &) = delete;
        Editor &operator=(const Editor &) = delete;
        ~Editor() { to_.set(style_); }
        AIPathStyle *operator->() { return &style_; }
        AIPathStyle &operator*() { return style_; }

    private:
        PathStyle &to_;
        AIPathStyle style_;
    };
    Editor edit() { return Editor(*this); }

    // The fields read on every walk over the arts, without building the whole style.
    bool fillPaint() const { return whole_ ? whole_->fillPaint : fillPaint_; }
    bool strokePaint() const { return whole_ ? whole_->strokePaint : strokePaint_; }
    bool clip() const { return whole_ ? whole_->clip : clip_; }
    bool evenodd() const { return whole_ ? whole_->evenodd : evenodd_; }
    AIReal strokeWidth() const { return whole_ ? whole_->stroke.width : width_; }
    // Whether the style is kept whole in an allocation of its own.
    bool keptWhole() const { return whole_ != nullptr; }

private:
    // The bytes of a paint kept inline: as many as the largest plain kind (process colour) uses.
    static constexpr std::size_t kPaintBytes = sizeof(AIFourColorStyle);

    std::unique_ptr<AIPathStyle> whole_;
    AIReal width_ = 0, miterLimit_ = 0, resolution_ = 0;
    unsigned char fillColor_[kPaintBytes]{}, strokeColor_[kPaintBytes]{};
    ASInt16 fillKind_ = 0, strokeKind_ = 0, cap_ = 0, join_ = 0;
    AIBoolean fillPaint_ = 0, strokePaint_ = 0, fillOverprint_ = 0, strokeOverprint_ = 0, clip_ = 0,
              lockClip_ = 0, evenodd_ = 0;
};

// What few arts carry: names, tags, text, the data of placed, raster, mesh, symbol and plug-in
// art, live effects. An art holds it behind one pointer, allocated only once something is set, so
// that a plain path or group costs no more than its own fields.
struct ArtExtra {
    std::string name;
    std::map<std::string, std::string> tags;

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

// The defaults every art without extra data reads.
extern const ArtExtra kNoArtExtra;

class ArtRef;

// What a walk of the tree reads of every art (its id, attributes, type and members) comes first,
// in the record's first 56 bytes, so that a walk meets one or two cache lines an art.
struct Art {
    Id id = kNoId;
    ASInt32 attributes = 0; // selected, locked, hidden (stored bits only)
    ASInt32 blendingMode = 0;
    ASInt16 type = kGroupArt; // AIArtType
    bool isLayerGroup = false;
    bool isolated = false;
    bool closed = false;
    bool clipped = false; // groups: a clip group

private:
    // How many art tables and undo records hold this record (through ArtRef). It belongs to the
    // record, not to what the art is: a copy of an art is a new record that none holds yet, and
    // an assignment keeps the holders of the record assigned to.
    struct Holders {
        std::uint32_t count = 0;
        Holders() = default;
        Holders(const Holders &) noexcept {}
        Holders &operator=(const Holders &) noexcept { return *this; }
    };
    Holders holders_;
    friend class ArtRef;

public:
    Members<Id> children; // front to back

    Id parent = kNoId; // kNoId for a layer group
    Id layer = kNoId;  // the layer whose tree holds the art
    Segments segments;
    PathStyle style; // paths and text frames
    double opacity = 1.0;

    // The extra data for reading: the defaults when none was set (never allocates).
    const ArtExtra &extra() const { return extra_ ? *extra_ : kNoArtExtra; }
    // The extra data to change, allocated on first use.
    ArtExtra &editExtra()
    {
        if (!extra_)
            extra_.reset(new ArtExtra());
        return *extra_;
    }
    bool hasExtra() const { return extra_ != nullptr; }

private:
    // Owns the extra data; a copy of the art copies it.
    struct ExtraPtr : std::unique_ptr<ArtExtra> {
        ExtraPtr() = default;
        ExtraPtr(const ExtraPtr &other)
            : std::unique_ptr<ArtExtra>(other ? std::make_unique<ArtExtra>(*other) : nullptr) {}
        ExtraPtr(ExtraPtr &&) noexcept = default;
        ExtraPtr &operator=(const ExtraPtr &other)
        {
            if (this != &other)
                reset(other ? new ArtExtra(*other) : nullptr);
            return *this;
        }
        ExtraPtr &operator=(ExtraPtr &&) noexcept = default;
    };
    ExtraPtr extra_;
};

} // namespace host::model
