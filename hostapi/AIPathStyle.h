// AI Path Style: fill and stroke of paths, compound paths and text frames. A compound path's
// style is that of its first member; setting it sets every member.
#pragma once

#include "AITypes.h"

inline constexpr char kAIPathStyleSuite[] = "AI Path Style Suite";

typedef struct AIPathStyleSuite {
    // 'TYP?' for art that has no path style.
    ASErr (*GetPathStyle)(AIArtHandle art, AIPathStyle *style);
    // 'STAL' for a colour whose custom colour or gradient the document does not hold.
    ASErr (*SetPathStyle)(AIArtHandle art, const AIPathStyle *style);
    // The style new paths get, per document.
    ASErr (*GetCurrentPathStyle)(AIPathStyle *style);
    ASErr (*SetCurrentPathStyle)(const AIPathStyle *style);
} AIPathStyleSuite;
