#include "Drawing.h"

#include "Masks.h"
#include "Numbers.h"
#include "PlacedFiles.h"
#include "host/geometry/TextOutline.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace host::output {

using model::Art;
using model::Document;
using model::Id;

void Ink::toCmyk(double cmyk[4]) const
{
    switch (space) {
    case ColorSpace::Gray:
        cmyk[0] = cmyk[1] = cmyk[2] = 0;
        cmyk[3] = 1 - value[0];
        return;
    case ColorSpace::Cmyk:
        std::copy_n(value, 4, cmyk);
        return;
    case ColorSpace::Rgb: {
        double k = 1 - std::max({value[0], value[1], value[2]});
        for (int i = 0; i < 3; ++i)
            cmyk[i] = k >= 1 ? 0 : (1 - value[i] - k) / (1 - k);
        cmyk[3] = k;
        return;
    }
    case ColorSpace::Separation:
        if (alternateSpace == ColorSpace::Rgb) {
            Ink rgb;
            rgb.space = ColorSpace::Rgb;
            for (int i = 0; i < 3; ++i)
                rgb.value[i] = 1 - tint * (1 - alternate[i]);
            rgb.toCmyk(cmyk);
        } else {
            for (int i = 0; i < 4; ++i)
                cmyk[i] = tint * alternate[i];
        }
        return;
    }
}

void Ink::toRgb(double rgb[3]) const
{
    if (space == ColorSpace::Rgb) {
        std::copy_n(value, 3, rgb);
        return;
    }
    if (space == ColorSpace::Gray) {
        rgb[0] = rgb[1] = rgb[2] = value[0];
        return;
    }
    if (space == ColorSpace::Separation && alternateSpace == ColorSpace::Rgb) {
        for (int i = 0; i < 3; ++i)
            rgb[i] = 1 - tint * (1 - alternate[i]);
        return;
    }
    double cmyk[4];
    toCmyk(cmyk);
    for (int i = 0; i < 3; ++i)
        rgb[i] = (1 - cmyk[i]) * (1 - cmyk[3]);
}

void Image::eachRow(const std::function<bool(const std::uint8_t *row)> &row) const
{
    if (!pixels) {
        if (source)
            source->eachRow(row);
        return;
    }
    const std::size_t rowBytes = std::size_t(width) * std::size_t(channels());
    for (int y = 0; y < height; ++y)
        if (!row(pixels + std::size_t(y) * rowBytes))
            return;
}

Image Image::whole() const
{
    Image held = *this;
    if (!pixels && source)
        held.pixels = source->whole(held.width, held.height);
    return held;
}

std::size_t DctData::size() const
{
    std::size_t total = 0;
    for (auto piece : pieces)
        total += piece.size();
    return total;
}

namespace {

AIRealPoint Apply(const AIRealMatrix &m, AIRealPoint p)
{
    return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

// The matrix that applies first, then second.
AIRealMatrix Then(const AIRealMatrix &first, const AIRealMatrix &second)
{
    return {first.a * second.a + first.b * second.c,   first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c,   first.c * second.b + first.d * second.d,
            first.tx * second.a + first.ty * second.c + second.tx, first.tx * second.b + first.ty * second.d + second.ty};
}

AIRealMatrix Rotation(double degrees)
{
    double r = degrees * M_PI / 180;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

// Tile coordinates to art coordinates for a pattern paint: the tile is scaled, sheared along the
// shear axis, reflected across the reflection axis, rotated and shifted, then carried by the
// paint's transform (which the art's own transformations accumulate).
AIRealMatrix PatternMatrix(const AIPatternStyle &p)
{
    AIRealMatrix m{p.scale.h, 0, 0, p.scale.v, 0, 0};
    if (p.shearAngle != 0) {
        AIRealMatrix shear{1, 0, std::tan(p.shearAngle * M_PI / 180), 1, 0, 0};
        m = Then(m, Then(Then(Rotation(-p.shearAxis), shear), Rotation(p.shearAxis)));
    }
    if (p.reflect) {
        double r = 2 * p.reflectAngle * M_PI / 180;
        m = Then(m, {std::cos(r), std::sin(r), std::sin(r), -std::cos(r), 0, 0});
    }
    if (p.rotate != 0)
        m = Then(m, Rotation(p.rotate));
    double shift = p.shiftAngle * M_PI / 180;
    m.tx += p.shiftDist * std::cos(shift);
    m.ty += p.shiftDist * std::sin(shift);
    AIRealMatrix t = p.transform;
    if (t.a == 0 && t.b == 0 && t.c == 0 && t.d == 0)
        t = {1, 0, 0, 1, 0, 0};
    return Then(m, t);
}

// Whether the ink lays no ink at all: white in gray or RGB, CMYK without any.
bool LaysNoInk(const Ink &ink)
{
    switch (ink.space) {
    case ColorSpace::Gray:
        return ink.value[0] >= 1;
    case ColorSpace::Rgb:
        return ink.value[0] >= 1 && ink.value[1] >= 1 && ink.value[2] >= 1;
    case ColorSpace::Cmyk:
        return ink.value[0] <= 0 && ink.value[1] <= 0 && ink.value[2] <= 0 && ink.value[3] <= 0;
    case ColorSpace::Separation:
        return false;
    }
    return false;
}

// One colour space for inks painted together (a ramp, a mesh): one separation when all are the
// same spot colour, or are that spot colour and inks that lay no ink (which are then its tint 0:
// a special ink fading to white prints on its own plate alone); else their common process space,
// else CMYK.
void OneSpace(std::vector<Ink *> inks)
{
    if (inks.empty())
        return;
    auto spot = std::find_if(inks.begin(), inks.end(), [](const Ink *i) { return i->space == ColorSpace::Separation; });
    if (spot != inks.end() && std::all_of(inks.begin(), inks.end(), [&](const Ink *i) {
            return i->space == ColorSpace::Separation ? i->spotName == (*spot)->spotName : LaysNoInk(*i);
        })) {
        Ink none = **spot;
        none.tint = 0;
        for (Ink *i : inks)
            if (i->space != ColorSpace::Separation)
                *i = none;
        return;
    }
    const Ink first = *inks.front();
    bool sameSpace = std::all_of(inks.begin(), inks.end(), [&](const Ink *i) {
        return i->space == first.space && i->spotName == first.spotName;
    });
    if (sameSpace)
        return;
    for (Ink *i : inks) {
        Ink cmyk;
        cmyk.space = ColorSpace::Cmyk;
        i->toCmyk(cmyk.value);
        *i = cmyk;
    }
}

// The ink halfway between two inks of one space.
Ink Halfway(const Ink &a, const Ink &b)
{
    Ink h = a;
    for (int i = 0; i < 4; ++i)
        h.value[i] = (a.value[i] + b.value[i]) / 2;
    h.tint = (a.tint + b.tint) / 2;
    return h;
}

// Patterns inside pattern tiles inside symbols ...: deeper than this draws nothing, so a pattern
// or symbol that contains itself ends.
constexpr int kMaxNesting = 8;

// Whether the layer and every layer it lies in are visible; art outside every layer (a pattern's
// tile, a symbol's art) is drawn where it is used.
bool LayerTreeVisible(const Document &doc, Id layer)
{
    for (const model::Layer *l = doc.layer(layer); l; l = doc.layer(l->parent))
        if (!l->visible)
            return false;
    return true;
}

class Walker {
public:
    // A walk inside a symbol's definition counts its instances with the walk it is part of.
    Walker(const Document &doc, Painter &painter, LinkProblems *problems = nullptr, int depth = 0,
           std::size_t *instances = nullptr)
        : doc_(doc), painter_(painter), problems_(problems), depth_(depth), instances_(instances ? instances : &ownInstances_)
    {
    }

    void art(Id id)
    {
        if (const Art *a = doc_.art(id))
            art(*a);
    }

    void art(const Art &a)
    {
        // A hidden sub-layer's art is hidden art: a layer's group met as art (rasterized or drawn
        // with its tree) leaves out its hidden sub-layers.
        if ((a.attributes & kArtHidden) || (a.isLayerGroup && !LayerTreeVisible(doc_, a.layer)))
            return;
        bool grouped = a.opacity < 1 || a.blendingMode != 0;
        if (grouped)
            painter_.beginGroup(std::clamp(a.opacity, 0.0, 1.0), a.blendingMode);
        const Mask *mask = MaskOf(a.id);
        const Art *maskArt = mask ? doc_.art(mask->art) : nullptr;
        if (maskArt && !maskArt->children.empty()) { // an empty mask leaves the art as it is
            painter_.beginMaskedContent();
            content(a);
            if (painter_.beginMaskArt())
                members(*maskArt);
            painter_.endMask(mask->clipping, mask->inverted);
        } else {
            content(a);
        }
        if (grouped)
            painter_.endGroup();
    }

    // Members of a group or layer, back to front.
    void members(const Art &group)
    {
        for (auto it = group.children.rbegin(); it != group.children.rend(); ++it)
            art(*it);
    }

private:
    void content(const Art &a)
    {
        switch (a.type) {
        case kGroupArt:
            if (a.clipped)
                clipGroup(a);
            else
                members(a);
            return;
        case kPathArt:
            if (!a.segments.empty()) {
                outline_.resize(1);
                outline_[0].segments.assign(a.segments.begin(), a.segments.end());
                outline_[0].closed = a.closed;
                paint(outline_, a.style);
            }
            return;
        case kCompoundPathArt: {
            auto drawn = [](const Art *m) { return m && !(m->attributes & kArtHidden) && !m->segments.empty(); };
            std::size_t count = 0;
            for (Id c : a.children)
                count += drawn(doc_.art(c)) ? 1 : 0;
            compound_.resize(count);
            count = 0;
            for (Id c : a.children)
                if (const Art *m = doc_.art(c); drawn(m)) {
                    compound_[count].segments.assign(m->segments.begin(), m->segments.end());
                    compound_[count].closed = m->closed;
                    ++count;
                }
            const Art *first = a.children.empty() ? nullptr : doc_.art(a.children.front());
            if (first && !compound_.empty()) // the first member's style paints the whole compound path
                paint(compound_, first->style);
            return;
        }
        case kRasterArt:
            if (a.extra().pixelWidth > 0 && a.extra().pixelHeight > 0 && a.extra().channels >= 1 && a.extra().channels <= 5 &&
                a.extra().pixels.size() == std::size_t(a.extra().pixelWidth) * std::size_t(a.extra().pixelHeight) * std::size_t(a.extra().channels)) {
                Image image;
                image.space = a.extra().channels >= 4 ? ColorSpace::Cmyk : a.extra().channels == 3 ? ColorSpace::Rgb : ColorSpace::Gray;
                image.alpha = a.extra().channels == 2 || a.extra().channels == 5;
                image.width = a.extra().pixelWidth;
                image.height = a.extra().pixelHeight;
                image.pixels = a.extra().pixels.data();
                image.bounds = a.extra().bounds;
                painter_.image(image);
            }
            return;
        case kPluginArt:
            if (a.extra().resultArt != model::kNoId)
                art(a.extra().resultArt);
            return;
        case kTextFrameArt:
            text(a);
            return;
        case kPlacedArt:
            placed(a);
            return;
        case kSymbolArt:
            symbol(a);
            return;
        case kMeshArt:
            mesh(a);
            return;
        default: // mystery, foreign and chart art have nothing of their own to draw
            return;
        }
    }

    // Text draws as its glyph outlines, one outline painted with the frame's style.
    void text(const Art &a)
    {
        Outline outline;
        for (auto &glyph : geometry::LayoutGlyphs(a))
            for (auto &contour : glyph.contours)
                outline.push_back({contour, true});
        if (!outline.empty())
            paint(outline, a.style);
    }

    void placed(const Art &a)
    {
        if (a.extra().file.empty() || a.extra().bounds.right <= a.extra().bounds.left || a.extra().bounds.top <= a.extra().bounds.bottom)
            return;
        try {
            std::shared_ptr<const PlacedContent> content = LoadPlaced(model::LinkedPath(doc_, a.extra().file));
            if (content->isVector) {
                PlacedVector v = content->vector;
                v.bounds = a.extra().bounds;
                painter_.placed(v);
            } else {
                Image image = content->image();
                image.bounds = a.extra().bounds;
                image.owner = content;
                painter_.image(image);
            }
        } catch (LinkedFileError &e) {
            if (!problems_)
                throw;
            problems_->push_back(e);
        }
    }

    void symbol(const Art &a)
    {
        auto found = doc_.symbols.find(a.extra().symbolName);
        const Art *definition = found == doc_.symbols.end() ? nullptr : doc_.art(found->second);
        if (!definition || depth_ >= kMaxNesting)
            return;
        if (++*instances_ > kMaxSymbolInstances)
            throw DrawingLimitError("the symbol \"" + a.extra().symbolName + "\" makes the drawing hold more than " +
                                    std::to_string(kMaxSymbolInstances) + " symbol instances");
        Walker inner(doc_, painter_, problems_, depth_ + 1, instances_);
        painter_.beginTransform(a.extra().matrix);
        inner.members(*definition);
        painter_.endTransform();
    }

    void mesh(const Art &a)
    {
        MeshShade shade;
        std::vector<Ink *> inks;
        shade.patches.reserve(a.extra().patches.size());
        for (auto &patch : a.extra().patches) {
            if (patch.points.size() != 12 && patch.points.size() != 16)
                continue;
            MeshShade::Patch p;
            p.points = patch.points;
            bool painted = true;
            for (int i = 0; i < 4; ++i)
                painted = painted && ink(patch.colors[i], p.corners[i]);
            if (!painted)
                continue;
            shade.tensor = shade.tensor || patch.points.size() == 16;
            shade.patches.push_back(p);
        }
        if (shade.patches.empty())
            return;
        for (auto &p : shade.patches) {
            if (shade.tensor && p.points.size() == 12)
                p.points = TensorPoints(p.points);
            for (auto &c : p.corners)
                inks.push_back(&c);
        }
        OneSpace(inks);
        for (auto &p : shade.patches)
            shade.shape.push_back(PatchBoundary(p.points));
        painter_.mesh(shade);
    }

    // The boundary of a patch (its four curves from the corners 0, 3, 6 and 9) as a closed
    // subpath running anticlockwise.
    static SubPath PatchBoundary(const std::vector<AIRealPoint> &b)
    {
        SubPath boundary{{}, true};
        for (std::size_t c = 0; c < 12; c += 3)
            boundary.segments.push_back({b[c], b[(c + 11) % 12], b[c + 1], false});
        double twiceArea = 0; // of the polygon through the curves' points
        for (std::size_t i = 0; i < 12; ++i)
            twiceArea += b[i].h * b[(i + 1) % 12].v - b[(i + 1) % 12].h * b[i].v;
        if (twiceArea < 0) {
            std::reverse(boundary.segments.begin(), boundary.segments.end());
            for (auto &s : boundary.segments)
                std::swap(s.in, s.out);
        }
        return boundary;
    }

    // The interior points a Coons patch implies, so that it can be written as a tensor patch.
    static std::vector<AIRealPoint> TensorPoints(std::vector<AIRealPoint> b)
    {
        // Each interior point from its corner, the corner's two neighbours, the two adjacent
        // corners, the far edges' points next to those, and the opposite corner.
        auto at = [&](int i) { return b[std::size_t(i % 12)]; };
        auto interior = [&](AIRealPoint corner, AIRealPoint e1, AIRealPoint e2, AIRealPoint o1, AIRealPoint o2,
                            AIRealPoint far1, AIRealPoint far2, AIRealPoint opposite) {
            return AIRealPoint{(-4 * corner.h + 6 * (e1.h + e2.h) - 2 * (o1.h + o2.h) + 3 * (far1.h + far2.h) - opposite.h) / 9,
                               (-4 * corner.v + 6 * (e1.v + e2.v) - 2 * (o1.v + o2.v) + 3 * (far1.v + far2.v) - opposite.v) / 9};
        };
        std::vector<AIRealPoint> out = b;
        for (int k = 0; k < 4; ++k) {
            int c = 3 * k;
            out.push_back(interior(at(c), at(c + 1), at(c + 11), at(c + 3), at(c + 9), at(c + 4), at(c + 8), at(c + 6)));
        }
        return out;
    }

    // Outline of a clipping member: a path or a compound path.
    void clipOutline(const Art &m, Outline &outline, bool &evenOdd)
    {
        if (m.type == kPathArt && !m.segments.empty()) {
            outline.push_back({{m.segments.begin(), m.segments.end()}, true}); // a clipping path is closed implicitly
            evenOdd = evenOdd || m.style.evenodd();
        } else if (m.type == kCompoundPathArt) {
            for (Id c : m.children)
                if (const Art *p = doc_.art(c); p && !p->segments.empty()) {
                    outline.push_back({{p->segments.begin(), p->segments.end()}, true});
                    evenOdd = evenOdd || p->style.evenodd();
                }
        }
    }

    static bool CanClip(const Art &m) { return m.type == kPathArt || m.type == kCompoundPathArt; }

    // A clip group's clipping members: those whose style has the clip flag (a compound path by its
    // first member), else its first member when it is a path or compound path.
    std::vector<Id> clippingMembers(const Art &group) const
    {
        std::vector<Id> clipping;
        for (Id c : group.children) {
            const Art *m = doc_.art(c);
            if (!m || !CanClip(*m))
                continue;
            const Art *styled = m->type == kPathArt ? m : m->children.empty() ? nullptr : doc_.art(m->children.front());
            if (styled && styled->style.clip())
                clipping.push_back(c);
        }
        if (clipping.empty() && !group.children.empty())
            if (const Art *first = doc_.art(group.children.front()); first && CanClip(*first))
                clipping.push_back(first->id);
        return clipping;
    }

    void clipGroup(const Art &group)
    {
        std::vector<Id> clipping = clippingMembers(group);
        Outline outline;
        bool evenOdd = false;
        for (Id c : clipping)
            clipOutline(*doc_.art(c), outline, evenOdd);
        if (outline.empty()) {
            members(group);
            return;
        }
        painter_.beginClip(outline, evenOdd);
        for (auto it = group.children.rbegin(); it != group.children.rend(); ++it)
            if (std::find(clipping.begin(), clipping.end(), *it) == clipping.end())
                art(*it);
        painter_.endClip();
    }

    // A paint as a new one is, keeping the storage of its ink name and stops for reuse. Only a
    // resolved shade or tiling fills those parts, so only such a paint needs them cleared.
    static Paint &Reset(Paint &p)
    {
        Ink &ink = p.ink;
        ink.space = ColorSpace::Gray;
        std::fill(std::begin(ink.value), std::end(ink.value), 0.0);
        ink.spotName.clear();
        ink.alternateSpace = ColorSpace::Cmyk;
        std::fill(std::begin(ink.alternate), std::end(ink.alternate), 0.0);
        ink.tint = 1;
        ink.customColor = -1;
        if (p.isShade) {
            p.shade.radial = false;
            p.shade.from = p.shade.to = {};
            p.shade.radius = 0;
            p.shade.stops.clear();
        }
        if (p.isTiling) {
            p.tiling.tile = {};
            p.tiling.matrix = {1, 0, 0, 1, 0, 0};
            p.tiling.drawTile = nullptr;
        }
        p.isShade = p.isTiling = p.overprint = false;
        return p;
    }

    void paint(const Outline &outline, const AIPathStyle &style)
    {
        if (style.fillPaint && resolve(style.fill.color, Reset(fill_))) {
            fill_.overprint = style.fill.overprint;
            painter_.fill(outline, fill_, style.evenodd);
        }
        if (style.strokePaint && style.stroke.width > 0 && resolve(style.stroke.color, Reset(stroke_))) {
            stroke_.overprint = style.stroke.overprint;
            StrokeParams &params = strokeParams_;
            params.width = style.stroke.width;
            params.cap = style.stroke.cap;
            params.join = style.stroke.join;
            params.miterLimit = style.stroke.miterLimit > 0 ? style.stroke.miterLimit : 4;
            params.dash.clear();
            for (int i = 0; i < std::min<int>(style.stroke.dash.length, kMaxDashComponents); ++i)
                params.dash.push_back(style.stroke.dash.array[i]);
            // Lengths the files write as 0 at their precision make an array of zeros, which
            // PostScript refuses: a pattern finer than that is drawn solid, in every back-end.
            if (std::all_of(params.dash.begin(), params.dash.end(), [](double d) { return Num(d) == "0"; }))
                params.dash.clear();
            params.dashOffset = style.stroke.dash.offset;
            painter_.stroke(outline, stroke_, params);
        }
    }

    bool ink(const AIColor &color, Ink &ink) const
    {
        switch (color.kind) {
        case kGrayColor:
            ink.space = ColorSpace::Gray;
            ink.value[0] = 1 - color.c.g.gray;
            return true;
        case kFourColor:
            ink.space = ColorSpace::Cmyk;
            ink.value[0] = color.c.f.cyan;
            ink.value[1] = color.c.f.magenta;
            ink.value[2] = color.c.f.yellow;
            ink.value[3] = color.c.f.black;
            return true;
        case kThreeColor:
            ink.space = ColorSpace::Rgb;
            ink.value[0] = color.c.rgb.red;
            ink.value[1] = color.c.rgb.green;
            ink.value[2] = color.c.rgb.blue;
            return true;
        case kCustomColor: {
            Id id = Id(reinterpret_cast<std::uintptr_t>(color.c.c.color));
            auto found = std::find_if(doc_.customColors.begin(), doc_.customColors.end(),
                                      [&](const model::CustomColor &c) { return c.id == id; });
            if (found == doc_.customColors.end())
                return false;
            const AICustomColor &custom = found->color;
            double amount = std::clamp(1 - color.c.c.tint, 0.0, 1.0); // the host stores 0 as full colour
            ink.alternateSpace = custom.kind == kCustomThreeColor ? ColorSpace::Rgb : ColorSpace::Cmyk;
            if (ink.alternateSpace == ColorSpace::Rgb) {
                ink.alternate[0] = custom.c.rgb.red;
                ink.alternate[1] = custom.c.rgb.green;
                ink.alternate[2] = custom.c.rgb.blue;
            } else {
                ink.alternate[0] = custom.c.f.cyan;
                ink.alternate[1] = custom.c.f.magenta;
                ink.alternate[2] = custom.c.f.yellow;
                ink.alternate[3] = custom.c.f.black;
            }
            ink.tint = amount;
            if (custom.flag & kCustomSpotColor) {
                ink.space = ColorSpace::Separation;
                ink.spotName = found->name;
                ink.customColor = int(found - doc_.customColors.begin());
            } else { // a process custom colour prints as its process values
                Ink separation = ink;
                separation.space = ColorSpace::Separation;
                double values[4];
                separation.toCmyk(values);
                ink = Ink{};
                ink.space = ColorSpace::Cmyk;
                std::copy_n(values, 4, ink.value);
            }
            return true;
        }
        default:
            return false;
        }
    }

    bool resolve(const AIColor &color, Paint &paint) const
    {
        if (color.kind == kPattern)
            return tiling(color.c.p, paint);
        if (color.kind != kGradient)
            return ink(color, paint.ink);
        Id id = Id(reinterpret_cast<std::uintptr_t>(color.c.b.gradient));
        auto found = std::find_if(doc_.gradients.begin(), doc_.gradients.end(),
                                  [&](const model::Gradient &g) { return g.id == id; });
        if (found == doc_.gradients.end() || found->stops.empty())
            return false;
        Shade &shade = paint.shade;
        struct Stop {
            double position, midPoint;
            Ink ink;
        };
        std::vector<Stop> stops;
        for (auto &s : found->stops) {
            Ink i;
            if (!ink(s.color, i))
                return false;
            stops.push_back({std::clamp(s.rampPoint / 100.0, 0.0, 1.0), std::clamp(s.midPoint / 100.0, 0.0, 1.0), i});
        }
        std::stable_sort(stops.begin(), stops.end(), [](auto &x, auto &y) { return x.position < y.position; });
        std::vector<Ink *> inks;
        for (auto &s : stops)
            inks.push_back(&s.ink);
        OneSpace(inks);
        // A stop's midpoint is where, between it and the next stop, the ramp reaches the colour
        // halfway between the two: an extra stop there (none at the even 50 %).
        for (std::size_t i = 0; i < stops.size(); ++i) {
            shade.stops.push_back({stops[i].position, stops[i].ink});
            if (i + 1 < stops.size() && stops[i].midPoint != 0.5 && stops[i + 1].position > stops[i].position)
                shade.stops.push_back({stops[i].position + stops[i].midPoint * (stops[i + 1].position - stops[i].position),
                                       Halfway(stops[i].ink, stops[i + 1].ink)});
        }
        const AIGradientStyle &g = color.c.b;
        const double radians = g.gradientAngle * M_PI / 180;
        AIRealPoint origin = g.gradientOrigin;
        AIRealPoint end{origin.h + g.gradientLength * std::cos(radians), origin.v + g.gradientLength * std::sin(radians)};
        AIRealMatrix m = g.matrix;
        if (m.a == 0 && m.b == 0 && m.c == 0 && m.d == 0)
            m = {1, 0, 0, 1, 0, 0};
        shade.radial = found->type == kRadialGradient;
        shade.from = Apply(m, origin);
        shade.to = Apply(m, end);
        shade.radius = std::hypot(shade.to.h - shade.from.h, shade.to.v - shade.from.v);
        paint.isShade = true;
        return true;
    }

    bool tiling(const AIPatternStyle &style, Paint &paint) const
    {
        Id id = Id(reinterpret_cast<std::uintptr_t>(style.pattern));
        auto found = std::find_if(doc_.patterns.begin(), doc_.patterns.end(),
                                  [&](const model::Pattern &p) { return p.id == id; });
        if (found == doc_.patterns.end() || !doc_.art(found->art) || depth_ >= kMaxNesting)
            return false;
        paint.isTiling = true;
        paint.tiling.tile = found->tile;
        paint.tiling.matrix = PatternMatrix(style);
        Id tileArt = found->art;
        const Document &doc = doc_;
        LinkProblems *problems = problems_;
        int depth = depth_ + 1;
        paint.tiling.drawTile = [&doc, tileArt, problems, depth](Painter &painter) {
            Walker inner(doc, painter, problems, depth);
            if (const Art *group = doc.art(tileArt))
                inner.members(*group);
        };
        return true;
    }

    const Document &doc_;
    Painter &painter_;
    LinkProblems *problems_;
    int depth_;
    std::size_t ownInstances_ = 0;
    std::size_t *instances_;
    // Storage reused from path to path (a painter sees an outline only during its call; clip
    // outlines, which stay while the members draw, have their own).
    Outline outline_, compound_;
    Paint fill_, stroke_;
    StrokeParams strokeParams_;
};

// The layer groups a document drawing takes, top layer first, sub-layers in their place.
void ForEachDrawnLayer(const Document &doc, LayerFilter filter, const std::function<void(const Art &)> &visit)
{
    std::function<void(Id)> layer = [&](Id id) {
        const model::Layer *l = doc.layer(id);
        if (!l || !l->visible || (filter.printedOnly && (!l->printed || l->isTemplate)))
            return;
        if (const Art *group = doc.art(l->group))
            visit(*group);
    };
    for (Id id : doc.layers)
        layer(id);
}

// A large layer's arts lie far apart in memory, and reading each one waits for the memory. The
// members are looked up in one pass, and read a block at a time: first the fields the drawing
// and the measure need of each art of the block, in a short loop whose reads overlap, then the
// block is handed out from the cache.
class LayerMembers {
public:
    LayerMembers(const Document &doc, const Art &group, bool backToFront)
    {
        members_.reserve(group.children.size());
        if (backToFront)
            for (auto it = group.children.rbegin(); it != group.children.rend(); ++it)
                members_.push_back(doc.art(*it));
        else
            for (Id c : group.children)
                members_.push_back(doc.art(c));
    }

    std::size_t size() const { return members_.size(); }

    // The member i (nullptr for an id the document does not hold).
    const Art *at(std::size_t i) const
    {
        if (i % kBlock == 0)
            warm(i, std::min(members_.size(), i + kBlock));
        return members_[i];
    }

private:
    static constexpr std::size_t kBlock = 64;

    // Asks for the cache lines the drawing and the measure read of each art of the block: its
    // type and attributes, its style, and its anchors.
    void warm(std::size_t from, std::size_t to) const
    {
        for (std::size_t i = from; i < to; ++i)
            if (const Art *a = members_[i]) {
                __builtin_prefetch(&a->type);
                __builtin_prefetch(&a->style);
                __builtin_prefetch(&a->segments);
            }
        for (std::size_t i = from; i < to; ++i)
            if (const Art *a = members_[i]) {
                const char *p = reinterpret_cast<const char *>(a->segments.data());
                const char *end = reinterpret_cast<const char *>(a->segments.data() + a->segments.size());
                for (; p < end; p += 64)
                    __builtin_prefetch(p);
            }
    }

    std::vector<const Art *> members_;
};

} // namespace

void DrawArt(const Document &doc, Id art, Painter &painter, LinkProblems *problems)
{
    const Art *a = doc.art(art);
    if (!a || !LayerTreeVisible(doc, a->layer)) // art on a hidden layer is hidden
        return;
    Walker walker(doc, painter, problems);
    walker.art(*a);
}

namespace {

struct Vec {
    double x, y;
};

Vec Unit(double x, double y)
{
    double length = std::hypot(x, y);
    return length > 0 ? Vec{x / length, y / length} : Vec{0, 0};
}

// The direction a path leaves anchor i towards the next one, and arrives at it from the previous.
Vec Leaving(std::span<const AIPathSegment> s, std::size_t i, std::size_t next)
{
    const AIPathSegment &a = s[i], &b = s[next];
    AIRealPoint towards = (a.out.h != a.p.h || a.out.v != a.p.v) ? a.out : (b.in.h != b.p.h || b.in.v != b.p.v) ? b.in : b.p;
    return Unit(towards.h - a.p.h, towards.v - a.p.v);
}

Vec Arriving(std::span<const AIPathSegment> s, std::size_t i, std::size_t previous)
{
    const AIPathSegment &a = s[i], &b = s[previous];
    AIRealPoint from = (a.in.h != a.p.h || a.in.v != a.p.v) ? a.in : (b.out.h != b.p.h || b.out.v != b.p.v) ? b.out : b.p;
    return Unit(a.p.h - from.h, a.p.v - from.v);
}

// Bounds grown rectangle by rectangle, with the model's union.
struct Extent {
    bool any = false;
    AIRealRect bounds{};

    void add(const AIRealRect &r)
    {
        bounds = any ? model::UnionRect(bounds, r) : r;
        any = true;
    }
    void add(double h, double v) { add({h, v, h, v}); }
};

// Points a stroke reaches beyond half its width around the path: miter tips within the miter
// limit and the corners of projecting caps.
void StrokeCorners(std::span<const AIPathSegment> s, bool closed, const AIStrokeStyle &stroke, Extent &out)
{
    const std::size_t n = s.size();
    const double half = stroke.width / 2;
    if (n < 2)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        bool interior = closed || (i > 0 && i + 1 < n);
        if (!interior || stroke.join != kAIMiterJoin)
            continue;
        Vec in = Arriving(s, i, (i + n - 1) % n), outward = Leaving(s, i, (i + 1) % n);
        double cosine = -(in.x * outward.x + in.y * outward.y); // between the two legs at the anchor
        double sinHalf = std::sqrt(std::max(0.0, (1 - cosine) / 2));
        if (sinHalf <= 1e-9 || 1 / sinHalf > (stroke.miterLimit > 0 ? stroke.miterLimit : 4))
            continue;
        Vec bisector = Unit(outward.x - in.x, outward.y - in.y); // into the corner's inside
        out.add(s[i].p.h - bisector.x * half / sinHalf, s[i].p.v - bisector.y * half / sinHalf);
    }
    if (!closed && stroke.cap == kAIProjectingCap) {
        Vec start = Leaving(s, 0, 1), end = Arriving(s, n - 1, n - 2);
        for (double side : {-1.0, 1.0}) {
            out.add(s[0].p.h - start.x * half - side * start.y * half, s[0].p.v - start.y * half + side * start.x * half);
            out.add(s[n - 1].p.h + end.x * half - side * end.y * half, s[n - 1].p.v + end.y * half + side * end.x * half);
        }
    }
}

// The stroke corners of every path under the art, hidden subtrees included (as the model's walk
// visits them), each path by the style that paints it: a compound path's member by the compound
// path's first member.
void AddStrokeCorners(const Document &doc, const Art &a, const Art *parent, Extent &out)
{
    if (a.type == kPathArt && !(a.attributes & kArtHidden)) {
        const Art *styled = parent && parent->type == kCompoundPathArt && !parent->children.empty()
                                ? doc.art(parent->children.front())
                                : &a;
        if (styled && styled->style.strokePaint() && styled->style.get().stroke.width > 0)
            StrokeCorners(a.segments, a.closed, styled->style.get().stroke, out);
    }
    for (Id c : a.children)
        if (const Art *m = doc.art(c))
            AddStrokeCorners(doc, *m, &a, out);
}

// Measures a member of a layer group that is no sub-layer: the model's measure with the stroke
// (Document::bounds), then the stroke corners.
void MeasureMember(const Document &doc, const Art &m, const Art &group, Extent &extent)
{
    AIRealRect r{};
    if (doc.measure(m, true, nullptr, r) && !(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0))
        extent.add(r);
    AddStrokeCorners(doc, m, &group, extent);
}

bool Drawn(const Document &doc, const Art &layerGroup, LayerFilter filter)
{
    const model::Layer *l = doc.layer(layerGroup.layer);
    return l && l->visible && !(filter.printedOnly && (!l->printed || l->isTemplate));
}

void MeasureLayerGroup(const Document &doc, const Art &group, LayerFilter filter, Extent &extent)
{
    const LayerMembers members(doc, group, false);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Art *m = members.at(i);
        if (!m || (m->attributes & kArtHidden))
            continue;
        if (m->isLayerGroup) {
            if (Drawn(doc, *m, filter))
                MeasureLayerGroup(doc, *m, filter, extent);
            continue;
        }
        MeasureMember(doc, *m, group, extent);
    }
}

// Draws a layer group's members, handing sub-layer groups to their own layer check; with an
// extent, measures each member into it as it is drawn (hidden ones, which draw nothing, are not measured
// either; a sub-layer group that is itself hidden is drawn, not measured).
void DrawLayerGroup(const Document &doc, const Art &group, Walker &walker, LayerFilter filter,
                    Extent *extent = nullptr)
{
    const LayerMembers members(doc, group, true);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Art *m = members.at(i);
        if (!m)
            continue;
        const bool measured = extent && !(m->attributes & kArtHidden);
        if (m->isLayerGroup) {
            if (Drawn(doc, *m, filter))
                DrawLayerGroup(doc, *m, walker, filter, measured ? extent : nullptr);
            continue;
        }
        if (measured)
            MeasureMember(doc, *m, group, *extent);
        walker.art(*m);
    }
}

void DrawLayers(const Document &doc, Walker &walker, LayerFilter filter, Extent *extent)
{
    std::vector<const Art *> groups;
    ForEachDrawnLayer(doc, filter, [&](const Art &group) { groups.push_back(&group); });
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        DrawLayerGroup(doc, **it, walker, filter, extent);
}

} // namespace

void DrawDocument(const Document &doc, Painter &painter, LayerFilter filter, LinkProblems *problems)
{
    Walker walker(doc, painter, problems);
    DrawLayers(doc, walker, filter, nullptr);
}

bool DrawAndMeasureDocument(const Document &doc, Painter &painter, AIRealRect &bounds, LayerFilter filter,
                            LinkProblems *problems)
{
    Walker walker(doc, painter, problems);
    Extent extent;
    DrawLayers(doc, walker, filter, &extent);
    if (extent.any)
        bounds = extent.bounds;
    return extent.any;
}

bool DrawingBounds(const Document &doc, LayerFilter filter, AIRealRect &bounds)
{
    Extent extent;
    ForEachDrawnLayer(doc, filter, [&](const Art &group) { MeasureLayerGroup(doc, group, filter, extent); });
    if (extent.any)
        bounds = extent.bounds;
    return extent.any;
}

std::vector<Ink> InDocumentOrder(const Document &doc, const std::vector<Ink> &spots)
{
    std::vector<Ink> ordered;
    for (auto &c : doc.customColors)
        for (auto &f : spots)
            if (f.spotName == c.name)
                ordered.push_back(f);
    // Inks only placed files name come after the document's own, in the order they were met.
    for (auto &f : spots)
        if (std::none_of(doc.customColors.begin(), doc.customColors.end(),
                         [&](const model::CustomColor &c) { return c.name == f.spotName; }))
            ordered.push_back(f);
    return ordered;
}

} // namespace host::output
