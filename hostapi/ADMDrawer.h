// ADM Drawer Suite version 7: drawing on a dialog's, an item's or an image's surface.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMDrawerSuite[] = "ADM Drawer Suite";
constexpr ASInt32 kADMDrawerSuiteVersion = 7;

typedef struct ADMDrawerSuite {
    void *empty0;
    // Fills the whole surface with its background.
    void (*Clear)(ADMDrawerRef drawer);
    // (0, 0, surface width, surface height).
    void (*GetBoundsRect)(ADMDrawerRef drawer, ADMRect *boundsRect);
    void *empty3_14[12];
    // Current colour from an RGB colour (the high byte of each channel).
    void (*SetRGBColor)(ADMDrawerRef drawer, const ADMRGBColor *color);
    void *empty16;
    // Current colour from a colour code; follows the light or dark appearance.
    void (*SetADMColor)(ADMDrawerRef drawer, ADMColor color);
    void *empty18;
    // 1 inverts, any other mode copies.
    void (*SetDrawMode)(ADMDrawerRef drawer, ADMDrawMode drawMode);
    void *empty20;
    void (*SetFont)(ADMDrawerRef drawer, ADMFont font);
    void *empty22_23[2];
    void (*DrawLine)(ADMDrawerRef drawer, const ADMPoint *startPoint, const ADMPoint *endPoint);
    // Open polyline through the points.
    void (*DrawPolygon)(ADMDrawerRef drawer, const ADMPoint *points, ASInt32 numPoints);
    // Polygon filled by the odd-even rule, no outline.
    void (*FillPolygon)(ADMDrawerRef drawer, const ADMPoint *points, ASInt32 numPoints);
    void (*DrawRect)(ADMDrawerRef drawer, const ADMRect *rect);
    void (*FillRect)(ADMDrawerRef drawer, const ADMRect *rect);
    void *empty29;
    // 3D frames, pressed in and raised.
    void (*DrawSunkenRect)(ADMDrawerRef drawer, const ADMRect *rect);
    void (*DrawRaisedRect)(ADMDrawerRef drawer, const ADMRect *rect);
    void *empty32_33[2];
    void (*FillOval)(ADMDrawerRef drawer, const ADMRect *rect);
    void *empty35_36[2];
    // A bundle picture of the plug-in with its top-left corner at the point.
    void (*DrawResPicture)(ADMDrawerRef drawer, SPPluginRef pluginRef, ASInt32 pictureID, const ADMPoint *topLeft);
    // A bundle picture centred in the rectangle.
    void (*DrawResPictureCentered)(ADMDrawerRef drawer, SPPluginRef pluginRef, ASInt32 pictureID,
                                   const ADMRect *rect);
    void *empty39_45[7];
    // Width in pixels of the text in the current font.
    ASInt32 (*GetTextWidth)(ADMDrawerRef drawer, const char *text);
    void *empty47_48[2];
    // Text with its left edge at h and its baseline near v.
    void (*DrawText)(ADMDrawerRef drawer, const char *text, const ADMPoint *point);
    void *empty50;
    // Text with its top-left corner at the rectangle's.
    void (*DrawTextLeft)(ADMDrawerRef drawer, const char *text, const ADMRect *rect);
    void *empty52;
    // Text centred horizontally, top-aligned in the rectangle.
    void (*DrawTextCentered)(ADMDrawerRef drawer, const char *text, const ADMRect *rect);
    void *empty54_62[9];
    void (*DrawADMImage)(ADMDrawerRef drawer, ADMImageRef image, const ADMPoint *topLeft);
    void *empty64_74[11];
} ADMDrawerSuite;

static_assert(sizeof(ADMDrawerSuite) == 75 * sizeof(void *));
