// The functions the frame calls in the plug-in it is linked into. Each plug-in supplies them.
#pragma once

#include <cstdint>

#include "hostapi/HostTypes.h"

ASErr pluginStartup(void *message);
void pluginShutdown(void *message);
ASErr handlePluginCaller(const char *caller, const char *selector, void *message);
ASErr reloadPluginSuiteFunctions(void *message);
void unloadPluginSuiteFunctions(void *message);

// The frame's parts that live on the dialog layer, linked in with it: the about box (its result
// is ignored) and the dialog layer's suite tables (*suite is left as it was for a suite the layer
// does not have).
ASErr goAbout(void *message);
ASErr AcquireWxSuite(const char *name, ASInt32 version, const void **suite);

// Tells the toolkit's application object to exit, when one exists (dialog layer).
void ExitWxApplication();

// Hooks the frame's about box calls in the plug-in.
struct _ADMDialog;
// Builds a dialog's items from the plug-in's layout table; raises for a layout it has no table for.
void MakeDialog(struct _ADMDialog *dialog, std::int32_t layout);
// Shows a failure through the plug-in's error table.
void ErrorAlert(ASErr code);
