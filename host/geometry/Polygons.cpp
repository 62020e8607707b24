#include "Polygons.h"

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
            Polygons region = FilledRegion(doc, m);
            if (art->clipped && IsClipping(doc, *member)) {
                clip = Unite(clip, region);
                anyClip = true;
            } else {
                content = Unite(content, region);
            }
        }
        return anyClip ? Intersect(content, clip) : content;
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

double RegionArea(const Polygons &region)
{
    double sum = 0;
    for (auto &p : region)
        sum += Area(p);
    return sum / (kGridPerPoint * kGridPerPoint);
}

std::vector<Polygons> Components(const Polygons &region)
{
    Clipper clipper;
    clipper.AddPaths(region, ptSubject, true);
    PolyTree tree;
    clipper.Execute(ctUnion, tree, pftNonZero, pftNonZero);
    std::vector<Polygons> pieces;
    for (PolyNode *node = tree.GetFirst(); node; node = node->GetNext()) {
        if (node->IsHole())
            continue;
        Polygons piece{node->Contour};
        for (PolyNode *hole : node->Childs)
            piece.push_back(hole->Contour);
        pieces.push_back(piece);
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
