// AI Rasterize: draws a set of art into a new raster art.
#pragma once

#include "AITypes.h"

inline constexpr char kAIRasterizeSuite[] = "AI Rasterize Suite";

// Raster kinds. This host's rasters are told apart by their channel count, so the RGB-with-alpha
// and bitmap kinds are not offered ('Parm').
enum AIRasterizeType : ASInt16 {
    kRasterizeRGB = 0,        // 3 channels
    kRasterizeCMYK = 1,       // 4 channels
    kRasterizeGrayscale = 2,  // 1 channel, 255 white
    kRasterizeBitmap = 3,
    kRasterizeARGB = 4,
    kRasterizeACMYK = 5,      // 5 channels: C, M, Y, K, then alpha
    kRasterizeAGrayscale = 6, // 2 channels: gray, then alpha
    kRasterizeABitmap = 8,
};

typedef struct AIRasterizeSettings {
    ASInt16 type;         // AIRasterizeType
    AIReal resolution;    // pixels per inch, above 0
    ASInt16 antialiasing; // 0 off, else on
    ASInt32 options;      // no options are defined; 0
} AIRasterizeSettings;

// Called before and after the drawing; returning false cancels ('STOP').
typedef AIBoolean (*AIRasterizeProgressProc)(ASInt32 current, ASInt32 total);

typedef struct AIRasterizeSuite {
    // The set's members (a member inside another member is drawn once, with it) in their paint
    // order over the bounds, placed relative to prep. Kinds without alpha are drawn on white.
    // 'Parm' for an empty set, empty bounds, a resolution of 0 or a kind not offered; 'STAL' for a
    // stale member or prep. Bounds too large for one raster at the resolution are drawn at the
    // highest resolution that fits (32,766 pixels a side, 2^31 - 1 bytes of ARGB pixels): the
    // raster's pixel width against its bounds tells it. 'Parm' for bounds that are not finite.
    ASErr (*Rasterize)(AIArtSet artSet, const AIRasterizeSettings *settings, const AIRealRect *bounds,
                       ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *raster, AIRasterizeProgressProc progress);
    // The bounds a rasterize of the set covers: its members' bounds with strokes; hidden art is not
    // measured. The zero rectangle when nothing is measured.
    ASErr (*ComputeArtBounds)(AIArtSet artSet, AIRealRect *bounds, AIBoolean honorAntiAliasing);
} AIRasterizeSuite;
