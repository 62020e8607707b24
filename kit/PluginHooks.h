// The functions every plug-in of this project defines for the host's messages (its
// plugin/Startup.cpp; the about box in its plugin/About.cpp), the record of the dialog layer it is
// built with (plugin/Startup.cpp), and the hooks table of them that its profile hands the frame.
// A test plug-in built on a plug-in's profile defines its own.
#pragma once

#include "frame/Hooks.h"

ASErr pluginStartup(void *message);
void pluginShutdown(void *message);
ASErr handlePluginCaller(const char *caller, const char *selector, void *message);
ASErr reloadPluginSuiteFunctions(void *message);
void unloadPluginSuiteFunctions(void *message);
ASErr goAbout(void *message);
extern const DialogLayerEntry kDialogLayer;

inline constexpr PluginHooks kPluginHooks{.startup = pluginStartup,
                                          .shutdown = pluginShutdown,
                                          .handleCaller = handlePluginCaller,
                                          .reloadSuiteFunctions = reloadPluginSuiteFunctions,
                                          .unloadSuiteFunctions = unloadPluginSuiteFunctions,
                                          .about = goAbout};
