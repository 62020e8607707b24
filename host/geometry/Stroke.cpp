#include "Stroke.h"

#include <algorithm>
#include <cmath>

namespace host::geometry {
namespace {

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Length(Vec a) { return std::hypot(a.x, a.y); }
Vec Unit(Vec a) { return a * (1 / Length(a)); }
Vec RightNormal(Vec d) { return {d.y, -d.x}; }

Polygon Piece(std::initializer_list<Vec> points)
{
    Polygon p;
    for (auto &v : points)
        p.push_back(ToGrid({v.x, v.y}));
    return p;
}

// Angle step of an arc of the radius whose chords stay within the region flatness.
double ArcStep(double radius)
{
    if (radius <= kRegionFlatness)
        return M_PI / 4;
    return std::clamp(2 * std::acos(1 - kRegionFlatness / radius), 2 * M_PI / 2000, M_PI / 4);
}

Polygon Circle(Vec centre, double radius)
{
    Polygon p;
    int n = std::max(8, int(std::ceil(2 * M_PI / ArcStep(radius))));
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        p.push_back(ToGrid({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}));
    }
    return p;
}

// The wedge between the directions from to and to, both unit vectors, turning the short way.
Polygon Wedge(Vec centre, Vec from, Vec to, double radius)
{
    double a0 = std::atan2(from.y, from.x);
    double sweep = std::atan2(Cross(from, to), Dot(from, to));
    int n = std::max(1, int(std::ceil(std::abs(sweep) / ArcStep(radius))));
    Polygon p{ToGrid({centre.x, centre.y})};
    for (int i = 0; i <= n; ++i) {
        double a = a0 + sweep * i / n;
        p.push_back(ToGrid({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}));
    }
    return p;
}

void AddJoin(Polygons &pieces, Vec v, Vec d1, Vec d2, double h, const StrokeShape &shape)
{
    double turn = Cross(d1, d2);
    double along = Dot(d1, d2);
    if (std::abs(turn) < 1e-12 && along > 0)
        return; // straight on
    if (shape.join == kAIRoundJoin) {
        if (std::abs(std::atan2(turn, along)) > 0.5 || std::abs(turn) < 1e-12)
            pieces.push_back(Circle(v, h));
        else
            pieces.push_back(turn > 0 ? Wedge(v, RightNormal(d1), RightNormal(d2), h)
                                      : Wedge(v, RightNormal(d1) * -1, RightNormal(d2) * -1, h));
        return;
    }
    if (std::abs(turn) < 1e-12)
        return; // a reversal: a bevel across the end adds nothing to the edges
    // The join fills the outer side of the turn: the right side for a left turn.
    Vec o1 = RightNormal(d1) * (turn > 0 ? 1 : -1);
    Vec o2 = RightNormal(d2) * (turn > 0 ? 1 : -1);
    double c = Dot(o1, o2);
    if (shape.join == kAIMiterJoin && std::sqrt(2 / (1 + c)) <= shape.miterLimit) {
        Vec tip = v + (o1 + o2) * (h / (1 + c));
        pieces.push_back(Piece({v, v + o1 * h, tip, v + o2 * h}));
        return;
    }
    pieces.push_back(Piece({v, v + o1 * h, v + o2 * h}));
}

void AddCap(Polygons &pieces, Vec end, Vec outward, double h, ASInt16 cap)
{
    Vec n = RightNormal(outward);
    if (cap == kAIRoundCap)
        pieces.push_back(Circle(end, h));
    else if (cap == kAIProjectingCap)
        pieces.push_back(Piece({end + n * h, end + n * h + outward * h, end - n * h + outward * h, end - n * h}));
}

std::vector<Vec> Distinct(const std::vector<AIRealPoint> &points, bool closed)
{
    std::vector<Vec> out;
    for (auto &p : points) {
        Vec v{p.h, p.v};
        if (out.empty() || Length(v - out.back()) > 1e-9)
            out.push_back(v);
    }
    if (closed && out.size() > 1 && Length(out.front() - out.back()) <= 1e-9)
        out.pop_back();
    return out;
}

} // namespace

Polygons StrokeOutline(const std::vector<AIRealPoint> &points, bool closed, const StrokeShape &shape)
{
    double h = shape.width / 2;
    std::vector<Vec> v = Distinct(points, closed);
    Polygons pieces;
    if (h <= 0 || v.empty())
        return pieces;
    if (v.size() == 1) {
        // A zero-length stroke shows only its caps: a dot or a square.
        if (shape.cap == kAIRoundCap)
            pieces.push_back(Circle(v[0], h));
        else if (shape.cap == kAIProjectingCap)
            pieces.push_back(Piece({v[0] + Vec{-h, -h}, v[0] + Vec{h, -h}, v[0] + Vec{h, h}, v[0] + Vec{-h, h}}));
        return UnitePieces(pieces);
    }
    closed = closed && v.size() > 2;
    std::size_t edges = closed ? v.size() : v.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        Vec a = v[i], b = v[(i + 1) % v.size()];
        Vec n = RightNormal(Unit(b - a)) * h;
        pieces.push_back(Piece({a + n, b + n, b - n, a - n}));
    }
    for (std::size_t i = closed ? 0 : 1; i < (closed ? v.size() : v.size() - 1); ++i) {
        Vec prev = v[(i + v.size() - 1) % v.size()], here = v[i], next = v[(i + 1) % v.size()];
        AddJoin(pieces, here, Unit(here - prev), Unit(next - here), h, shape);
    }
    if (!closed) {
        AddCap(pieces, v.front(), Unit(v.front() - v[1]), h, shape.cap);
        AddCap(pieces, v.back(), Unit(v.back() - v[v.size() - 2]), h, shape.cap);
    }
    return UnitePieces(pieces);
}

std::vector<std::vector<AIRealPoint>> SplitDashes(const std::vector<AIRealPoint> &points, bool closed,
                                                  const std::vector<double> &pattern, double offset)
{
    double period = 0;
    for (double d : pattern)
        period += std::max(0.0, d);
    if (pattern.empty() || period <= 0)
        return {points};
    std::vector<AIRealPoint> line = points;
    if (closed && !points.empty())
        line.push_back(points.front());
    // A pattern so fine that it would cut the line into more pieces than the bound is a solid
    // line: its dashes could not be told apart, and cutting it would take memory without end
    // (lengths below the coordinates' precision would not even move along the line).
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += std::hypot(line[i].h - line[i - 1].h, line[i].v - line[i - 1].v);
    if (!(length / period * double(pattern.size()) <= double(kMaxDashPieces)))
        return {points};

    // Where in the pattern the line starts: entry index, whether it draws, and the length left of
    // that entry. An odd-length pattern repeats with drawn and skipped swapped, so the drawing
    // state toggles at every entry rather than following the index.
    std::size_t entry = 0;
    bool drawing = true;
    auto advance = [&] {
        entry = (entry + 1) % pattern.size();
        drawing = !drawing;
    };
    double phase = std::fmod(offset, 2 * period);
    if (phase < 0)
        phase += 2 * period;
    while (phase > 0 && phase >= std::max(0.0, pattern[entry])) {
        phase -= std::max(0.0, pattern[entry]);
        advance();
    }
    double left = std::max(0.0, pattern[entry]) - phase;

    std::vector<std::vector<AIRealPoint>> dashes;
    std::vector<AIRealPoint> current;
    if (drawing && !line.empty())
        current.push_back(line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
        AIRealPoint a = line[i - 1], b = line[i];
        double length = std::hypot(b.h - a.h, b.v - a.v), done = 0;
        while (length - done > left) {
            done += left;
            AIRealPoint cut{a.h + (b.h - a.h) * done / length, a.v + (b.v - a.v) * done / length};
            if (drawing) {
                current.push_back(cut);
                dashes.push_back(current);
                current.clear();
            } else {
                current = {cut};
            }
            advance();
            left = std::max(0.0, pattern[entry]);
        }
        left -= length - done;
        if (drawing)
            current.push_back(b);
    }
    if (drawing && !current.empty())
        dashes.push_back(current);
    return dashes;
}

Polygons OffsetRegion(const Polygons &region, double distance, ASInt16 join, double miterLimit)
{
    if (distance == 0 || region.empty())
        return region;
    // The band of the given half-width around every contour: added to the region it grows it,
    // taken away it shrinks it, with the joins falling on the side the region moves to.
    StrokeShape band{2 * std::abs(distance), join, kAIButtCap, miterLimit};
    Polygons bands;
    for (auto &contour : region) {
        std::vector<AIRealPoint> points;
        for (auto &p : contour)
            points.push_back(FromGrid(p));
        Gather(bands, StrokeOutline(points, true, band));
    }
    if (distance < 0)
        return Subtract(region, UniteRegions(bands));
    Gather(bands, region);
    return UniteRegions(bands);
}

} // namespace host::geometry
