/*
 * Turns a path's segments into cubic curves, then bounds, flattens and measures them. PathCurves
 * pairs each segment's anchor and out handle with the next segment's in handle and anchor.
 * CurveBounds walks the same pairs and adds each curve's per-axis turning points to the anchors'
 * box. Flatten splits each curve in half recursively until it is flat enough, producing a point
 * list. PolygonArea and PolylineLength work on such point lists, and no state is kept between
 * calls.
 */
#include "Bezier.h"

#include <algorithm>
#include <cmath>

namespace host::model {
namespace {

// Bernstein form of the cubic; at t = 0.5 the weights a, b, d, e are 0.125, 0.375, 0.375 and
// 0.125, which sum to 1.
AIRealPoint At(const Cubic &c, double t)
{
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return {a * c.p0.h + b * c.p1.h + d * c.p2.h + e * c.p3.h, a * c.p0.v + b * c.p1.v + d * c.p2.v + e * c.p3.v};
}

// Parameters in (0, 1) where one coordinate of the curve has a zero derivative, added to ts from
// ts[count] on (room for two).
void Extremes(double p0, double p1, double p2, double p3, double *ts, int &count)
{
    // The coordinate's derivative is 3(a t² + b t + c) with these coefficients; the factor 3 is
    // dropped because only the roots matter.
    double a = -p0 + 3 * p1 - 3 * p2 + p3;
    double b = 2 * (p0 - 2 * p1 + p2);
    double c = p1 - p0;
    auto keep = [&](double t) {
        if (t > 0 && t < 1)
            ts[count++] = t;
    };
    // A near-zero a leaves a linear derivative: 0, 1, 1, 0 gives a = 0, b = -2, c = 1 and the
    // single root t = 0.5. If b is near zero too, the coordinate has no turning point.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12)
            keep(-c / b);
        return;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0)
        return;
    double root = std::sqrt(disc);
    keep((-b + root) / (2 * a));
    keep((-b - root) / (2 * a));
}

// Perpendicular distance from p to the line through a and b, as a cross product over the chord
// length; a zero-length chord measures to a instead.
double DistanceToLine(const AIRealPoint &p, const AIRealPoint &a, const AIRealPoint &b)
{
    double dx = b.h - a.h, dy = b.v - a.v;
    double len = std::hypot(dx, dy);
    if (len < 1e-12)
        return std::hypot(p.h - a.h, p.v - a.v);
    return std::abs((p.h - a.h) * dy - (p.v - a.v) * dx) / len;
}

void Subdivide(const Cubic &c, double flatness, int depth, std::vector<AIRealPoint> &out)
{
    // Only the end point is pushed, because the start is already the previous piece's end or the
    // anchor that Flatten pushed first.
    if (depth >= 16 || (DistanceToLine(c.p1, c.p0, c.p3) <= flatness && DistanceToLine(c.p2, c.p0, c.p3) <= flatness)) {
        out.push_back(c.p3);
        return;
    }
    auto mid = [](const AIRealPoint &a, const AIRealPoint &b) { return AIRealPoint{(a.h + b.h) / 2, (a.v + b.v) / 2}; };
    // One de Casteljau step at t = 0.5: g is the curve's midpoint, and the left half is emitted
    // before the right so the points stay in order.
    AIRealPoint a = mid(c.p0, c.p1), b = mid(c.p1, c.p2), d = mid(c.p2, c.p3);
    AIRealPoint e = mid(a, b), f = mid(b, d), g = mid(e, f);
    Subdivide({c.p0, a, e, g}, flatness, depth + 1, out);
    Subdivide({g, f, d, c.p3}, flatness, depth + 1, out);
}

} // namespace

std::vector<Cubic> PathCurves(std::span<const AIPathSegment> segments, bool closed)
{
    std::vector<Cubic> curves;
    std::size_t n = segments.size();
    if (n < 2)
        return curves;
    // An open path of n segments has n - 1 curves and a closed one has n; the last joins segment n
    // - 1 back to segment 0 through the modulo.
    for (std::size_t i = 0; i + 1 < n || (closed && i < n); ++i) {
        const auto &s = segments[i];
        const auto &t = segments[(i + 1) % n];
        curves.push_back({s.p, s.out, t.in, t.p});
    }
    return curves;
}

AIRealRect CurveBounds(std::span<const AIPathSegment> segments, bool closed)
{
    if (segments.empty())
        return {};
    AIRealRect r{segments[0].p.h, segments[0].p.v, segments[0].p.h, segments[0].p.v};
    auto add = [&r](const AIRealPoint &p) {
        r.left = std::min(r.left, p.h);
        r.right = std::max(r.right, p.h);
        r.bottom = std::min(r.bottom, p.v);
        r.top = std::max(r.top, p.v);
    };
    for (auto &s : segments)
        add(s.p);
    const std::size_t n = segments.size();
    if (n < 2)
        return r;
    auto same = [](const AIRealPoint &a, const AIRealPoint &b) { return a.h == b.h && a.v == b.v; };
    for (std::size_t i = 0; i + 1 < n || (closed && i < n); ++i) {
        const AIPathSegment &s = segments[i], &t = segments[(i + 1) % n];
        if (same(s.out, s.p) && same(t.in, t.p)) // a straight piece reaches no further than its ends
            continue;
        const Cubic c{s.p, s.out, t.in, t.p};
        double ts[4];
        int count = 0;
        Extremes(c.p0.h, c.p1.h, c.p2.h, c.p3.h, ts, count);
        Extremes(c.p0.v, c.p1.v, c.p2.v, c.p3.v, ts, count);
        for (int k = 0; k < count; ++k)
            add(At(c, ts[k]));
    }
    return r;
}

std::vector<AIRealPoint> Flatten(std::span<const AIPathSegment> segments, bool closed, double flatness)
{
    std::vector<AIRealPoint> points;
    if (segments.empty())
        return points;
    // For a closed path the last curve ends on this anchor again, so the list repeats it at the
    // end.
    points.push_back(segments[0].p);
    // Without this floor, a negative tolerance would split even straight pieces down to the depth
    // limit.
    flatness = std::max(flatness, 1e-6);
    for (auto &c : PathCurves(segments, closed))
        Subdivide(c, flatness, 0, points);
    return points;
}

double PolygonArea(const std::vector<AIRealPoint> &points)
{
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto &a = points[i];
        const auto &b = points[(i + 1) % points.size()];
        // Trapezoid form of the shoelace sum: for (0,0), (0,1), (1,1), (1,0) only the top edge
        // adds (1 + 1) × 1 / 2 = 1, a positive area. An empty list gives 0.
        sum += (a.v + b.v) * (b.h - a.h) * 0.5;
    }
    return sum;
}

double PolylineLength(const std::vector<AIRealPoint> &points)
{
    double sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += std::hypot(points[i].h - points[i - 1].h, points[i].v - points[i - 1].v);
    return sum;
}

} // namespace host::model
