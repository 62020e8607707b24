// Cubic curves of path segments: tight bounds, flattening, area and length.
#pragma once

#include <span>
#include <vector>

#include "hostapi/AITypes.h"

namespace host::model {

// Every curve of the path: segment i to i + 1, and the last back to the first when closed.
struct Cubic {
    AIRealPoint p0, p1, p2, p3;
};
std::vector<Cubic> PathCurves(std::span<const AIPathSegment> segments, bool closed);

// Tight bounds of the anchors and the curves' extreme points (not of the handles).
AIRealRect CurveBounds(std::span<const AIPathSegment> segments, bool closed);

// The outline as points: each curve is halved until its handles lie within flatness of its chord
// (at most 2^16 pieces a curve); the first anchor starts the list, each piece adds its end point.
std::vector<AIRealPoint> Flatten(std::span<const AIPathSegment> segments, bool closed, double flatness);

// Signed area of the polygon closed back to its first point (shoelace); positive when clockwise
// with y upwards.
double PolygonArea(const std::vector<AIRealPoint> &points);
double PolylineLength(const std::vector<AIRealPoint> &points);

} // namespace host::model
