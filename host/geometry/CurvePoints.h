// Curves to points, as the host's path construction hands them out: the chain of segments
// flattened so that no point of a curve lies further than the flatness from the polyline, and
// no two consecutive points lie further apart than the longest step.
#pragma once

#include <span>
#include <vector>

#include "hostapi/AITypes.h"

namespace host::geometry {

struct CurvePoint {
    AIRealPoint point;
    bool corner; // an anchor that is a corner; points inside a curve are smooth
};

// Segment i runs to segment i + 1; the chain is open (repeat the first segment at the end to
// close it). One segment gives its anchor alone. flatness and longestStep must be positive.
std::vector<CurvePoint> CurvesToPoints(std::span<const AIPathSegment> segments, double longestStep, double flatness);

} // namespace host::geometry
