// AI Assertion: the application's assertion reports. This host does not do this work: every slot
// answers 'NImp' and the call is written to the journal.
#pragma once

#include <cstddef>

#include "AITypes.h"

inline constexpr char kAIAssertionSuite[] = "AI Assertion Suite";

typedef struct AIAssertionSuite {
    // Reports a failed condition (the text, the source file and line) when condition is false.
    ASErr (*ReportAssertion)(AIBoolean condition, const char *message, const char *file, ASInt32 line);
} AIAssertionSuite;
