// AI Gradient: the document's gradients: type and colour stops.
#pragma once

#include "AITypes.h"

inline constexpr char kAIGradientSuite[] = "AI Gradient Suite";

enum AIGradientType : ASInt16 { kLinearGradient = 0, kRadialGradient = 1 };

typedef struct AIGradientStop {
    AIReal midPoint;  // 13..87, percent of the way to the next stop
    AIReal rampPoint; // 0..100, position of the stop
    AIColor color;    // gray, CMYK, RGB or custom colour
    AIReal opacity;   // 0..1
} AIGradientStop;

typedef struct AIGradientSuite {
    // A linear gradient from white to black, named "Gradient N".
    ASErr (*NewGradient)(AIGradientHandle *gradient);
    ASErr (*DeleteGradient)(AIGradientHandle gradient);
    ASErr (*CountGradients)(ASInt32 *count);
    ASErr (*GetNthGradient)(ASInt32 n, AIGradientHandle *gradient);
    ASErr (*GetGradientName)(AIGradientHandle gradient, const char **name);
    ASErr (*SetGradientName)(AIGradientHandle gradient, const char *name);
    ASErr (*GetGradientType)(AIGradientHandle gradient, ASInt16 *type);
    ASErr (*SetGradientType)(AIGradientHandle gradient, ASInt16 type);
    ASErr (*GetGradientStopCount)(AIGradientHandle gradient, ASInt16 *count);
    // 'IDX?' past the end.
    ASErr (*GetNthGradientStop)(AIGradientHandle gradient, ASInt16 n, AIGradientStop *stop);
    ASErr (*SetNthGradientStop)(AIGradientHandle gradient, ASInt16 n, const AIGradientStop *stop);
    // Inserted in ramp-point order; *n is its index.
    ASErr (*InsertGradientStop)(AIGradientHandle gradient, const AIGradientStop *stop, ASInt16 *n);
    // A gradient keeps at least two stops ('Parm').
    ASErr (*DeleteGradientStop)(AIGradientHandle gradient, ASInt16 n);
} AIGradientSuite;
