// What the frame's entry (Common/PluginMain.cpp) calls but does not define: the plug-in's handling
// of the host's messages and the dialog layer's suite lookup and exit. Both reach the frame as
// tables in the plug-in's profile (frame/PluginProfile.h: `kProfile.hooks`, `kProfile.dialogLayer`),
// never as functions the frame names, so the libraries link one way: the plug-in's code, then the
// dialog layer, then the frame.
#pragma once

#include "hostapi/HostTypes.h"

// The plug-in's side of the host's messages, called by the frame's entry.
struct PluginHooks {
    // After the frame's own start-up (globals block, options, name).
    ASErr (*startup)(void *message);
    // Before the frame frees the globals block.
    void (*shutdown)(void *message);
    // Every message that is neither the interface's nor the access's.
    ASErr (*handleCaller)(const char *caller, const char *selector, void *message);
    // The access's reload and unload, when the host keeps the plug-in's globals.
    ASErr (*reloadSuiteFunctions)(void *message);
    void (*unloadSuiteFunctions)(void *message);
    // The about message: the plug-in's about box (its result is ignored).
    ASErr (*about)(void *message);
};

// The dialog layer the plug-in is built with, as the frame's entry uses it. The plug-in defines
// the record (its start-up source) from the dialog layer's functions, so that the frame reaches
// the layer only through the profile.
struct DialogLayerEntry {
    // The layer's suite table of that name and version into *suite (left as it was for a suite
    // the layer does not have).
    ASErr (*acquireSuite)(const char *name, ASInt32 version, const void **suite);
    // The toolkit's application object told to exit, when one exists.
    void (*exitApplication)();
};
