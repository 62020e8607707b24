// SP Access: which plug-in is running, and references that keep a plug-in's code loaded.
#pragma once

#include "HostTypes.h"

inline constexpr char kSPAccessSuite[] = "SP Access Suite";

typedef struct SPAccessSuite {
    // The plug-in whose message the host is delivering. 'Parm' outside any message.
    ASErr (*GetCurrentPlugin)(SPPluginRef *plugin);
    // A reference that keeps the plug-in loaded; 'Parm' for an unknown plug-in.
    ASErr (*AcquirePlugin)(SPPluginRef plugin, SPAccessRef *access);
    // '!Blk' for a reference the host did not hand out.
    ASErr (*ReleasePlugin)(SPAccessRef access);
} SPAccessSuite;
