// The layered-output plug-in's layout builder and the draw procedure of its dialogs.
#pragma once

#include <string>

#include "DialogLayouts.h"
#include "hostapi/ADMTypes.h"

// Builds a dialog's items from its layout table; the dialog keeps the size its init procedure
// gave it, scaled. An unknown layout raises 0x7003.
void MakeDialog(ADMDialogRef dialog, DialogID layout);
// The dark background of the builds that follow the system's appearance.
void DialogDrawProc(ADMDialogRef dialog, ADMDrawerRef drawer);
// A platform-encoded text as the dialog layer takes it (UTF-8); a text that does not convert is
// handed over as it is.
std::string LayerText(const char *platformText);
