// AI Text Frame: text frames and their outlines.
#pragma once

#include "AITypes.h"

inline constexpr char kAITextFrameSuite[] = "AI Text Frame Suite";

typedef struct AITextFrameSuite {
    // The glyph outlines of the text frame as a group placed just in front of it: one compound
    // path per glyph in the frame's paint, outer contours clockwise. The frame stays. 'TYP?' for
    // art that is not a text frame, 'NFND' when no font can be found, 'Parm' when the text draws
    // nothing (only spaces, or empty).
    ASErr (*CreateOutline)(AIArtHandle textFrame, AIArtHandle *outline);
} AITextFrameSuite;
