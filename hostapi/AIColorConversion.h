// AI Color Conversion: colour values between colour spaces. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIColorConversionSuite[] = "AI Color Conversion Suite";

// Colour spaces of the conversions; values are components 0..1 in the space's order.
enum AIColorConversionSpace : ASInt32 { kAIGrayConversionSpace = 0, kAIRGBConversionSpace = 1, kAICMYKConversionSpace = 2 };

typedef struct AIColorConversionSuite {
    // One colour from one space into another.
    ASErr (*ConvertSampleColor)(ASInt32 sourceSpace, const AIReal *source, ASInt32 destinationSpace, AIReal *destination);
    // count pixels of 8-bit components from one space into another.
    ASErr (*ConvertImageColor)(ASInt32 sourceSpace, const void *source, ASInt32 destinationSpace, void *destination, ASInt32 count);
} AIColorConversionSuite;
