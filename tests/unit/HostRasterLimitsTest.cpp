// Rasters of art larger than one cairo surface: rasterize, PNG export, image ports and images
// drawn into rasters. Each gives a raster at a lower resolution or an error code, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "HostDocumentTest.h"
#include "OutputCheck.h"
#include "host/Host.h"
#include "host/model/DocumentJson.h"
#include "host/output/CairoRenderer.h"
#include "host/suites/SuiteTables.h"

namespace {

using nlohmann::json;
using outputcheck::ScratchDir;
using namespace outputcheck::fixtures;
namespace fs = std::filesystem;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An open path far off to the right, unpainted: the stray anchor that widens a layer's bounds.
json StrayPath(double right)
{
    return {{"kind", "path"},
            {"closed", false},
            {"segments", {{{"p", {0, 0}}}, {{"p", {0, 10}}}, {{"p", {right, 10}}}, {{"p", {right, 0}}}}},
            {"style", {{"fill", {{"on", false}, {"color", "none"}}}, {"stroke", {{"on", false}, {"color", "none"}}}}}};
}

class HostRasterLimits : public HostDocumentTest {
protected:
    AIArtSet setOf(const host::model::Document &doc)
    {
        AIArtSet set = nullptr;
        EXPECT_EQ(host::suites::kAIArtSetSuiteTable.NewArtSet(&set), kNoErr);
        for (auto id : doc.art(doc.layer(doc.layers.front())->group)->children)
            host::suites::kAIArtSetSuiteTable.AddArtToArtSet(set, host::ToHandle<AIArtHandle>(id));
        return set;
    }
};

// The pixels of an area: at the resolution asked while they fit one surface, else at the highest
// one at which they do; areas no resolution can hold are refused.
TEST(RasterArea, FitsOneSurfaceByLoweringTheResolution)
{
    const struct Case {
        const char *name;
        AIRealRect area; // left, top, right, bottom
        double resolution;
        int width, height; // 0: any size that fits
        bool lowered;
    } cases[] = {
        {"small at 72", {0, 20, 40, 0}, 72, 40, 20, false},
        {"small at 150", {0, 20, 40, 0}, 150, 84, 42, false},
        {"exactly the widest", {0, 10, 32766, 0}, 72, 32766, 10, false},
        {"one point wider", {0, 10, 32767, 0}, 72, 32766, 10, true},
        {"stray anchor", {0, 40, 33000, 0}, 72, 32766, 40, true},
        {"too tall", {0, 40000, 10, 0}, 72, 0, 32766, true},
        {"wide at 300", {-5000, 100, 5000, 0}, 300, 32766, 0, true},
        {"each side fits, not the bytes", {0, 30000, 30000, 0}, 72, 0, 0, true},
        {"far off the artboard", {1e300, 10, 1e300 + 1e290, 0}, 72, 0, 1, true},
        {"nearly as wide as a double goes", {-8e307, 8e307, 8e307, -8e307}, 1200, 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const host::output::PixelArea p = host::output::AreaAt(c.area, c.resolution);
        EXPECT_TRUE(host::output::FitsOneSurface(p.width, p.height)) << p.width << " x " << p.height;
        if (c.width)
            EXPECT_EQ(p.width, c.width);
        if (c.height)
            EXPECT_EQ(p.height, c.height);
        if (c.lowered) {
            EXPECT_LT(p.resolution, c.resolution);
            EXPECT_GT(p.resolution, 0);
            // No more than a step below the highest that fits: the pixels nearly fill a side or
            // the byte limit.
            const double sides = std::max(double(p.width) / host::output::kMaxSurfaceSide,
                                          double(p.height) / host::output::kMaxSurfaceSide);
            const double bytes = 4.0 * p.width * p.height / double(std::numeric_limits<std::int32_t>::max());
            EXPECT_GT(std::max(sides, bytes), 0.99);
        } else {
            EXPECT_EQ(p.resolution, c.resolution);
        }
    }
    for (AIRealRect refused : {AIRealRect{0, 10, kInfinity, 0}, AIRealRect{0, kInfinity, 10, 0},
                               AIRealRect{0, 10, std::nan(""), 0}, AIRealRect{-kInfinity, 10, 0, 0}}) {
        EXPECT_THROW(host::output::AreaAt(refused, 72), std::invalid_argument);
    }
    EXPECT_THROW(host::output::AreaAt({0, 10, 10, 0}, kInfinity), std::invalid_argument);
    EXPECT_THROW(host::output::AreaAt({0, 10, 10, 0}, 0), std::invalid_argument);
}

// cairo's limit of a side less one, which pixman still composites onto, and the bytes of an int.
TEST(RasterArea, OneSurfaceHoldsWhatCairoComposites)
{
    const struct {
        int width, height;
        bool fits;
    } cases[] = {{1, 1, true},         {32766, 1, true},      {1, 32766, true},     {32767, 1, false},
                 {1, 32767, false},    {0, 5, false},         {5, 0, false},        {-1, 5, false},
                 {23170, 23170, true}, {23171, 23171, false}, {32766, 16385, true}, {32766, 16386, false}};
    for (auto &c : cases)
        EXPECT_EQ(host::output::FitsOneSurface(c.width, c.height), c.fits) << c.width << " x " << c.height;
}

// A stray anchor 33,000 pt to the right of a black square: the raster holds all the art at the
// resolution that fits, and its bounds against its pixels tell that resolution.
TEST_F(HostRasterLimits, RasterizeLowersTheResolutionOfArtWiderThanOneSurface)
{
    const struct {
        ASInt16 type;
        int channels;
        std::vector<int> black, white; // the first pixel (inside the square), one far right
    } cases[] = {
        {kRasterizeCMYK, 4, {0, 0, 0, 255}, {0, 0, 0, 0}},
        {kRasterizeACMYK, 5, {0, 0, 0, 255, 255}, {0, 0, 0, 0, 0}},
        {kRasterizeGrayscale, 1, {0}, {255}},
    };
    auto &doc = open(Doc({Layer("a", {Rect(0, 0, 100, 10, Fill(Cmyk(0, 0, 0, 1))), StrayPath(33000)})}));
    const host::model::Id prep = doc.art(doc.layer(doc.layers.front())->group)->children[0];
    for (auto &c : cases) {
        SCOPED_TRACE(c.type);
        AIArtSet set = setOf(doc);
        AIRealRect bounds{};
        ASSERT_EQ(host::suites::kAIRasterizeSuiteTable.ComputeArtBounds(set, &bounds, false), kNoErr);
        ASSERT_EQ(bounds.right, 33000);
        const AIRasterizeSettings settings{c.type, 72, 0, 0};
        AIArtHandle raster = nullptr;
        ASSERT_EQ(host::suites::kAIRasterizeSuiteTable.Rasterize(set, &settings, &bounds, kPlaceAbove,
                                                                   host::ToHandle<AIArtHandle>(prep), &raster, nullptr),
                  kNoErr);
        AIRasterRecord info{};
        ASSERT_EQ(host::suites::kAIRasterSuiteTable.GetRasterInfo(raster, &info), kNoErr);
        EXPECT_EQ(info.width, host::output::kMaxSurfaceSide);
        EXPECT_EQ(info.height, 10);
        EXPECT_EQ(info.bounds.left, 0);
        EXPECT_EQ(info.bounds.top, 10);
        EXPECT_GE(info.bounds.right, 33000);
        EXPECT_LT(info.bounds.right, 33000 + 72.0 / info.width * 33000 / 72 + 1e-6); // whole pixels, one at most past
        EXPECT_LE(info.bounds.bottom, 0);
        const double resolution = info.width * 72 / (info.bounds.right - info.bounds.left);
        EXPECT_NEAR(resolution, 72.0 * 32766 / 33000, 0.01);
        const std::uint8_t *px = nullptr;
        ASInt32 length = 0;
        ASSERT_EQ(host::suites::kAIRasterSuiteTable.GetRasterPixels(raster, &px, &length), kNoErr);
        ASSERT_EQ(length, info.width * info.height * c.channels);
        const std::size_t row = std::size_t(info.width) * std::size_t(c.channels);
        EXPECT_EQ(std::vector<int>(px, px + c.channels), c.black);
        // The square ends at 100 pt, pixel 99.3 at this resolution.
        EXPECT_EQ(std::vector<int>(px + 98 * c.channels, px + 99 * c.channels), c.black);
        EXPECT_EQ(std::vector<int>(px + 5 * row + 200 * c.channels, px + 5 * row + 201 * c.channels), c.white);
        EXPECT_EQ(std::vector<int>(px + row - c.channels, px + row), c.white);
        doc.dispose(host::ToId(raster));
        host::suites::kAIArtSetSuiteTable.DisposeArtSet(&set);
    }
}

TEST_F(HostRasterLimits, RasterizeRefusesBoundsThatAreNotFinite)
{
    auto &doc = open(Doc({Layer("a", {Rect(0, 0, 10, 10, Fill(Cmyk(0, 0, 0, 1)))})}));
    const host::model::Id prep = doc.art(doc.layer(doc.layers.front())->group)->children[0];
    for (AIRealRect bounds : {AIRealRect{0, 10, kInfinity, 0}, AIRealRect{0, kInfinity, 10, 0},
                              AIRealRect{0, 10, std::nan(""), 0}}) {
        AIArtSet set = setOf(doc);
        const AIRasterizeSettings settings{kRasterizeCMYK, 72, 0, 0};
        AIArtHandle raster = nullptr;
        EXPECT_EQ(host::suites::kAIRasterizeSuiteTable.Rasterize(set, &settings, &bounds, kPlaceAbove,
                                                                   host::ToHandle<AIArtHandle>(prep), &raster, nullptr),
                  kSPBadParameterError);
        EXPECT_EQ(raster, nullptr);
        EXPECT_EQ(doc.art(doc.layer(doc.layers.front())->group)->children.size(), 1u);
        host::suites::kAIArtSetSuiteTable.DisposeArtSet(&set);
    }
}

// The PNG export of art wider than one surface: written at the resolution that fits, the art
// where it belongs. Read back with cairo's PNG reader.
TEST_F(HostRasterLimits, PngOfArtWiderThanOneSurfaceIsExportedAtTheResolutionThatFits)
{
    open(Doc({Layer("a", {Rect(0, 0, 100, 10, Fill({{"rgb", {1, 0, 0}}})), StrayPath(33000)})}));
    const fs::path file = dir / "wide.png";
    ASSERT_EQ(write(file, "Adobe PNG Format"), kNoErr);
    const auto png = outputcheck::ReadPng(file);
    EXPECT_EQ(png.width, host::output::kMaxSurfaceSide);
    EXPECT_EQ(png.height, 10);
    EXPECT_EQ(std::vector<int>(png.at(50, 5), png.at(50, 5) + 4), (std::vector<int>{255, 255, 0, 0}));
    EXPECT_EQ(std::vector<int>(png.at(200, 5), png.at(200, 5) + 4), (std::vector<int>{255, 255, 255, 255}));
}

// Raster art of more pixels a side than one surface holds (the document allows up to 1,048,576)
// draws sampled down: its left half black, its right half white, in the PNG and in a rasterize.
TEST_F(HostRasterLimits, ImagesLargerThanOneSurfaceDrawSampledDown)
{
    const int wide = 40000;
    std::string hex;
    hex.reserve(std::size_t(wide) * 2);
    for (int x = 0; x < wide; ++x)
        hex += x < wide / 2 ? "00" : "ff";
    json raster = {{"kind", "raster"}, {"bounds", {0, 10, 400, 0}}, {"width", wide}, {"height", 1},
                   {"channels", 1},    {"pixels", hex}};
    auto &doc = open(Doc({Layer("a", {raster})}));
    const fs::path file = dir / "image.png";
    ASSERT_EQ(write(file, "Adobe PNG Format"), kNoErr);
    const auto png = outputcheck::ReadPng(file);
    ASSERT_EQ(png.width, 400);
    ASSERT_EQ(png.height, 10);
    for (int x : {0, 100, 198})
        EXPECT_EQ(std::vector<int>(png.at(x, 5), png.at(x, 5) + 4), (std::vector<int>{255, 0, 0, 0})) << x;
    for (int x : {202, 300, 399})
        EXPECT_EQ(std::vector<int>(png.at(x, 5), png.at(x, 5) + 4), (std::vector<int>{255, 255, 255, 255})) << x;

    AIArtSet set = setOf(doc);
    AIRealRect bounds{0, 10, 400, 0};
    const AIRasterizeSettings settings{kRasterizeGrayscale, 72, 0, 0};
    const host::model::Id prep = doc.art(doc.layer(doc.layers.front())->group)->children[0];
    AIArtHandle made = nullptr;
    ASSERT_EQ(host::suites::kAIRasterizeSuiteTable.Rasterize(set, &settings, &bounds, kPlaceAbove,
                                                               host::ToHandle<AIArtHandle>(prep), &made, nullptr),
              kNoErr);
    const std::uint8_t *px = nullptr;
    ASInt32 length = 0;
    ASSERT_EQ(host::suites::kAIRasterSuiteTable.GetRasterPixels(made, &px, &length), kNoErr);
    ASSERT_EQ(length, 400 * 10);
    EXPECT_EQ(px[5 * 400 + 10], 0);
    EXPECT_EQ(px[5 * 400 + 390], 255);
    host::suites::kAIArtSetSuiteTable.DisposeArtSet(&set);
}

// A symbol instance whose matrix flattens it draws nothing, and the art after it still draws:
// a flat matrix must not end the whole drawing.
TEST_F(HostRasterLimits, AFlatSymbolMatrixDrawsNothingAndTheRestStillDraws)
{
    json symbols = json::array({{{"name", "Dot"}, {"art", {Rect(0, 0, 10, 10, Fill(Cmyk(0, 1, 1, 0)))}}}});
    json flat = {{"kind", "symbol"}, {"symbol", "Dot"}, {"bounds", {0, 10, 10, 0}}, {"matrix", {0, 0, 0, 0, 5, 5}}};
    json doc = Doc({Layer("a", {Rect(0, 0, 40, 20, Fill({{"rgb", {0, 0, 1}}})), flat})});
    doc["symbols"] = symbols;
    open(doc);
    const fs::path file = dir / "flat.png";
    ASSERT_EQ(write(file, "Adobe PNG Format"), kNoErr);
    const auto png = outputcheck::ReadPng(file);
    ASSERT_EQ(png.width, 40);
    EXPECT_EQ(std::vector<int>(png.at(30, 10), png.at(30, 10) + 4), (std::vector<int>{255, 0, 0, 255}));
}

TEST_F(HostRasterLimits, ImagePortsLargerThanOneSurfaceAreRefused)
{
    const AIDrawArtSuite &draw = host::suites::kAIDrawArtSuiteTable;
    for (auto [width, height] : {std::pair{40000, 10}, {10, 40000}, {32767, 1}, {30000, 30000}}) {
        AIImagePortRef port = nullptr;
        EXPECT_EQ(draw.CreateImagePort(width, height, &port), kSPBadParameterError) << width << " x " << height;
        EXPECT_EQ(port, nullptr);
    }
    AIImagePortRef port = nullptr;
    ASSERT_EQ(draw.CreateImagePort(32766, 2, &port), kNoErr);
    const std::uint8_t *px = nullptr;
    ASInt32 length = 0;
    ASSERT_EQ(draw.GetImagePixelData(port, &px, &length), kNoErr);
    EXPECT_EQ(length, 32766 * 2 * 4);
    EXPECT_EQ(draw.DestroyImagePort(port), kNoErr);
}

} // namespace
