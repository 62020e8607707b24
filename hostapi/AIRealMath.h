// AI Real Math: rectangles, points and matrices. Never fail except where said.
#pragma once

#include "AITypes.h"

inline constexpr char kAIRealMathSuite[] = "AI Real Math Suite";

typedef struct AIRealMathSuite {
    // The smallest rectangle holding both.
    void (*AIRealRectUnion)(const AIRealRect *a, const AIRealRect *b, AIRealRect *result);
    // False (and the zero rectangle) when they do not overlap.
    AIBoolean (*AIRealRectIntersect)(const AIRealRect *a, const AIRealRect *b, AIRealRect *result);
    AIBoolean (*AIRealRectEmpty)(const AIRealRect *rect);
    AIBoolean (*AIRealPointEqual)(const AIRealPoint *a, const AIRealPoint *b);
    AIBoolean (*AIRealPointInAIRealRect)(const AIRealPoint *point, const AIRealRect *rect);
    void (*AIRealMatrixSetIdentity)(AIRealMatrix *m);
    void (*AIRealMatrixSetTranslate)(AIRealMatrix *m, AIReal tx, AIReal ty);
    void (*AIRealMatrixSetScale)(AIRealMatrix *m, AIReal h, AIReal v);
    // Angle in radians, counter-clockwise.
    void (*AIRealMatrixSetRotate)(AIRealMatrix *m, AIReal angle);
    // result = a then b.
    void (*AIRealMatrixConcat)(const AIRealMatrix *a, const AIRealMatrix *b, AIRealMatrix *result);
    void (*AIRealMatrixConcatTranslate)(AIRealMatrix *m, AIReal tx, AIReal ty);
    void (*AIRealMatrixConcatScale)(AIRealMatrix *m, AIReal h, AIReal v);
    void (*AIRealMatrixConcatRotate)(AIRealMatrix *m, AIReal angle);
    // 'Parm' for a matrix that cannot be inverted (left unchanged).
    ASErr (*AIRealMatrixInvert)(AIRealMatrix *m);
    void (*AIRealMatrixXformPoint)(const AIRealMatrix *m, const AIRealPoint *in, AIRealPoint *out);
} AIRealMathSuite;
