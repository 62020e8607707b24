// A plug-in as the host holds it: where it came from, its entry point and what the host keeps for
// it between messages (its globals pointer, name and options).
#pragma once

#include <filesystem>
#include <string>

#include "hostapi/SPMessage.h"

struct SPPlugin {
    std::filesystem::path bundle; // "NAME.aip": the plug-in's file reference
    std::string bundleName;       // "NAME"
    PluginMainProc entry = nullptr;
    void *module = nullptr;       // dlopen handle; empty for a plug-in linked into the host
    void *globals = nullptr;      // handed in every message, stored back after it
    std::string name;             // set by the plug-in (SP Plug-ins)
    ASInt32 options = 0;          // set by the plug-in (AI Plugin)
    bool started = false;
    bool unloaded = false;        // after "SP Access"/"Unload", until "Reload"
    int accessRefs = 0;           // SP Access references that keep the code loaded
};

namespace host {

// Loads the plug-in of a bundle folder: NAME.aip/Contents/Linux/NAME.so, entry PluginMain.
// On failure returns false and says why in *error.
bool LoadPluginModule(SPPlugin &plugin, std::string *error);

} // namespace host
