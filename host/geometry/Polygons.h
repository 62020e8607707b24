// Regions of the plane as Clipper polygons on an integer grid, and the bridge between them and the
// host model's paths. Curves are flattened finely before they reach the grid; results come back
// as corner-point paths.
#pragma once

#include <polyclipping/clipper.hpp>
#include <vector>

#include "../model/Document.h"

namespace host::geometry {

using Polygon = ClipperLib::Path;
using Polygons = ClipperLib::Paths;

// Grid steps per point: coordinates keep four decimals through every operation.
constexpr double kGridPerPoint = 10000.0;
// Largest distance (points) between a curve and the polygon that stands for it in region work.
constexpr double kRegionFlatness = 0.001;

ClipperLib::IntPoint ToGrid(const AIRealPoint &p);
AIRealPoint FromGrid(const ClipperLib::IntPoint &p);

// The outline of a path as one closed polygon, whatever its closed flag (open paths fill as if
// closed). Fewer than three points for a path that encloses nothing.
Polygon OutlinePolygon(const model::Art &path);
// The same outline as points, for stroking: closing point not repeated.
std::vector<AIRealPoint> OutlinePoints(const model::Art &path, double flatness);

// The area an art covers when filled, whatever its paint: a path or compound path under its fill
// rule, the members of a group united (hidden members left out, a clip group cut to its clipping
// paths), text frames as their glyphs, plug-in art as its result art, images as their bounds.
// The result is normalised: no overlaps, outer contours counter-clockwise in Clipper's sense.
Polygons FilledRegion(const model::Document &doc, model::Id art);

Polygons Unite(const Polygons &a, const Polygons &b);
Polygons Subtract(const Polygons &a, const Polygons &b);
Polygons Intersect(const Polygons &a, const Polygons &b);
Polygons Exclude(const Polygons &a, const Polygons &b);
// Every polygon made counter-clockwise (Clipper's positive orientation) and all of them united.
Polygons UnitePieces(Polygons pieces);
// The union of normalised regions whose contours were gathered into one list, in one pass: a
// union taken one region at a time costs the square of their number.
Polygons UniteRegions(const Polygons &contours);
// Adds a normalised region's contours to such a list.
void Gather(Polygons &contours, const Polygons &region);

// Area in square points of a normalised region.
double RegionArea(const Polygons &region);

// The connected pieces of a normalised region: each an outer contour followed by its holes.
std::vector<Polygons> Components(const Polygons &region);

// Places the region as art with the style: nothing for an empty region, a path for a single
// contour, otherwise a compound path holding each outer contour followed by its holes. Outer
// contours run clockwise and holes counter-clockwise (y upwards); every segment is a corner point.
model::Art *PlaceRegion(model::Document &doc, const Polygons &region, const AIPathStyle &style, ASInt16 paintOrder,
                        model::Id prep);

} // namespace host::geometry
