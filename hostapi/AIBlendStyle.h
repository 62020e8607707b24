// AI Blend Style: blending mode, opacity and isolation of an art.
#pragma once

#include "AITypes.h"

inline constexpr char kAIBlendStyleSuite[] = "AI Blend Style Suite";

// Blending modes, 0 normal .. 15 luminosity, in the usual order.
enum AIBlendingMode : ASInt32 {
    kAINormalBlendingMode = 0,
    kAIMultiplyBlendingMode,
    kAIScreenBlendingMode,
    kAIOverlayBlendingMode,
    kAISoftLightBlendingMode,
    kAIHardLightBlendingMode,
    kAIColorDodgeBlendingMode,
    kAIColorBurnBlendingMode,
    kAIDarkenBlendingMode,
    kAILightenBlendingMode,
    kAIDifferenceBlendingMode,
    kAIExclusionBlendingMode,
    kAIHueBlendingMode,
    kAISaturationBlendingMode,
    kAIColorBlendingMode,
    kAILuminosityBlendingMode,
    kAINumBlendingModes
};

typedef struct AIBlendStyleSuite {
    ASErr (*GetBlendingMode)(AIArtHandle art, ASInt32 *mode);
    // 'Parm' for a mode outside 0..15.
    ASErr (*SetBlendingMode)(AIArtHandle art, ASInt32 mode);
    ASErr (*GetOpacity)(AIArtHandle art, AIReal *opacity);
    // 'Parm' outside 0..1.
    ASErr (*SetOpacity)(AIArtHandle art, AIReal opacity);
    ASErr (*GetIsolated)(AIArtHandle art, AIBoolean *isolated);
    ASErr (*SetIsolated)(AIArtHandle art, AIBoolean isolated);
} AIBlendStyleSuite;
