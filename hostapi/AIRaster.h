// AI Raster: what a raster art holds.
#pragma once

#include "AITypes.h"

inline constexpr char kAIRasterSuite[] = "AI Raster Suite";

typedef struct AIRasterRecord {
    ASInt32 width, height; // pixels
    ASInt16 channels;      // 1 gray, 2 gray and alpha, 3 RGB, 4 CMYK, 5 CMYK and alpha
    AIRealRect bounds;     // where the pixels lie, first row at the top
} AIRasterRecord;

typedef struct AIRasterSuite {
    // 'TYP?' for an art that is no raster.
    ASErr (*GetRasterInfo)(AIArtHandle raster, AIRasterRecord *info);
    // The pixels row by row, channels per pixel; valid until the raster changes.
    ASErr (*GetRasterPixels)(AIArtHandle raster, const std::uint8_t **pixels, ASInt32 *length);
} AIRasterSuite;
