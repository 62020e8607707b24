// AI Isolation Mode: whether the document edits one group in isolation.
#pragma once

#include "HostTypes.h"

inline constexpr char kAIIsolationModeSuite[] = "AI Isolation Mode";

typedef struct AIIsolationModeSuite {
    AIBoolean (*IsInIsolationMode)(void);
    // Leaves isolation mode; nothing happens outside it.
    ASErr (*ExitIsolationMode)(void);
} AIIsolationModeSuite;
