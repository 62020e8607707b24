// The operations of the "ADM Drawer Suite" and "ADM Image Suite" tables, private to those suites
// (other suites have operations of the same names). Thin calls into WxADMDrawer and WxADMImage.
#pragma once

#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMImage.h"

namespace drawersuite {

void WxClear(ADMDrawerRef drawer);
void WxGetBoundsRect(ADMDrawerRef drawer, ADMRect *boundsRect);
void WxSetRGBColor(ADMDrawerRef drawer, const ADMRGBColor *color);
void WxSetADMColor(ADMDrawerRef drawer, ADMColor color);
void WxSetDrawMode(ADMDrawerRef drawer, ADMDrawMode drawMode);
void WxSetFont(ADMDrawerRef drawer, ADMFont font);
void WxDrawLine(ADMDrawerRef drawer, const ADMPoint *startPoint, const ADMPoint *endPoint);
void WxDrawPolygon(ADMDrawerRef drawer, const ADMPoint *points, ASInt32 numPoints);
void WxFillPolygon(ADMDrawerRef drawer, const ADMPoint *points, ASInt32 numPoints);
void WxDrawRect(ADMDrawerRef drawer, const ADMRect *rect);
void WxFillRect(ADMDrawerRef drawer, const ADMRect *rect);
void WxDrawSunkenRect(ADMDrawerRef drawer, const ADMRect *rect);
void WxDrawRaisedRect(ADMDrawerRef drawer, const ADMRect *rect);
void WxFillOval(ADMDrawerRef drawer, const ADMRect *rect);
void WxDrawResPicture(ADMDrawerRef drawer, SPPluginRef pluginRef, ASInt32 pictureID, const ADMPoint *topLeft);
void WxDrawResPictureCentered(ADMDrawerRef drawer, SPPluginRef pluginRef, ASInt32 pictureID, const ADMRect *rect);
ASInt32 WxGetTextWidth(ADMDrawerRef drawer, const char *text);
void WxDrawText(ADMDrawerRef drawer, const char *text, const ADMPoint *point);
void WxDrawTextLeft(ADMDrawerRef drawer, const char *text, const ADMRect *rect);
void WxDrawTextCentered(ADMDrawerRef drawer, const char *text, const ADMRect *rect);
void WxDrawADMImage(ADMDrawerRef drawer, ADMImageRef image, const ADMPoint *topLeft);

} // namespace drawersuite

namespace imagesuite {

// No image for a width or height below 1 (the toolkit has no empty bitmaps).
ADMImageRef WxCreate(ASInt32 width, ASInt32 height);
void WxDestroy(ADMImageRef image);
std::uint8_t *WxBeginBaseAddressAccess(ADMImageRef image);
ASErr WxEndBaseAddressAccess(ADMImageRef image);
ADMDrawerRef WxBeginADMDrawer(ADMImageRef image);
void WxEndADMDrawer(ADMImageRef image);

} // namespace imagesuite
