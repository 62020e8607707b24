#include "Polygons.h"

#include <algorithm>
#include <cmath>

#include "../model/Bezier.h"
#include "TextOutline.h"

namespace host::geometry {

using namespace ClipperLib;

IntPoint ToGrid(const AIRealPoint &p)
{
    return IntPoint(cInt(std::llround(p.h * kGridPerPoint)), cInt(std::llround(p.v * kGridPerPoint)));
}

AIRealPoint FromGrid(const IntPoint &p)
{
    return {double(p.X) / kGridPerPoint, double(p.Y) / kGridPerPoint};
}

std::vector<AIRealPoint> OutlinePoints(const model::Art &path, double flatness)
{
    auto points = model::Flatten(path.segments, path.closed, flatness);
    if (path.closed && points.size() > 1)
        points.pop_back(); // the closing curve ends where the first one starts
    return points;
}

Polygon OutlinePolygon(const model::Art &path)
{
    Polygon polygon;
    for (auto &p : model::Flatten(path.segments, true, kRegionFlatness)) {
        IntPoint g = ToGrid(p);
        if (polygon.empty() || !(polygon.back() == g))
            polygon.push_back(g);
    }
    if (polygon.size() > 1 && polygon.front() == polygon.back())
        polygon.pop_back();
    return polygon;
}

namespace {

Polygons Boolean(ClipType op, const Polygons &a, const Polygons &b, PolyFillType rule = pftNonZero)
{
    Clipper clipper;
    clipper.AddPaths(a, ptSubject, true);
    clipper.AddPaths(b, ptClip, true);
    Polygons out;
    clipper.Execute(op, out, rule, rule);
    CleanPolygons(out);
    return out;
}

Polygons Normalise(const Polygons &contours, bool evenOdd)
{
    Clipper clipper;
    clipper.AddPaths(contours, ptSubject, true);
    Polygons out;
    PolyFillType rule = evenOdd ? pftEvenOdd : pftNonZero;
    clipper.Execute(ctUnion, out, rule, rule);
    CleanPolygons(out);
    return out;
}

Polygon RectanglePolygon(const AIRealRect &r)
{
    return {ToGrid({r.left, r.bottom}), ToGrid({r.right, r.bottom}), ToGrid({r.right, r.top}), ToGrid({r.left, r.top})};
}

bool IsEmptyRect(const AIRealRect &r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// A compound path clips by the style of its first member, as its style reads.
bool IsClipping(const model::Document &doc, const model::Art &art)
{
    if (art.type == kCompoundPathArt && !art.children.empty())
        return doc.art(art.children.front())->style.clip();
    return (art.type == kPathArt || art.type == kCompoundPathArt) && art.style.clip();
}

} // namespace

Polygons FilledRegion(const model::Document &doc, model::Id id)
{
    const model::Art *art = doc.art(id);
    if (!art)
        return {};
    switch (art->type) {
    case kPathArt:
        return Normalise({OutlinePolygon(*art)}, art->style.evenodd());
    case kCompoundPathArt: {
        Polygons contours;
        bool evenOdd = art->style.evenodd();
        for (model::Id m : art->children) {
            const model::Art *member = doc.art(m);
            if (m == art->children.front())
                evenOdd = member->style.evenodd();
            contours.push_back(OutlinePolygon(*member));
        }
        return Normalise(contours, evenOdd);
    }
    case kGroupArt: {
        Polygons content, clip;
        bool anyClip = false;
        for (model::Id m : art->children) {
            const model::Art *member = doc.art(m);
            if (member->attributes & kArtHidden)
                continue;
            if (art->clipped && IsClipping(doc, *member)) {
                Gather(clip, FilledRegion(doc, m));
                anyClip = true;
            } else {
                Gather(content, FilledRegion(doc, m));
            }
        }
        return anyClip ? Intersect(UniteRegions(content), UniteRegions(clip)) : UniteRegions(content);
    }
    case kTextFrameArt: {
        Polygons contours;
        for (auto &glyph : LayoutGlyphs(*art))
            for (auto &contour : glyph.contours) {
                model::Art path;
                path.segments = contour;
                path.closed = true;
                contours.push_back(OutlinePolygon(path));
            }
        return Normalise(contours, false);
    }
    case kPluginArt:
        return FilledRegion(doc, art->extra().resultArt);
    default:
        if (IsEmptyRect(art->extra().bounds))
            return {};
        return Normalise({RectanglePolygon(art->extra().bounds)}, false);
    }
}

Polygons Unite(const Polygons &a, const Polygons &b)
{
    return Boolean(ctUnion, a, b);
}

Polygons Subtract(const Polygons &a, const Polygons &b)
{
    return Boolean(ctDifference, a, b);
}

Polygons Intersect(const Polygons &a, const Polygons &b)
{
    return Boolean(ctIntersection, a, b);
}

Polygons Exclude(const Polygons &a, const Polygons &b)
{
    return Boolean(ctXor, a, b);
}

Polygons UnitePieces(Polygons pieces)
{
    for (auto &p : pieces)
        if (!Orientation(p))
            ReversePath(p);
    return Normalise(pieces, false);
}

namespace {

// A contour, its box and its place in the list it came from.
struct Parted {
    IntPoint low, high;
    std::size_t index;
};

cInt Low(const Parted &p, bool alongX) { return alongX ? p.low.X : p.low.Y; }
cInt High(const Parted &p, bool alongX) { return alongX ? p.high.X : p.high.Y; }

// A set of contours still to part: along which axis, whether the other axis found no gap, and
// how many partings lie above it.
struct ToPart {
    std::vector<Parted> items;
    bool alongX, otherFailed;
    int depth;
};

// Parts the contours along the gaps between their boxes, into groups in the order of the
// contours' places. A set of few contours, one that neither axis parts, or one parted 32 times
// over (no drawing nests its pieces so, and each parting sorts its set) is one group.
std::vector<std::vector<std::size_t>> Part(std::vector<Parted> items)
{
    constexpr std::size_t kFewest = 8;
    constexpr int kDeepest = 32;
    std::vector<std::vector<std::size_t>> groups;
    std::vector<ToPart> work;
    work.push_back({std::move(items), true, false, 0});
    while (!work.empty()) {
        ToPart set = std::move(work.back());
        work.pop_back();
        std::vector<std::size_t> starts{0};
        const bool alongX = set.alongX;
        if (set.items.size() > kFewest && set.depth < kDeepest) {
            std::sort(set.items.begin(), set.items.end(),
                      [&](const Parted &a, const Parted &b) { return Low(a, alongX) < Low(b, alongX); });
            cInt reach = High(set.items.front(), alongX);
            for (std::size_t i = 1; i < set.items.size(); ++i) {
                if (Low(set.items[i], alongX) > reach)
                    starts.push_back(i);
                reach = std::max(reach, High(set.items[i], alongX));
            }
        }
        if (starts.size() == 1) {
            if (set.items.size() > kFewest && set.depth < kDeepest && !set.otherFailed) {
                work.push_back({std::move(set.items), !alongX, true, set.depth});
                continue;
            }
            std::vector<std::size_t> group;
            for (auto &item : set.items)
                group.push_back(item.index);
            std::sort(group.begin(), group.end());
            groups.push_back(std::move(group));
            continue;
        }
        starts.push_back(set.items.size());
        // The last side first, so that the sides come off the list in their order.
        for (std::size_t k = starts.size() - 1; k-- > 0;)
            work.push_back({{set.items.begin() + std::ptrdiff_t(starts[k]), set.items.begin() + std::ptrdiff_t(starts[k + 1])},
                            !alongX, false, set.depth + 1});
    }
    return groups;
}

// The contours in groups that cannot overlap one another, each in the order given. Clipper's
// sweep walks every edge that its scan line crosses at each step, so contours side by side (a
// line of glyphs, the dashes of one edge) taken in one call cost the square of their number.
// Contours that a gap between their boxes parts, along x or along y, cannot overlap: each side
// is parted again, and what no gap parts is one group.
std::vector<Polygons> PartedGroups(const Polygons &contours)
{
    std::vector<Parted> items;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (contours[i].empty())
            continue;
        Parted item{contours[i].front(), contours[i].front(), i};
        for (auto &p : contours[i]) {
            item.low = {std::min(item.low.X, p.X), std::min(item.low.Y, p.Y)};
            item.high = {std::max(item.high.X, p.X), std::max(item.high.Y, p.Y)};
        }
        items.push_back(item);
    }
    std::vector<Polygons> groups;
    for (auto &group : Part(std::move(items))) {
        groups.emplace_back();
        for (std::size_t i : group)
            groups.back().push_back(contours[i]);
    }
    return groups;
}

} // namespace

Polygons UniteRegions(const Polygons &contours)
{
    // Each region's outer contours wind once and its holes take that back, so where any region
    // covers a point the winding is above zero: the non-zero rule gives the union; groups that
    // lie apart are united each alone.
    Polygons out;
    for (auto &group : PartedGroups(contours))
        for (auto &contour : Normalise(group, false))
            out.push_back(std::move(contour));
    return out;
}

void Gather(Polygons &contours, const Polygons &region)
{
    contours.insert(contours.end(), region.begin(), region.end());
}

double RegionArea(const Polygons &region)
{
    double sum = 0;
    for (auto &p : region)
        sum += Area(p);
    return sum / (kGridPerPoint * kGridPerPoint);
}

std::vector<Polygons> Components(const Polygons &region)
{
    std::vector<Polygons> pieces;
    for (auto &group : PartedGroups(region)) {
        Clipper clipper;
        clipper.AddPaths(group, ptSubject, true);
        PolyTree tree;
        clipper.Execute(ctUnion, tree, pftNonZero, pftNonZero);
        for (PolyNode *node = tree.GetFirst(); node; node = node->GetNext()) {
            if (node->IsHole())
                continue;
            Polygons piece{node->Contour};
            for (PolyNode *hole : node->Childs)
                piece.push_back(hole->Contour);
            pieces.push_back(piece);
        }
    }
    return pieces;
}

namespace {

std::vector<AIPathSegment> CornerSegments(const Polygon &contour)
{
    // Clipper's outer contours run counter-clockwise; the host's run clockwise (y upwards), so
    // every contour is written in reverse.
    std::vector<AIPathSegment> segments;
    for (auto it = contour.rbegin(); it != contour.rend(); ++it) {
        AIRealPoint p = FromGrid(*it);
        segments.push_back({p, p, p, true});
    }
    return segments;
}

} // namespace

model::Art *PlaceRegion(model::Document &doc, const Polygons &region, const AIPathStyle &style, ASInt16 paintOrder,
                        model::Id prep)
{
    Polygons ordered;
    for (auto &piece : Components(region))
        for (auto &contour : piece)
            if (contour.size() >= 3)
                ordered.push_back(contour);
    if (ordered.empty())
        return nullptr;
    AIPathStyle plain = style;
    plain.clip = false;
    if (ordered.size() == 1) {
        model::Art *path = doc.newArt(kPathArt, paintOrder, prep);
        if (!path)
            return nullptr;
        path->style = plain;
        path->segments = CornerSegments(ordered.front());
        path->closed = true;
        return path;
    }
    model::Art *compound = doc.newArt(kCompoundPathArt, paintOrder, prep);
    if (!compound)
        return nullptr;
    compound->style = plain;
    model::Id compoundId = compound->id;
    for (auto &contour : ordered) {
        model::Art *member = doc.newArt(kPathArt, kPlaceInsideOnBottom, compoundId);
        member->style = plain;
        member->segments = CornerSegments(contour);
        member->closed = true;
    }
    return doc.edit(compoundId);
}

} // namespace host::geometry
