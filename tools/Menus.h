// The tools plug-in's menu items, their dispatch and the launcher panel.
#pragma once

#include "hostapi/HostTypes.h"

ASErr CreateMenu(void *startupMessage);
ASErr goMenu(void *menuMessage);
ASErr updateMenuItem(void *menuMessage);
void CreateLauncherDialog(void *notifierMessage);
ASErr CreateLauncherPanel();
