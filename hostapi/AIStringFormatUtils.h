// AI String Format Utils: numbers as texts in the user's format. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIStringFormatUtilsSuite[] = "AI String Format Utils Suite";

typedef struct AIStringFormatUtilsSuite {
    // The number with at most precision decimals, terminated within size bytes.
    ASErr (*FormatNumber)(AIReal value, ASInt32 precision, char *buffer, std::size_t size);
    ASErr (*ParseNumber)(const char *text, AIReal *value);
} AIStringFormatUtilsSuite;
