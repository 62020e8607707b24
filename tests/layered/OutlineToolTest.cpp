// The layered output ("Tessaline Lamina") in the real host: the document checks, the second
// layer's fills, the two composite rasters in the frame layer while the dialog is open, and the
// rollback on Cancel.
#include "tools/CommandFixture.h"

#include <set>

#include "layered/LayersExample.h"
#include "layered/plugin/PluginGlobals.h"

namespace {

using commandtest::DialogRun;
using commandtest::json;

constexpr ASInt32 kOutlineDialogId = 16052;
constexpr ASInt32 kCancelButton = 19;

using layerstest::Example;
using layerstest::WithLayers;

class OutlineTool : public commandtest::CommandTest {
protected:
    OutlineTool() { bundle_ = TSL_PLUGINS_DIR "/AI25/Korvane PlyweaveAI25.aip"; }

    const json *FrameLayer(const json &document)
    {
        for (auto &layer : document["layers"])
            if (layer["title"] == "<kFrameLayerName>")
                return &layer;
        return nullptr;
    }
};

TEST_F(OutlineTool, RefusesDocumentsThatAreNotThreeToFiveVisibleLayers)
{
    const struct {
        const char *what;
        json document;
    } cases[] = {
        {"two layers", WithLayers(2)},
        {"six layers", WithLayers(6)},
        {"four layers, one hidden", WithLayers(4, 2)},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Open(c.document);
        Run("Tessaline Lamina");
        EXPECT_TRUE(Unchanged());
        EXPECT_EQ(Alerts(), std::vector<std::string>{Tag2Msg("<kPlyweeveDlgErrorMessage>")});
    }
}

// A layer without art that shows would give its composite and its file nothing: the alert names
// it and what it lacks, before anything changes, for three, four and five layers alike.
TEST_F(OutlineTool, ALayerWithoutArtIsNamedInTheAlert)
{
    auto hideAll = [](json &art) {
        for (json &a : art)
            a["hidden"] = true;
    };
    json empty = WithLayers(4), hidden = WithLayers(3), emptySubLayer = WithLayers(5);
    empty["layers"][1]["art"] = json::array();
    hideAll(hidden["layers"][2]["art"]);
    emptySubLayer["layers"][0]["art"] = json::array({{{"kind", "layer"}, {"title", "Inner"}, {"visible", true}, {"printed", true}, {"art", json::array()}}});
    const struct {
        const char *what;
        json document;
        const char *layer;
    } cases[] = {
        {"an empty layer", empty, "White"},
        {"a layer of hidden art", hidden, "Primer"},
        {"a layer holding an empty sub-layer", emptySubLayer, "Colour"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Open(c.document);
        Run("Tessaline Lamina");
        EXPECT_TRUE(Unchanged());
        EXPECT_EQ(Alerts(), std::vector<std::string>{MessageWithText(Tag2Msg("<kLayerWithoutArtMsg>"), c.layer)});
        EXPECT_EQ(Alerts().front().find("IDX"), std::string::npos);
    }
}

// While the dialog is open the frame layer holds the composites; Cancel puts everything back.
TEST_F(OutlineTool, FourLayersGiveBothCompositesAndCancelRollsBack)
{
    Start();
    Open(Example());
    json during;
    bool lightOn = false, lightOff = false;
    Run("Tessaline Lamina", {DialogRun{kOutlineDialogId,
                                       {[&](WxADMDialog &) {
                                            during = Saved();
                                            lightOn = g->lightOnPreview != nullptr;
                                            lightOff = g->lightOffPreview != nullptr;
                                        },
                                        commandtest::Press(kCancelButton)}}});
    EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
    EXPECT_TRUE(lightOn);
    EXPECT_TRUE(lightOff);
    ASSERT_FALSE(during.is_null());
    const json *frame = FrameLayer(during);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE((*frame)["printed"].get<bool>());
    std::multiset<int> sides;
    for (auto &art : (*frame)["art"])
        if (art["kind"] == "raster") {
            EXPECT_EQ(art["width"], art["height"]);
            EXPECT_EQ(art["channels"], 4);
            sides.insert(art["width"].get<int>());
        }
    // Front to back: the light-off composite of the whole stack, the four layers' rasters at
    // their own bounds (the stroked square is 2 pt larger), the light-on composite.
    EXPECT_EQ(sides, (std::multiset<int>{40, 20, 22, 20, 40, 40})) << (*frame).dump();
    // The whole-stack rasters in paint order: the light-off composite in front, then the base
    // layer's raster, the light-on composite at the back.
    std::vector<json> whole;
    for (auto &art : (*frame)["art"])
        if (art["kind"] == "raster" && art["width"] == 40)
            whole.push_back(art);
    ASSERT_EQ(whole.size(), 3u);
    const json &lightOffRaster = whole.front();
    const json &lightOnRaster = whole.back();
    // CMYK pixels (hexadecimal) at image positions, rows from the top: the cyan square top left,
    // the yellow one bottom right, the grey base; the cleared second layer shows in neither.
    const struct {
        int x, y;
        const char *lightOn, *lightOff;
    } pixels[] = {
        {5, 5, "ff000019", "ff000000"},    // cyan over the base, multiplied / cyan alone
        {35, 35, "0000ff19", "00000000"},  // yellow over the base / nothing
        {20, 20, "0000ff19", "00000000"},  // the middle, where the magenta square was
        {35, 5, "00000019", "00000000"},   // the base alone / nothing
        {25, 12, "00000019", "00000000"},  // the magenta square alone: its fill is cleared
    };
    for (auto &p : pixels) {
        const std::size_t at = std::size_t(4 * 2 * (p.y * 40 + p.x));
        EXPECT_EQ(lightOnRaster["pixels"].get<std::string>().substr(at, 8), p.lightOn) << p.x << "," << p.y;
        EXPECT_EQ(lightOffRaster["pixels"].get<std::string>().substr(at, 8), p.lightOff) << p.x << "," << p.y;
    }
    // The second layer's fill is cleared for the time of the dialog, its stroke kept.
    const json &white = during["layers"][1]["art"][0]["style"];
    EXPECT_EQ(white["fill"]["color"]["cmyk"], json::array({0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(white["stroke"]["color"]["cmyk"], json::array({0.0, 0.0, 1.0, 0.0}));
    // The locked layer was unlocked for the selection.
    EXPECT_TRUE(during["layers"][2]["editable"].get<bool>());

    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(g->lightOffPreview, nullptr);
}

TEST_F(OutlineTool, ThreeAndFiveLayersHaveNoLightOnComposite)
{
    for (int count : {3, 5}) {
        SCOPED_TRACE(count);
        Start();
        Open(WithLayers(count));
        bool lightOn = true, lightOff = false;
        Run("Tessaline Lamina", {DialogRun{kOutlineDialogId,
                                           {[&](WxADMDialog &) {
                                                lightOn = g->lightOnPreview != nullptr;
                                                lightOff = g->lightOffPreview != nullptr;
                                            },
                                            commandtest::Press(kCancelButton)}}});
        EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
        EXPECT_FALSE(lightOn);
        EXPECT_TRUE(lightOff);
        EXPECT_TRUE(Unchanged());
    }
}

TEST_F(OutlineTool, AFailedRasterizeIsShownAndRolledBack)
{
    Start();
    Open(Example());
    host_->faults().inject("AI Rasterize Suite", "Rasterize", 1, commandtest::kInjectedCode);
    Run("Tessaline Lamina");
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(Alerts(), std::vector<std::string>{MessageWithText(Tag2Msg("<kErrorMsg>"), "'BOOM'")});
}

} // namespace
