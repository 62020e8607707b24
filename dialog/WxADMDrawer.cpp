/*
 * Turns the plug-in's drawing calls into calls on a toolkit device context. Setting a colour only
 * changes the drawer's colour field. Each drawing operation then turns that colour into a pen, a
 * brush or a text colour just before it draws. Colour codes are looked up in a table that holds a
 * light and a dark choice for each code; a choice is either a fixed colour or the context's
 * background brush. Rectangles arrive as left, top, right and bottom, and the helpers turn them,
 * with points and texts, into the toolkit's own types.
 */
#include "WxADMDrawer.h"

#include <vector>

#include <wx/convauto.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include "LayerVariant.h"
#include "WxADMImage.h"

namespace {

// Where a colour code takes its colour from: a fixed colour, or the context's background brush.
struct ColourSource {
    // When set, the colour is read from Background() at each call and the three channels are not
    // used.
    bool background;
    unsigned char red, green, blue;
};

constexpr ColourSource Fixed(unsigned char r, unsigned char g, unsigned char b)
{
    return {false, r, g, b};
}
// The source for codes that take the context's background; its zero channels are never read.
constexpr ColourSource kBackground{true, 0, 0, 0};

// One colour code with its light-appearance and dark-appearance sources, chosen at each call.
struct ColourRow {
    ADMColor code;
    ColourSource light, dark;
};

// The colour codes of the drawer; a code without a row draws black.
constexpr ColourRow kColourTable[] = {
    {-1, Fixed(255, 255, 255), Fixed(255, 255, 255)},
    {0, Fixed(0, 0, 0), Fixed(255, 255, 255)},
    {1, Fixed(255, 255, 255), Fixed(0, 0, 0)},
    {2, Fixed(0, 192, 255), Fixed(0, 192, 255)},
    {5, kBackground, kBackground},
    {6, Fixed(128, 128, 128), Fixed(128, 128, 128)},
    {7, Fixed(128, 128, 128), Fixed(128, 128, 128)},
    {10, kBackground, kBackground},
    {16, Fixed(255, 0, 0), Fixed(255, 0, 0)},
    {254, Fixed(0, 0, 254), Fixed(0, 0, 254)},
};

// Fixed frame colours for ThreeDFrame; they ignore the current colour, so a 3D frame looks the
// same whatever colour was set.
const wxColour kFrameGrey(128, 128, 128);
const wxColour kFrameWhite(255, 255, 255);

// The small font made smaller: the drawer's font code 2.
constexpr int kSmallerFontPoints = 3;

// A null text becomes an empty string instead of reaching the conversion.
wxString Decoded(const char *text)
{
    return text ? wxString(text, wxConvAuto()) : wxString();
}

std::vector<wxPoint> ToolkitPoints(const ADMPoint *points, int count)
{
    std::vector<wxPoint> result;
    // A null array, or a count of zero or less, gives no points; the callers then skip drawing,
    // because they need at least two or three points.
    if (points && count > 0)
        for (int i = 0; i < count; ++i)
            result.emplace_back(points[i].h, points[i].v);
    return result;
}

wxRect ToolkitRect(const ADMRect &rect)
{
    // Width is right minus left and height is bottom minus top, so {10, 20, 30, 25} becomes x 10,
    // y 20, width 20, height 5.
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

WxADMDrawer::WxADMDrawer(wxDC &dc) : dc_(dc)
{
    // Only contexts that are backed by a graphics context get the anti-alias setting.
    if (wxGraphicsContext *graphics = dc_.GetGraphicsContext())
        graphics->SetAntialiasMode(wxANTIALIAS_NONE);
}

wxColour WxADMDrawer::Background() const
{
    const wxBrush &brush = dc_.GetBackground();
    // The context's own background brush is used when it and its colour are valid; otherwise the
    // system button-face colour is used, for example on a context that never had a background set.
    if (brush.IsOk() && brush.GetColour().IsOk())
        return brush.GetColour();
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}

void WxADMDrawer::UseLinePen(const wxColour &colour)
{
    dc_.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    // The transparent brush keeps rectangle and polygon outlines hollow.
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
}

void WxADMDrawer::UseFillBrush()
{
    // The transparent pen means a fill is drawn without a separate outline.
    dc_.SetPen(*wxTRANSPARENT_PEN);
    dc_.SetBrush(wxBrush(colour_, wxBRUSHSTYLE_SOLID));
}

void WxADMDrawer::ADM_Clear()
{
    dc_.Clear();
}

ADMRect WxADMDrawer::ADM_GetBoundsRect() const
{
    const wxSize size = dc_.GetSize();
    return {0, 0, size.x, size.y};
}

void WxADMDrawer::ADM_SetRGBColor(const ADMRGBColor &color)
{
    // Shifting by eight keeps the high byte of each channel: 0xFFFF gives 255 and 0x8000 gives
    // 128.
    colour_ = wxColour(color.red >> 8, color.green >> 8, color.blue >> 8);
}

void WxADMDrawer::ADM_SetADMColor(ADMColor color)
{
    // The appearance is read at each call, so a colour set before the appearance changes keeps its
    // old value until it is set again.
    const bool dark = DarkAppearanceInEffect();
    for (const ColourRow &row : kColourTable) {
        if (row.code != color)
            continue;
        const ColourSource &source = dark ? row.dark : row.light;
        // Codes 5 and 10 take the context's background as it is at this moment, in both
        // appearances.
        colour_ = source.background ? Background() : wxColour(source.red, source.green, source.blue);
        return;
    }
    colour_ = *wxBLACK;
}

void WxADMDrawer::ADM_SetDrawMode(ADMDrawMode mode)
{
    // Only mode 1 inverts the destination pixels; every other value, including unknown ones,
    // copies.
    dc_.SetLogicalFunction(mode == 1 ? wxINVERT : wxCOPY);
}

void WxADMDrawer::ADM_SetFont(ADMFont font)
{
    // Every font code starts from the toolkit's small font.
    wxFont small = *wxSMALL_FONT;
    // Only code 2 shrinks the font, by three points but never below one: a 9-point font gives 6,
    // and a 3-point font gives 1.
    if (font == 2)
        small.SetPointSize(std::max(1, small.GetPointSize() - kSmallerFontPoints));
    dc_.SetFont(small);
}

void WxADMDrawer::ADM_DrawLine(const ADMPoint &a, const ADMPoint &b)
{
    UseLinePen(colour_);
    dc_.DrawLine(a.h, a.v, b.h, b.v);
}

void WxADMDrawer::ADM_DrawPolygon(const ADMPoint *points, int count)
{
    std::vector<wxPoint> polyline = ToolkitPoints(points, count);
    UseLinePen(colour_);
    // An open polyline: the last point is not joined back to the first. Fewer than two points draw
    // nothing, but the pen is still set.
    if (polyline.size() >= 2)
        dc_.DrawLines(int(polyline.size()), polyline.data());
}

void WxADMDrawer::ADM_FillPolygon(const ADMPoint *points, int count)
{
    std::vector<wxPoint> polygon = ToolkitPoints(points, count);
    UseFillBrush();
    // Fewer than three points draw nothing. The odd-even rule leaves the areas where the outline
    // overlaps itself unfilled.
    if (polygon.size() >= 3)
        dc_.DrawPolygon(int(polygon.size()), polygon.data(), 0, 0, wxODDEVEN_RULE);
}

void WxADMDrawer::ADM_DrawRect(const ADMRect &rect)
{
    UseLinePen(colour_);
    dc_.DrawRectangle(ToolkitRect(rect));
}

void WxADMDrawer::ADM_FillRect(const ADMRect &rect)
{
    UseFillBrush();
    dc_.DrawRectangle(ToolkitRect(rect));
}

// Top and left edge first, then right and bottom; the light edges turn grey in the dark
// appearance, so a dark frame is grey on all sides.
void WxADMDrawer::ThreeDFrame(const ADMRect &rect, bool sunken)
{
    // A sunken frame has a grey top-left edge and a light bottom-right edge; a raised frame has
    // the reverse.
    const wxColour &light = DarkAppearanceInEffect() ? kFrameGrey : kFrameWhite;
    const wxColour &first = sunken ? kFrameGrey : light;
    const wxColour &second = sunken ? light : kFrameGrey;
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.SetPen(wxPen(first, 1, wxPENSTYLE_SOLID));
    dc_.DrawLine(rect.left, rect.top, rect.right, rect.top);
    dc_.DrawLine(rect.left, rect.top, rect.left, rect.bottom);
    dc_.SetPen(wxPen(second, 1, wxPENSTYLE_SOLID));
    dc_.DrawLine(rect.right, rect.bottom, rect.right, rect.top);
    dc_.DrawLine(rect.right, rect.bottom, rect.left, rect.bottom);
}

void WxADMDrawer::ADM_DrawSunkenRect(const ADMRect &rect)
{
    ThreeDFrame(rect, true);
}

void WxADMDrawer::ADM_DrawRaisedRect(const ADMRect &rect)
{
    ThreeDFrame(rect, false);
}

void WxADMDrawer::ADM_FillOval(const ADMRect &rect)
{
    UseFillBrush();
    dc_.DrawEllipse(ToolkitRect(rect));
}

void WxADMDrawer::ADM_DrawPicture(const wxBitmap &picture, const ADMPoint &topLeft)
{
    if (picture.IsOk())
        dc_.DrawBitmap(picture, topLeft.h, topLeft.v, true);
}

void WxADMDrawer::ADM_DrawPictureCentered(const wxBitmap &picture, const ADMRect &rect)
{
    if (!picture.IsOk())
        return;
    // The slack is halved with truncation: a 10-wide picture in a rectangle from 0 to 21 starts at
    // (21 − 10) / 2 = 5. A picture wider than the rectangle gets a negative offset and overhangs
    // both sides.
    const int x = rect.left + (rect.right - rect.left - picture.GetWidth()) / 2;
    const int y = rect.top + (rect.bottom - rect.top - picture.GetHeight()) / 2;
    dc_.DrawBitmap(picture, x, y, true);
}

void WxADMDrawer::ADM_DrawImage(const WxADMImage &image, const ADMPoint &topLeft)
{
    // Drawn without a mask, unlike pictures, so every pixel of the image is copied.
    if (image.IsOk())
        dc_.DrawBitmap(image, topLeft.h, topLeft.v, false);
}

ASInt32 WxADMDrawer::ADM_GetTextWidth(const char *text) const
{
    // Only the width of the extent is returned; the height is dropped.
    return dc_.GetTextExtent(Decoded(text)).x;
}

void WxADMDrawer::ADM_DrawText(const char *text, const ADMPoint &point)
{
    dc_.SetTextForeground(colour_);
    dc_.DrawText(Decoded(text), point.h, point.v - dc_.GetCharHeight());
}

void WxADMDrawer::ADM_DrawTextLeft(const char *text, const ADMRect &rect)
{
    dc_.SetTextForeground(colour_);
    // Only the rectangle's top-left corner is used, and the text is not clipped to the rectangle.
    dc_.DrawText(Decoded(text), rect.left, rect.top);
}

void WxADMDrawer::ADM_DrawTextCentered(const char *text, const ADMRect &rect)
{
    dc_.SetTextForeground(colour_);
    // One is added to each side so that right and bottom fall inside: {0, 0, 99, 19} gives a box
    // 100 wide and 20 high.
    const wxRect box(rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
    dc_.DrawLabel(Decoded(text), box, wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
}
