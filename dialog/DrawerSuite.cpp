/*
 * Implements the drawer and image suite operations. Each one turns its opaque ref back into a
 * WxADMDrawer or WxADMImage and forwards the call, turning pointer arguments into values on the
 * way. Drawer operations take the drawer ref as given, while the image operations other than
 * create and destroy accept a null image and answer with null or kNoErr. Pictures named by
 * resource ID are loaded through LoadBundlePicture on every draw call. The image's Begin and End
 * calls forward to the image's own ADM_Begin and ADM_End methods, one call to one.
 */
#include "DrawerSuite.h"

#include "BundleResources.h"
#include "WxADMDrawer.h"
#include "WxADMImage.h"

namespace drawersuite {
namespace {

// Dereferences the object behind the ref without a null check, so every drawer operation needs a
// valid drawer ref.
WxADMDrawer &Drawer(ADMDrawerRef drawer)
{
    return *WxADMDrawer::FromRef(drawer);
}

} // namespace

void WxClear(ADMDrawerRef drawer)
{
    Drawer(drawer).ADM_Clear();
}

// Copies the drawer's bounds by value into the caller's rectangle.
void WxGetBoundsRect(ADMDrawerRef drawer, ADMRect *boundsRect)
{
    *boundsRect = Drawer(drawer).ADM_GetBoundsRect();
}

void WxSetRGBColor(ADMDrawerRef drawer, const ADMRGBColor *color)
{
    Drawer(drawer).ADM_SetRGBColor(*color);
}

void WxSetADMColor(ADMDrawerRef drawer, ADMColor color)
{
    Drawer(drawer).ADM_SetADMColor(color);
}

void WxSetDrawMode(ADMDrawerRef drawer, ADMDrawMode drawMode)
{
    Drawer(drawer).ADM_SetDrawMode(drawMode);
}

void WxSetFont(ADMDrawerRef drawer, ADMFont font)
{
    Drawer(drawer).ADM_SetFont(font);
}

void WxDrawLine(ADMDrawerRef drawer, const ADMPoint *startPoint, const ADMPoint *endPoint)
{
    Drawer(drawer).ADM_DrawLine(*startPoint, *endPoint);
}

// The array pointer and its count go through unchanged; the drawer reads numPoints points from it.
void WxDrawPolygon(ADMDrawerRef drawer, const ADMPoint *points, ASInt32 numPoints)
{
    Drawer(drawer).ADM_DrawPolygon(points, numPoints);
}

void WxFillPolygon(ADMDrawerRef drawer, const ADMPoint *points, ASInt32 numPoints)
{
    Drawer(drawer).ADM_FillPolygon(points, numPoints);
}

void WxDrawRect(ADMDrawerRef drawer, const ADMRect *rect)
{
    Drawer(drawer).ADM_DrawRect(*rect);
}

void WxFillRect(ADMDrawerRef drawer, const ADMRect *rect)
{
    Drawer(drawer).ADM_FillRect(*rect);
}

void WxDrawSunkenRect(ADMDrawerRef drawer, const ADMRect *rect)
{
    Drawer(drawer).ADM_DrawSunkenRect(*rect);
}

void WxDrawRaisedRect(ADMDrawerRef drawer, const ADMRect *rect)
{
    Drawer(drawer).ADM_DrawRaisedRect(*rect);
}

void WxFillOval(ADMDrawerRef drawer, const ADMRect *rect)
{
    Drawer(drawer).ADM_FillOval(*rect);
}

void WxDrawResPicture(ADMDrawerRef drawer, SPPluginRef pluginRef, ASInt32 pictureID, const ADMPoint *topLeft)
{
    // The picture is loaded from the plugin's bundle on each call and drawn with its top left at
    // the given point.
    Drawer(drawer).ADM_DrawPicture(LoadBundlePicture(pluginRef, pictureID), *topLeft);
}

void WxDrawResPictureCentered(ADMDrawerRef drawer, SPPluginRef pluginRef, ASInt32 pictureID, const ADMRect *rect)
{
    // Same loading as above, but the picture is centred in the rectangle instead of placed by its
    // corner.
    Drawer(drawer).ADM_DrawPictureCentered(LoadBundlePicture(pluginRef, pictureID), *rect);
}

ASInt32 WxGetTextWidth(ADMDrawerRef drawer, const char *text)
{
    return Drawer(drawer).ADM_GetTextWidth(text);
}

void WxDrawText(ADMDrawerRef drawer, const char *text, const ADMPoint *point)
{
    Drawer(drawer).ADM_DrawText(text, *point);
}

void WxDrawTextLeft(ADMDrawerRef drawer, const char *text, const ADMRect *rect)
{
    Drawer(drawer).ADM_DrawTextLeft(text, *rect);
}

void WxDrawTextCentered(ADMDrawerRef drawer, const char *text, const ADMRect *rect)
{
    Drawer(drawer).ADM_DrawTextCentered(text, *rect);
}

void WxDrawADMImage(ADMDrawerRef drawer, ADMImageRef image, const ADMPoint *topLeft)
{
    // A null image draws nothing and is not an error, unlike a null drawer.
    if (image)
        Drawer(drawer).ADM_DrawImage(*WxADMImage::FromRef(image), *topLeft);
}

} // namespace drawersuite

namespace imagesuite {

ADMImageRef WxCreate(ASInt32 width, ASInt32 height)
{
    // A width or height below 1 gives a null ref, so 0 x 10 or 5 x -1 return nullptr.
    if (width < 1 || height < 1)
        return nullptr;
    // From here the heap object lives behind the ref until WxDestroy deletes it.
    return (new WxADMImage(width, height))->ToRef();
}

void WxDestroy(ADMImageRef image)
{
    // Ends the object made in WxCreate; the ref must not be used again afterwards.
    delete WxADMImage::FromRef(image);
}

std::uint8_t *WxBeginBaseAddressAccess(ADMImageRef image)
{
    // A null image gives a null address, so a caller can test the pointer before writing pixels.
    return image ? WxADMImage::FromRef(image)->ADM_BeginBaseAddressAccess() : nullptr;
}

ASErr WxEndBaseAddressAccess(ADMImageRef image)
{
    // With no image there is nothing to end, so the answer is kNoErr.
    return image ? WxADMImage::FromRef(image)->ADM_EndBaseAddressAccess() : kNoErr;
}

ADMDrawerRef WxBeginADMDrawer(ADMImageRef image)
{
    // The image's drawer is handed out as a ref, or null for a null image.
    return image ? WxADMImage::FromRef(image)->ADM_BeginADMDrawer()->ToRef() : nullptr;
}

void WxEndADMDrawer(ADMImageRef image)
{
    if (image)
        WxADMImage::FromRef(image)->ADM_EndADMDrawer();
}

} // namespace imagesuite
