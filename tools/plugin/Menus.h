// The tools plug-in's menu items: built from the command table, and the dispatch of the host's
// menu messages to the rows' commands.
#pragma once

#include "hostapi/HostTypes.h"

ASErr CreateMenu(void *startupMessage);
ASErr goMenu(void *menuMessage);
ASErr updateMenuItem(void *menuMessage);
