// AI Plugin: per-plug-in options the host keeps.
#pragma once

#include "HostTypes.h"

inline constexpr char kAIPluginSuite[] = "AI Plugin Suite";

typedef struct AIPluginSuite {
    // The option bits are the plug-in's business; the host keeps and returns them.
    ASErr (*SetPluginOptions)(SPPluginRef plugin, ASInt32 options);
    ASErr (*GetPluginOptions)(SPPluginRef plugin, ASInt32 *options);
} AIPluginSuite;
