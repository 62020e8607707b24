// The layered-output dialog (layout 0): the layer stack in a zoomable preview and an overview
// (live for four-layer documents only), the LightOn and Mirror settings, Output and Cancel.
#pragma once

#include "hostapi/ADMTypes.h"

ASErr OutlineDlgInitProc(ADMDialogRef dialog);
void OutlineDlgOKProc(ADMItemRef item, ADMNotifierRef notifier);
void OutlineDlgCancelProc(ADMItemRef item, ADMNotifierRef notifier);
void OutlineDlgDayNightProc(ADMItemRef item, ADMNotifierRef notifier);
void OutlineDlgZoomSliderProc(ADMItemRef item, ADMNotifierRef notifier);
void OutlineDlgZoomPlusProc(ADMItemRef item, ADMNotifierRef notifier);
void OutlineDlgZoomMinusProc(ADMItemRef item, ADMNotifierRef notifier);
void ToolRadioNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void OutlineDlgPreviewProc(ADMItemRef item, ADMNotifierRef notifier);
void OutlineDlgAllPreviewProc(ADMItemRef item, ADMNotifierRef notifier);

// The zoom that fits art of this size (points) into a view of this size (pixels) with the margin
// on each side; art without extent in a direction is fitted by the other one alone, and art
// without any extent keeps 1 pixel a point.
double FitZoom(const double viewSize[2], const double artSize[2], double margin);
