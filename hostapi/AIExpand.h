// AI Expand: live art turned into plain art.
#pragma once

#include "AITypes.h"

inline constexpr char kAIExpandSuite[] = "AI Expand Suite";

// What Expand turns into plain art.
enum AIExpandFlags : ASInt32 {
    kExpandPluginArt = 0x1,         // plug-in art becomes its result art
    kExpandText = 0x2,              // text frames become their glyph outlines
    kExpandStroke = 0x4,            // painted strokes become filled outlines
    kExpandPattern = 0x8,           // not offered
    kExpandGradientToMesh = 0x10,   // not offered
    kExpandGradientToPaths = 0x20,  // not offered
    kExpandSymbolInstances = 0x40,  // symbol instances become copies of their symbol's art
    kExpandShowProgress = 0x8000,   // accepted; the host shows no progress
};

typedef struct AIExpandSuite {
    // Expands the art and, through groups, its members by the flags; the expanded art takes the
    // art's place, so the handle of expanded art goes stale (docs/host-geometry.md gives the
    // shapes). steps: for gradients (not offered). 'STAL' for a stale art, 'NImp' for flags that
    // are not offered.
    ASErr (*Expand)(AIArtHandle art, ASInt32 flags, ASInt32 steps);
} AIExpandSuite;
