// A drawer: the surface a draw procedure or an image paints on, over a toolkit device context
// that its creator opened and keeps alive for the drawer's lifetime. It holds the current colour
// (opaque black at creation); every operation reads the colour at its call and leaves the
// context's pen, brush, text colour, logical function and font as it set them.
//
// Colour codes follow the system appearance at each call: codes 0 and 1 swap and the 3D frames
// turn grey in the dark appearance (only in the builds that follow it, see LayerVariant.h).
#pragma once

#include <wx/colour.h>

#include "hostapi/ADMTypes.h"

class wxBitmap;
class wxDC;
class WxADMImage;

class WxADMDrawer {
public:
    // Shapes are drawn without anti-aliasing, so one-pixel lines stay one pixel wide.
    explicit WxADMDrawer(wxDC &dc);
    WxADMDrawer(const WxADMDrawer &) = delete;
    WxADMDrawer &operator=(const WxADMDrawer &) = delete;

    wxDC &DC() const { return dc_; }
    const wxColour &ADM_GetWxColour() const { return colour_; }
    void ADM_SetWxColour(const wxColour &colour) { colour_ = colour; }

    void ADM_Clear();
    ADMRect ADM_GetBoundsRect() const;
    // The high byte of each channel, opaque.
    void ADM_SetRGBColor(const ADMRGBColor &color);
    // A code without a row of the colour table gives black.
    void ADM_SetADMColor(ADMColor color);
    void ADM_SetDrawMode(ADMDrawMode mode);
    void ADM_SetFont(ADMFont font);

    void ADM_DrawLine(const ADMPoint &a, const ADMPoint &b);
    void ADM_DrawPolygon(const ADMPoint *points, int count);
    void ADM_FillPolygon(const ADMPoint *points, int count);
    void ADM_DrawRect(const ADMRect &rect);
    void ADM_FillRect(const ADMRect &rect);
    void ADM_DrawSunkenRect(const ADMRect &rect);
    void ADM_DrawRaisedRect(const ADMRect &rect);
    void ADM_FillOval(const ADMRect &rect);

    // A picture with its mask, with its top-left corner at the point or centred in the rectangle;
    // an empty picture draws nothing.
    void ADM_DrawPicture(const wxBitmap &picture, const ADMPoint &topLeft);
    void ADM_DrawPictureCentered(const wxBitmap &picture, const ADMRect &rect);
    void ADM_DrawImage(const WxADMImage &image, const ADMPoint &topLeft);

    // Texts are the plug-in's bytes: UTF-8 when valid, else the toolkit's fallback encoding.
    ASInt32 ADM_GetTextWidth(const char *text) const;
    // Left edge at h, top at v less the current font's pixel height.
    void ADM_DrawText(const char *text, const ADMPoint &point);
    void ADM_DrawTextLeft(const char *text, const ADMRect &rect);
    // Centred horizontally and top-aligned in the box from (left, top) to (right, bottom), both
    // corners included.
    void ADM_DrawTextCentered(const char *text, const ADMRect &rect);

    static WxADMDrawer *FromRef(ADMDrawerRef ref) { return reinterpret_cast<WxADMDrawer *>(ref); }
    ADMDrawerRef ToRef() { return reinterpret_cast<ADMDrawerRef>(this); }

private:
    void UseLinePen(const wxColour &colour);
    void UseFillBrush();
    void ThreeDFrame(const ADMRect &rect, bool sunken);
    wxColour Background() const;

    wxDC &dc_;
    wxColour colour_{0, 0, 0};
};
