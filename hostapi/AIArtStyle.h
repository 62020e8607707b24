// AI Art Style: the appearance of art. The host's art paints with one fill and one stroke and
// may carry live effects (kept in the document, counted here, not drawn by this host). An art
// style names the art whose appearance it is.
#pragma once

#include "AITypes.h"

inline constexpr char kAIArtStyleSuite[] = "AI Art Style Suite";

typedef struct _t_AIArtStyle *AIArtStyleHandle;

// Kinds of live effects, as bits of GetEffectsSummary's mask.
enum AIEffectKind : ASInt32 {
    kAIVectorEffect = 1, // effects that change the outline (distort, offset, round corners, ...)
    kAIRasterEffect = 2, // effects drawn as pixels (shadows, blurs, glows, ...)
};

typedef struct AIArtStyleSuite {
    // The appearance of the art: none for a layer's group, which has none. 'STAL' for a stale art.
    ASErr (*GetArtStyle)(AIArtHandle art, AIArtStyleHandle *style);
    // Turns the art's appearance into plain art: effects and further fills or strokes become art
    // of their own. This host draws no effects, so the art's effects go and no art is added.
    // 'STAL' for a stale art.
    ASErr (*ExpandArtStyle)(AIArtHandle art);
    // The number of live effects of the kinds in the mask (-1: every kind) times 65536, plus the
    // fills and strokes beyond one each (none on this host's art); 0 for a style without effects,
    // for no style and for a style whose art is gone.
    ASInt32 (*GetEffectsSummary)(AIArtStyleHandle style, ASInt32 kindMask);
} AIArtStyleSuite;
