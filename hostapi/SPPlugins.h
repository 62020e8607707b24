// SP Plug-ins: the host's list of plug-ins, their names and file references.
#pragma once

#include "HostTypes.h"

inline constexpr char kSPPluginsSuite[] = "SP Plug-ins Suite";

typedef struct SPPluginsSuite {
    // The plug-in's name, at most 255 bytes kept. 'Parm' for an unknown plug-in or empty name.
    ASErr (*SetPluginName)(SPPluginRef plugin, const char *name);
    // A pointer to the stored name, valid until the name changes. 'Parm' for an unknown plug-in.
    ASErr (*GetPluginName)(SPPluginRef plugin, const char **name);
    // The plug-in's file reference: the path of its bundle folder ("NAME.aip").
    ASErr (*GetPluginFileReference)(SPPluginRef plugin, SPPlatformFileReference *fileRef);
    // Number of loaded plug-ins, and the n-th of them (0-based; 'Parm' past the end).
    ASErr (*CountPlugins)(ASInt32 *count);
    ASErr (*GetNthPlugin)(ASInt32 n, SPPluginRef *plugin);
} SPPluginsSuite;
