// Messages the host sends to a plug-in's entry point, and the data common to all of them.
#pragma once

#include "HostTypes.h"

struct SPBasicSuite;

// Every message record begins with this.
typedef struct SPMessageData {
    SPPluginRef self;           // the receiving plug-in
    void *globals;              // the plug-in's globals pointer, kept by the host between messages
    struct SPBasicSuite *basic; // the basic suite
} SPMessageData;

// The entry point every plug-in exports. caller and selector name the message; the message record
// starts with SPMessageData. Returns 0 or a host error code.
typedef ASErr (*PluginMainProc)(const char *caller, const char *selector, void *message);
#define kPluginMainSymbol "PluginMain"

// "SP Access": the plug-in's code is unloaded or loaded again. Acquires no suites.
constexpr const char *kSPAccessCaller = "SP Access";
constexpr const char *kSPAccessUnloadSelector = "Unload";
constexpr const char *kSPAccessReloadSelector = "Reload";

typedef struct SPAccessMessage {
    SPMessageData d;
} SPAccessMessage;

// "SP Interface": start-up, about box, shut-down.
constexpr const char *kSPInterfaceCaller = "SP Interface";
constexpr const char *kSPInterfaceStartupSelector = "Startup";
constexpr const char *kSPInterfaceShutdownSelector = "Shutdown";
constexpr const char *kSPInterfaceAboutSelector = "About";

typedef struct SPInterfaceMessage {
    SPMessageData d;
} SPInterfaceMessage;
