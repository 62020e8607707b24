// The plug-in's menu item in the host's menu tree that it shares with the tools plug-in, and its
// notifiers.
#pragma once

#include "hostapi/HostTypes.h"

// Finds or creates "Tessaline Group" with its nine groups, then adds "Tessaline Trace Group" with
// the item "Tessaline Lamina".
ASErr addMenu(void *message);
// Adds one of the shared tree's groups at "Tessaline Group" and its separator item.
ASErr AddMenuGroup(SPPluginRef plugin, const char *groupName);
ASErr goMenuItem(void *message);
ASErr updateMenuItem(void *message);
void addNotifiers(void *message);
ASErr goNotifier(void *message);
