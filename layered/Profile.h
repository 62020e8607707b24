// The layered-output plug-in's profile: what the frame and the dialog layer ask of it.
#pragma once

#include <array>

#include "frame/PluginProfile.h"
#include "SuiteImports.h"
#include "layered/ErrorCodes.h"

// The plug-in's hooks (plugin/Startup.cpp; the about box in plugin/About.cpp) and the record of
// the dialog layer it is built with (plugin/Startup.cpp), which the profile hands to the frame. A
// test plug-in built on this profile defines its own.
ASErr pluginStartup(void *message);
void pluginShutdown(void *message);
ASErr handlePluginCaller(const char *caller, const char *selector, void *message);
ASErr reloadPluginSuiteFunctions(void *message);
void unloadPluginSuiteFunctions(void *message);
ASErr goAbout(void *message);
extern const DialogLayerEntry kDialogLayer;

inline constexpr std::array<int, 1> kLayeredDarkAppearanceHostVersions{{25}};
inline constexpr std::array<int, 2> kLayeredIntegerPngResolutionHostVersions{{20, 21}};

inline constexpr PluginProfile kProfile{
    .name = "PlyweaveAI",
    .hooks = {.startup = pluginStartup,
              .shutdown = pluginShutdown,
              .handleCaller = handlePluginCaller,
              .reloadSuiteFunctions = reloadPluginSuiteFunctions,
              .unloadSuiteFunctions = unloadPluginSuiteFunctions,
              .about = goAbout},
    .dialogLayer = &kDialogLayer,
    .globalsTag = "globals",
    .startupOptions = 0,
    .imports = kLayeredImports,
    .acquisition = SuiteAcquisition::AllRequired,
    .errorReporting = ErrorReporting::FromCodeTwo,
    .freesLanguageTableAtShutdown = false,
    .exitsToolkitAtShutdown = true,
    .wideLanguageCount = true,
    .keepsHostDetails = false,
    .keepsOnlineInfoChoice = false,
    .languageMessageSize = 256,
    // Only Japanese texts are converted with their own encoding.
    .languages = {.simplifiedChineseName = "SIMP_CHINESE",
                  .traditionalChineseName = "TRAD_CHINESE",
                  .russianEncoding = textencoding::kMacRoman,
                  .simplifiedChineseEncoding = textencoding::kMacRoman,
                  .traditionalChineseEncoding = textencoding::kMacRoman},
    .darkAppearanceHostVersions = kLayeredDarkAppearanceHostVersions,
    .integerPngResolutionHostVersions = kLayeredIntegerPngResolutionHostVersions,
    .dialogs = {.offersYesNoAlert = false,
                .setsPlatformCursor = true,
                .bitmapPicturePushButtons = true,
                .rightAlignedSpinEdits = false,
                .spinEditsCommitOnKey = true,
                .richTextMultiLineStatics = true,
                .colouredMultiLineStatics = false,
                .justifiesStaticTexts = false,
                .combosShrinkTheirFont = false,
                .cursorHotSpotsFromTable = true,
                .modelessDialogsInKeptLocale = true,
                .modalDialogsDeletedAtOnce = true},
    .layouts = {.unknownLayoutCode = kOutlineError,
                .sizedFromTable = false,
                .picturesInEveryState = false,
                .narrowsToText = false,
                .widePushButtonItem = -1},
};
