// The print output: the current document handed to the printer's RIP as EPS written by the host's
// own EPS format, either as one file or as one file per ink layer. Every preparation is taken back
// through the host's undo, so the document is left as it was whatever the outcome.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "hostapi/AITypes.h"
#include "kit/LayerFiles.h"
#include "tools/ErrorCodes.h"
#include "tools/helpers/SpotLayers.h"
#include "tools/plugin/Commands.h"

extern const ToolsCommand kPrintOutputCommand;

// The settings in the globals block.
struct PrintOutputSettings {
    char epsFilePath[kPathSize] = ""; // the last path the save dialog was answered with
};

// The menu command: the per-ink-layer output when the "PrintLayerCheck" setting is on, else the
// one-file output. Each reports its own failures.
void TessalineEPS();
void TessalineEPSv12();
void TessalineEPSv13();

// What an output with ink layers of its own changes in the per-ink-layer run.
struct InkLayerOutput {
    // The ink layers to write, in order; run after the text is outlined, before the save dialog.
    // Raises.
    std::function<InkLayers()> survey;
    // The last part of an entry's file name, after its position: the layer code, or more.
    std::function<std::string(const LayerTypeEntry &)> layerName;
    // Builds the entry's "Temp" layer below the bounds layer on top and hides the others. Raises.
    std::function<void(const LayerTypeEntry &)> buildLayer;
};

// The per-ink-layer run: one EPS file per surveyed ink layer, named after the chosen file with the
// layer count, the time tag, the position and the layer's name; every preparation is taken back
// through the host's undo after each file and at the end. Shows its own failures.
void WriteInkLayerFiles(const InkLayerOutput &output);

// The host's save dialog starting at the stored "TslEpsFilePath". True when a file was chosen: its
// full path (composed Unicode form, platform encoding) is in path (size bytes) and stored as the
// new "TslEpsFilePath". False when the user cancelled; a dialog that failed, and a path the
// platform encoding cannot hold, are raised to the caller's protected block.
bool PutFileDialog(const char *prompt, const char *defaultName, char *path, std::size_t size);

// Exported for the 2.5D and braille outputs; each forwards to the helper it names.
ASErr GetMaxBoundsTslEPS(AIRealRect *bounds);
ASErr CreateBoundsPathTslEPS(AILayerHandle layer, const AIRealRect &rect);
std::uint8_t PutFileDialogTslEPS(const char *prompt, const char *defaultName, char *path, std::size_t size);
void GetCurrentDateTimeTslEPS(std::int16_t *hour, std::int16_t *minute, std::int16_t *second);
ASErr GetClippingArtTslEPS(AIArtHandle art, AIArtHandle *result);
int CheckMetallicTslEPS(const char *name);
int CheckRoland100MetallicTslEPS(const AIColor &color);
int CheckRoland50MetallicTslEPS(const AIColor &color);
ASErr SetKVNEM01StyleTslEPS(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke);
ASErr SetKVNEM02StyleTslEPS(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke);
