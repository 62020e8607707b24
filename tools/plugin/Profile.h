// The tools plug-in's profile: what the frame and the dialog layer ask of it.
#pragma once

#include <array>

#include "frame/PluginProfile.h"
#include "SuiteImports.h"
#include "kit/PluginHooks.h"
#include "tools/ErrorCodes.h"

// The profile hands this array to the frame as darkAppearanceHostVersions and the next one as
// integerPngResolutionHostVersions. Each holds a single host version, 25 and 20 respectively, and
// both are constexpr so the constexpr profile below can refer to them.
inline constexpr std::array<int, 1> kToolsDarkAppearanceHostVersions{{25}};
inline constexpr std::array<int, 1> kToolsIntegerPngResolutionHostVersions{{20}};

// Fields are set by designated initializer in declaration order, so a field left out takes its
// default. kDialogLayer comes from Startup.cpp, kToolsImports from SuiteImports.h, and
// kToolsUnknownErr is the code given for a layout the table does not know.
inline constexpr PluginProfile kProfile{
    .name = "TessalineAI",
    .hooks = kPluginHooks,
    .dialogLayer = &kDialogLayer,
    .globalsTag = "globals1",
    .startupOptions = 2,
    .imports = kToolsImports,
    .acquisition = SuiteAcquisition::OlderVersionFallback,
    .errorReporting = ErrorReporting::AllButSuiteNotFound,
    .freesLanguageTableAtShutdown = true,
    .exitsToolkitAtShutdown = false,
    .wideLanguageCount = false,
    .keepsHostDetails = true,
    .keepsOnlineInfoChoice = true,
    .languageMessageSize = 512,
    .languages = {.simplifiedChineseName = "SIMPLIFIEDCHINESE", .traditionalChineseName = "TRADITIONALCHINESE"},
    .darkAppearanceHostVersions = kToolsDarkAppearanceHostVersions,
    .integerPngResolutionHostVersions = kToolsIntegerPngResolutionHostVersions,
    .dialogs = {.offersYesNoAlert = true,
                .setsPlatformCursor = false,
                .bitmapPicturePushButtons = false,
                .rightAlignedSpinEdits = true,
                .spinEditsCommitOnKey = false,
                .richTextMultiLineStatics = false,
                .colouredMultiLineStatics = true,
                .justifiesStaticTexts = true,
                .combosShrinkTheirFont = true,
                .cursorHotSpotsFromTable = false,
                .modelessDialogsInKeptLocale = false,
                .modalDialogsDeletedAtOnce = false},
    .layouts = {.unknownLayoutCode = kToolsUnknownErr,
                .sizedFromTable = true,
                .picturesInEveryState = true,
                .narrowsToText = true,
                .widePushButtonItem = 31},
};
