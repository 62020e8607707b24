// Frame extraction and cut lines. The frame extraction copies the selection, turns the copy into
// plain filled outlines, unites them, removes dust, offsets the result through the host, unites
// again and paints it as a hairline in the spot colour "CutContour", tagged as a frame; on any
// failure or cancel the host's undo takes the whole command back. The cut-line command gives the
// selected paths that paint and tag and nothing else. The pipeline without the copy and the paint
// (ExtractFrameSub) serves the subtract command.
#pragma once

#include <cstdint>

#include "hostapi/ADMTypes.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AITypes.h"

struct ToolsCommand;
extern const ToolsCommand kConvertCutlineCommand;
extern const ToolsCommand kExtractFrameCommand;

inline constexpr std::int32_t kExtractFrameLayout = 31;
inline constexpr std::int32_t kJoinTypeMenu = 172;

// The frame settings in the globals block, also what the subtract command runs the pipeline with.
struct ExtractFrameSettings {
    float offset = 2.8346457f;        // points; 1 mm
    char join[32] = "<kRoundJoinType>"; // a join-type tag
    float miterLimit = 4.0f;
    std::uint8_t inside = 1;
};

// The spot colour, swatch and art tag the frames and cut lines carry.
inline constexpr const char *kCutContourName = "CutContour";
inline constexpr const char *kExtractFrameTag = "TessalineExtractFrameTag";

// The frame extraction dialog: its name and number as the command opens it.
inline constexpr const char *kExtractFrameDialogName = "TessalineTools Extract Frame Dialog";
inline constexpr ASInt32 kExtractFrameDialogId = 16077;

// The menu commands; each shows its own failures.
void ExtractFrameMain();
void ConvertCutline();

// The pipeline on the current selection without copy and paint; the united shapes stay selected.
// Without the dialog the frame settings in the globals become offset 0, miter join, miter limit
// 4 and inside on (the stored preferences stay). Returns the first failing code; no undo here.
ASErr ExtractFrameSub(bool withDialog);

// Gives every selected path the cut-contour style and the frame tag, creating or redefining the
// "CutContour" colour and adding its swatch when the document has none of that name.
ASErr SetExtractFrameStyle();
// Copies the selection into the layer of its first member (each selected tree once, the newest
// copy on top) and selects the copies; the selected art stays, deselected. Nothing selected:
// caution and the cancel code.
ASErr CopySelectedArtToSelectedArtLayer(AILayerHandle *layer);
// Duplicates each tree of the set once into the group (on top unless asked otherwise) and
// selects the copies.
ASErr CopyNeedsArt(AIArtSet set, AIArtHandle group, ASInt16 paintOrder = kPlaceInsideOnTop);
// Disposes the selected paths whose area is below one square point.
ASErr EraseDustPath();
// Disposes every still valid member of the set that is not a group.
ASErr RemoveArt(AIArtSet set);
// Dissolves the selected compound paths into their member paths, which stay selected.
ASErr ReleaseCompound();

// The dialog's procedures.
ASErr ExtractFrameDlgInitProc(ADMDialogRef dialog);
void ExtractFrameOKNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void ExtractFramePopupNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
