// Artwork normalisation: turns the current selection into plain filled paths (no appearance
// effects or blending modes, no plug-in art or symbol instances, no text, no images, no nested
// clipping, no strokes) so that the host's pathfinder and offset operations can work on it, and
// leaves the resulting paths selected. Every step runs in its own protected block, frees the art
// sets it made and returns the code of the first host call that failed (0 on success). Art that a
// step already changed stays changed; the caller rolls back through the host's undo.
#pragma once

#include <cstdint>

#include "hostapi/AITypes.h"
#include "kit/ArtSelector.h"
#include "tools/ErrorCodes.h"


// The step counter of one run, shown in the host's progress text.
extern std::int16_t sProgressNumerator;   // steps shown so far
extern std::int16_t sProgressDenominator; // the run's step total

// Runs every step below on the selection; the first failing step ends it with its code. A
// selection that leaves no path calls cautionNoPath (the caller's caution to the user) and ends
// with kToolsUserCanceledErr.
ASErr PileRecogniteProcess(void (*cautionNoPath)());

// Visible selected art: blending mode back to normal, then its art style expanded.
ASErr ExpandArtStyle();
// Expands the visible selected plug-in art and symbol instances once (locked art inside them is
// unlocked first); count = how many were expanded.
ASErr ExpandPluginArt(std::int32_t *count);
// Expands every plug-in art and symbol instance of the document that prints (not hidden, on
// layers that are all visible, printed and no template), until none is left, and deselects all:
// the outputs that write each ink by itself read the inks of paths only.
ASErr ExpandPrintingLiveArt();
// Selected placed and raster art become filled rectangles of their bounds, selected; selected
// unknown, mystery-path and mesh art is removed.
ASErr ConvertPathFromRaster();
// kImpossibleArtErr when a selected art is unknown, placed, mystery-path, raster or mesh art.
ASErr CheckImpossibleArt();
// Nested clip groups become plain groups, painted clipping paths hand their paint to copies
// outside the clip, single nested groups are dissolved and clip groups are merged into shapes.
ASErr ClippingManagement();
// Deselects the selected paths that have neither fill, stroke nor clipping.
ASErr DeselectNoFillAndStrokePath();

// Whether the art's layer is visible and neither the art nor an ancestor is hidden. A failing
// host call is raised to the caller's protected block.
inline bool VisibleArt(AIArtHandle art)
{
    return ArtIsShown(art, ShownRule::LayerVisible);
}

// Starts the counter of a run with total steps.
void ProgressCountSet(std::int16_t total);
// Counts the next step and shows "<message> (n / total) " as the host's progress text.
void ProgressTextUpdate();
