// AI Hit Test: which art lies under a point. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIHitTestSuite[] = "AI Hit Test Suite";

typedef struct _t_AIHit *AIHitRef;

typedef struct AIHitTestSuite {
    // Tests the art (or, for none, every art) at an artwork point; freed with ReleaseHit.
    ASErr (*HitTest)(AIArtHandle art, const AIRealPoint *point, ASInt32 options, AIHitRef *hit);
    ASErr (*IsHit)(AIHitRef hit, AIBoolean *isHit);
    // The art that was hit.
    ASErr (*GetHitArt)(AIHitRef hit, AIArtHandle *art);
    ASErr (*ReleaseHit)(AIHitRef hit);
} AIHitTestSuite;
