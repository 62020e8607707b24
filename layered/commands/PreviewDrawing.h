// The drawing and mouse handling of the layered-output dialog: the main preview (item 2) shows the
// current composite at the user's zoom, the overview (item 3) the whole composite with a rectangle
// over the part the main preview shows; the select, zoom and hand tools of the main preview; the
// caption strips, the tool pictures and the progress area. The host draws the composites off
// screen; their pixels are copied into a dialog-layer image drawn into the item.
#pragma once

#include "hostapi/ADMTypes.h"
#include "hostapi/AITypes.h"

// Dialog items the drawing and the trackers reach.
inline constexpr ASInt32 kMainPreviewItem = 2, kOverviewItem = 3;
inline constexpr ASInt32 kZoomSliderItem = 9;
inline constexpr ASInt32 kCancelItem = 19;
inline constexpr ASInt32 kSettingsStripItem = 60;

// Values of the globals' previewTool.
inline constexpr std::int16_t kSelectTool = 0, kHandTool = 2, kZoomTool = 3;

// The matrices from art points (right and down from the composite's top-left corner) to item pixels.
void OutlineDlgPreviewMatrix(AIRealMatrix *matrix);
void OutlineDlgAllPreviewMatrix(AIRealMatrix *matrix);

void OutlineDlgPreviewDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void OutlineDlgAllPreviewDrawProc(ADMItemRef item, ADMDrawerRef drawer);
ASBoolean OutlineDlgPreviewTrackProc(ADMItemRef item, ADMTrackerRef tracker);
ASBoolean OutlineDlgAllPreviewTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void ZoomTracker(ADMItemRef item, ADMTrackerRef tracker);
void HandTracker(ADMItemRef item, ADMTrackerRef tracker);

void ArtViewFrameDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void ArtAllViewFrameDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void ArtModeChangeFrameDrawProc(ADMItemRef item, ADMDrawerRef drawer);
ASBoolean ArtModeChangeFrameTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void ArtModeChangeFrameNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void IconDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void ProgressBarDrawProc(ADMItemRef item, ADMDrawerRef drawer);

// The outline of rect in the drawer's colour as dashes of d pixels with gaps of d.
void DrawPatternRect(ADMDrawerRef drawer, const ADMRect &rect, std::int32_t d);
// Sends both previews the user-changed notification, so that they are drawn again.
void RedrawPreviews(ADMDialogRef dialog);
