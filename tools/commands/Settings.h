// The settings command: one switch, "PrintLayerCheck", which makes the print output write one EPS
// file per ink layer instead of one EPS file.
#pragma once

#include <cstdint>

#include "hostapi/ADMTypes.h"

struct ToolsCommand;
extern const ToolsCommand kSettingsCommand;

inline constexpr std::int32_t kSettingLayout = 34;

// Shows the "TessalineTools Setting Dialog"; its OK stores the switch.
void SettingMain();

ASErr SettingDlgInitProc(ADMDialogRef dialog);
// OK: the check box's state becomes "PrintLayerCheck", in the globals and in the store.
void SettingSettingNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
