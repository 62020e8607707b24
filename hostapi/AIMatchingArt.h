// AI Matching Art: lists of art in host memory blocks. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"
#include "AIArtSet.h"

inline constexpr char kAIMatchingArtSuite[] = "AI Matching Art Suite";

typedef struct AIMatchingArtSuite {
    // The selected art as a block of handles (freed through the block suite) and its length.
    ASErr (*GetSelectedArt)(AIArtHandle **matches, ASInt32 *count);
    // The art meeting one of the specs.
    ASErr (*GetMatchingArt)(const AIArtSpec *specs, ASInt16 numSpecs, AIArtHandle **matches, ASInt32 *count);
    // The art that the current path style was taken from.
    ASErr (*GetArtForCurrentPathStyle)(AIArtHandle **matches, ASInt32 *count);
} AIMatchingArtSuite;
