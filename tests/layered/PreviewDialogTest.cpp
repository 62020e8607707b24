// The layered-output dialog in the real host with the bundled four-layer example: the two
// composites drawn into the previews by the host's off-screen drawing (pixels read back), the
// zoom, hand and overview tools driven by mouse events on the items, the rubber band, the caption
// strips, the dark and light appearances, the documents whose previews stay off, and Cancel.
#include "tools/CommandFixture.h"
#include "LayersExample.h"


#include <wx/app.h>
#include <wx/uiaction.h>

#include "dialog/PortPixels.h"
#include "dialog/TabStrip.h"
#include "dialog/SystemEnvironment.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMImage.h"
#include "hostapi/ADMItem.h"
#include "hostapi/AIDrawArt.h"
#include "layered/commands/PreviewDialog.h"
#include "layered/commands/PreviewDrawing.h"
#include "layered/plugin/PluginGlobals.h"

#ifndef TSL_TEST_HOST_VERSION
#define TSL_TEST_HOST_VERSION 25
#endif

namespace {

using commandtest::DialogRun;
using commandtest::DialogStep;
using commandtest::json;
using layerstest::Example;
using layerstest::WithLayers;

// Dialog number under which each run's steps are registered with DialogRun.
constexpr ASInt32 kOutlineDialogId = 16052;
// Item number of the Cancel button, pressed after the steps in every InDialog run.
constexpr ASInt32 kCancelButton = 19;
// The tab face follows a dark appearance only on hosts of version 25 and later; older hosts keep
// the light face in both appearances.
constexpr bool kFollowsDark = TSL_TEST_HOST_VERSION >= 25;

// Pixel colour with a defaulted ==, so EXPECT_EQ can compare whole pixels.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &) const = default;
};

// Lets gtest print a mismatched pixel as (r,g,b).
std::ostream &operator<<(std::ostream &out, const Rgb &c)
{
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// What a draw procedure drew: it draws into a dialog-layer image of the item's size, read back.
class Drawn {
public:
    // A zero width or height takes that side from the item's local rect. The procedure draws
    // between BeginADMDrawer and EndADMDrawer, the drawer is ended before the buffer is read, and
    // the bytes are copied before Destroy, so the pixels outlive the image. The buffer is read as
    // tightly packed rows of 3 bytes per pixel, width_ × height_ × 3 bytes in all.
    Drawn(ADMItemRef item, ADMItemDrawProc proc, std::int32_t width = 0, std::int32_t height = 0)
    {
        ADMRect local{};
        sADMItem->GetLocalRect(item, &local);
        width_ = width ? width : local.right - local.left;
        height_ = height ? height : local.bottom - local.top;
        ADMImageRef image = sADMImage->Create(width_, height_);
        ADMDrawerRef drawer = sADMImage->BeginADMDrawer(image);
        proc(item, drawer);
        sADMImage->EndADMDrawer(image);
        const std::uint8_t *rgb = sADMImage->BeginBaseAddressAccess(image);
        pixels_.assign(rgb, rgb + std::size_t(width_) * std::size_t(height_) * 3);
        sADMImage->EndBaseAddressAccess(image);
        sADMImage->Destroy(image);
    }
    Rgb At(int x, int y) const
    {
        // Offset is (y × width + x) × 3: with a width of 100, pixel (2, 1) starts at byte 306.
        // There is no bounds check, so callers keep x and y inside the image.
        const std::uint8_t *p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 3];
        return {p[0], p[1], p[2]};
    }
    // The columns between which some pixel of the row range differs from the colour.
    std::pair<int, int> InkColumns(int top, int bottom, Rgb background) const
    {
        // Starting at left = width and right = -1 means a row range with no ink returns {width_,
        // -1}, with left greater than right.
        int left = width_, right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < width_; ++x)
                if (!(At(x, y) == background)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }

private:
    std::int32_t width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// The mouse as a user moves it over an item: press, drag to points, release.
struct Mouse {
    // Events go straight to this window through HandleWindowEvent, with no system input involved.
    // option sets the Alt modifier on every event sent.
    wxWindow *control;
    bool option = false;
    void Send(wxEventType type, wxPoint at, bool held)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetAltDown(option);
        // The button is held for press and drag and released for release and hover, so Hover is a
        // motion with the button up.
        event.SetLeftDown(held);
        event.SetEventObject(control);
        event.SetId(control->GetId());
        control->HandleWindowEvent(event);
    }
    void Press(wxPoint at) { Send(wxEVT_LEFT_DOWN, at, true); }
    void DragTo(wxPoint at) { Send(wxEVT_MOTION, at, true); }
    void Release(wxPoint at) { Send(wxEVT_LEFT_UP, at, false); }
    void Hover(wxPoint at) { Send(wxEVT_MOTION, at, false); }
    // A click sends no motion between press and release.
    void Click(wxPoint at)
    {
        Press(at);
        Release(at);
    }
};

// Maps a dialog item number to the wx window that receives the synthetic mouse events.
wxWindow *Control(WxADMDialog &dialog, ASInt32 number)
{
    return WxADMItem::FromRef(commandtest::Item(dialog, number))->Control();
}

// Returns only the cursor ID the item currently shows; the plugin reference is discarded.
ASInt32 CursorOf(WxADMDialog &dialog, ASInt32 number)
{
    SPPluginRef plugin = nullptr;
    ASInt32 cursor = 0;
    sADMItem->GetCursorID(commandtest::Item(dialog, number), &plugin, &cursor);
    return cursor;
}

class PreviewDialog : public commandtest::CommandTest {
protected:
    PreviewDialog()
    {
        // The plugin bundle path puts the host version in both the folder and the file name.
        bundle_ = TSL_PLUGINS_DIR "/AI" + std::to_string(TSL_TEST_HOST_VERSION) + "/Korvane PlyweaveAI" +
                  std::to_string(TSL_TEST_HOST_VERSION) + ".aip";
    }
    void TearDown() override
    {
        // Restores the system appearance that a test may have forced, before the base fixture
        // tears down.
        wxsystem::ReplaceAppearance(std::nullopt);
        commandtest::CommandTest::TearDown();
    }

    // Runs the command on the document with the steps in its dialog, then Cancel.
    void InDialog(const json &document, const DialogStep &steps)
    {
        // Every run starts the host, opens the document and runs the command. It then checks that
        // no alert was raised and that the document matches its snapshot from before the command.
        Start();
        Open(document);
        Run("Tessaline Lamina", {DialogRun{kOutlineDialogId, {steps, commandtest::Press(kCancelButton)}}});
        EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
        EXPECT_TRUE(Unchanged());
    }
};

// The example's composite is 40 × 40 points: at the fitting zoom of the 420 × 300 preview
// (290 / 40) it lies from x = 65 and y = 5; in the 342 × 150 overview (zoom 140 / 40) from x = 101
// and y = 5.
constexpr double kFitZoom = 290.0 / 40.0, kOverviewZoom = 140.0 / 40.0;

// Maps art points to preview pixels, truncating toward zero. For example, art (5.5, 5.5) gives 65
// + 5.5 × 7.25 = 104.875 → 104 and 5 + 39.875 → 44.
wxPoint PreviewPixel(double artX, double artY)
{
    return {int(65 + artX * kFitZoom), int(5 + artY * kFitZoom)};
}

TEST_F(PreviewDialog, InitSetsTheViewStateFromTheCompositeAndTheItems)
{
    // With a 40 × 40 composite the centre starts at its middle, (20, 20), and the view zoom starts
    // at the fitting zoom.
    InDialog(Example(), [&](WxADMDialog &d) {
        EXPECT_DOUBLE_EQ(g->artSize[0], 40.0);
        EXPECT_DOUBLE_EQ(g->artSize[1], 40.0);
        EXPECT_DOUBLE_EQ(g->previewSize[0], 420.0);
        EXPECT_DOUBLE_EQ(g->previewSize[1], 300.0);
        EXPECT_DOUBLE_EQ(g->overviewSize[0], 342.0);
        EXPECT_DOUBLE_EQ(g->overviewSize[1], 150.0);
        EXPECT_DOUBLE_EQ(g->fitZoom, kFitZoom);
        EXPECT_DOUBLE_EQ(g->viewZoom, kFitZoom);
        EXPECT_DOUBLE_EQ(g->overviewZoom, kOverviewZoom);
        EXPECT_DOUBLE_EQ(g->viewCentre[0], 20.0);
        EXPECT_DOUBLE_EQ(g->viewCentre[1], 20.0);
        EXPECT_EQ(g->previewTool, kSelectTool);
        // Item 5 is checked because the select tool is the starting tool; the zoom tool item 6 and
        // the light item 67 start unchecked.
        EXPECT_TRUE(commandtest::On(d, 5));
        EXPECT_FALSE(commandtest::On(d, 6));
        EXPECT_FALSE(commandtest::On(d, 67));
        // With four layers every preview, tool, zoom and light item is enabled, as are items 18
        // and 19.
        for (ASInt32 number : {2, 3, 5, 6, 7, 8, 9, 10, 67, 68, 18, 19})
            EXPECT_TRUE(sADMItem->IsEnabled(commandtest::Item(d, number))) << number;
        // Item 1 stays hidden; a later test relies on this so that Return presses nothing.
        EXPECT_FALSE(sADMItem->IsVisible(commandtest::Item(d, 1)));
        EXPECT_EQ(sADMItem->GetDrawProc(commandtest::Item(d, 2)), OutlineDlgPreviewDrawProc);
        EXPECT_EQ(sADMItem->GetSelectedPictureID(commandtest::Item(d, 6)), 16056);
        EXPECT_EQ(sADMItem->GetPictureID(commandtest::Item(d, 6)), 16057);
    });
}

// Light off shows the top layer alone; light on the four layers multiplied over the grey base.
TEST_F(PreviewDialog, BothCompositesAreDrawnIntoThePreviews)
{
    const Rgb white{255, 255, 255}, black{0, 0, 0}, cyan{0, 255, 255};
    InDialog(Example(), [&](WxADMDialog &d) {
        ADMItemRef preview = commandtest::Item(d, 2), overview = commandtest::Item(d, 3);
        {
            SCOPED_TRACE("light off");
            const Drawn main(preview, OutlineDlgPreviewDrawProc);
            // Light off shows only the top layer, so the cyan corner appears while the yellow
            // corner at (35.5, 35.5) stays white.
            const wxPoint cyanCorner = PreviewPixel(5.5, 5.5), yellowCorner = PreviewPixel(35.5, 35.5);
            EXPECT_EQ(main.At(cyanCorner.x, cyanCorner.y), cyan);
            EXPECT_EQ(main.At(yellowCorner.x, yellowCorner.y), white);
            // Pixel (30, 150) lies left of x = 65, outside the composite.
            EXPECT_EQ(main.At(30, 150), white) << "beside the composite";
            EXPECT_EQ(main.At(0, 0), black) << "the frame";
            EXPECT_EQ(main.At(419, 299), black) << "the frame";
            const Drawn all(overview, OutlineDlgAllPreviewDrawProc);
            // In the overview, art (5.5, 5.5) lands at 101 + 5.5 × 3.5 = 120.25 → 120 and 5 +
            // 19.25 → 24.
            EXPECT_EQ(all.At(int(101 + 5.5 * kOverviewZoom), int(5 + 5.5 * kOverviewZoom)), cyan);
            EXPECT_EQ(all.At(int(101 + 35.5 * kOverviewZoom), int(5 + 35.5 * kOverviewZoom)), white);
            // The view rectangle: 420 × 300 pixels of the main preview are 57.9 × 41.4 points,
            // centred on the composite, so its left edge lies 9 points left of it.
            const int edge = int(101 - (420 / 2 / kFitZoom - 20) * kOverviewZoom);
            // Five columns around the edge are scanned to allow for rounding. Row 75 is the
            // overview's vertical middle, and any red value below 200 counts as the rectangle's
            // line.
            int darkest = 255;
            for (int x = edge - 2; x <= edge + 2; ++x)
                darkest = std::min(darkest, all.At(x, 75).r);
            EXPECT_LT(darkest, 200) << "view rectangle near x " << edge;
            // Ten pixels to the right of the line is still left of the composite (art x about -6),
            // so it is plain background.
            EXPECT_EQ(all.At(edge + 10, 75), white);
        }
        // Checking item 67 switches the previews to the light-on composite.
        commandtest::SetBool(67, true)(d);
        EXPECT_EQ(g->lightOn, 1);
        {
            SCOPED_TRACE("light on");
            const Drawn main(preview, OutlineDlgPreviewDrawProc);
            const wxPoint cyanCorner = PreviewPixel(5.5, 5.5), yellowCorner = PreviewPixel(35.5, 35.5),
                          baseAlone = PreviewPixel(35.5, 5.5);
            const Rgb overCyan = main.At(cyanCorner.x, cyanCorner.y), overYellow = main.At(yellowCorner.x, yellowCorner.y),
                      base = main.At(baseAlone.x, baseAlone.y);
            // 10 % black under everything: cyan and yellow darkened, the base a light grey.
            EXPECT_LT(overCyan.r, 40);
            EXPECT_GT(overCyan.g, 200);
            EXPECT_LT(overCyan.g, 250);
            // Cyan multiplied by grey keeps green equal to blue, while red stays near zero.
            EXPECT_EQ(overCyan.g, overCyan.b);
            EXPECT_GT(overYellow.r, 200);
            EXPECT_LT(overYellow.b, 40);
            EXPECT_EQ(base.r, base.g);
            EXPECT_EQ(base.g, base.b);
            EXPECT_GT(base.r, 200);
            EXPECT_LT(base.r, 250);
            const Drawn all(overview, OutlineDlgAllPreviewDrawProc);
            // The overview draws the same light-on composite, so its pixel must equal the main
            // preview's pixel.
            EXPECT_EQ(all.At(int(101 + 5.5 * kOverviewZoom), int(5 + 5.5 * kOverviewZoom)), overCyan);
        }
    });
}

TEST_F(PreviewDialog, ThePreviewsAreWhiteInBothAppearancesAndTheTabFaceFollowsTheBuild)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Each appearance gets a full InDialog run, and TearDown resets the appearance afterwards.
        wxsystem::ReplaceAppearance(dark);
        InDialog(Example(), [&](WxADMDialog &d) {
            const Drawn main(commandtest::Item(d, 2), OutlineDlgPreviewDrawProc);
            EXPECT_EQ(main.At(30, 150), (Rgb{255, 255, 255}));
            // The strip's face outlines the band at its bottom row, left of the tab.
            const Drawn strip(commandtest::Item(d, 28), ArtViewFrameDrawProc, 100, 30);
            // The face is 0x80 grey only in dark mode on hosts of version 25 or later, and 0x55
            // otherwise.
            const int face = dark && kFollowsDark ? 0x80 : 0x55;
            EXPECT_EQ(strip.At(2, 15), (Rgb{face, face, face}));
        });
    }
}

// The caption takes the small font where it and its room do not fit into the strip.
TEST_F(PreviewDialog, ACaptionTooWideForItsStripIsDrawnInTheSmallFont)
{
    InDialog(Example(), [&](WxADMDialog &d) {
        ADMItemRef strip = commandtest::Item(d, 28);
        std::int64_t wide[2] = {}, narrow[2] = {};
        // These are static because the draw lambda must have no captures to convert to an
        // ADMItemDrawProc, and the statics are still reachable from inside it.
        static std::int64_t *edges;
        static const char *caption = "Preview of the layer stack";
        ADMItemDrawProc draw = [](ADMItemRef, ADMDrawerRef drawer) {
            const char *captions[] = {caption};
            // One caption, tab 0. DrawTabImage writes the tab's left and right edges into edges[0]
            // and edges[1].
            DrawTabImage(drawer, captions, 1, 0, edges);
        };
        edges = wide;
        // A temporary is built only to run the procedure; its pixels are discarded.
        Drawn(strip, draw, 400, 40);
        // The text width is the tab width in a roomy strip, less its 20-pixel room. For a tab
        // spanning 5 to 105, the text is 80 wide, and the strips below are 109 and 110 wide.
        const std::int64_t textWidth = wide[1] - wide[0] - 20;
        edges = narrow;
        // A strip one pixel too narrow for the text and its room forces the small font, so the tab
        // becomes narrower.
        Drawn(strip, draw, std::int32_t(textWidth + 29), 40);
        EXPECT_EQ(wide[0], 5);
        EXPECT_EQ(narrow[0], 5);
        EXPECT_LT(narrow[1] - narrow[0], wide[1] - wide[0]);
        edges = narrow;
        // At textWidth + 30 the large font just fits, so the tab keeps its wide width.
        Drawn(strip, draw, std::int32_t(textWidth + 30), 40);
        EXPECT_EQ(narrow[1] - narrow[0], wide[1] - wide[0]) << "exactly wide enough";
    });
}

// Zoom tool on the 420 × 300 preview, from the fitting view centred on the composite.
TEST_F(PreviewDialog, ZoomToolArithmetic)
{
    struct Case {
        const char *what;
        double startZoom;
        bool option;
        wxPoint press, release;
        double zoom, centreX, centreY;
        ASInt32 cursor;
    };
    const double z = kFitZoom;
    // Worked with z = 7.25. A click 40 pixels right of the middle moves the centre by 40 / z
    // points. A band's zoom is limited by its larger share of the item, so 210 × 300 keeps z. The
    // tiny band centres on (200.5, 150.5), offset -9.5 and +0.5 pixels, and caps the zoom at 64.
    // Offsets are measured at the starting zoom.
    const Case cases[] = {
        {"click in the middle doubles", z, false, {210, 150}, {210, 150}, 2 * z, 20, 20, 16013},
        {"click right of the middle moves the centre there", z, false, {250, 150}, {250, 150}, 2 * z, 20 + 40 / z, 20,
         16013},
        {"a vertical drag counts as a click at the release", z, false, {250, 100}, {250, 200}, 2 * z, 20 + 40 / z,
         20 + 50 / z, 16013},
        {"a drag over the whole item keeps the zoom", z, false, {0, 0}, {420, 300}, z, 20, 20, 16013},
        {"a drag over half the width and height doubles", z, false, {105, 75}, {315, 225}, 2 * z, 20, 20, 16013},
        {"half the width at full height keeps it", z, false, {105, 0}, {315, 300}, z, 20, 20, 16013},
        {"a drag without height is limited by its width", z, false, {105, 150}, {315, 150}, 2 * z, 20, 20, 16013},
        {"a drag beside the middle zooms onto its centre", z, false, {0, 0}, {210, 150}, 2 * z, 20 - 105 / z,
         20 - 75 / z, 16013},
        {"a tiny drag stops at 64", z, false, {200, 150}, {201, 151}, 64, 20 - 9.5 / z, 20 + 0.5 / z, 16013},
        {"a click at 32 gives exactly 64", 32, false, {210, 150}, {210, 150}, 64, 20, 20, 16013},
        {"a click at 64 stops", 64, false, {250, 150}, {250, 150}, 64, 20, 20, 16014},
        {"option-click at the fitting zoom keeps it but moves the centre", z, true, {250, 150}, {250, 150}, z,
         20 + 40 / z, 20, 16014},
        {"option-click halves", 4 * z, true, {210, 150}, {210, 150}, 2 * z, 20, 20, 16015},
    };
    InDialog(Example(), [&](WxADMDialog &d) {
        commandtest::Press(6)(d);
        ASSERT_EQ(g->previewTool, kZoomTool);
        Mouse mouse{Control(d, 2)};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            // Each case resets zoom and centre so that cases do not depend on one another.
            g->viewZoom = c.startZoom;
            g->viewCentre[0] = g->viewCentre[1] = 20;
            mouse.option = c.option;
            mouse.Press(c.press);
            // The band is shown from the press onward, even for a plain click.
            EXPECT_TRUE(g->zoomBandShown);
            // A click sends no motion, so press and release arrive at the same point.
            if (c.release != c.press)
                mouse.DragTo(c.release);
            mouse.Release(c.release);
            EXPECT_NEAR(g->viewZoom, c.zoom, 1e-9);
            EXPECT_NEAR(g->viewCentre[0], c.centreX, 1e-9);
            EXPECT_NEAR(g->viewCentre[1], c.centreY, 1e-9);
            EXPECT_EQ(CursorOf(d, 2), c.cursor);
            // Only a plain click already at 64 leaves the band shown; every other case clears it.
            EXPECT_EQ(bool(g->zoomBandShown), c.startZoom == 64 && !c.option) << "the band stays after a stop";
            // The flag is cleared by hand so the next case starts with no band.
            g->zoomBandShown = 0;
        }
    });
}

TEST_F(PreviewDialog, HandToolDragsTheViewByTheMouseOverTheZoom)
{
    struct Case {
        const char *what;
        double zoom;
        std::vector<wxPoint> drag;
        double centreX, centreY;
    };
    // At zoom 2 a 50-pixel move is 25 points, opposite to the mouse. In the second case only
    // press-to-last counts: -100 and +40 pixels give (70, 0). At zoom 1, +400 and +280 give (420,
    // 300), with no clamp to the art.
    const Case cases[] = {
        {"50 pixels left at zoom 2 move 25 points right", 2, {{200, 100}, {150, 100}}, 45, 20},
        {"each step is measured from the press", 2, {{200, 100}, {180, 90}, {100, 140}}, 70, 0},
        {"the drag is not kept inside the composite", 1, {{400, 280}, {0, 0}}, 420, 300},
    };
    InDialog(Example(), [&](WxADMDialog &d) {
        commandtest::Press(7)(d);
        ASSERT_EQ(g->previewTool, kHandTool);
        EXPECT_FALSE(commandtest::On(d, 5));
        EXPECT_TRUE(commandtest::On(d, 7));
        Mouse mouse{Control(d, 2)};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            g->viewZoom = c.zoom;
            g->viewCentre[0] = g->viewCentre[1] = 20;
            // The cursor is checked hovering before the press, while dragging and after release;
            // the three checks expect different IDs.
            mouse.Hover(c.drag.front());
            EXPECT_EQ(CursorOf(d, 2), 16010);
            mouse.Press(c.drag.front());
            // The first drag goes to the press point itself, a zero move.
            for (const wxPoint &p : c.drag)
                mouse.DragTo(p);
            EXPECT_EQ(CursorOf(d, 2), 16011);
            mouse.Release(c.drag.back());
            EXPECT_NEAR(g->viewCentre[0], c.centreX, 1e-9);
            EXPECT_NEAR(g->viewCentre[1], c.centreY, 1e-9);
            EXPECT_EQ(CursorOf(d, 2), 16010);
        }
    });
}

TEST_F(PreviewDialog, DraggingInTheOverviewCentresTheMainViewOnThePointedArt)
{
    InDialog(Example(), [&](WxADMDialog &d) {
        Mouse mouse{Control(d, 3)};
        // (120, 24) is art (5.5, 5.5) in the overview.
        mouse.Press({120, 24});
        EXPECT_DOUBLE_EQ(g->viewCentre[0], 20.0) << "a plain click does not move the view";
        EXPECT_EQ(CursorOf(d, 3), 16010);
        mouse.DragTo({120, 24});
        EXPECT_EQ(CursorOf(d, 3), 16011);
        // The overview's middle is (171, 75), half of 342 × 150. The pointed art becomes the
        // centre, so x moves to 20 + (120 - 171) / 3.5 ≈ 5.43.
        EXPECT_NEAR(g->viewCentre[0], 20 + (120 - 171) / kOverviewZoom, 1e-9);
        EXPECT_NEAR(g->viewCentre[1], 20 + (24 - 75) / kOverviewZoom, 1e-9);
        // Dragging to the overview's middle points back at the art's middle, (20, 20).
        mouse.DragTo({171, 75});
        EXPECT_NEAR(g->viewCentre[0], 20.0, 1e-9);
        EXPECT_NEAR(g->viewCentre[1], 20.0, 1e-9);
        mouse.Release({171, 75});
        // The view rectangle follows at the next drawing: after a drag to the top-left corner of
        // the composite at four times the fitting zoom, it is centred on that corner.
        g->viewZoom = 4 * kFitZoom;
        // (101, 5) is the composite's top-left corner, so the centre becomes art (0, 0).
        mouse.DragTo({101, 5});
        const Drawn all(commandtest::Item(d, 3), OutlineDlgAllPreviewDrawProc);
        // At zoom 29, half the preview width is 210 / 29 ≈ 7.24 points, or 25.3 overview pixels,
        // which puts the rectangle's right edge near x 126.
        const double half = 420 / 2 / g->viewZoom * kOverviewZoom;
        int darkest = 255;
        for (int x = int(101 + half) - 2; x <= int(101 + half) + 2; ++x)
            darkest = std::min(darkest, all.At(x, 5 + 2).g);
        EXPECT_LT(darkest, 200);
    });
}

// The rubber band is drawn in dashes of 2 pixels where no composite pixel covers it.
TEST_F(PreviewDialog, TheRubberBandShowsOnlyOutsideTheComposite)
{
    InDialog(Example(), [&](WxADMDialog &d) {
        commandtest::Press(6)(d);
        Mouse mouse{Control(d, 2)};
        // The band is stored as press point then current point, without reordering, even though
        // this drag runs up and to the left.
        mouse.Press({100, 200});
        mouse.DragTo({10, 100});
        EXPECT_EQ(g->zoomBand[0], 100);
        EXPECT_EQ(g->zoomBand[1], 200);
        EXPECT_EQ(g->zoomBand[2], 10);
        EXPECT_EQ(g->zoomBand[3], 100);
        const Drawn main(commandtest::Item(d, 2), OutlineDlgPreviewDrawProc);
        int dark = 0, light = 0;
        // Column 10 is the band's left edge; rows 101 to 198 skip its corners.
        for (int y = 101; y < 199; ++y)
            (main.At(10, y).r < 128 ? dark : light) += 1;
        EXPECT_GT(dark, 40) << "dashes on the band's left edge";
        EXPECT_GT(light, 15) << "gaps between them";
        // (80, 100) is art (2.1, 13.1), inside the cyan corner, where the dashes are not drawn.
        EXPECT_EQ(main.At(80, 100), (Rgb{0, 255, 255})) << "the cyan square covers the top edge there";
        // With the band hidden, the same column is plain background.
        g->zoomBandShown = 0;
        const Drawn without(commandtest::Item(d, 2), OutlineDlgPreviewDrawProc);
        EXPECT_EQ(without.At(10, 101), (Rgb{255, 255, 255}));
    });
}

TEST_F(PreviewDialog, ZoomButtonsDoubleUpTo64AndHalveDownToTheFittingZoom)
{
    InDialog(Example(), [&](WxADMDialog &d) {
        std::vector<double> zooms;
        for (int i = 0; i < 5; ++i) {
            // Item 10 doubles the zoom: 14.5, 29, 58, then 116 is capped to 64 and stays there.
            commandtest::Press(10)(d);
            zooms.push_back(g->viewZoom);
        }
        const double z = kFitZoom;
        EXPECT_EQ(zooms, (std::vector<double>{2 * z, 4 * z, 8 * z, 64, 64}));
        for (int i = 0; i < 5; ++i)
            commandtest::Press(8)(d);
        EXPECT_DOUBLE_EQ(g->viewZoom, z);
        // A value typed into field 9 is taken as the zoom directly, with no doubling or clamping
        // applied here.
        commandtest::SetFloat(9, 20)(d);
        EXPECT_DOUBLE_EQ(g->viewZoom, 20.0);
    });
}

TEST_F(PreviewDialog, ThreeAndFiveLayersLeaveThePreviewsAndTheirToolsOff)
{
    for (int count : {3, 5}) {
        SCOPED_TRACE(count);
        InDialog(WithLayers(count), [&](WxADMDialog &d) {
            // Only four-layer documents get previews; with three or five layers every preview,
            // tool, zoom and light item is disabled.
            for (ASInt32 number : {2, 3, 5, 6, 7, 8, 9, 10, 67, 68})
                EXPECT_FALSE(sADMItem->IsEnabled(commandtest::Item(d, number))) << number;
            // Output and Cancel stay available.
            for (ASInt32 number : {18, 19})
                EXPECT_TRUE(sADMItem->IsEnabled(commandtest::Item(d, number))) << number;
            EXPECT_FALSE(commandtest::On(d, 67));
            EXPECT_FALSE(commandtest::On(d, 68));
            EXPECT_EQ(g->mirror, 0);
            // No preview draw procedures are installed, so nothing ever draws the previews.
            EXPECT_NE(sADMItem->GetDrawProc(commandtest::Item(d, 2)), OutlineDlgPreviewDrawProc);
            EXPECT_NE(sADMItem->GetDrawProc(commandtest::Item(d, 3)), OutlineDlgAllPreviewDrawProc);
            EXPECT_FALSE(g->viewRectMade) << "the overview is never drawn";
        });
    }
}

// Cancel after zooming and panning (the overview's view rectangle made) leaves the document as
// it was; InDialog compares it with the snapshot taken before the command.
TEST_F(PreviewDialog, CancelAfterNavigatingLeavesTheDocumentAsItWas)
{
    InDialog(Example(), [&](WxADMDialog &d) {
        commandtest::Press(10)(d);
        Mouse overview{Control(d, 3)};
        overview.Press({120, 24});
        overview.DragTo({150, 40});
        overview.Release({150, 40});
        // Drawing the overview is what makes the view rectangle, which viewRectMade then reports.
        Drawn(commandtest::Item(d, 3), OutlineDlgAllPreviewDrawProc);
        EXPECT_TRUE(g->viewRectMade);
    });
}

// Output stores LightOn and Mirror; the next dialog starts with LightOn off and Mirror as it was.
TEST_F(PreviewDialog, OutputStoresTheSettingsAndMirrorCarriesToTheNextDialog)
{
    Start();
    Open(Example());
    // One empty answer is queued for a save dialog during output.
    AnswerSaveDialog({""});
    // Light and Mirror are checked, then item 18 ends the dialog through output instead of Cancel.
    Run("Tessaline Lamina", {DialogRun{kOutlineDialogId,
                                       {commandtest::SetBool(67, true), commandtest::SetBool(68, true),
                                        commandtest::Press(18)}}});
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(*host_->preferences().find("KorvaneTrace", "PlyweaveLightCheck"), true);
    EXPECT_EQ(*host_->preferences().find("KorvaneTrace", "PlyweaveMirrorCheck"), true);
    bool lightOn = true, mirror = false;
    // This run only reads the two checkboxes as the dialog opens, then cancels.
    Run("Tessaline Lamina", {DialogRun{kOutlineDialogId,
                                       {[&](WxADMDialog &d) {
                                            lightOn = commandtest::On(d, 67);
                                            mirror = commandtest::On(d, 68);
                                        },
                                        commandtest::Press(kCancelButton)}}});
    EXPECT_FALSE(lightOn);
    EXPECT_TRUE(mirror);
    EXPECT_TRUE(Unchanged());
    EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
}

// The copy from the port into the image runs over the rows and columns both hold.
TEST_F(PreviewDialog, ThePixelCopyIsBoundedByTheSmallerOfPortAndImage)
{
    InDialog(Example(), [&](WxADMDialog &) {
        // The port is 30 × 20 pixels and the art is drawn at 1 pixel per point.
        const PixelSize port{30, 20};
        // The opaque light-off composite, at 1 pixel a point, covers the whole port.
        PreviewCanvas drawn;
        ASSERT_EQ(sAIDrawArt->CreateImagePort(port.width, port.height, &drawn.port), kNoErr);
        AIDrawArtData data{};
        data.port = drawn.port;
        // The origin at the art bounds' first corner puts art (0, 0) at port pixel (0, 0).
        data.origin = {g->artBounds[0], g->artBounds[1]};
        data.matrix = {1, 0, 0, 1, 0, 0};
        data.art = g->lightOffPreview;
        ASSERT_EQ(sAIDrawArt->BeginDrawArt(&data), kNoErr);
        ASSERT_EQ(sAIDrawArt->DrawArt(&data), kNoErr);
        ASSERT_EQ(sAIDrawArt->EndDrawArt(&data), kNoErr);
        // The three images are narrower and taller, wider and shorter, and equal to the port. The
        // copied counts are 20 × 20 = 400, 30 × 10 = 300 and 30 × 20 = 600.
        for (const PixelSize image : {PixelSize{20, 30}, PixelSize{40, 10}, PixelSize{30, 20}}) {
            SCOPED_TRACE(std::to_string(image.width) + " x " + std::to_string(image.height));
            PreviewCanvas canvas;
            canvas.image = sADMImage->Create(image.width, image.height);
            ADMDrawerRef drawer = sADMImage->BeginADMDrawer(canvas.image);
            const ADMRect all{0, 0, image.width, image.height};
            // Colour 0 fills the image, and the black expected outside the port shows that these
            // pixels are left untouched.
            sADMDrawer->SetADMColor(drawer, 0);
            sADMDrawer->FillRect(drawer, &all);
            sADMImage->EndADMDrawer(canvas.image);
            CopyPortPixels(drawn.port, port, canvas.image, image);
            const std::uint8_t *rgb = sADMImage->BeginBaseAddressAccess(canvas.image);
            int copied = 0, kept = 0;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    // Packed rows of 3 bytes per pixel, as in Drawn::At.
                    const std::uint8_t *p = rgb + (y * image.width + x) * 3;
                    const bool inside = x < port.width && y < port.height;
                    const Rgb colour{p[0], p[1], p[2]};
                    // The composite's cyan corner is 20 points wide; beyond it lies its white.
                    const Rgb expected = !inside                 ? Rgb{0, 0, 0}
                                         : x < 20 && y < 20 ? Rgb{0, 255, 255}
                                                            : Rgb{255, 255, 255};
                    EXPECT_EQ(colour, expected) << x << "," << y;
                    (inside ? copied : kept) += 1;
                }
            sADMImage->EndBaseAddressAccess(canvas.image);
            EXPECT_EQ(copied, std::min(port.width, image.width) * std::min(port.height, image.height));
        }
    });
}

// A press on the settings strip's one tab selects it; one beside it or below the band does not.
TEST_F(PreviewDialog, TheSettingsStripSelectsTheTabUnderAPress)
{
    InDialog(Example(), [&](WxADMDialog &d) {
        // The strip is drawn once at 350 × 16 before any press is sent.
        Drawn(commandtest::Item(d, 60), ArtModeChangeFrameDrawProc, 350, 16);
        Mouse mouse{Control(d, 60)};
        const struct {
            wxPoint at;
            std::int16_t tab;
        } presses[] = {{{10, 5}, 1}, {{340, 5}, 0}, {{10, 40}, 0}, {{4, 5}, 0}};
        for (const auto &p : presses) {
            // Each press starts from tab 0, so a non-selecting press shows up as 0.
            g->settingsTab = 0;
            mouse.Press(p.at);
            mouse.Release(p.at);
            EXPECT_EQ(g->settingsTab, p.tab) << p.at.x << "," << p.at.y;
        }
    });
}

// The tool buttons show their selected picture while checked, their normal one otherwise.
TEST_F(PreviewDialog, ToolButtonsShowTheirSelectedPictureWhileChecked)
{
    InDialog(Example(), [&](WxADMDialog &d) {
        ADMItemRef select = commandtest::Item(d, 5);
        auto pixels = [&] {
            // The 32 × 32 pixels of item 5's icon are compared as a whole.
            const Drawn drawn(select, IconDrawProc);
            std::vector<Rgb> all;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    all.push_back(drawn.At(x, y));
            return all;
        };
        const auto checked = pixels();
        // Choosing the zoom tool unchecks the select tool.
        commandtest::Press(6)(d);
        EXPECT_FALSE(commandtest::On(d, 5));
        const auto unchecked = pixels();
        EXPECT_NE(checked, unchecked);
        commandtest::Press(5)(d);
        // Checking it again brings back exactly the first picture.
        EXPECT_EQ(pixels(), checked);
    });
}

// A failing host drawing is shown and cancels the dialog as the Cancel button does.
TEST_F(PreviewDialog, AFailedPreviewDrawingIsShownAndCancelsTheDialog)
{
    Start();
    Open(Example());
    bool open = true;
    Run("Tessaline Lamina", {DialogRun{kOutlineDialogId,
                                       {[&](WxADMDialog &d) {
                                            auto &faults = host_->faults();
                                            // The fault is aimed at the next DrawArt call, one
                                            // past the count so far, so only the drawing below
                                            // fails.
                                            faults.inject("AI Draw Art Suite", "DrawArt",
                                                          faults.calls("AI Draw Art Suite", "DrawArt") + 1,
                                                          commandtest::kInjectedCode);
                                            Drawn(commandtest::Item(d, 2), OutlineDlgPreviewDrawProc);
                                            // The dialog must already have closed once the failed
                                            // drawing returns; the queued Cancel step follows.
                                            open = d.IsModal();
                                        },
                                        commandtest::Press(kCancelButton)}}});
    EXPECT_FALSE(open);
    // Exactly one alert is raised, carrying the injected code's text.
    EXPECT_EQ(Alerts(), std::vector<std::string>{MessageWithText(Tag2Msg("<kErrorMsg>"), "'BOOM'")});
    EXPECT_TRUE(Unchanged());
}

// Return presses no item: the only default candidate, item 1, is hidden.
TEST_F(PreviewDialog, ReturnNeverPressesTheHiddenItem)
{
    bool stillOpen = false;
    InDialog(Example(), [&](WxADMDialog &d) {
        // The dialog layer still names item 1 as default, though it is hidden.
        EXPECT_EQ(d.ADM_GetDefaultItemID(), 1) << "the dialog layer's default item";
        // The dialog is raised and the zoom field is focused so that the simulated key reaches
        // this dialog.
        d.Raise();
        Control(d, 9)->SetFocus();
        wxUIActionSimulator().Char(WXK_RETURN);
        // The loop yields for up to about half a second, in 5 ms steps, leaving time for the real
        // key event to arrive.
        for (int i = 0; i < 100 && d.IsModal(); ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        stillOpen = d.IsModal();
    });
    EXPECT_TRUE(stillOpen);
}

TEST(FitZoom, FitsTheArtWithTheMarginAndNeverDividesByNothing)
{
    const double view[2] = {420, 300};
    struct Case {
        double art[2];
        double zoom;
    };
    // The margin is 10, so the room is 410 × 290 and the zoom is the smaller room-to-art ratio:
    // 290 / 40 = 7.25, and min(410 / 410, 290 / 10) = 1. A side of zero or less is skipped, so 290
    // / 29 = 10 and 410 / 41 = 10. With no usable side the zoom is 1.
    const Case cases[] = {
        {{40, 40}, 290.0 / 40}, {{410, 10}, 1.0}, {{0, 29}, 10.0}, {{41, 0}, 10.0}, {{0, 0}, 1.0}, {{-5, -5}, 1.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(FitZoom(view, c.art, 10), c.zoom) << c.art[0] << " x " << c.art[1];
}

} // namespace
