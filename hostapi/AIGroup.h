// AI Group: the clip flag of a group. A clipped group (clip group) is clipped by its members whose
// path style has the clip flag; by the host's rule the first member is the clipping path.
#pragma once

#include "AITypes.h"

inline constexpr char kAIGroupSuite[] = "AI Group Suite";

typedef struct AIGroupSuite {
    // 'TYP?' when the art is not a group.
    ASErr (*GetGroupClipped)(AIArtHandle group, AIBoolean *clipped);
    ASErr (*SetGroupClipped)(AIArtHandle group, AIBoolean clipped);
} AIGroupSuite;
