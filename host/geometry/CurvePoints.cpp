/*
 * Flattens each consecutive pair of segments with model::Flatten, then cuts every resulting chord
 * into equal steps so that no step exceeds longestStep. Only the last flattened point of each
 * curve can carry its end segment's corner flag.
 */
#include "CurvePoints.h"

#include <algorithm>
#include <cmath>

#include "../model/Bezier.h"

namespace host::geometry {

namespace {
// A bound on the points one chord is cut into, whatever step a caller asks for.
constexpr double kMostStepsPerChord = 65536;
} // namespace

std::vector<CurvePoint> CurvesToPoints(std::span<const AIPathSegment> segments, double longestStep, double flatness)
{
    std::vector<CurvePoint> points;
    if (segments.empty())
        return points;
    points.push_back({segments.front().p, segments.front().corner != 0});
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        std::vector<AIPathSegment> curve{segments[i], segments[i + 1]};
        auto flat = model::Flatten(curve, false, flatness);
        for (std::size_t k = 1; k < flat.size(); ++k) {
            AIRealPoint from = points.back().point, to = flat[k];
            double length = std::hypot(to.h - from.h, to.v - from.v);
            // A chord of length 10 with longestStep 3 becomes ceil(3.33) = 4 equal steps. A
            // zero-length chord still gives one step, and the count is capped at
            // kMostStepsPerChord.
            int pieces = int(std::clamp(std::ceil(length / longestStep), 1.0, kMostStepsPerChord));
            for (int j = 1; j < pieces; ++j)
                points.push_back({{from.h + (to.h - from.h) * j / pieces, from.v + (to.v - from.v) * j / pieces}, false});
            bool anchor = k + 1 == flat.size();
            points.push_back({to, anchor && segments[i + 1].corner != 0});
        }
    }
    return points;
}

} // namespace host::geometry
