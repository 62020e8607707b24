// AI Text Frame: text frames and their outlines.
#pragma once

#include "AITypes.h"

inline constexpr char kAITextFrameSuite[] = "AI Text Frame Suite";

typedef struct AITextFrameSuite {
    // The glyph outlines of the text frame (or legacy text) as a group placed just in front of
    // it: one compound path per glyph in the text's paint, outer contours clockwise. The text
    // stays. 'TYP?' for art that is neither, 'NFND' when no font can be found, 'Parm' when the
    // text draws nothing (only spaces, or empty).
    ASErr (*CreateOutline)(AIArtHandle textFrame, AIArtHandle *outline);
} AITextFrameSuite;
