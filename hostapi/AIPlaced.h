// AI Placed: placed (linked) images. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIPlacedSuite[] = "AI Placed Suite";

typedef struct AIPlacedSuite {
    // The linked file of placed art.
    ASErr (*GetPlacedFileSpecification)(AIArtHandle placed, SPPlatformFileReference *file);
    ASErr (*SetPlacedFileSpecification)(AIArtHandle placed, const SPPlatformFileReference *file);
    // The matrix that places the file's content.
    ASErr (*GetPlacedMatrix)(AIArtHandle placed, AIRealMatrix *matrix);
    ASErr (*SetPlacedMatrix)(AIArtHandle placed, const AIRealMatrix *matrix);
    // The content's own bounds, before the matrix.
    ASErr (*GetPlacedBoundingBox)(AIArtHandle placed, AIRealRect *bounds);
} AIPlacedSuite;
