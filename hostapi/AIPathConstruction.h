// AI PathConstruction: curves to points.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIPathConstructionSuite[] = "AI PathConstruction Suite";

// A point of a flattened curve; corner is set at anchors whose segment is a corner point.
typedef struct AIPathConstructionPoint {
    AIRealPoint point;
    AIBoolean corner;
} AIPathConstructionPoint;

// The caller's memory: the host allocates the point block with allocate; the caller frees it.
typedef struct AIPathConstructionMemoryObject {
    void *(*allocate)(std::size_t size); // a block of the size, or none
    void (*dispose)(void *block);
} AIPathConstructionMemoryObject;

typedef struct AIPathConstructionSuite {
    // Flattens the chain of curveCount segments (segment i runs to segment i + 1; the chain is
    // open, so repeat the first segment at the end to close it) into *pointCount points in a block
    // from memory->allocate: no point of a curve lies further than flatness from the polyline and
    // consecutive points lie at most maxPointDistance apart. The first and last points are the
    // first and last anchors. 'Parm' for empty arguments, a count below 1 or a tolerance not above
    // 0; '!MEM' when the block cannot be allocated (nothing is then handed out).
    ASErr (*CurvesToPoints)(ASInt32 curveCount, const AIPathSegment *curves, ASInt32 *pointCount,
                            AIPathConstructionPoint **points, const AIPathConstructionMemoryObject *memory,
                            AIReal maxPointDistance, AIReal flatness);
} AIPathConstructionSuite;
