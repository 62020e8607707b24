// The layout builder of both plug-ins: a dialog's title, size and items from the plug-in's layout
// table (FindDialog), fitted to their texts. Where the plug-ins' builders differ, the profile's
// layout rules say how (frame/PluginProfile.h).
#pragma once

#include <cstdint>
#include <string>

#include "DialogItemLayout.h"
#include "hostapi/ADMTypes.h"

// Sets the dialog's title and size and creates its items in table order; raises the profile's
// unknown-layout code for a layout number without a table.
void MakeDialog(ADMDialogRef dialog, DialogID layout);
// Fits one item to its text: a text too wide for its room takes the small font; where the profile
// says so, a text narrower than its item narrows the item (unless the row keeps its width).
void AdjustBounds(ADMItemRef item, const char *itemType, std::int16_t flags, std::int32_t itemNumber);
// x, y, width and height each scaled by the factor and truncated.
ADMRect ScaleRect(const ADMRect &rect, double factor);
// The dark background of the builds that follow the system's dark appearance.
void DialogDrawProc(ADMDialogRef dialog, ADMDrawerRef drawer);
// A platform-encoded text as the dialog layer takes it (UTF-8); a text that does not convert is
// handed over as it is.
std::string LayerText(const char *platformText);
