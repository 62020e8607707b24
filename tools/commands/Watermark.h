// The watermark command: a document of two or more visible layers (the bottom one the colour
// artwork, the others white watermark shapes) becomes a print job for a hot folder: three job
// PDFs (clear ink, white ink, colour) and two PNG previews on the print site's common share.
// Watermark.cpp holds the entry, the document checks and the job layers; WatermarkDialog.cpp the
// dialog with its previews; WatermarkOutput.cpp the OK procedure and the job files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "hostapi/ADMTypes.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AITypes.h"
#include "tools/ErrorCodes.h"
#include "tools/plugin/Commands.h"

extern const ToolsCommand kWatermarkCommand;

inline constexpr std::int32_t kWatermarkLayout = 40;
inline constexpr int kHotFolderHistorySize = 10;
// The stored history takes a key a slot: the prefix and the slot number.
inline constexpr const char *kHotFolderHistoryKey = "WatermarkHotFolderPathHistory";
inline constexpr const char *kWatermarkMirrorKey = "WatermarkMirror";

// The settings in the globals block.
struct WatermarkSettings {
    char hotFolderPath[kPathSize] = "";
    char hotFolderHistory[kHotFolderHistorySize][kPathSize] = {}; // most recent first, UTF-8 as stored
    char previewFolderPath[kPathSize] = "";
    std::uint8_t mirror = 0;
    std::uint8_t lightPreview = 0;
    void *previewImages[2] = {nullptr, nullptr};
};

// The menu command.
void WatermarkToolMain();

inline constexpr int kWatermarkDialogId = 16088;
inline constexpr const char *kWatermarkDialogName = "TessalineTools WatermarkTool Dialog";

// One visible layer with art, as the dialog and the job see it.
struct WatermarkLayerParam {
    AILayerHandle layer;
    char name[100]; // platform encoding, cut to fit with its terminator
    AIReal opacity; // of the layer's group
    std::uint8_t isColour;
    std::uint8_t isWatermark;
};

// What one run of the command keeps between the checks, the dialog and the restoration.
struct WatermarkRun {
    AILayerHandle colorLayer = nullptr;
    AIArtSet colorArtSet = nullptr;
    AIArtSet watermarkArtSet = nullptr;
    void *layerParams = nullptr; // WatermarkLayerParam records (SetMemory)
    std::size_t layerCount = 0;
    AILayerHandle whiteLayer = nullptr, clearLayer = nullptr;
    AILayerHandle previewLayer = nullptr;
    AIArtHandle lightRaster = nullptr, normalRaster = nullptr;
    bool outputFailed = false; // the OK procedure raised: the document is rolled back
};
WatermarkRun &Watermark();
const WatermarkLayerParam &LayerParam(std::size_t index);

// Rebuilds the layer records: visible layers whose group has art, from the bottom layer up.
ASErr InitializeLayerParams();
// The job layers of the OK procedure, the white one first.
ASErr CreateWhiteJobLayer();
ASErr CreateClearJobLayer();
// One group on top of the layer's group holding a sub-group per watermark layer (lowest at the
// back), each named and made as opaque as its layer's group, with copies of that layer's art.
ASErr CopyWatermarkArt(AILayerHandle layer);
// Disposes every hidden art of the layer with its subtree.
ASErr DisposeInvisibleArtInLayer(AILayerHandle layer);
// Selects the layer's art with everything in it that is not hidden or locked, or deselects all of
// it; the layer's group is never selected, so the art is what the host's commands work on.
void SelectLayerArt(AILayerHandle layer, bool select);
// Deselects the art of every layer.
ASErr DeselectAllLayer();
// The colour bounds: the print bounds of the colour layer, hidden art skipped.
AIRealRect ColourBounds();

// Whether the colour is white by the watermark's test (gradients only when allowed, by stops).
bool IsWhiteColor(const AIColor &color, bool gradientAllowed);

// The dialog (WatermarkDialog.cpp).
ASErr WatermarkDlgInitProc(ADMDialogRef dialog);
// Puts the hot folder path at the head of the history and stores it.
void UpdateHotFolderHistory();

// The OK procedure (WatermarkOutput.cpp).
void WatermarkOKNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
// Whether a file can be created in the folder (platform encoding).
bool IsAvailablePath(const char *folder);
// The two name prefixes of a run: into the hot folder and into the preview folder.
ASErr GetOutputFilePath(std::string &hotPrefix, std::string &previewPrefix);
// The hot folder's job file name of one PDF: order 1..3 (clear, white, colour), mirrored or not.
std::string JobPdfName(const std::string &hotPrefix, int document, bool mirror);
