// Path geometry of the tools plug-in: signed areas, orientation, start segment and reversal of
// closed paths, winding-angle containment tests and the nesting-aware orientation of the
// selected paths. Each helper runs in its own protected block and returns the host's code of the
// call that failed (0 on success) unless a line says otherwise.
#pragma once

#include "hostapi/AITypes.h"

// index + 1, or 0 when that reaches count: the segment after index on a closed outline.
ASInt16 NextSegmentNumber(ASInt16 index, ASInt16 count);
// Signed area of the flattened outline, always as if closed; positive for a clockwise path. On a
// failure *area keeps what was summed.
ASErr GetPathArea(AIArtHandle path, float *area);
// True when GetPathArea gives a value >= 0 (a path that measures nothing counts as clockwise).
// A failure of the measure is raised (Exception) to the caller's protected block.
bool IsClockwisePath(AIArtHandle path);
// Makes segment n the first of a closed path; n = 0 and open paths are left alone. No segment is
// lost when a host call fails.
ASErr RotateStartSegment(AIArtHandle path, ASInt16 n);
// Reverses a closed path of two or more segments and keeps its start point.
ASErr ReverseClosedPath(AIArtHandle path);
// Signed angle at b from a to c in radians; 0 when two of the points coincide.
double CalcAngleOfThreePoints(const AIRealPoint &a, const AIRealPoint &b, const AIRealPoint &c);
// Winding-angle test of a point against the path's closed outline; false for a path of fewer
// than two segments.
ASErr JudgeInsidePoint(AIArtHandle path, const AIRealPoint &point, bool *inside);
// True when every flattened point of inner lies inside outer.
ASErr JudgeInsidePath(AIArtHandle inner, AIArtHandle outer, bool *inside);
// Orients the selected paths (two or more): every path first runs clockwise (counter-clockwise
// when reverseClockwise is set), then paths nested inside others alternate direction by depth.
ASErr InsideOutsideTurnControl(bool reverseClockwise);
// Disposes the selected paths that have neither fill, stroke nor clipping.
ASErr DeleteNullPath();
