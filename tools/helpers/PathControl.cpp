/*
 * Measures and reorients closed paths through the host's path suites. CurvesToPoints flattens
 * outlines into point blocks; GetPathArea sums a trapezoid term per flattened edge, and the
 * containment tests add up the winding angles of a point against a flattened outline.
 * RotateStartSegment and ReverseClosedPath change the segment order, and InsideOutsideTurnControl
 * combines them: it gives every selected path one direction, sorts the paths by area and reverses
 * each contained path whose direction matches its container's.
 */
#include "PathControl.h"

#include <cmath>
#include <utility>

#include "frame/Exceptions.h"
#include "frame/Memory.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIPathConstruction.h"
#include "kit/ArtSelector.h"

namespace {

// Curve-to-points tolerances: one long step, and the flatness of the area and of the inside tests.
constexpr AIReal kMaxPointDistance = 10000.0;
constexpr AIReal kAreaFlatness = 1.0;
constexpr AIReal kInsideFlatness = 5.0;
// The single-precision value of pi: a winding angle beyond it puts the point inside.
constexpr double kHalfTurn = double(float(M_PI));

// Every CurvesToPoints call in this file passes these routines for the point block it hands back.
const AIPathConstructionMemoryObject kPathMemory{AllocateForPathConst, DisposeForPathConst};

// The flattened points of a path's outline, closed by repeating its first segment; owns its block.
class FlatOutline {
public:
    FlatOutline() = default;
    FlatOutline(const FlatOutline &) = delete;
    FlatOutline &operator=(const FlatOutline &) = delete;
    ~FlatOutline() { MyDisposePtr(points_); }

    // Raises the host's code on failure. A path of fewer than two segments gives no points.
    void flatten(AIArtHandle path, AIReal flatness)
    {
        ASInt16 count = 0;
        Exception(sAIPath->GetPathSegmentCount(path, &count));
        if (count < 2)
            return;
        void *block = nullptr;
        // count + 1 slots: the extra one repeats the first segment, so CurvesToPoints also
        // flattens the closing curve from the last segment back to the start.
        Exception(sAIBlock->AllocateBlock(sizeof(AIPathSegment) * (count + 1), &block));
        auto *segments = static_cast<AIPathSegment *>(block);
        // The host's code is kept rather than raised, so the segment block is freed before
        // Exception runs.
        ASErr code = sAIPath->GetPathSegments(path, 0, count, segments);
        if (code == kNoErr) {
            segments[count] = segments[0];
            code = sAIPathConstruction->CurvesToPoints(count + 1, segments, &count_, &points_, &kPathMemory,
                                                       kMaxPointDistance, flatness);
        }
        sAIBlock->DisposeBlock(block);
        Exception(code);
    }

    // A skipped or failed flatten leaves points_ empty, and loops over the outline then do
    // nothing.
    ASInt32 count() const { return points_ ? count_ : 0; }
    const AIRealPoint &operator[](ASInt32 i) const { return points_[i].point; }

private:
    ASInt32 count_ = 0;
    AIPathConstructionPoint *points_ = nullptr;
};

// Sums the signed angles that consecutive outline points make at point. A loop around the point
// adds up to about ±2π and one beside it to about 0, which is why the threshold is kHalfTurn.
double WindingAngle(const FlatOutline &outline, const AIRealPoint &point)
{
    double sum = 0;
    for (ASInt32 i = 0; i + 1 < outline.count(); ++i)
        sum += CalcAngleOfThreePoints(outline[i], point, outline[i + 1]);
    return sum;
}

bool PathIsClosed(AIArtHandle path)
{
    AIBoolean closed = false;
    Exception(sAIPath->GetPathClosed(path, &closed));
    return closed;
}

double HostArea(AIArtHandle path)
{
    AIReal area = 0;
    Exception(sAIPath->GetPathArea(path, &area));
    return std::fabs(area);
}

} // namespace

ASInt16 NextSegmentNumber(ASInt16 index, ASInt16 count)
{
    return index + 1 == count ? 0 : ASInt16(index + 1);
}

ASErr GetPathArea(AIArtHandle path, float *area)
{
    *area = 0;
    AIPathConstructionPoint *points = nullptr;
    return Protect(
        [&] {
            ASInt16 count = 0;
            Exception(sAIPath->GetPathSegmentCount(path, &count));
            // Each segment is flattened together with the next one (the last with segment 0), so
            // each curve of the outline, the closing one included, is covered once.
            for (ASInt16 i = 0; i < count; ++i) {
                AIPathSegment pair[2];
                Exception(sAIPath->GetPathSegments(path, i, 1, &pair[0]));
                Exception(sAIPath->GetPathSegments(path, NextSegmentNumber(i, count), 1, &pair[1]));
                ASInt32 pointCount = 0;
                Exception(sAIPathConstruction->CurvesToPoints(2, pair, &pointCount, &points, &kPathMemory,
                                                              kMaxPointDistance, kAreaFlatness));
                for (ASInt32 j = 0; j + 1 < pointCount; ++j) {
                    const AIRealPoint &p = points[j].point, &q = points[j + 1].point;
                    // Trapezoid term of the edge p→q. Worked: a square visited (0,0), (0,10),
                    // (10,10), (10,0) gives 0, 100, 0, 0, so an area of 100; the same square run
                    // the other way gives -100.
                    double term = (p.v + q.v) * (q.h - p.h) * 0.5;
                    *area = float(*area + term);
                }
                // The point block is freed after every pair; the handler below frees one that is
                // left when a call fails in between.
                MyDisposePtr(points);
                points = nullptr;
            }
        },
        [&](ASErr) {
            MyDisposePtr(points);
            points = nullptr;
        });
}

bool IsClockwisePath(AIArtHandle path)
{
    float area = 0;
    // A failed measure would turn the path the wrong way without a word: it ends the caller.
    Exception(GetPathArea(path, &area));
    return area >= 0;
}

ASErr RotateStartSegment(AIArtHandle path, ASInt16 n)
{
    if (n == 0)
        return kNoErr;
    void *block = nullptr;
    return Protect(
        [&] {
            if (!PathIsClosed(path))
                return;
            Exception(sAIBlock->AllocateBlock(sizeof(AIPathSegment) * n, &block));
            auto *leading = static_cast<AIPathSegment *>(block);
            Exception(sAIPath->GetPathSegments(path, 0, n, leading));
            // The copies go to the end before the originals are deleted, so a failure leaves every
            // segment in the path.
            ASInt16 count = 0;
            Exception(sAIPath->GetPathSegmentCount(path, &count));
            // Worked: segments A B C D with n = 1 become A B C D A, then B C D A. If the delete
            // fails, the n copies appended at index count are removed again, which leaves A B C D.
            Exception(sAIPath->InsertPathSegments(path, count, n, leading));
            if (ASErr code = sAIPath->DeletePathSegments(path, 0, n)) {
                sAIPath->DeletePathSegments(path, count, n);
                Exception(code);
            }
            sAIBlock->DisposeBlock(block);
            block = nullptr;
        },
        [&](ASErr) {
            if (block)
                sAIBlock->DisposeBlock(block);
        });
}

ASErr ReverseClosedPath(AIArtHandle path)
{
    return Protect([&] {
        ASInt16 count = 0;
        Exception(sAIPath->GetPathSegmentCount(path, &count));
        if (count < 2 || !PathIsClosed(path))
            return;
        Exception(sAIPath->ReversePathSegments(path));
        // Reversal turns A B C D into D C B A; moving count - 1 segments to the end gives A D C B,
        // which starts at A again.
        Exception(RotateStartSegment(path, ASInt16(count - 1)));
    });
}

double CalcAngleOfThreePoints(const AIRealPoint &a, const AIRealPoint &b, const AIRealPoint &c)
{
    if (sAIRealMath->AIRealPointEqual(&a, &b) || sAIRealMath->AIRealPointEqual(&b, &c) ||
        sAIRealMath->AIRealPointEqual(&c, &a))
        return 0;
    double ux = a.h - b.h, uy = a.v - b.v, vx = c.h - b.h, vy = c.v - b.v;
    // atan2 of the cross and dot products of b→a and b→c gives the angle in (-π, π]; its sign is
    // the turn direction.
    return std::atan2(ux * vy - vx * uy, ux * vx + uy * vy);
}

ASErr JudgeInsidePoint(AIArtHandle path, const AIRealPoint &point, bool *inside)
{
    *inside = false;
    return Protect([&] {
        FlatOutline outline;
        // A path of fewer than two segments gives no points, so its winding is 0 and the answer is
        // false.
        outline.flatten(path, kInsideFlatness);
        *inside = std::fabs(WindingAngle(outline, point)) > kHalfTurn;
    });
}

ASErr JudgeInsidePath(AIArtHandle inner, AIArtHandle outer, bool *inside)
{
    *inside = false;
    return Protect([&] {
        FlatOutline outline;
        outline.flatten(inner, kInsideFlatness);
        // The last flattened point repeats the outline's start and is not tested. The first point
        // outside outer ends the loop with *inside false, and an inner with no points also leaves
        // it false. Each test flattens outer again.
        for (ASInt32 i = 0; i + 1 < outline.count(); ++i) {
            Exception(JudgeInsidePoint(outer, outline[i], inside));
            if (!*inside)
                return;
        }
    });
}

ASErr InsideOutsideTurnControl(bool reverseClockwise)
{
    return Protect([&] {
        PathList paths;
        Exception(GetSelectedPathVector(paths));
        if (paths.size() < 2)
            return;
        // With reverseClockwise false, every counter-clockwise path is reversed so that all paths
        // start clockwise; ReverseClosedPath leaves open paths as they are.
        for (AIArtHandle path : paths)
            if (IsClockwisePath(path) == reverseClockwise)
                Exception(ReverseClosedPath(path));
        // Largest first, equal areas in selection order, so that outer contours precede the
        // contours they hold.
        for (std::size_t i = 0; i + 1 < paths.size(); ++i)
            for (std::size_t j = paths.size() - 1; j-- > i;)
                if (HostArea(paths[j + 1]) > HostArea(paths[j]))
                    std::swap(paths[j], paths[j + 1]);
        // Worked: A holds B, which holds C, and all three are clockwise. At i = A, B and C are
        // reversed. At i = B, C is counter-clockwise like B and is reversed back. The result is
        // clockwise, counter-clockwise, clockwise.
        for (std::size_t i = 0; i + 1 < paths.size(); ++i)
            for (std::size_t j = i + 1; j < paths.size(); ++j) {
                bool inside = false;
                Exception(JudgeInsidePath(paths[j], paths[i], &inside));
                if (inside && IsClockwisePath(paths[j]) == IsClockwisePath(paths[i]))
                    Exception(ReverseClosedPath(paths[j]));
            }
    });
}

ASErr DeleteNullPath()
{
    return Protect([] {
        for (AIArtHandle art : SelectedArtList()) {
            if (ArtType(art) != kPathArt)
                continue;
            const AIPathStyle style = ArtPathStyle(art);
            if (!style.fillPaint && !style.strokePaint && !style.clip)
                Exception(sAIArt->DisposeArt(art));
        }
    });
}
