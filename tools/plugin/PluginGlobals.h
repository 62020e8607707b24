// The tools plug-in's globals block: the frame's fields, then the plug-in's own. The block comes
// from the host uninitialised; InitGlobal sets every default before anything reads a field.
#pragma once

#include <cstdint>

#include "Commands.h"
#include "frame/Globals.h"
#include "hostapi/ADMTypes.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPanel.h"

constexpr std::size_t kPathSize = 1024;
constexpr int kHotFolderHistorySize = 10;

struct PluginGlobals : FrameGlobals {
    // The menu item of each row of the command table, by the row's position.
    AIMenuItemHandle commandItems[kMaxToolsCommands];

    AINotifierHandle appStartedNotifier;
    AINotifierHandle documentOpenedNotifier;
    AIPanelRef launcherPanel; // empty until the panel exists
    SPAccessRef pluginAccess;

    // Frame extraction.
    float extractFrameOffset; // points
    char extractFrameJoin[32]; // a join-type tag
    float extractFrameMiterLimit;
    std::uint8_t extractFrameInside;

    // Print output.
    char epsFilePath[kPathSize];
    std::uint8_t printLayerCheck;
    std::int16_t whiteBlackMode;

    // 2.5D output.
    std::int32_t output25DMode, output25DLevel, output25DShape, output25DOrder;

    // Braille output.
    std::int32_t brailleMode;
    std::int32_t brailleType;
    std::int32_t brailleLevelStandard, brailleLevelHighSpeed;
    std::int32_t brailleCompositeOrderStandard, brailleCompositeOrderHighSpeed;
    std::uint8_t brailleWhite;

    // Taper, lengths in points.
    float taperDiameterUpper, taperDiameterLower, taperMediaHeight, taperDesignPosition;

    // Watermark.
    char watermarkHotFolderPath[kPathSize];
    char watermarkHotFolderHistory[kHotFolderHistorySize][kPathSize]; // most recent first, UTF-8 as stored
    char watermarkPreviewFolderPath[kPathSize];
    std::uint8_t watermarkMirror;
    std::uint8_t watermarkLightPreview;
    void *watermarkPreviewImages[2];
};
