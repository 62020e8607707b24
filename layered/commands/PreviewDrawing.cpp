/*
 * Draws the layered-output dialog's two previews and handles their mouse tools, the settings
 * strip, the tool pictures and the progress area. Both previews render one of two composite art
 * trees, picked by lightOn, through an off-screen host port. The matrices come from the shared
 * globals viewZoom, viewCentre, fitZoom, overviewZoom and the preview sizes. The overview adds a
 * path rectangle that marks the part the main preview shows. The zoom, hand and overview trackers
 * change viewZoom, viewCentre and the zoom band, then notify the preview items so that their draw
 * procedures run again with the new matrices. A drawing failure is caught, alerted unless it is a
 * user cancel, and turned into a Cancel.
 */
#include "PreviewDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "dialog/MakeDialog.h"
#include "dialog/PortPixels.h"
#include "dialog/TabStrip.h"
#include "OutlineTool.h"
#include "dialog/LayerVariant.h"
#include "frame/Exceptions.h"
#include "layered/plugin/Messages.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMImage.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/ADMTracker.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIDrawArt.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIRealMath.h"
#include "layered/plugin/PluginGlobals.h"

namespace {


// Dialog-layer colour codes: 0 black (white in the dark appearance), 1 white (black in the dark
// appearance), 5 and 10 the window background.
constexpr ADMColor kBlack = 0, kWhite = 1, kBackground = 5, kWindowBackground = 10;

// Tracker actions and modifiers.
constexpr ADMAction kMouseDrag = 1, kButtonDown = 2, kButtonUp = -2;
constexpr ADMModifiers kOptionKey = 0x80;

// Cursors (bundle pictures); kStandardCursor leaves the platform's own.
constexpr ASInt32 kOpenHandCursor = 16010, kClosedHandCursor = 16011, kZoomInCursor = 16013,
                  kZoomLimitCursor = 16014, kZoomOutCursor = 16015, kStandardCursor = -4;

// The lower limit of a drag zoom, kept at float precision.
constexpr double kLowestDragZoom = double(0.002f);
constexpr AIReal kGreekThreshold = 10;
// The length in pixels of the zoom band's dashes and of the gaps between them.
constexpr std::int32_t kBandDash = 2;

// The settings strip: its tabs as the last drawing made them.
struct SettingsTabs {
    // How many tabs the strip shows; each draw resets it to 0 and counts it up again.
    std::int16_t tabCount = 0;
    // For each shown tab, the settingsTab value that a click on it selects.
    std::int16_t dispTabNum[1] = {};
    // The horizontal tab edges: tab i spans from entry i up to entry i+1, so this holds one more
    // entry than tabCount.
    std::int64_t tabThreshold[2] = {};
};
SettingsTabs sTabs;

// ZoomTracker's press point; HandTracker's press point, view centre at the press and drag state.
double sZoomStart[2];
std::int32_t sHandStart[2];
double sHandStartView[2];
// Whether HandTracker's previous call saw the button pressed; a pressed call after an unpressed
// one starts a new drag.
bool sOldMouse;

ADMItemRef Item(ADMDialogRef dialog, ASInt32 number)
{
    return sADMDialog->GetItem(dialog, number);
}

void Notify(ADMDialogRef dialog, ASInt32 number)
{
    sADMItem->SendNotify(Item(dialog, number), kADMUserChangedNotifier);
}

void SetCursor(ADMItemRef item, ASInt32 cursor)
{
    sADMItem->SetCursorID(item, g->pluginRef, cursor);
}

// A point as the zoom tool keeps it: each coordinate plus 0.5, truncated and cut to 16 bits.
double Kept(std::int32_t coordinate)
{
    // Example: 12 gives 12.5 and then 12; -3 gives -2.5 and then -2, because the cast truncates
    // toward zero.
    return std::int16_t(std::int32_t(double(coordinate) + 0.5));
}

void DrawInto(AIDrawArtData &data)
{
    // Exception raises on a failing result, so a failed begin skips both the draw and the end.
    Exception(sAIDrawArt->BeginDrawArt(&data));
    Exception(sAIDrawArt->DrawArt(&data));
    Exception(sAIDrawArt->EndDrawArt(&data));
}

// The overview's rectangle over the part of the composite that the main preview shows, in page
// coordinates, made in the frame layer at the overview's first drawing.
void UpdateViewRectangle()
{
    // The path is made once, on top inside the first art of the frame layer, and then reused;
    // later calls only restyle and reshape it.
    if (!g->viewRectMade) {
        AILayerHandle frame = nullptr;
        Exception(MakeLayer(&frame));
        AIArtHandle group = nullptr;
        Exception(sAIArt->GetFirstArtOfLayer(frame, &group));
        g->viewRectPath = nullptr;
        sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, group, &g->viewRectPath);
        g->viewRectMade = 1;
    }
    AIPathStyle style{};
    style.fillPaint = false;
    style.strokePaint = true;
    style.stroke.color.kind = kGrayColor;
    style.stroke.color.c.g.gray = 1.0;
    // The overview draws at overviewZoom, so dividing by it keeps the stroke at 0.4 pixels at any
    // overview scale.
    style.stroke.width = AIReal(float(0.4 / g->overviewZoom));
    style.stroke.miterLimit = 2.0;
    style.resolution = 800;
    sAIPathStyle->SetPathStyle(g->viewRectPath, &style);

    // hx and hy are half the main preview's size in art points: because q is about viewZoom /
    // fitZoom, they come to previewSize / (2 * viewZoom). A 420-pixel-wide preview at zoom 2 gives
    // hx = 105 points.
    const double q = float(g->viewZoom / g->fitZoom);
    const double hx = g->previewSize[0] / q * 0.5 / g->fitZoom;
    const double hy = g->previewSize[1] / q * 0.5 / g->fitZoom;
    const double left = g->artBounds[0], top = g->artBounds[1];
    const double x0 = left + g->viewCentre[0] - hx, x1 = left + g->viewCentre[0] + hx;
    // Page y grows upward while viewCentre's y grows downward from the art's top, hence the
    // subtraction; y0 is the top edge.
    const double y0 = top - g->viewCentre[1] + hy, y1 = top - g->viewCentre[1] - hy;
    AIPathSegment corners[4]{};
    const AIRealPoint points[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (int i = 0; i < 4; ++i)
        corners[i] = {points[i], points[i], points[i], true};
    sAIPath->SetPathSegments(g->viewRectPath, 0, 4, corners);
    sAIPath->SetPathClosed(g->viewRectPath, true);
}

void DrawPreviewImage(ADMItemRef item, ADMDrawerRef itemDrawer, bool mainPreview)
{
    AIRealMatrix matrix{};
    if (mainPreview)
        OutlineDlgPreviewMatrix(&matrix);
    else
        OutlineDlgAllPreviewMatrix(&matrix);
    // A preview smaller than one pixel in either direction is not drawn.
    const double *size = mainPreview ? g->previewSize : g->overviewSize;
    const PixelSize pixels{std::int32_t(size[0]), std::int32_t(size[1])};
    if (pixels.width < 1 || pixels.height < 1)
        return;

    PreviewCanvas canvas;
    canvas.image = sADMImage->Create(pixels.width, pixels.height);
    if (!canvas.image)
        Exception(kSPOutOfMemoryError);
    ADMDrawerRef drawer = sADMImage->BeginADMDrawer(canvas.image);
    if (!drawer)
        Exception(kSPOutOfMemoryError);
    canvas.drawing = true;

    ADMRect r{};
    // The main preview takes its frame rectangle from the image's drawer, the overview from the
    // item's drawer.
    sADMDrawer->GetBoundsRect(mainPreview ? drawer : itemDrawer, &r);
    // White in both appearances.
    sADMDrawer->SetADMColor(drawer, DarkAppearanceInEffect() ? kBlack : kWhite);
    sADMDrawer->FillRect(drawer, &r);
    sADMDrawer->SetADMColor(drawer, kBlack);
    sADMDrawer->DrawRect(drawer, &r);

    Exception(sAIDrawArt->CreateImagePort(pixels.width, pixels.height, &canvas.port));
    AIDrawArtData data{};
    data.port = canvas.port;
    data.origin = {g->artBounds[0], g->artBounds[1]};
    data.matrix = matrix;
    // The LightOn setting picks which of the two composites is drawn.
    data.art = g->lightOn ? g->lightOnPreview : g->lightOffPreview;
    data.greekThreshold = kGreekThreshold;
    // Only the main preview erases the port before drawing.
    data.flags = mainPreview ? kAIDrawArtEraseDestination : 0;
    DrawInto(data);
    // The view rectangle is drawn with the same matrix as the composite, so it lands in overview
    // pixels.
    if (!mainPreview) {
        UpdateViewRectangle();
        data.art = g->viewRectPath;
        DrawInto(data);
    }

    sADMDrawer->SetADMColor(drawer, kBlack);
    sADMDrawer->DrawRect(drawer, &r);
    // The band's corners are stored in press and pointer order, so they are sorted first; a drag
    // up and to the left would otherwise put left past right.
    if (mainPreview && g->zoomBandShown) {
        const std::int32_t *band = g->zoomBand;
        const ADMRect ordered{std::min(band[0], band[2]), std::min(band[1], band[3]), std::max(band[0], band[2]),
                              std::max(band[1], band[3])};
        DrawPatternRect(drawer, ordered, kBandDash);
    }

    // The pixels go from the host's port into the dialog image, and the port is destroyed and the
    // drawer ended before the image is drawn into the item.
    CopyPortPixels(canvas.port, pixels, canvas.image, pixels);
    sAIDrawArt->DestroyImagePort(canvas.port);
    canvas.port = nullptr;
    sADMImage->EndADMDrawer(canvas.image);
    canvas.drawing = false;
    const ADMPoint origin{0, 0};
    sADMDrawer->DrawADMImage(itemDrawer, canvas.image, &origin);
}

// A preview's drawing; a failure is shown and cancels the dialog as the Cancel button does.
void DrawPreview(ADMItemRef item, ADMDrawerRef drawer, bool mainPreview)
{
    // Protect runs the drawing and returns the failure's error code, or kNoErr if there was none.
    const ASErr code = Protect([&] { DrawPreviewImage(item, drawer, mainPreview); });
    if (code == kNoErr)
        return;
    // A user cancel is not alerted, but it still cancels the dialog.
    if (code != kUserCanceled)
        ErrorAlert(code);
    Notify(sADMItem->GetDialog(item), kCancelItem);
}

void LowerTo(double &value, double limit)
{
    if (value > limit)
        value = limit;
}

void RaiseTo(double &value, double limit)
{
    if (value < limit)
        value = limit;
}

// Moves the view centre so that the item point p comes to the middle.
void CentreOn(double px, double py)
{
    // Example: in a 420-pixel-wide preview at zoom 2, a click at x 310 moves the centre (310 -
    // 210) / 2 = 50 points right.
    g->viewCentre[0] += (px - g->previewSize[0] / 2) / g->viewZoom;
    g->viewCentre[1] += (py - g->previewSize[1] / 2) / g->viewZoom;
}

// The zoom tool's button-up: false on the two ways that stop before the redraw.
bool ZoomAtButtonUp(double px, double py, bool option)
{
    // Option zooms out by half but not below fitZoom: zoom 1 with fitZoom 0.8 halves to 0.5, then
    // rises to 0.8. At 0.002 or lower it stops without a redraw.
    if (option) {
        if (g->viewZoom <= 0.002)
            return false;
        CentreOn(px, py);
        g->viewZoom *= 0.5;
        RaiseTo(g->viewZoom, g->fitZoom);
    } else if (px == sZoomStart[0]) {
        if (g->viewZoom >= 64.0)
            return false;
        CentreOn(px, py);
        g->viewZoom *= 2;
        LowerTo(g->viewZoom, g->maxZoom);
    } else {
        // A drag centres on the band's middle and multiplies the zoom by the smaller of the two
        // view-to-band ratios. A 105 by 50 pixel band in a 420 by 300 preview gives min(4, 6) = 4,
        // and the result is then held between kLowestDragZoom and 64.
        CentreOn((sZoomStart[0] + px) / 2, (sZoomStart[1] + py) / 2);
        // A drag without height is limited by its width alone.
        auto fit = [](double size, double dragged) {
            return dragged == 0 ? std::numeric_limits<double>::infinity() : size / std::abs(dragged);
        };
        g->viewZoom *= std::min(fit(g->previewSize[0], px - sZoomStart[0]), fit(g->previewSize[1], py - sZoomStart[1]));
        LowerTo(g->viewZoom, 64.0);
        RaiseTo(g->viewZoom, kLowestDragZoom);
    }
    return true;
}

} // namespace

void OutlineDlgPreviewMatrix(AIRealMatrix *matrix)
{
    // The art is shifted so that viewCentre lies half a view, in points, from the origin, then
    // scaled. With a 420-pixel-wide preview, zoom 2 and viewCentre 100, the shift is 5, so x 100
    // maps to (100 + 5) * 2 = 210, the preview's middle.
    sAIRealMath->AIRealMatrixSetTranslate(matrix, g->previewSize[0] / g->viewZoom * 0.5 - g->viewCentre[0],
                                          g->previewSize[1] / g->viewZoom * 0.5 - g->viewCentre[1]);
    sAIRealMath->AIRealMatrixConcatScale(matrix, g->viewZoom, g->viewZoom);
}

void OutlineDlgAllPreviewMatrix(AIRealMatrix *matrix)
{
    // The margin terms cancel, so the scaled art ends up centred. A 342-pixel overview with 600
    // points of art at zoom 0.5 gets an offset of (342 - 300) / 2 = 21 pixels.
    const double mx = float(g->previewMargin[0]), my = float(g->previewMargin[1]);
    sAIRealMath->AIRealMatrixSetScale(matrix, g->overviewZoom, g->overviewZoom);
    sAIRealMath->AIRealMatrixConcatTranslate(
        matrix, ((g->overviewSize[0] - mx) - g->artSize[0] * g->overviewZoom) * 0.5 + mx * 0.5,
        ((g->overviewSize[1] - my) - g->artSize[1] * g->overviewZoom) * 0.5 + my * 0.5);
}

void RedrawPreviews(ADMDialogRef dialog)
{
    Notify(dialog, kMainPreviewItem);
    Notify(dialog, kOverviewItem);
}

void OutlineDlgPreviewDrawProc(ADMItemRef item, ADMDrawerRef drawer)
{
    DrawPreview(item, drawer, true);
}

void OutlineDlgAllPreviewDrawProc(ADMItemRef item, ADMDrawerRef drawer)
{
    DrawPreview(item, drawer, false);
}

void DrawPatternRect(ADMDrawerRef drawer, const ADMRect &rect, std::int32_t d)
{
    // A length of zero or less would never advance the loops, so nothing is drawn.
    if (d <= 0)
        return;
    auto line = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        const ADMPoint from{x1, y1}, to{x2, y2};
        sADMDrawer->DrawLine(drawer, &from, &to);
    };
    // Dashes start at each edge's first pixel and repeat every 2 * d. With d = 2 on an edge from 0
    // to 5 they run 0-2 and 4-5, the second cut short at the edge.
    for (std::int32_t x = rect.left; x < rect.right; x += 2 * d) {
        const std::int32_t end = std::min(x + d, rect.right);
        line(x, rect.top, end, rect.top);
        line(x, rect.bottom, end, rect.bottom);
    }
    for (std::int32_t y = rect.top; y < rect.bottom; y += 2 * d) {
        const std::int32_t end = std::min(y + d, rect.bottom);
        line(rect.left, y, rect.left, end);
        line(rect.right, y, rect.right, end);
    }
}

ASBoolean OutlineDlgPreviewTrackProc(ADMItemRef item, ADMTrackerRef tracker)
{
    const ASErr code = Protect([&] {
        // The select tool only restores the standard cursor and redraws the main preview. The
        // result is true in every case, and a failure is alerted without cancelling.
        switch (g->previewTool) {
        case kHandTool:
            HandTracker(item, tracker);
            break;
        case kZoomTool:
            ZoomTracker(item, tracker);
            break;
        default:
            SetCursor(item, kStandardCursor);
            Notify(sADMItem->GetDialog(item), kMainPreviewItem);
        }
    });
    if (code != kNoErr)
        ErrorAlert(code);
    return true;
}

void ZoomTracker(ADMItemRef item, ADMTrackerRef tracker)
{
    const bool option = (sADMTracker->GetModifiers(tracker) & kOptionKey) != 0;
    const ADMAction action = sADMTracker->GetAction(tracker);
    ADMDialogRef dialog = sADMItem->GetDialog(item);
    // The cursor shows whether another step is possible: zooming out stops at fitZoom and zooming
    // in at 64.
    if (option)
        SetCursor(item, g->viewZoom > g->fitZoom ? kZoomOutCursor : kZoomLimitCursor);
    else
        SetCursor(item, g->viewZoom < 64.0 ? kZoomInCursor : kZoomLimitCursor);

    ADMPoint point{};
    sADMTracker->GetPoint(tracker, &point);
    // The press records the kept start point, which ZoomAtButtonUp compares with the release, and
    // starts a band of zero size.
    if (action == kButtonDown) {
        sZoomStart[0] = Kept(point.h);
        sZoomStart[1] = Kept(point.v);
        g->zoomBandShown = 1;
        g->zoomBand[0] = g->zoomBand[2] = point.h;
        g->zoomBand[1] = g->zoomBand[3] = point.v;
    } else if (action == kButtonUp) {
        // When ZoomAtButtonUp stops early, nothing after it is updated: not the slider, the
        // previews or the band flag.
        if (!ZoomAtButtonUp(Kept(point.h), Kept(point.v), option))
            return;
        // The slider is moved to match the new zoom.
        sADMItem->SetFloatValue(Item(dialog, kZoomSliderItem), ADMFloat(g->viewZoom));
        RedrawPreviews(dialog);
        g->zoomBandShown = 0;
    }
    // While the button is held, the band's far corner follows the pointer and both previews are
    // drawn again.
    if (sADMTracker->GetMouseState(tracker)) {
        g->zoomBand[2] = point.h;
        g->zoomBand[3] = point.v;
        RedrawPreviews(dialog);
    }
}

void HandTracker(ADMItemRef item, ADMTrackerRef tracker)
{
    const bool dragging = sADMTracker->GetMouseState(tracker) != 0;
    if (dragging) {
        SetCursor(item, kClosedHandCursor);
        ADMPoint point{};
        sADMTracker->GetPoint(tracker, &point);
        // Panning is measured from the press, not from the last move. Dragging 40 pixels right at
        // zoom 2 puts the centre 20 points left of where it was at the press, so the art follows
        // the pointer.
        if (sOldMouse) {
            g->viewCentre[0] = sHandStartView[0] - (point.h - sHandStart[0]) / g->viewZoom;
            g->viewCentre[1] = sHandStartView[1] - (point.v - sHandStart[1]) / g->viewZoom;
            RedrawPreviews(sADMItem->GetDialog(item));
        } else {
            sHandStartView[0] = g->viewCentre[0];
            sHandStartView[1] = g->viewCentre[1];
            sHandStart[0] = point.h;
            sHandStart[1] = point.v;
        }
    } else {
        SetCursor(item, kOpenHandCursor);
    }
    sOldMouse = dragging;
}

ASBoolean OutlineDlgAllPreviewTrackProc(ADMItemRef item, ADMTrackerRef tracker)
{
    SetCursor(item, kOpenHandCursor);
    // A press or drag puts the main view's centre on the art point under the pointer. This inverts
    // the overview matrix, whose offset is (overviewSize - artSize * overviewZoom) / 2.
    if (sADMTracker->GetMouseState(tracker) || sADMTracker->GetAction(tracker) == kMouseDrag) {
        SetCursor(item, kClosedHandCursor);
        ADMPoint point{};
        sADMTracker->GetPoint(tracker, &point);
        g->viewCentre[0] = g->artSize[0] * 0.5 + (point.h - g->overviewSize[0] * 0.5) / g->overviewZoom;
        g->viewCentre[1] = g->artSize[1] * 0.5 + (point.v - g->overviewSize[1] * 0.5) / g->overviewZoom;
        ADMDialogRef dialog = sADMItem->GetDialog(item);
        Notify(dialog, kOverviewItem);
        Notify(dialog, kMainPreviewItem);
    }
    return true;
}

void ArtViewFrameDrawProc(ADMItemRef, ADMDrawerRef drawer)
{
    DrawCaptionStrip(drawer, "<kPlyweeveDlgCaptionPreview>", g->captionTabEdges);
}

void ArtAllViewFrameDrawProc(ADMItemRef, ADMDrawerRef drawer)
{
    DrawCaptionStrip(drawer, "<kPlyweeveDlgCaptionEntireImage>", g->captionTabEdges);
}

void ArtModeChangeFrameDrawProc(ADMItemRef item, ADMDrawerRef drawer)
{
    // The tabs are rebuilt at each draw: a single Setup tab, which selects settingsTab 1.
    // DrawTabImage receives tabThreshold, the edges that the tracker tests.
    sTabs.tabCount = 0;
    const std::string caption = LayerText(Tag2Msg("<kPlyweeveDlgCaptionSetup>"));
    const char *captions[] = {caption.c_str()};
    sTabs.dispTabNum[sTabs.tabCount++] = 1;
    DrawTabImage(drawer, captions, sTabs.tabCount, 0, sTabs.tabThreshold);
    ADMDialogRef dialog = sADMItem->GetDialog(item);
    RedrawPreviews(dialog);
    Notify(dialog, kMainPreviewItem);
}

ASBoolean ArtModeChangeFrameTrackProc(ADMItemRef item, ADMTrackerRef tracker)
{
    bool hit = false;
    ADMPoint point{};
    sADMTracker->GetPoint(tracker, &point);
    // Only a button-down in the strip's top 15 scaled pixels is tested against the tab edges.
    // Default tracking runs either way, and the result reports whether a tab was hit.
    if (sADMTracker->GetAction(tracker) == kButtonDown && point.v <= 15 * DialogScale()) {
        for (std::int16_t i = 0; i < sTabs.tabCount; ++i)
            if (sTabs.tabThreshold[i] <= point.h && point.h < sTabs.tabThreshold[i + 1]) {
                g->settingsTab = sTabs.dispTabNum[i];
                hit = true;
            }
    }
    sADMItem->DefaultTrack(item, tracker);
    return hit;
}

void ArtModeChangeFrameNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    // Invalidating makes the strip draw again after the default handling.
    sADMItem->Invalidate(item);
}

void IconDrawProc(ADMItemRef item, ADMDrawerRef drawer)
{
    ADMRect bounds{};
    sADMDrawer->GetBoundsRect(drawer, &bounds);
    // The item's user data, when set, is its fill colour; otherwise the background colour code is
    // used.
    if (const auto *colour = static_cast<const ADMRGBColor *>(sADMItem->GetUserData(item)))
        sADMDrawer->SetRGBColor(drawer, colour);
    else
        sADMDrawer->SetADMColor(drawer, kBackground);
    sADMDrawer->FillRect(drawer, &bounds);
    // A hidden item is still filled, so it shows as blank background.
    if (!sADMItem->IsVisible(item))
        return;
    // A disabled item shows its disabled picture even when selected; an enabled one shows its
    // selected picture when its value is true.
    const ASInt32 picture = !sADMItem->IsEnabled(item)      ? sADMItem->GetDisabledPictureID(item)
                            : sADMItem->GetBooleanValue(item) ? sADMItem->GetSelectedPictureID(item)
                                                              : sADMItem->GetPictureID(item);
    sADMDrawer->DrawResPictureCentered(drawer, g->pluginRef, picture, &bounds);
}

void ProgressBarDrawProc(ADMItemRef, ADMDrawerRef drawer)
{
    ADMRect bounds{};
    sADMDrawer->GetBoundsRect(drawer, &bounds);
    // The progress area is only filled with the window background here.
    sADMDrawer->SetADMColor(drawer, kWindowBackground);
    sADMDrawer->FillRect(drawer, &bounds);
}
