// AI Transform Art: art moved, scaled, rotated or sheared by a matrix.
#pragma once

#include "AITypes.h"

inline constexpr char kAITransformArtSuite[] = "AI Transform Art Suite";

// What a transformation changes.
enum AITransformArtOptions : ASInt32 {
    kTransformObjects = 0x1,        // anchors, handles, positions and bounds
    kTransformFillGradients = 0x2,  // the fill's gradient
    kTransformFillPatterns = 0x4,   // the fill's pattern
    kTransformStrokePatterns = 0x8, // the stroke's pattern
    kScaleLines = 0x10,             // stroke widths times lineScale
    kTransformChildren = 0x20,      // accepted: members always move with their container
    kTransformSelectionOnly = 0x40, // only the selected members of containers
};

typedef struct AITransformArtSuite {
    // Transforms the art and its subtree (plug-in art with its edit and result art).
    // 'Parm' for an empty matrix, 'STAL' for a stale art.
    ASErr (*TransformArt)(AIArtHandle art, const AIRealMatrix *matrix, AIReal lineScale, ASInt32 flags);
} AITransformArtSuite;
