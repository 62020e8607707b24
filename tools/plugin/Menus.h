// The tools plug-in's menu items, their dispatch and the launcher panel.
#pragma once

#include "hostapi/HostTypes.h"

ASErr CreateMenu(void *startupMessage);
ASErr goMenu(void *menuMessage);
ASErr updateMenuItem(void *menuMessage);
void CreateLauncherDialog(void *notifierMessage);
ASErr CreateLauncherPanel();
// Runs a launcher button's command: its menu item's, or another plug-in's item by name.
void PanelWindowProc(int buttonNumber);
// Ends the launcher panel and its view controller.
void DestroyLauncherPanel();
