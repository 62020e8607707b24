// AI Runtime: facts about the running host.
#pragma once

#include "HostTypes.h"

inline constexpr char kAIRuntimeSuite[] = "AI Runtime Suite";

typedef struct AIRuntimeSuite {
    // The host's version, e.g. 25 and 0. Never fail.
    ASErr (*GetAppMajorVersion)(ASInt32 *major);
    ASErr (*GetAppMinorVersion)(ASInt32 *minor);
    // The host's name ("Plughost").
    ASErr (*GetAppName)(const char **name);
    // The host's user-interface locale ("en_US", "ja_JP", ...), a host setting independent of
    // the process locale. The text stays valid while the host runs. 'Parm' for an empty pointer.
    ASErr (*GetUILocaleName)(const char **name);
} AIRuntimeSuite;
