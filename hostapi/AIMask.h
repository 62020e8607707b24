// AI Mask: opacity masks. A masked art is drawn through the luminosity of its mask art (a group
// the caller fills); a new mask is empty, and an empty mask leaves the art as it is.
#pragma once

#include "AITypes.h"

inline constexpr char kAIMaskSuite[] = "AI Mask Suite";

typedef struct _t_AIMask *AIMaskRef;

typedef struct AIMaskSuite {
    // Gives the art an empty, clipping, not inverted mask; nothing changes when it has one.
    // 'STAL' for a stale art.
    ASErr (*CreateMask)(AIArtHandle art);
    // 'NFND' when the art has no mask.
    ASErr (*DeleteMask)(AIArtHandle art);
    // The art's mask, or null when it has none.
    ASErr (*GetMask)(AIArtHandle art, AIMaskRef *mask);
    // The group holding the mask art: place art inside it. 'STAL' for a mask deleted since.
    ASErr (*GetMaskArt)(AIMaskRef mask, AIArtHandle *group);
    ASErr (*GetClipping)(AIMaskRef mask, AIBoolean *clipping);
    ASErr (*SetClipping)(AIMaskRef mask, AIBoolean clipping);
    ASErr (*GetInverted)(AIMaskRef mask, AIBoolean *inverted);
    ASErr (*SetInverted)(AIMaskRef mask, AIBoolean inverted);
} AIMaskSuite;
