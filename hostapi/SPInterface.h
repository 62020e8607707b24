// SP Interface: send a message to a plug-in through the host.
#pragma once

#include "HostTypes.h"

inline constexpr char kSPInterfaceSuite[] = "SP Interface Suite";

typedef struct SPInterfaceSuite {
    // Delivers the message to the plug-in (its entry point's result in *result). The host fills the
    // message's common data (self, globals, basic suite) first. 'Parm' for an unknown plug-in.
    ASErr (*SendMessage)(SPPluginRef plugin, const char *caller, const char *selector, void *message,
                         ASErr *result);
} SPInterfaceSuite;
