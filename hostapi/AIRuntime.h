// AI Runtime: facts about the running host.
#pragma once

#include "HostTypes.h"

constexpr const char *kAIRuntimeSuite = "AI Runtime Suite";

typedef struct AIRuntimeSuite {
    // The host's version, e.g. 25 and 0. Never fail.
    ASErr (*GetAppMajorVersion)(ASInt32 *major);
    ASErr (*GetAppMinorVersion)(ASInt32 *minor);
    // The host's name ("Plughost").
    ASErr (*GetAppName)(const char **name);
} AIRuntimeSuite;
