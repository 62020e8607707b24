// AI Real Bezier: single bezier curves. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIRealBezierSuite[] = "AI Real Bezier Suite";

typedef struct AIRealBezier {
    AIRealPoint p0, p1, p2, p3; // start, its handle, the end's handle, end
} AIRealBezier;

typedef struct AIRealBezierSuite {
    // The point at t (0..1).
    ASErr (*AIRealBezierEvaluate)(const AIRealBezier *bezier, AIReal t, AIRealPoint *point);
    // Splits the curve at t into two.
    ASErr (*AIRealBezierDivide)(const AIRealBezier *bezier, AIReal t, AIRealBezier *first, AIRealBezier *second);
    ASErr (*AIRealBezierLength)(const AIRealBezier *bezier, AIReal flatness, AIReal *length);
    ASErr (*AIRealBezierBounds)(const AIRealBezier *bezier, AIRealRect *bounds);
} AIRealBezierSuite;
