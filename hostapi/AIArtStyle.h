// AI Art Style: the appearance of art. The host's art paints with one fill and one stroke and
// carries no live effects, so an art style is the art's path style and expanding it keeps the
// art as it is.
#pragma once

#include "AITypes.h"

inline constexpr char kAIArtStyleSuite[] = "AI Art Style Suite";

typedef struct _t_AIArtStyle *AIArtStyleHandle;

typedef struct AIArtStyleSuite {
    // The appearance of the art: none for a layer's group, which has none. 'STAL' for a stale art.
    ASErr (*GetArtStyle)(AIArtHandle art, AIArtStyleHandle *style);
    // Turns the art's appearance into plain art: effects and further fills or strokes become art
    // of their own. 'STAL' for a stale art.
    ASErr (*ExpandArtStyle)(AIArtHandle art);
    // The live effects of the kinds in the mask (-1: every kind) times 65536, plus the fills and
    // strokes beyond one each; 0 for a style without effects and for an unknown style.
    ASInt32 (*GetEffectsSummary)(AIArtStyleHandle style, ASInt32 kindMask);
} AIArtStyleSuite;
