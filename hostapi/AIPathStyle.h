// AI Path Style: fill and stroke of paths, compound paths and text frames. A compound path's
// style is that of its first member; setting it sets every member. A group has no paint of its
// own: it reads as unpainted (the current style with fill and stroke off), and a style written
// to it gives its fill and stroke to every art inside that does not clip.
#pragma once

#include "AITypes.h"

inline constexpr char kAIPathStyleSuite[] = "AI Path Style Suite";

typedef struct AIPathStyleSuite {
    // 'TYP?' for art that has no path style (a layer's group among them).
    ASErr (*GetPathStyle)(AIArtHandle art, AIPathStyle *style);
    // 'STAL' for a colour whose custom colour or gradient the document does not hold.
    ASErr (*SetPathStyle)(AIArtHandle art, const AIPathStyle *style);
    // The style new paths get, per document.
    ASErr (*GetCurrentPathStyle)(AIPathStyle *style);
    ASErr (*SetCurrentPathStyle)(const AIPathStyle *style);
} AIPathStyleSuite;
