// The layered-output plug-in's globals block: the frame's fields, then the plug-in's own. The
// block comes from the host uninitialised; start-up clears every field before anything reads it.
#pragma once

#include <cstdint>

#include "frame/Globals.h"
#include "hostapi/ADMTypes.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "layered/ErrorCodes.h"

// The prefix of the plug-in's preference keys.
inline constexpr const char *kPreferencePrefix = "KorvaneTrace";

struct PluginGlobals : FrameGlobals {
    AIMenuItemHandle laminaItem;        // "Tessaline Lamina"
    AINotifierHandle appStartedNotifier;
    SPAccessRef pluginAccess;           // taken at application start, released at shut-down

    // The dialog's view of the two composites.
    double artSize[2];
    double artBounds[4];                // left, top, right, bottom of lightOffPreview
    double previewSize[2], overviewSize[2];
    double viewZoom, fitZoom, maxZoom, overviewZoom;
    double viewCentre[2];
    double previewMargin[2];
    ADMDialogRef previewDialog;
    std::uint8_t viewRectMade;
    AIArtHandle viewRectPath;
    std::int64_t captionTabEdges[2];
    std::int16_t previewTool;
    std::uint8_t zoomBandShown;
    std::int32_t zoomBand[4];
    std::int16_t settingsTab;

    AIArtHandle lightOffPreview;        // every layer count
    AIArtHandle lightOnPreview;         // four layers only, else empty
    std::uint8_t lightOn, mirror;
    std::int16_t outputType;            // 1 PDF, else EPS
    std::uint8_t pdfOutputType;
};
