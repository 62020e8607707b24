// AI Legacy Text Conversion: text of older documents turned into text frames.
#pragma once

#include "AITypes.h"

inline constexpr char kAILegacyTextConversionSuite[] = "AI Legacy Text Conversion Suite";

// The art kind of legacy text (text of older documents, kept as it was read).
constexpr ASInt16 kLegacyTextArt = 15;

typedef struct AILegacyTextConversionSuite {
    // A group placed relative to prep (AIPaintOrder) whose first member is a text frame with the
    // legacy text's text, font, size, position and paint; the legacy art stays. 'TYP?' for art
    // that is not legacy text, 'Parm' for an impossible order.
    ASErr (*ConvertToNative)(AIArtHandle legacyArt, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *native);
} AILegacyTextConversionSuite;
