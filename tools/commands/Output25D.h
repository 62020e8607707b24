// The 2.5D relief output's command: the user draws the relief as ordinary paths, selects them and
// runs the command; its dialog holds the four relief settings (mode, level, shape, order), stores
// every change at once, and its OK writes the ink-layer files plus the emboss file
// (TessalineEPSv13For25D).
#pragma once

#include <cstdint>

#include "hostapi/ADMTypes.h"
#include "kit/ArtSelector.h"
#include "tools/plugin/Preferences.h"

struct ToolsCommand;
extern const ToolsCommand kOutput25DCommand;

// The dialog's layout number and its pop-up lists of levels.
inline constexpr std::int32_t k25DPrintLayout = 37;
inline constexpr std::int32_t kLevels1To5Menu = 173;
inline constexpr std::int32_t kLevels3To5Menu = 174;

// The stored settings. The level's range follows the mode: 1..5 in standard mode (1), 3..5 in
// high-speed mode (2).
inline constexpr IntegerSetting k25DModeSetting{"25DTslOutputMode", 1, 1, 2};
inline constexpr IntegerSetting k25DStandardLevelSetting{"25DTslOutputLevel", 5, 1, 5};
inline constexpr IntegerSetting k25DHighSpeedLevelSetting{"25DTslOutputLevel", 5, 3, 5};
inline constexpr IntegerSetting k25DShapeSetting{"25DTslOutputShape", 1, 1, 3};
inline constexpr IntegerSetting k25DOrderSetting{"25DTslOutputOrder", 1, 1, 2};

inline const IntegerSetting &Level25DSetting(std::int32_t mode)
{
    return mode == 1 ? k25DStandardLevelSetting : k25DHighSpeedLevelSetting;
}

// The settings in the globals block (the values before the dialog first reads the store).
struct Output25DSettings {
    std::int32_t mode = 1, level = 3, shape = 1, order = 1;
};

// The menu command: needs at least one qualifying selected path, then shows the
// "TessalineTools 2.5D Print Dialog". Failures are shown; Cancel ends silently.
void TslOutput25DMain();

// Clears the list and fills it with the selected paths and compound paths that are not hidden
// (nor is anything they lie in) and lie in no compound path, in selection order.
ASErr GetSelectedPathArts(PathList &list);
// Whether neither the art nor any art it lies in is hidden (locked art counts as visible). False
// with the host's code in *code when a host call fails.
bool IsArtVisible(AIArtHandle art, ASErr *code);
// Whether any art the art lies in is a compound path. False with the host's code in *code when a
// host call fails.
bool IsArtParentTypeCompoundPath(AIArtHandle art, ASErr *code);
// Reads the integer setting into *value; a stored value outside minimum..maximum reads as the
// default. A failing read returns the host's code with *value as the host left it.
ASErr GetIntegerPreferenceWithDefault(const char *key, std::int32_t *value, std::int32_t defaultValue,
                                      std::int32_t minimum, std::int32_t maximum);

ASErr TslOutput25DDlgInitProc(ADMDialogRef dialog);
void ModeSelectNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void LevelValuePopupNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void ShapeSelectNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void OrderSelectNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
// OK: reads the selection again and runs the relief output while the dialog is still open.
void TslOutput25DMainNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
