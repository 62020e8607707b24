// Stroke outlines and offsets, built as unions of pieces (one quadrilateral per edge, a join
// piece at each vertex, caps at open ends) so that miter, round and bevel joins and the miter
// limit follow the usual stroking rules exactly.
#pragma once

#include <vector>

#include "Polygons.h"

namespace host::geometry {

struct StrokeShape {
    double width = 1;
    ASInt16 join = kAIMiterJoin; // AILineJoin
    ASInt16 cap = kAIButtCap;    // AILineCap
    double miterLimit = 4;       // longest miter as a multiple of the width
};

// The area the stroke of a polyline covers. A closed polyline joins its last point to its first.
Polygons StrokeOutline(const std::vector<AIRealPoint> &points, bool closed, const StrokeShape &shape);

// The most dashes and gaps one polyline is cut into.
constexpr double kMaxDashPieces = 100000;

// The polyline cut into its dashes: lengths alternate drawn and skipped, starting offset into
// the pattern. An empty or all-zero pattern gives the polyline itself, and so does one that
// would cut it into more than kMaxDashPieces pieces.
std::vector<std::vector<AIRealPoint>> SplitDashes(const std::vector<AIRealPoint> &points, bool closed,
                                                  const std::vector<double> &pattern, double offset);

// The region grown by distance (shrunk when negative); joins at the corners it grows around.
Polygons OffsetRegion(const Polygons &region, double distance, ASInt16 join, double miterLimit);

} // namespace host::geometry
