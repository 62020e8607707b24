/*
 * Implements warp envelopes as plug-in art carrying a text tag that records the warp and the
 * bounds it works over. MakeEnvelope moves the chosen art into the envelope's edit art and writes
 * the tag, and SetEnvelopeWarp rewrites it. Both then call Rebuild, which empties the result art
 * and fills it with warped duplicates of the edit art's members. WarpTree walks each duplicate,
 * moving path anchors with WarpPoint and handles through a numeric Jacobian.
 * ExpandSelectedEnvelopes rebuilds with text turned into outlines first.
 */
#include "Envelope.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "TextOutline.h"

namespace host::geometry {
namespace {

// The tag that keeps an envelope's warp and the bounds it works over, written in the C locale.
constexpr const char *kWarpTag = "host:envelope-warp";

struct Stored {
    Warp warp;
    AIRealRect bounds;
};

std::string Encode(const Stored &s)
{
    std::ostringstream out;
    // The classic locale and 17 significant digits write the doubles independently of the process
    // locale, so Decode, which reads in the same locale, gets the same values back.
    out.imbue(std::locale::classic());
    out.precision(17);
    out << s.warp.style << ' ' << int(s.warp.rotated) << ' ' << s.warp.bend << ' ' << s.warp.horizontal << ' '
        << s.warp.vertical << ' ' << s.bounds.left << ' ' << s.bounds.top << ' ' << s.bounds.right << ' '
        << s.bounds.bottom;
    return out.str();
}

std::optional<Stored> Decode(const model::Art &art)
{
    auto it = art.extra().tags.find(kWarpTag);
    // Only plug-in art carrying the tag counts; IsEnvelope and EnvelopeWarp rest on this test
    // alone.
    if (art.type != kPluginArt || it == art.extra().tags.end())
        return std::nullopt;
    std::istringstream in(it->second);
    in.imbue(std::locale::classic());
    Stored s;
    int rotated = 0;
    in >> s.warp.style >> rotated >> s.warp.bend >> s.warp.horizontal >> s.warp.vertical >> s.bounds.left >>
        s.bounds.top >> s.bounds.right >> s.bounds.bottom;
    // A truncated or non-numeric tag makes the whole record invalid rather than partly read.
    if (!in)
        return std::nullopt;
    s.warp.rotated = rotated != 0;
    return s;
}

struct Jacobian {
    double xx, xy, yx, yy; // d(x')/dx, d(x')/dy, d(y')/dx, d(y')/dy
};

Jacobian LocalScaling(const Warp &w, const AIRealRect &b, const AIRealPoint &p)
{
    // The difference step scales with the larger side of the bounds, and is at least 1e-6; bounds
    // 200 wide use 2e-4.
    double e = 1e-6 * std::max({b.right - b.left, b.top - b.bottom, 1.0});
    AIRealPoint px = WarpPoint(w, b, {p.h + e, p.v}), mx = WarpPoint(w, b, {p.h - e, p.v});
    AIRealPoint py = WarpPoint(w, b, {p.h, p.v + e}), my = WarpPoint(w, b, {p.h, p.v - e});
    // Central differences: each entry is the change in the warped point across a step of 2e along
    // one axis.
    return {(px.h - mx.h) / (2 * e), (py.h - my.h) / (2 * e), (px.v - mx.v) / (2 * e), (py.v - my.v) / (2 * e)};
}

// The handle at 'handle' of the anchor, carried along by the warp's local scaling.
AIRealPoint WarpHandle(const Warp &w, const AIRealRect &b, const AIRealPoint &anchor, const AIRealPoint &handle)
{
    Jacobian j = LocalScaling(w, b, anchor);
    AIRealPoint a = WarpPoint(w, b, anchor);
    double dx = handle.h - anchor.h, dy = handle.v - anchor.v;
    // The handle's offset from its anchor goes through the Jacobian at the anchor and is added to
    // the warped anchor, so a handle equal to its anchor stays on it.
    return {a.h + j.xx * dx + j.xy * dy, a.v + j.yx * dx + j.yy * dy};
}

AIRealPoint Lerp(const AIRealPoint &a, const AIRealPoint &b, double t)
{
    return {a.h + (b.h - a.h) * t, a.v + (b.v - a.v) * t};
}

bool Same(const AIRealPoint &a, const AIRealPoint &b)
{
    // Exact equality is used to spot a retracted handle; a handle off by rounding makes the edge
    // count as curved.
    return a.h == b.h && a.v == b.v;
}

void WarpTree(model::Document &doc, model::Id id, const Warp &w, const AIRealRect &b, bool outlineText)
{
    model::Art *art = doc.edit(id);
    if (!art)
        return;
    // Text is replaced by outlines placed above it, the frame is disposed, and the outlines are
    // warped instead.
    if (art->type == kTextFrameArt && outlineText) {
        model::Art *outline = CreateTextOutlines(doc, id, kPlaceAbove, id);
        doc.dispose(id);
        if (outline)
            WarpTree(doc, outline->id, w, b, outlineText);
        return;
    }
    switch (art->type) {
    case kPathArt:
        art->segments = WarpSegments(w, b, art->segments, art->closed);
        break;
    // Text that is not outlined only has its position moved; the glyphs themselves are not
    // distorted.
    case kTextFrameArt:
        art->editExtra().position = WarpPoint(w, b, art->editExtra().position);
        break;
    // Containers change nothing themselves; their children and any edit or result art are warped
    // below.
    case kGroupArt:
    case kCompoundPathArt:
    case kPluginArt:
        break;
    default: {
        // Other art keeps a box: its four corners are warped and the new box is their union, so a
        // bulge that a bend puts between corners is not covered.
        AIRealPoint corners[4] = {{art->editExtra().bounds.left, art->editExtra().bounds.top},
                                  {art->editExtra().bounds.right, art->editExtra().bounds.top},
                                  {art->editExtra().bounds.right, art->editExtra().bounds.bottom},
                                  {art->editExtra().bounds.left, art->editExtra().bounds.bottom}};
        AIRealRect r{};
        for (int i = 0; i < 4; ++i) {
            AIRealPoint p = WarpPoint(w, b, corners[i]);
            r = i == 0 ? AIRealRect{p.h, p.v, p.h, p.v} : model::UnionRect(r, {p.h, p.v, p.h, p.v});
        }
        art->editExtra().bounds = r;
    }
    }
    // A copy of the child ids, extended with the edit and result art, so that nested envelopes are
    // warped too.
    auto parts = art->children;
    for (model::Id extra : {art->extra().editArt, art->extra().resultArt})
        if (extra != model::kNoId)
            parts.push_back(extra);
    for (model::Id part : parts)
        WarpTree(doc, part, w, b, outlineText);
}

void Rebuild(model::Document &doc, model::Id envelope, bool outlineText)
{
    const model::Art *env = doc.art(envelope);
    // Decode is not checked here; callers pass only art they have just tagged or decoded.
    auto stored = Decode(*env);
    model::Id edit = env->extra().editArt, result = env->extra().resultArt;
    // Both child lists are copied first, because disposing and duplicating change the document
    // while the loops run.
    for (model::Id old : std::vector<model::Id>(doc.art(result)->children))
        doc.dispose(old);
    for (model::Id member : std::vector<model::Id>(doc.art(edit)->children))
        if (model::Art *copy = doc.duplicate(doc, member, kPlaceInsideOnBottom, result))
            WarpTree(doc, copy->id, stored->warp, stored->bounds, outlineText);
    doc.markModified();
}

} // namespace

AIRealPoint WarpPoint(const Warp &w, const AIRealRect &b, const AIRealPoint &p)
{
    double width = b.right - b.left, height = b.top - b.bottom;
    double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    // A side of zero length uses 0.5, the centre, so the linear factor across it becomes 1.
    double across = width > 0 ? (p.h - b.left) / width : 0.5; // 0 at the left, 1 at the right
    double up = height > 0 ? (p.v - b.bottom) / height : 0.5;  // 0 at the bottom, 1 at the top
    // Example with bounds 0..100 both ways and vertical 0.5: a point at (100, 100) has up 1 and
    // moves to 50 + 50 * 1.5 = 125 across, while at the bottom the factor is 0.5.
    AIRealPoint q{cx + (p.h - cx) * (1 + w.vertical * (2 * up - 1)), cy + (p.v - cy) * (1 + w.horizontal * (2 * across - 1))};
    if (w.rotated) {
        double v = height > 0 ? (p.v - cy) / (height / 2) : 0;
        q.h += w.bend * (width / 2) * (1 - v * v);
    } else {
        double u = width > 0 ? (p.h - cx) / (width / 2) : 0;
        // With bend 0.5 and height 100, a point on the vertical centre line (u 0) rises by 25, and
        // points on the left and right edges (u ±1) stay.
        q.v += w.bend * (height / 2) * (1 - u * u);
    }
    return q;
}

std::vector<AIPathSegment> WarpSegments(const Warp &w, const AIRealRect &b, std::span<const AIPathSegment> segments,
                                        bool closed)
{
    std::size_t n = segments.size();
    if (n == 0)
        return {};
    // Every curve is cut into pieces; each piece's anchors move with the warp and its handles
    // with the warp's local scaling, which is exact for straight edges (the warp makes them
    // quadratic) and close for curves once they are split.
    std::vector<AIPathSegment> out;
    // An open chain of n segments has n - 1 curves; a closed one adds the curve from the last
    // segment back to the first.
    std::size_t curves = closed ? n : n - 1;
    AIPathSegment first = segments[0];
    out.push_back({WarpPoint(w, b, first.p), WarpHandle(w, b, first.p, first.in), WarpHandle(w, b, first.p, first.out),
                   first.corner});
    for (std::size_t i = 0; i < curves; ++i) {
        const AIPathSegment &s = segments[i], &t = segments[(i + 1) % n];
        AIRealPoint p0 = s.p, p1 = s.out, p2 = t.in, p3 = t.p;
        bool straight = Same(p0, p1) && Same(p2, p3);
        if (straight) {
            // A straight edge gets handles at its thirds, which describes the same line as a
            // cubic, so its handles are warped like any others instead of staying retracted.
            p1 = Lerp(p0, p3, 1.0 / 3);
            p2 = Lerp(p0, p3, 2.0 / 3);
        }
        int pieces = straight ? 1 : 4;
        for (int k = 0; k < pieces; ++k) {
            // de Casteljau: the piece from k/pieces to (k+1)/pieces.
            double t0 = double(k) / pieces, t1 = double(k + 1) / pieces;
            auto at = [&](double t) {
                AIRealPoint a = Lerp(p0, p1, t), bb = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
                AIRealPoint d = Lerp(a, bb, t), e = Lerp(bb, c, t);
                // Returns the point at t with the two points of the last de Casteljau level, whose
                // difference is the tangent divided by 3.
                return std::pair{Lerp(d, e, t), std::pair{d, e}};
            };
            auto [q0, h0] = at(t0);
            auto [q3, h3] = at(t1);
            double span = t1 - t0;
            // Handles of the piece: a third of its length along the curve's tangent at each end.
            AIRealPoint tan0{(h0.second.h - h0.first.h) * span, (h0.second.v - h0.first.v) * span};
            AIRealPoint tan3{(h3.second.h - h3.first.h) * span, (h3.second.v - h3.first.v) * span};
            AIRealPoint q1{q0.h + tan0.h, q0.v + tan0.v}, q2{q3.h - tan3.h, q3.v - tan3.v};
            // The previous anchor's out handle is set only now, when the piece leaving it is
            // known; this overwrites the one set for the first segment above.
            out.back().out = WarpHandle(w, b, q0, q1);
            bool last = k + 1 == pieces;
            bool wraps = last && closed && i + 1 == n;
            // The out handle starts equal to the anchor; the next piece overwrites it, and only
            // the final anchor of an open chain gets its own handle below.
            AIPathSegment next{WarpPoint(w, b, q3), WarpHandle(w, b, q3, q2), WarpPoint(w, b, q3),
                               AIBoolean(last ? t.corner : false)};
            // The closing piece ends on the first anchor, so only its in handle is stored on the
            // existing first segment instead of adding a duplicate.
            if (wraps) {
                out.front().in = next.in;
            } else {
                if (last && !closed && i + 1 == n - 1)
                    next.out = WarpHandle(w, b, t.p, t.out);
                out.push_back(next);
            }
        }
    }
    return out;
}

bool IsEnvelope(const model::Art &art)
{
    return Decode(art).has_value();
}

std::optional<Warp> EnvelopeWarp(const model::Art &envelope)
{
    auto s = Decode(envelope);
    return s ? std::optional<Warp>(s->warp) : std::nullopt;
}

model::Art *MakeEnvelope(model::Document &doc, const std::vector<model::Id> &arts)
{
    if (arts.empty())
        return nullptr;
    // A missing id or a layer group rejects the whole list before anything moves.
    for (model::Id id : arts)
        if (!doc.art(id) || doc.art(id)->isLayerGroup)
            return nullptr;
    model::Art *env = doc.newArt(kPluginArt, kPlaceAbove, arts.front());
    if (!env)
        return nullptr;
    env->editExtra().pluginName = kEnvelopePluginName;
    model::Id id = env->id, edit = env->editExtra().editArt;
    // Placing each member at the bottom in turn keeps the list's front-to-back order inside the
    // edit art.
    for (model::Id a : arts)
        doc.place(a, kPlaceInsideOnBottom, edit);
    // The bounds are taken once here and stored; later warps keep using them even when the edit
    // art changes.
    Stored s{Warp{}, doc.bounds(edit, false)};
    doc.edit(id)->editExtra().tags[kWarpTag] = Encode(s);
    // The default Warp has every amount at zero, so the first result is an unwarped copy of the
    // members.
    Rebuild(doc, id, false);
    doc.setSelected(id, true);
    return doc.edit(id);
}

bool SetEnvelopeWarp(model::Document &doc, model::Id envelope, const Warp &warp)
{
    model::Art *env = doc.edit(envelope);
    auto stored = env ? Decode(*env) : std::nullopt;
    if (!stored)
        return false;
    // Only the warp part of the tag changes; the bounds stay those recorded when the envelope was
    // made.
    stored->warp = warp;
    env->editExtra().tags[kWarpTag] = Encode(*stored);
    Rebuild(doc, envelope, false);
    return true;
}

int ExpandSelectedEnvelopes(model::Document &doc)
{
    std::vector<model::Id> envelopes;
    // Envelopes are collected first and rebuilt after the walk, since rebuilding adds and disposes
    // art.
    doc.walkAll([&](const model::Art &a) {
        if ((a.attributes & kArtSelected) && IsEnvelope(a))
            envelopes.push_back(a.id);
    });
    for (model::Id e : envelopes)
        Rebuild(doc, e, true);
    return int(envelopes.size());
}

} // namespace host::geometry
