// The layered-output plug-in's profile: what the frame and the dialog layer ask of it.
#pragma once

#include <array>

#include "frame/PluginProfile.h"
#include "SuiteImports.h"
#include "kit/PluginHooks.h"
#include "layered/ErrorCodes.h"

// The host versions given to the frame for the dark appearance: only 25.
inline constexpr std::array<int, 1> kLayeredDarkAppearanceHostVersions{{25}};
// Host versions whose builds store the PNG resolution under the integer "Resolution" key: 20 and
// 21. This matches what BuildPngResolutionKey's description in kit/ShareFolder.h gives for the
// layered-output plug-in.
inline constexpr std::array<int, 2> kLayeredIntegerPngResolutionHostVersions{{20, 21}};

// The frame takes every plug-in setting from this one constant. Its imports are kLayeredImports,
// with all suites required. A dialog layout number that has no table row raises kOutlineError. The
// two version lists above feed the dark-appearance choice and the PNG resolution choice.
inline constexpr PluginProfile kProfile{
    .name = "PlyweaveAI",
    .hooks = kPluginHooks,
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
    .languages = {.simplifiedChineseName = "SIMP_CHINESE", .traditionalChineseName = "TRAD_CHINESE"},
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
