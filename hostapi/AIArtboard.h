// AI Artboard: the artboards of the current document, by index (0 is the first).
#pragma once

#include "AITypes.h"

inline constexpr char kAIArtboardSuite[] = "AI Artboard Suite";

typedef struct AIArtboardSuite {
    ASErr (*CountArtboards)(ASInt32 *count);
    // 'IDX?' past the end.
    ASErr (*GetArtboardBounds)(ASInt32 index, AIRealRect *bounds);
    ASErr (*SetArtboardBounds)(ASInt32 index, const AIRealRect *bounds);
    ASErr (*GetArtboardName)(ASInt32 index, const char **name);
    // Appends an artboard; *index is its index.
    ASErr (*AddArtboard)(const AIRealRect *bounds, const char *name, ASInt32 *index);
    // A document keeps at least one artboard ('Parm').
    ASErr (*DeleteArtboard)(ASInt32 index);
    ASErr (*GetActiveArtboard)(ASInt32 *index);
    ASErr (*SetActiveArtboard)(ASInt32 index);
} AIArtboardSuite;
