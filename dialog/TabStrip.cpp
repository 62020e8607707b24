/*
 * Draws the tab-shaped caption band with the dialog-layer drawer. DrawTabImage fills the body and
 * the band, outlines the selected tab in the face colour with a highlight one row lower, and
 * reports the tab's horizontal extent. DrawCaptionStrip resolves a tag's message, converts it for
 * the layer and draws it as the single selected tab.
 */
#include "TabStrip.h"

#include <string>

#include "LayerVariant.h"
#include "MakeDialog.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDrawer.h"

namespace {

constexpr ADMColor kTextColour = 0, kHighlightColour = 1, kFaceColour = 5;
constexpr ADMFont kSmallFont = 2;

void Line(ADMDrawerRef drawer, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const ADMPoint from{x1, y1}, to{x2, y2};
    sADMDrawer->DrawLine(drawer, &from, &to);
}

} // namespace

void DrawTabImage(ADMDrawerRef drawer, const char *const *captions, int count, int selected,
                  std::int64_t *edges)
{
    // Nothing is drawn for an empty list or a selection outside it, so captions[selected] below is
    // only read in range.
    if (count < 1 || selected < 0 || selected >= count)
        return;
    // Offsets are unscaled pixels times the dialog scale; at scale 2 the band is 30 pixels high.
    const double s = DialogScale();
    const std::uint16_t channel = DarkAppearanceInEffect() ? 0x8000 : 0x5555;
    const ADMRGBColor face{channel, channel, channel};
    ADMRect bounds{};
    sADMDrawer->GetBoundsRect(drawer, &bounds);
    const std::int32_t h = std::int32_t(15 * s);

    ADMRect body = bounds;
    body.top += h;
    sADMDrawer->SetRGBColor(drawer, &face);
    sADMDrawer->DrawRect(drawer, &body);
    sADMDrawer->SetADMColor(drawer, kHighlightColour);
    Line(drawer, body.left + 1, body.top + 1, body.left + 1, body.bottom - 2);
    Line(drawer, body.left + 1, body.top + 1, body.right - 2, body.top + 1);

    ADMRect band = bounds;
    band.bottom = band.top + h;
    sADMDrawer->SetADMColor(drawer, kFaceColour);
    sADMDrawer->FillRect(drawer, &band);
    Line(drawer, band.left + 1, band.bottom, band.right - 1, band.bottom);
    Line(drawer, band.left + 2, band.bottom + 1, band.right - 2, band.bottom + 1);

    const char *caption = captions[selected];
    std::int32_t w = sADMDrawer->GetTextWidth(drawer, caption);
    // The fit test uses the unscaled measure of 10 per tab plus 20: with one tab and a 200-pixel
    // band, a caption wider than 170 pixels switches to the small font and is measured again.
    if (w + 10 * count + 20 > band.right - band.left) {
        sADMDrawer->SetFont(drawer, kSmallFont);
        w = sADMDrawer->GetTextWidth(drawer, caption);
    }
    const std::int32_t x = band.left + std::int32_t(5 * s);
    const std::int32_t x1 = x + w + std::int32_t(10 * s);
    const std::int32_t top = band.top, bottom = band.bottom, slope = bottom - top;
    sADMDrawer->SetRGBColor(drawer, &face);
    Line(drawer, band.left, bottom, x, bottom);
    Line(drawer, x, top, x, bottom);
    Line(drawer, x, top, x1, top);
    // The right side slopes down by the band's height, which gives the tab its slanted edge.
    Line(drawer, x1 + slope, bottom, x1, top);
    Line(drawer, x1 + slope, bottom, band.right, bottom);
    sADMDrawer->SetADMColor(drawer, kTextColour);
    const ADMPoint baseline{x + std::int32_t(5 * s), bottom - std::int32_t(2 * s)};
    sADMDrawer->DrawText(drawer, caption, &baseline);
    const std::int32_t x2 = x + 1 + w + std::int32_t(9 * s);
    sADMDrawer->SetADMColor(drawer, kHighlightColour);
    // The highlight pass repeats the outline one row lower, starting one column to the right.
    Line(drawer, band.left + 1, bottom + 1, x + 1, bottom + 1);
    Line(drawer, x + 1, top + 1, x + 1, bottom + 1);
    Line(drawer, x + 1, top + 1, x2, top + 1);
    Line(drawer, x2 + slope, bottom + 1, x2, top + 1);
    Line(drawer, x2 + slope, bottom + 1, band.right - 2, bottom + 1);
    // edges receive x and x + w + 20 scaled; at scale 1, with the band at 0 and w of 40, they are
    // 5 and 65.
    if (edges) {
        edges[0] = x;
        edges[1] = std::int64_t(x + w + 20 * s);
    }
}

void DrawCaptionStrip(ADMDrawerRef drawer, const char *tag, std::int64_t *edges)
{
    // The string keeps the converted text alive while the drawing reads its pointer.
    const std::string caption = LayerText(Tag2Msg(tag));
    const char *captions[] = {caption.c_str()};
    DrawTabImage(drawer, captions, 1, 0, edges);
}
