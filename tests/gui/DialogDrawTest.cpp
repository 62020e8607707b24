// Drawing through the drawer and image suites, checked pixel by pixel on memory images: colours
// per appearance, shapes and their extents, 3D frames, text placement, bundle pictures centred
// and scaled, pixel access.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "DialogHarness.h"
#include "HostSession.h"
#include "dialog/SystemEnvironment.h"
#include "dialog/WxADMDrawer.h"
#include "dialog/WxADMImage.h"
#include "frame/Globals.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMImage.h"

using namespace dialogtest;

// googletest uses this PrintTo in failure messages, so colours print as their red, green and blue
// parts.
void PrintTo(const wxColour &colour, std::ostream *out)
{
    *out << "(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue()) << ")";
}

namespace {

const wxColour kWhite(255, 255, 255), kBlack(0, 0, 0), kGrey(128, 128, 128), kRed(255, 0, 0);

// Only red, green and blue are compared; alpha is ignored, so a transparent pixel reads as
// whatever colour lies under it.
wxColour PixelAt(const wxImage &image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// An image of the size, cleared to a known background, with its drawer open; the pixels are read
// after the drawer is closed.
class Canvas {
public:
    // Clear paints the whole image with the background brush, so every pixel starts as the
    // background colour. InkOf depends on that.
    Canvas(int width, int height, const wxColour &background = wxColour(200, 200, 200))
        : image_(Images().Create(width, height))
    {
        drawer_ = Images().BeginADMDrawer(image_);
        WxADMDrawer::FromRef(drawer_)->DC().SetBackground(wxBrush(background));
        Draw().Clear(drawer_);
    }
    // The drawer is ended only while it is still open, since Pixels may already have ended it and
    // set it to null.
    ~Canvas()
    {
        if (drawer_)
            Images().EndADMDrawer(image_);
        Images().Destroy(image_);
    }
    ADMDrawerRef drawer() const { return drawer_; }
    ADMImageRef image() const { return image_; }
    // Pixels ends the drawer before converting, so everything drawn is in the image. After the
    // first call, drawer() returns null and must not be drawn with.
    wxImage Pixels()
    {
        if (drawer_)
            Images().EndADMDrawer(image_);
        drawer_ = nullptr;
        return WxADMImage::FromRef(image_)->ConvertToImage();
    }

private:
    ADMImageRef image_;
    ADMDrawerRef drawer_;
};

// Both appearances in one process; the toolkit's answer returns after each test.
class Appearance : public testing::Test {
protected:
    void TearDown() override { wxsystem::ReplaceAppearance(std::nullopt); }
};

// The ink of a text: the rows and columns holding pixels that differ from the background.
struct InkBox {
    // The extremes are sentinels: any pixel found lowers left and top below INT_MAX and raises
    // right and bottom above −1.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    // right stays −1 only when no pixel differs from the background.
    bool empty() const { return right < 0; }
};

// Every pixel is scanned, and the box holds the first and last differing row and column,
// inclusive. A fill of {10, 10, 20, 20} therefore gives 10 to 19.
InkBox InkOf(const wxImage &image, const wxColour &background)
{
    InkBox box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (PixelAt(image, x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST_F(Appearance, ColourCodesFillPerAppearance)
{
    const wxColour background(200, 200, 200);
    struct Case {
        ADMColor code;
        bool dark;
        wxColour expected;
    };
    // Codes 5 and 10 leave the pixel at the canvas background. Code 10 is shown to be the cleared
    // colour in DrawerWorksWithoutATopWindow.
    const Case cases[] = {
        {-1, false, kWhite}, {-1, true, kWhite},         {0, false, kBlack},    {0, true, kWhite},
        {1, false, kWhite},  {1, true, kBlack},          {2, false, {0, 192, 255}}, {2, true, {0, 192, 255}},
        {5, false, background}, {5, true, background},   {6, true, kGrey},      {7, false, kGrey},
        {10, false, background}, {16, true, kRed},       {254, false, {0, 0, 254}},
        // Codes without a row draw black in both appearances.
        {3, false, kBlack},  {3, true, kBlack},          {100, false, kBlack},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.dark ? " dark" : " light"));
        wxsystem::ReplaceAppearance(c.dark);
        Canvas canvas(8, 8, background);
        // An RGB colour is set first so that a code which failed to replace it would leave 0x12,
        // 0x34, 0x56 rather than pass by chance.
        const ADMRGBColor previous{0x1200, 0x3400, 0x5600};
        Draw().SetRGBColor(canvas.drawer(), &previous);
        Draw().SetADMColor(canvas.drawer(), c.code);
        const ADMRect all{0, 0, 8, 8};
        Draw().FillRect(canvas.drawer(), &all);
        EXPECT_EQ(PixelAt(canvas.Pixels(), 4, 4), c.expected);
    }
}

TEST(Drawer, RGBColourTakesTheHighByteOfEachChannel)
{
    Canvas canvas(4, 4);
    // Each 16-bit channel keeps only its high byte, with no rounding: 0x12FF gives 0x12, not 0x13.
    const ADMRGBColor colour{0x12FF, 0x3400, 0x56AB};
    Draw().SetRGBColor(canvas.drawer(), &colour);
    const ADMRect all{0, 0, 4, 4};
    Draw().FillRect(canvas.drawer(), &all);
    EXPECT_EQ(PixelAt(canvas.Pixels(), 1, 1), wxColour(0x12, 0x34, 0x56));
}

TEST(Drawer, RectanglesCoverLeftAndTopButNotRightAndBottom)
{
    const wxColour background(200, 200, 200);
    {
        Canvas canvas(30, 30, background);
        // The outline covers columns and rows 10 to 19. Pixel 20 stays background, so right and
        // bottom are exclusive, and the fill below has the same extent.
        const ADMRect rect{10, 10, 20, 20};
        Draw().SetADMColor(canvas.drawer(), 16);
        Draw().DrawRect(canvas.drawer(), &rect);
        const wxImage pixels = canvas.Pixels();
        EXPECT_EQ(PixelAt(pixels, 10, 10), kRed);
        EXPECT_EQ(PixelAt(pixels, 19, 19), kRed);
        EXPECT_EQ(PixelAt(pixels, 19, 10), kRed);
        EXPECT_EQ(PixelAt(pixels, 15, 15), background) << "outline only";
        EXPECT_EQ(PixelAt(pixels, 20, 20), background);
        EXPECT_EQ(PixelAt(pixels, 9, 9), background);
    }
    {
        Canvas canvas(30, 30, background);
        const ADMRect rect{10, 10, 20, 20};
        Draw().SetADMColor(canvas.drawer(), 16);
        Draw().FillRect(canvas.drawer(), &rect);
        const InkBox ink = InkOf(canvas.Pixels(), background);
        EXPECT_EQ(ink.left, 10);
        EXPECT_EQ(ink.top, 10);
        EXPECT_EQ(ink.right, 19);
        EXPECT_EQ(ink.bottom, 19);
    }
}

TEST(Drawer, OvalIsInscribed)
{
    const wxColour background(200, 200, 200);
    Canvas canvas(40, 40, background);
    // The oval fills the 40 × 20 rectangle's centre (20, 10). The corner (1, 1) lies outside the
    // ellipse, and (20, 30) lies below the rectangle.
    const ADMRect rect{0, 0, 40, 20};
    Draw().SetADMColor(canvas.drawer(), 16);
    Draw().FillOval(canvas.drawer(), &rect);
    const wxImage pixels = canvas.Pixels();
    EXPECT_EQ(PixelAt(pixels, 20, 10), kRed);
    EXPECT_EQ(PixelAt(pixels, 1, 1), background);
    EXPECT_EQ(PixelAt(pixels, 20, 30), background);
}

TEST(Drawer, PolygonIsOpenAndFilledPolygonIsClosed)
{
    const wxColour background(200, 200, 200);
    // The segments run (2, 2)–(30, 2) and (30, 2)–(2, 30). The point (16, 16) lies on the second,
    // and (2, 16) would lie on the closing segment.
    const ADMPoint triangle[] = {{2, 2}, {30, 2}, {2, 30}};
    {
        Canvas canvas(34, 34, background);
        Draw().SetADMColor(canvas.drawer(), 16);
        Draw().DrawPolygon(canvas.drawer(), triangle, 3);
        const wxImage pixels = canvas.Pixels();
        EXPECT_EQ(PixelAt(pixels, 16, 2), kRed) << "first segment";
        EXPECT_EQ(PixelAt(pixels, 16, 16), kRed) << "second segment";
        EXPECT_EQ(PixelAt(pixels, 2, 16), background) << "no closing segment";
        EXPECT_EQ(PixelAt(pixels, 8, 8), background) << "not filled";
    }
    {
        Canvas canvas(34, 34, background);
        Draw().SetADMColor(canvas.drawer(), 16);
        Draw().FillPolygon(canvas.drawer(), triangle, 3);
        const wxImage pixels = canvas.Pixels();
        EXPECT_EQ(PixelAt(pixels, 8, 8), kRed);
        // The point (28, 28) lies beyond the hypotenuse x + y = 32, outside the filled triangle.
        EXPECT_EQ(PixelAt(pixels, 28, 28), background);
    }
}

TEST(Drawer, LineIsOnePixelWide)
{
    Canvas canvas(20, 20, kWhite);
    const ADMPoint a{0, 5}, b{19, 5};
    Draw().SetADMColor(canvas.drawer(), 16);
    Draw().DrawLine(canvas.drawer(), &a, &b);
    const wxImage pixels = canvas.Pixels();
    // Only row 5 is inked, so the line is one pixel thick.
    EXPECT_EQ(PixelAt(pixels, 10, 5), kRed);
    EXPECT_EQ(PixelAt(pixels, 10, 4), kWhite);
    EXPECT_EQ(PixelAt(pixels, 10, 6), kWhite);
}

TEST(Drawer, DrawModeOneInvertsEveryOtherCopies)
{
    Canvas canvas(4, 4);
    wxDC &dc = WxADMDrawer::FromRef(canvas.drawer())->DC();
    // Only mode 1 selects wxINVERT. The final 1 shows that inversion comes back after a switch to
    // copying.
    for (ADMDrawMode mode : {1, 0, 2, -1, 1}) {
        Draw().SetDrawMode(canvas.drawer(), mode);
        EXPECT_EQ(dc.GetLogicalFunction(), mode == 1 ? wxINVERT : wxCOPY) << "mode " << mode;
    }
}

TEST_F(Appearance, ThreeDFramesLightAndDark)
{
    const wxColour background(200, 200, 200);
    struct Case {
        bool sunken, dark;
        wxColour topLeft, bottomRight;
    };
    // In the light appearance, a sunken frame is grey on the top and left and white on the bottom
    // and right, and a raised frame is the reverse. In the dark appearance, both are grey on every
    // side.
    const Case cases[] = {
        {true, false, kGrey, kWhite},
        {false, false, kWhite, kGrey},
        {true, true, kGrey, kGrey},
        {false, true, kGrey, kGrey},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sunken ? "sunken" : "raised") + (c.dark ? " dark" : " light"));
        wxsystem::ReplaceAppearance(c.dark);
        Canvas canvas(30, 30, background);
        const ADMRect rect{5, 5, 20, 20};
        (c.sunken ? Draw().DrawSunkenRect : Draw().DrawRaisedRect)(canvas.drawer(), &rect);
        const wxImage pixels = canvas.Pixels();
        // The edges are sampled at 5 and at 20, so the frame includes the right and bottom
        // coordinates, unlike FillRect.
        EXPECT_EQ(PixelAt(pixels, 12, 5), c.topLeft) << "top edge";
        EXPECT_EQ(PixelAt(pixels, 5, 12), c.topLeft) << "left edge";
        EXPECT_EQ(PixelAt(pixels, 20, 12), c.bottomRight) << "right edge";
        EXPECT_EQ(PixelAt(pixels, 12, 20), c.bottomRight) << "bottom edge";
        EXPECT_EQ(PixelAt(pixels, 12, 12), background);
    }
}

TEST(Drawer, TextTopLiesOneFontHeightAboveThePoint)
{
    Canvas canvas(120, 60, kWhite);
    const int fontHeight = WxADMDrawer::FromRef(canvas.drawer())->DC().GetCharHeight();
    const ADMPoint point{5, 30};
    Draw().SetADMColor(canvas.drawer(), 0);
    Draw().DrawText(canvas.drawer(), "Hg", &point);
    const InkBox ink = InkOf(canvas.Pixels(), kWhite);
    ASSERT_FALSE(ink.empty());
    // The point is the text's baseline position: the ink lies between one font height above it and
    // the row just above it. The left edge may sit up to 2 pixels right of x to allow for the
    // glyph's side bearing.
    EXPECT_GE(ink.top, point.v - fontHeight);
    EXPECT_LT(ink.bottom, point.v);
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.left, 7);
}

TEST(Drawer, TextLeftStartsAtTheCorner)
{
    Canvas canvas(120, 40, kWhite);
    // The rectangle is one pixel wide, but the text runs well past it.
    const ADMRect rect{10, 8, 11, 9};
    Draw().SetADMColor(canvas.drawer(), 16);
    Draw().DrawTextLeft(canvas.drawer(), "Wide text beyond", &rect);
    const InkBox ink = InkOf(canvas.Pixels(), kWhite);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 12);
    EXPECT_GE(ink.top, 8);
    EXPECT_GT(ink.right, 40) << "no clipping to the rectangle";
}

TEST(Drawer, CentredTextIsCentredInTheInclusiveBox)
{
    Canvas canvas(140, 40, kWhite);
    // The box is inclusive, so {0, 99} is 100 pixels wide. A text 40 pixels wide would start near
    // (100 − 40) / 2 = 30.
    const ADMRect rect{0, 5, 99, 25};
    Draw().SetADMColor(canvas.drawer(), 0);
    const ASInt32 width = Draw().GetTextWidth(canvas.drawer(), "Centre");
    Draw().DrawTextCentered(canvas.drawer(), "Centre", &rect);
    const InkBox ink = InkOf(canvas.Pixels(), kWhite);
    ASSERT_FALSE(ink.empty());
    const int expectedLeft = (100 - width) / 2;
    EXPECT_NEAR(ink.left, expectedLeft, 2);
    EXPECT_LE(ink.right, expectedLeft + width);
    EXPECT_GE(ink.top, 5);
    EXPECT_LT(ink.top, 12) << "top-aligned";
}

TEST(Drawer, TextWidthGrowsWithTheTextAndTakesUTF8)
{
    Canvas canvas(10, 10);
    // The empty string measures 0 pixels.
    EXPECT_EQ(Draw().GetTextWidth(canvas.drawer(), ""), 0);
    EXPECT_GT(Draw().GetTextWidth(canvas.drawer(), "MMMM"), Draw().GetTextWidth(canvas.drawer(), "MM"));
    EXPECT_EQ(Draw().GetTextWidth(canvas.drawer(), "\xC3\xA9"), Draw().GetTextWidth(canvas.drawer(), "\xE9"))
        << "one é, as UTF-8 and as a fallback byte";
}

TEST(Drawer, FontCodeTwoIsThreePointsSmaller)
{
    Canvas canvas(10, 10);
    wxDC &dc = WxADMDrawer::FromRef(canvas.drawer())->DC();
    Draw().SetFont(canvas.drawer(), 0);
    const int other = dc.GetFont().GetPointSize();
    EXPECT_EQ(other, wxSMALL_FONT->GetPointSize());
    Draw().SetFont(canvas.drawer(), 2);
    EXPECT_EQ(dc.GetFont().GetPointSize(), other - 3);
    // Code 7 gives the same size as code 0.
    Draw().SetFont(canvas.drawer(), 7);
    EXPECT_EQ(dc.GetFont().GetPointSize(), other);
}

TEST(Drawer, BoundsAreTheSurface)
{
    Canvas canvas(37, 21);
    ADMRect bounds{-1, -1, -1, -1};
    Draw().GetBoundsRect(canvas.drawer(), &bounds);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    // Right and bottom are the image's width and height, 37 and 21, not the last pixel.
    EXPECT_EQ(bounds.right, 37);
    EXPECT_EQ(bounds.bottom, 21);
}

TEST(Image, PixelsRoundTripAsRowsOfRGB)
{
    ADMImageRef image = Images().Create(5, 3);
    std::uint8_t *pixels = Images().BeginBaseAddressAccess(image);
    ASSERT_NE(pixels, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Pixels are three bytes each, R, G and B, in rows of width × 3 bytes with no padding.
            // Pixel (4, 2) starts at (2 × 5 + 4) × 3 = 42.
            std::uint8_t *p = pixels + (y * 5 + x) * 3;
            p[0] = std::uint8_t(x * 50);
            p[1] = std::uint8_t(y * 100);
            p[2] = 7;
        }
    // The bytes reach the image when access ends: x × 50 gives 200 at x = 4, and y × 100 gives 200
    // at y = 2.
    EXPECT_EQ(Images().EndBaseAddressAccess(image), kNoErr);
    const wxImage written = WxADMImage::FromRef(image)->ConvertToImage();
    EXPECT_EQ(PixelAt(written, 4, 2), wxColour(200, 200, 7));
    EXPECT_EQ(PixelAt(written, 1, 0), wxColour(50, 0, 7));

    // A second access starts from the image's current pixels, not from a blank buffer.
    std::uint8_t *again = Images().BeginBaseAddressAccess(image);
    EXPECT_EQ(again[(2 * 5 + 4) * 3 + 0], 200) << "rows of exactly width × 3 bytes, top row first";
    EXPECT_EQ(again[(2 * 5 + 4) * 3 + 1], 200);
    Images().Destroy(image);
}

TEST(Image, EndingAccessWithoutBeginningChangesNothing)
{
    Canvas canvas(6, 6, kRed);
    const ADMImageRef image = canvas.image();
    canvas.Pixels();
    // Ending access that was never begun reports no error and leaves the red canvas as it was.
    EXPECT_EQ(Images().EndBaseAddressAccess(image), kNoErr);
    EXPECT_EQ(PixelAt(WxADMImage::FromRef(image)->ConvertToImage(), 3, 3), kRed);
}

TEST(Image, PixelsWrittenWhileADrawerIsOpenGoIntoItsContext)
{
    ADMImageRef image = Images().Create(4, 4);
    ADMDrawerRef drawer = Images().BeginADMDrawer(image);
    // Access begun while a drawer is open writes into the drawer's context. The blue bytes
    // therefore survive the drawer's end along with the red corner filled afterwards.
    std::uint8_t *pixels = Images().BeginBaseAddressAccess(image);
    for (int i = 0; i < 4 * 4 * 3; i += 3) {
        pixels[i] = 0;
        pixels[i + 1] = 0;
        pixels[i + 2] = 254;
    }
    Images().EndBaseAddressAccess(image);
    const ADMRect corner{0, 0, 1, 1};
    Draw().SetADMColor(drawer, 16);
    Draw().FillRect(drawer, &corner);
    Images().EndADMDrawer(image);
    const wxImage result = WxADMImage::FromRef(image)->ConvertToImage();
    EXPECT_EQ(PixelAt(result, 0, 0), kRed);
    EXPECT_EQ(PixelAt(result, 3, 3), wxColour(0, 0, 254));
    Images().Destroy(image);
}

TEST(Image, ImagesDrawIntoOtherDrawersWithoutMask)
{
    ADMImageRef stamp = Images().Create(3, 3);
    {
        ADMDrawerRef drawer = Images().BeginADMDrawer(stamp);
        const ADMRect all{0, 0, 3, 3};
        Draw().SetADMColor(drawer, 254);
        Draw().FillRect(drawer, &all);
        Images().EndADMDrawer(stamp);
    }
    Canvas canvas(10, 10, kWhite);
    const ADMPoint at{4, 5};
    // The whole 3 × 3 stamp is copied with no mask, so the ink spans 4 to 6 across and 5 to 7 down
    // from the point.
    Draw().DrawADMImage(canvas.drawer(), stamp, &at);
    const InkBox ink = InkOf(canvas.Pixels(), kWhite);
    EXPECT_EQ(ink.left, 4);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.right, 6);
    EXPECT_EQ(ink.bottom, 7);
    Images().Destroy(stamp);
}

TEST(Image, EdgeCases)
{
    // A side of zero or less gives no image, and destroying null has no effect.
    EXPECT_EQ(Images().Create(0, 10), nullptr) << "no empty bitmaps";
    EXPECT_EQ(Images().Create(10, -1), nullptr);
    Images().Destroy(nullptr);

    // A second drawer replaces the first one, which is closed first.
    ADMImageRef image = Images().Create(4, 4);
    ADMDrawerRef first = Images().BeginADMDrawer(image);
    ASSERT_NE(first, nullptr);
    ADMDrawerRef second = Images().BeginADMDrawer(image);
    ASSERT_NE(second, nullptr);
    const ADMRect all{0, 0, 4, 4};
    Draw().SetADMColor(second, 16);
    Draw().FillRect(second, &all);
    // A single end closes the second drawer, and what it drew is in the image.
    Images().EndADMDrawer(image);
    EXPECT_EQ(PixelAt(WxADMImage::FromRef(image)->ConvertToImage(), 2, 2), kRed);
    Images().Destroy(image);
}

TEST(Image, DrawerWorksWithoutATopWindow)
{
    ASSERT_EQ(wxTheApp->GetTopWindow(), nullptr) << "this test runs with no window open";
    // With no window open, the cleared colour is the system button face.
    const wxColour system = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    ADMImageRef image = Images().Create(4, 4);
    ADMDrawerRef drawer = Images().BeginADMDrawer(image);
    Draw().Clear(drawer);
    Draw().SetADMColor(drawer, 16);
    const ADMRect corner{0, 0, 1, 1};
    Draw().FillRect(drawer, &corner);
    Draw().SetADMColor(drawer, 10);
    const ADMRect next{1, 0, 2, 1};
    Draw().FillRect(drawer, &next);
    Images().EndADMDrawer(image);
    const wxImage pixels = WxADMImage::FromRef(image)->ConvertToImage();
    EXPECT_EQ(PixelAt(pixels, 2, 2), wxColour(system.Red(), system.Green(), system.Blue())) << "cleared";
    EXPECT_EQ(PixelAt(pixels, 0, 0), kRed);
    EXPECT_EQ(PixelAt(pixels, 1, 0), PixelAt(pixels, 2, 2)) << "code 10 is the background";
    Images().Destroy(image);
}

// Bundle pictures through the host's plug-ins suite.
class Pictures : public Appearance {
protected:
    void TearDown() override
    {
        // Tests here change the frame's dialog scale. Resetting it before the appearance is
        // restored keeps later tests at scale one.
        Frame().dialogScale = 1.0;
        Appearance::TearDown();
    }
    // Each test gets its own host session and bundle, created before the test body runs.
    HostSession session_;
};

TEST_F(Pictures, CentredPictureAtScaleOne)
{
    session_.writePicture("300.png", 16, 16, kRed);
    Canvas canvas(30, 30, kWhite);
    const ADMRect rect{0, 0, 25, 25};
    // A 16-pixel picture centred in 25 pixels starts at (25 − 16) / 2 = 4, cut from 4.5, and ends
    // at 19.
    Draw().DrawResPictureCentered(canvas.drawer(), session_.plugin(), 300, &rect);
    const InkBox ink = InkOf(canvas.Pixels(), kWhite);
    EXPECT_EQ(ink.left, 4);
    EXPECT_EQ(ink.top, 4);
    EXPECT_EQ(ink.right, 19);
    EXPECT_EQ(ink.bottom, 19);
}

TEST_F(Pictures, PictureAtAPointScaledByOneAndAHalf)
{
    session_.writePicture("301.png", 20, 13, kRed);
    Frame().dialogScale = 1.5;
    Canvas canvas(40, 40, kWhite);
    const ADMPoint at{3, 2};
    // The picture's top-left corner is at the point, and its sides are scaled and cut toward zero:
    // 20 × 1.5 = 30 and 13 × 1.5 = 19.5 gives 19.
    Draw().DrawResPicture(canvas.drawer(), session_.plugin(), 301, &at);
    const InkBox ink = InkOf(canvas.Pixels(), kWhite);
    EXPECT_EQ(ink.left, 3);
    EXPECT_EQ(ink.top, 2);
    EXPECT_EQ(ink.right - ink.left + 1, 30);
    EXPECT_EQ(ink.bottom - ink.top + 1, 19);
}

TEST_F(Pictures, TransparencyIsKept)
{
    wxImage picture = SolidImage(4, 4, kRed);
    picture.InitAlpha();
    // The corner pixel is made fully transparent, so the white canvas must show through it.
    picture.SetAlpha(0, 0, 0);
    const auto file = session_.bundle() / "Contents" / "Resources" / "302.png";
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
    Canvas canvas(4, 4, kWhite);
    const ADMPoint at{0, 0};
    Draw().DrawResPicture(canvas.drawer(), session_.plugin(), 302, &at);
    const wxImage pixels = canvas.Pixels();
    EXPECT_EQ(PixelAt(pixels, 0, 0), kWhite);
    EXPECT_EQ(PixelAt(pixels, 1, 1), kRed);
}

TEST_F(Pictures, DarkVariantInTheDarkAppearance)
{
    session_.writePicture("303.png", 4, 4, kRed);
    session_.writePicture("303-d.png", 4, 4, wxColour(0, 0, 254));
    session_.writePicture("304.png", 4, 4, kRed);
    struct Case {
        ASInt32 picture;
        bool dark;
        wxColour expected;
    };
    // The dark file is drawn only in the dark appearance, and only for a picture that has one.
    const Case cases[] = {
        {303, false, kRed},
        {303, true, {0, 0, 254}},
        {304, true, kRed}, // no dark variant: the normal file
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.picture) + (c.dark ? " dark" : " light"));
        wxsystem::ReplaceAppearance(c.dark);
        Canvas canvas(4, 4, kWhite);
        const ADMPoint at{0, 0};
        Draw().DrawResPicture(canvas.drawer(), session_.plugin(), c.picture, &at);
        EXPECT_EQ(PixelAt(canvas.Pixels(), 2, 2), c.expected);
    }
}

TEST_F(Pictures, NothingIsDrawnWithoutAPicture)
{
    session_.writePicture("0.png", 4, 4, kRed);
    const auto notPng = session_.bundle() / "Contents" / "Resources" / "305.png";
    std::FILE *file = std::fopen(notPng.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);
    // Picture 0 draws nothing even though 0.png exists. 305 is a file that is not a PNG, and 306
    // has no file at all.
    for (ASInt32 picture : {0, 305, 306}) {
        SCOPED_TRACE(picture);
        Canvas canvas(8, 8, kWhite);
        const ADMRect rect{0, 0, 8, 8};
        Draw().DrawResPictureCentered(canvas.drawer(), session_.plugin(), picture, &rect);
        EXPECT_TRUE(InkOf(canvas.Pixels(), kWhite).empty());
    }
}

} // namespace
