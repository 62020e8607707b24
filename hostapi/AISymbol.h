// AI Symbol: symbol instances and the art of their symbols.
#pragma once

#include "AITypes.h"

inline constexpr char kAISymbolSuite[] = "AI Symbol Suite";

typedef struct AISymbolSuite {
    // A copy of the instance's symbol art, transformed by the instance's matrix, placed relative
    // to prep (AIPaintOrder) as a group; the instance stays. 'TYP?' for art that is not a symbol
    // instance, 'NFND' when the document has no symbol of its name, 'Parm' for an impossible order.
    ASErr (*BreakLinkToSymbol)(AIArtHandle symbolArt, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *expanded);
} AISymbolSuite;
