// AI Context: a plug-in marks code that runs outside a host message (panel buttons, timers) as its
// own, so that the host's undo and current plug-in are right there.
#pragma once

#include "HostTypes.h"

inline constexpr char kAIContextSuite[] = "AI Context Suite";

typedef struct _t_AIAppContext *AIAppContextHandle;
typedef void *AIWindowRef;

typedef struct AIContextSuite {
    // Opens a context of the plug-in (and an undo transaction when none runs). 'Parm' for an
    // unknown plug-in.
    ASErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle *context);
    // Closes the context; contexts close in reverse order ('Parm' otherwise).
    ASErr (*PopAppContext)(AIAppContextHandle context);
    // The host's main window; empty (kNoErr) when the host runs without a window.
    ASErr (*GetPlatformAppWindow)(AIWindowRef *window);
} AIContextSuite;
