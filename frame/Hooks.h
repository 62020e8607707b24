// The functions that tie a plug-in's entry (Common/PluginMain.cpp), its own code and the dialog
// layer together; each is defined once per plug-in or once in the dialog layer, as said below.
#pragma once

#include <cstdint>

#include "hostapi/HostTypes.h"

// Defined by each plug-in (its plugin/Startup.cpp), called by the plug-in's entry for the host's
// messages.
ASErr pluginStartup(void *message);
void pluginShutdown(void *message);
ASErr handlePluginCaller(const char *caller, const char *selector, void *message);
ASErr reloadPluginSuiteFunctions(void *message);
void unloadPluginSuiteFunctions(void *message);

// Defined by each plug-in (its plugin/About.cpp), called by the entry for the about message: the
// plug-in's about box (its result is ignored).
ASErr goAbout(void *message);

// Defined by the dialog layer, called by the entry: the dialog layer's suite tables (*suite is
// left as it was for a suite the layer does not have), and the toolkit's application object told
// to exit, when one exists.
ASErr AcquireWxSuite(const char *name, ASInt32 version, const void **suite);
void ExitWxApplication();

// Compiled into each plug-in (Common/MakeDialog.cpp over the plug-in's layout table, and its
// plugin/Messages.cpp), called by its commands and its about box.
struct _ADMDialog;
// Builds a dialog's items from the plug-in's layout table; raises for a layout it has no table for.
void MakeDialog(struct _ADMDialog *dialog, std::int32_t layout);
// Shows a failure through the plug-in's error table.
void ErrorAlert(ASErr code);
