// AI Draw Art: draws art off screen into an image port and hands out its pixels.
#pragma once

#include "AITypes.h"

inline constexpr char kAIDrawArtSuite[] = "AI Draw Art Suite";

typedef struct _t_AIImagePort *AIImagePortRef;

enum AIDrawArtFlags : ASInt32 {
    kAIDrawArtEraseDestination = 0x1, // BeginDrawArt clears the port to transparent first
};

typedef struct AIDrawArtData {
    AIImagePortRef port;
    // Art point (x, y) is drawn at pixel matrix × (x − origin.h, origin.v − y): the origin is the
    // art point at the port's top-left corner, y grows downwards.
    AIRealPoint origin;
    AIRealMatrix matrix;
    AIArtHandle art;
    AIReal greekThreshold; // text this host draws as outlines only; kept for the caller
    ASInt32 flags;         // AIDrawArtFlags
} AIDrawArtData;

typedef struct AIDrawArtSuite {
    // 'Parm' for a size below 1 pixel.
    ASErr (*CreateImagePort)(ASInt32 width, ASInt32 height, AIImagePortRef *port);
    // 'STAL' for a port already destroyed.
    ASErr (*DestroyImagePort)(AIImagePortRef port);
    // Starts drawing into the data's port; 'Parm' when a drawing into it has begun and not ended.
    ASErr (*BeginDrawArt)(AIDrawArtData *data);
    // Draws the art and its visible subtree; 'Parm' outside Begin/End, 'STAL' for a stale art.
    ASErr (*DrawArt)(AIDrawArtData *data);
    ASErr (*EndDrawArt)(AIDrawArtData *data);
    // The port's pixels, 4 bytes a pixel: alpha, red, green, blue (not premultiplied), rows from
    // the top without padding; length = width × height × 4. Valid until the next drawing.
    ASErr (*GetImagePixelData)(AIImagePortRef port, const std::uint8_t **data, ASInt32 *length);
} AIDrawArtSuite;
