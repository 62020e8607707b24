// Building the tools plug-in's dialogs from their layout tables.
#pragma once

#include "DialogLayouts.h"
#include "hostapi/ADMTypes.h"

// Sets the dialog's title and size, centres it on the workspace and creates its items; raises
// 0x7002 for a layout number without a table.
void MakeDialog(ADMDialogRef dialog, DialogID layout);
// Fits one item to its text (see the rules in the source).
void AdjustBounds(ADMItemRef item, const char *itemType, std::int16_t flags, std::int32_t itemNumber);
ADMRect ScaleRect(const ADMRect &rect, double factor);
void DialogDrawProc(ADMDialogRef dialog, ADMDrawerRef drawer);
// Fills a pop-up list from one of the fixed menus (when fill is set) and selects the entry whose
// text matches text; raises 0x7002 for an unknown menu number.
ASErr PopupInit(ADMDialogRef dialog, std::int32_t itemNumber, const char *text, std::int32_t menuNumber, bool fill);

inline constexpr ASErr kUnknownError = 0x7002;
