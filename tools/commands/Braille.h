// The braille output: the user draws the braille dots as ordinary art, selects them and runs the
// command. Its dialog ("TessalineTools Braille Print Dialog") chooses the mode: high speed and
// standard write a braille file (copies of the selected art in a braille spot colour) and a
// colour file (all printable art); compliant writes one file of the whole printable document with
// the selected art outlined in the JIS or ADA spot colour. The dialog changes only the globals;
// the settings are stored once the files are written. The document is left as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "hostapi/ADMTypes.h"
#include "hostapi/AITypes.h"
#include "tools/ErrorCodes.h"

struct ToolsCommand;
extern const ToolsCommand kBrailleCommand;

inline constexpr std::int32_t kBraillePrintLayout = 38;
inline constexpr std::int32_t kBrailleLevelMenu = 175;
// The questions when some of the selection is on non-printing layers or is open paths.
inline constexpr std::int32_t kContainPrintOffArt = 3;
inline constexpr std::int32_t kContainOpenPathArt = 4;

// The settings in the globals block; the type's default follows the language (BrailleDefaults).
struct BrailleSettings {
    std::int32_t mode = 1;
    std::int32_t type = 2;
    std::int32_t levelStandard = 1, levelHighSpeed = 1;
    std::int32_t compositeOrderStandard = 1, compositeOrderHighSpeed = 1;
    std::uint8_t white = 0;
};

// Sizes of the proposed file name and of every path the run makes, terminator included.
inline constexpr std::size_t kBrailleDefaultNameSize = 136;
inline constexpr std::size_t kBraillePathSize = 1024;

// The menu command: checks the selection, then shows the dialog whose OK writes the files.
void BrailleMain();
// No document: kAINoDocumentError; isolation mode: kInIsolationError; nothing selected: the
// caution and kToolsUserCanceledErr; every selected art on non-printing layers: kAllPrintOffError;
// every candidate an open path: kAllOpenPathError; the two questions (print-off art, open paths)
// answered no: kToolsUserCanceledErr.
ASErr CheckPreconditions();
// Reads the integer setting into *value: a failing read gives the default, and so does a value
// that is not in 1..maximum. A key never stored keeps *value as it was (then checked).
void GetIntegerPreferenceWithDefault(const char *key, std::int32_t *value, std::int32_t defaultValue,
                                     std::int32_t maximum);

ASErr BrailleDlgInitProc(ADMDialogRef dialog);
// Shows the items of the mode and loads the mode's level and composite order into them.
void UpdateBrailleMode(ADMDialogRef dialog, std::int32_t mode);
void BrailleModeNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void BrailleTypeNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void BrailleLevelPopupListNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void BrailleCompOrderNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void BrailleWhiteNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void BrailleTabFrameDrawProc(ADMItemRef item, ADMDrawerRef drawer);

// OK: the save dialog, the files of the current mode, the settings; the document is rolled back.
void BrailleOKNotifyProc(ADMItemRef item, ADMNotifierRef notifier);

// The chosen path without the extension of its file name: the last component loses everything
// from its last dot on; a file name without a dot stays whole.
std::string BrailleBaseName(const std::string &path);
// The names of the high-speed and standard files for the base (platform encoding) and the time
// tag "HHMMSS", from the globals' mode, levels, composite orders and white option. A name that
// does not fit kBraillePathSize bytes raises kNameTooLongError.
void GetFullPathString(const char *base, const char *timeTag, char (&colour)[kBraillePathSize],
                       char (&braille)[kBraillePathSize]);
// The name of the compliant file: base + ".eps". Raises kNameTooLongError when it does not fit.
void GetJISADAPathString(const char *base, char (&name)[kBraillePathSize]);
// Stores the settings (not the mode); the first failing write is returned, the ones before stay.
ASErr PutPreferenceBraillParams();
