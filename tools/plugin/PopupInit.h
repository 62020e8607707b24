// The tools plug-in's pop-up lists, filled from its fixed menus, beside the shared layout builder.
#pragma once

#include "dialog/MakeDialog.h"
#include "DialogLayouts.h"
#include "hostapi/ADMTypes.h"

// Fills a pop-up list from one of the fixed menus (when fill is set) and selects the entry whose
// text matches text; raises kToolsUnknownErr for an unknown menu number.
ASErr PopupInit(ADMDialogRef dialog, std::int32_t itemNumber, const char *text, std::int32_t menuNumber, bool fill);
