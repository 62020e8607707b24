// The taper run from its menu item in the real host with its dialog driven as a user drives it.
// The expected numbers were computed apart from the code, with a small script that rounds every
// step to single precision as the command does (S = sqrt(H² + ((U − L) / 2)²), C = π · U, W = C / 6,
// r = (U + L) / 2L, d = 1 − 1 / r), and the final shapes from the host's envelope rule of
// docs/host-geometry.md (x' = cx + (x − cx) · (1 + d · (2 (y − b) / (t − b) − 1)) over the
// widened band's bounds).
#include <clocale>

#include "CommandFixture.h"
#include "frame/Language.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIEnvelope.h"
#include "hostapi/AIPreference.h"
#include "host/model/Builder.h"
#include "tools/commands/Taper.h"
#include "tools/plugin/PluginGlobals.h"

namespace {

namespace fx = outputcheck::fixtures;
using commandtest::Anchors;
using commandtest::BoundsOf;
using commandtest::DialogRun;
using commandtest::Press;
using commandtest::SetFloat;
using nlohmann::json;

constexpr const char *kTaperItem = "Tessaline Taper";
enum : ASInt32 { kOk = 1, kCancel = 2, kUpper = 8, kLower = 9, kHeight = 10, kPosition = 11 };

float Mm(double millimetres)
{
    return float(millimetres * 72 / 25.4);
}

json Selected(json art)
{
    art["selected"] = true;
    return art;
}

json Cyan()
{
    return fx::Fill(fx::Cmyk(1, 0, 0, 0));
}

// A selected 100 × 80 pt rectangle at (30, 60) on "Art" over an unselected one on "Other".
json RectangleDocument()
{
    return fx::Doc({fx::Layer("Art", {Selected(fx::Rect(30, 60, 130, 140, Cyan()))}),
                    fx::Layer("Other", {fx::Rect(150, 10, 190, 30, Cyan())})});
}

DialogRun OkWith(std::vector<commandtest::DialogStep> steps = {})
{
    steps.push_back(Press(kOk));
    return {kTaperDialogId, steps};
}

class Taper : public commandtest::CommandTest {
protected:
    json TaperLayer() { return Saved()["layers"][0]; }
};

TEST(TaperValues, DerivedValuesAndFrameNamesInSinglePrecision)
{
    const struct {
        float upper, lower, height, position;
        float slant, circumference, recommended, ratio, distortion;
        const char *name;
    } cases[] = {
        {226.77165f, 170.07874f, 311.81104f, 85.03937f, 313.09686279296875f, 712.4241943359375f, 118.73736572265625f,
         1.1666667461395264f, 0.14285719394683838f, "Tsl_Taper_Frame_080.00_060.00_110.00_030.00"},
        {Mm(100), Mm(50), Mm(200), Mm(12.5), 571.3411254882812f, 890.5302124023438f, 148.4217071533203f, 1.5f,
         0.3333333134651184f, "Tsl_Taper_Frame_100.00_050.00_200.00_012.50"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TaperDerived d = DeriveTaper(c.upper, c.lower, c.height);
        EXPECT_EQ(d.slantHeight, c.slant);
        EXPECT_EQ(d.circumference, c.circumference);
        EXPECT_EQ(d.recommendedWidth, c.recommended);
        EXPECT_EQ(d.ratio, c.ratio);
        EXPECT_EQ(d.distortion, c.distortion);
        EXPECT_EQ(MediaFrameName(c.upper, c.lower, c.height, c.position), c.name);
    }
    // The name follows the process locale, which is the kept locale while the dialog is open.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    EXPECT_EQ(MediaFrameName(cases[0].upper, cases[0].lower, cases[0].height, cases[0].position),
              "Tsl_Taper_Frame_080,00_060,00_110,00_030,00");
    std::setlocale(LC_NUMERIC, "C");
}

// The default parameters on a 100 × 80 pt rectangle: the copy is widened by r = 7/6 and warped, so
// its top edge grows and its bottom edge shrinks; the final frame holds it and reaches P below
// it; the artboard fits the frame; every other layer is hidden; the four values are stored.
TEST_F(Taper, TheDefaultsWidenAndWarpTheCopyAndFrameIt)
{
    Start();
    Open(RectangleDocument());
    Run(kTaperItem, {OkWith()});
    EXPECT_TRUE(Alerts().empty());
    const json saved = Saved();
    ASSERT_EQ(saved["layers"].size(), 3u);
    const json layer = saved["layers"][0];
    EXPECT_EQ(layer["title"], "Tsl_Taper_Layer1");
    EXPECT_TRUE(layer["visible"].get<bool>());
    for (int n : {1, 2})
        EXPECT_FALSE(saved["layers"][n]["visible"].get<bool>()) << n;

    ASSERT_EQ(layer["art"].size(), 2u);
    const json frame = layer["art"][0];
    EXPECT_EQ(frame.value("name", ""), kTaperFrameName);
    EXPECT_FALSE(frame["style"]["fill"]["on"].get<bool>());
    EXPECT_FALSE(frame["style"]["stroke"]["on"].get<bool>());
    const auto f = BoundsOf(Anchors(frame));
    EXPECT_NEAR(f.left, 34.54801553371889, 1e-4);
    EXPECT_NEAR(f.right, 152.11866384860534, 1e-4);
    EXPECT_NEAR(f.top, 140, 1e-4);
    EXPECT_NEAR(f.bottom, -25.03936767578125, 1e-4);

    // The artwork: the copies' group holding the warped rectangle, corners (x at y = 60, 140).
    const json copies = layer["art"][1];
    ASSERT_EQ(copies["kind"], "group");
    ASSERT_EQ(copies["art"].size(), 1u);
    const auto corners = Anchors(copies["art"][0]);
    ASSERT_EQ(corners.size(), 4u);
    const std::pair<double, double> expected[] = {
        {38.80655038169755, 60}, {34.54801553371889, 140}, {152.11866384860534, 140}, {147.86012900062667, 60}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].first, expected[i].first, 1e-4) << i;
        EXPECT_NEAR(corners[i].second, expected[i].second, 1e-4) << i;
    }

    const json artboard = saved["artboards"][0]["bounds"];
    EXPECT_NEAR(artboard[0].get<double>(), f.left, 1e-6);
    EXPECT_NEAR(artboard[1].get<double>(), f.top, 1e-6);
    EXPECT_NEAR(artboard[2].get<double>(), f.right, 1e-6);
    EXPECT_NEAR(artboard[3].get<double>(), f.bottom, 1e-6);

    // The user's art stays on its (now hidden) layer as it was.
    EXPECT_EQ(Anchors(saved["layers"][1]["art"][0]), Anchors(fx::Rect(30, 60, 130, 140, Cyan())));
    for (auto [key, value] : {std::pair{"TaperDiameterUpper", 226.77165f}, std::pair{"TaperDiameterLower", 170.07874f},
                              std::pair{"TaperMediaHeight", 311.81104f}, std::pair{"TaperDesignPsition", 85.03937f}})
        EXPECT_EQ(*host_->preferences().find("Tessaline", key), double(value)) << key;
}

// Equal diameters: no widening and no envelope; the media frame goes and the final frame is the
// art's bounds reaching P below.
TEST_F(Taper, EqualDiametersOnlyFrameTheCopy)
{
    Start();
    Open(RectangleDocument());
    Run(kTaperItem, {OkWith({SetFloat(kLower, Mm(80))})});
    EXPECT_TRUE(Alerts().empty());
    for (auto &entry : host_->journal().entries())
        EXPECT_NE(entry.value("operation", ""), "make envelope");
    const json layer = TaperLayer();
    ASSERT_EQ(layer["art"].size(), 2u);
    const auto f = BoundsOf(Anchors(layer["art"][0]));
    EXPECT_EQ(f.left, 30);
    EXPECT_EQ(f.right, 130);
    EXPECT_EQ(f.top, 140);
    EXPECT_NEAR(f.bottom, 60 - double(Mm(30)), 1e-6);
    EXPECT_EQ(Anchors(layer["art"][1]["art"][0]), Anchors(fx::Rect(30, 60, 130, 140, Cyan())));
}

// The fit check on the single-precision S, C and W: exactly S − P tall or C wide passes, a point
// more fails with 0x700F and leaves the document; wider than C / 6 cautions once and goes on.
TEST_F(Taper, TheFitCheckAndTheRecommendedWidth)
{
    const double slant = 313.09686279296875, circumference = 712.4241943359375;
    char caution[128];
    const struct {
        const char *what;
        double width, height;
        bool fits, cautioned;
    } cases[] = {
        {"exactly S tall", 50, slant, true, false},
        {"a point taller", 50, slant + 1, false, false},
        {"exactly C wide", circumference, 50, true, true},
        {"a point wider", circumference + 1, 50, false, false},
        {"wider than C / 6", 120, 50, true, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Open(fx::Doc({fx::Layer("Art", {Selected(fx::Rect(0, 0, c.width, c.height, Cyan()))})}));
        // The design position 0, so that the band's whole slant height is free.
        Run(kTaperItem, {OkWith({SetFloat(kPosition, 0)})});
        std::vector<std::string> expected;
        if (c.cautioned) {
            std::snprintf(caution, sizeof caution, Tag2Msg("<kTaperFrameRecomOverMsg>"), 41.9f);
            expected.push_back(caution);
        }
        if (!c.fits)
            expected.push_back(Tag2Msg("<kTaperFrameOverErrMsg>"));
        EXPECT_EQ(Alerts(), expected);
        EXPECT_EQ(Unchanged(), !c.fits);
        EXPECT_EQ(host_->preferences().find("Tessaline", "TaperDiameterUpper") != nullptr, c.fits);
    }
}

// Before the dialog: two artboards, nothing selected, selected placed art; the cancel; a failing
// host call inside the OK. Each leaves the document as it was and shows what it must.
TEST_F(Taper, RefusalsCancelsAndFailuresLeaveTheDocumentAsItWas)
{
    json twoArtboards = RectangleDocument();
    twoArtboards["artboards"].push_back({{"name", "Artboard 2"}, {"bounds", {300, 200, 500, 0}}});
    json placed = RectangleDocument();
    placed["layers"][0]["art"].push_back(
        {{"kind", "placed"}, {"selected", true}, {"bounds", {10, 50, 40, 20}}, {"file", "/tmp/none.png"}});
    ExpectUnchanged(kTaperItem,
                    {
                        {"two artboards", twoArtboards, {}, "<kMultipleArtboardErrMsg>"},
                        {"nothing selected", fx::Doc({fx::Layer("Art", {fx::Rect(30, 60, 130, 140, Cyan())})}), {},
                         "<kPathNotSelectMsg>"},
                        {"placed art", placed, {}, "<kImpossibleArt4ErrMsg>"},
                        {"cancel", RectangleDocument(), {{kTaperDialogId, {Press(kCancel)}}}, nullptr},
                        {"the envelope fails", RectangleDocument(), {OkWith()}, commandtest::kInjectedFailure,
                         kAIEnvelopeSuite, "MakeEnvelope"},
                        {"naming the frame fails", RectangleDocument(), {OkWith()}, commandtest::kInjectedFailure,
                         kAIArtSuite, "SetArtName"},
                    });
    // Nothing was stored by the runs that failed.
    EXPECT_EQ(host_->preferences().find("Tessaline", "TaperDiameterUpper"), nullptr);
}

// Values that cannot be stored (a damaged preference file answers every write 'PWRT') do not roll
// the taper back, and nothing is shown: the new layer, its art and its frame stay.
TEST_F(Taper, ValuesThatCannotBeStoredLeaveTheTaper)
{
    Start();
    Open(RectangleDocument());
    host_->faults().inject(kAIPreferenceSuite, "PutRealPreference",
                           host_->faults().calls(kAIPreferenceSuite, "PutRealPreference") + 1, ASErr(FourCC("PWRT")));
    Run(kTaperItem, {OkWith()});
    EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
    const json saved = Saved();
    ASSERT_EQ(saved["layers"].size(), 3u);
    EXPECT_EQ(TaperLayer()["art"][0]["name"], "Tsl_Taper_Frame");
    EXPECT_FALSE(saved["layers"][1]["visible"].get<bool>());
    EXPECT_EQ(host_->preferences().find("Tessaline", "TaperDiameterUpper"), nullptr);
    EXPECT_NE(host_->preferences().find("Tessaline", "TaperDiameterLower"), nullptr);
}

// Lowering the upper diameter below the lower one lowers the lower one with it, and the same for
// the media height and the design position; the limits follow.
TEST_F(Taper, TheLowerValuesFollowTheUpperOnes)
{
    Start();
    Open(RectangleDocument());
    float lower = 0, lowerMaximum = 0, position = 0, positionMaximum = 0;
    auto look = [&](WxADMDialog &d) {
        lower = itemsuite::WxGetFloatValue(commandtest::Item(d, kLower));
        lowerMaximum = itemsuite::WxGetMaxFloatValue(commandtest::Item(d, kLower));
        position = itemsuite::WxGetFloatValue(commandtest::Item(d, kPosition));
        positionMaximum = itemsuite::WxGetMaxFloatValue(commandtest::Item(d, kPosition));
    };
    Run(kTaperItem, {{kTaperDialogId,
                      {SetFloat(kUpper, Mm(50)), SetFloat(kPosition, Mm(100)), SetFloat(kHeight, Mm(50)), look,
                       Press(kCancel)}}});
    EXPECT_FLOAT_EQ(lower, Mm(50));
    EXPECT_FLOAT_EQ(lowerMaximum, Mm(50));
    EXPECT_FLOAT_EQ(position, Mm(50));
    EXPECT_FLOAT_EQ(positionMaximum, Mm(50));
}

// Stored values outside their ranges come back as the defaults; a missing key leaves the value.
TEST_F(Taper, StoredValuesOutOfRangeOpenAsTheDefaults)
{
    Start({{"TaperDiameterUpper", double(Mm(120))}, {"TaperMediaHeight", double(Mm(20))},
           {"TaperDesignPsition", double(Mm(40))}});
    Open(RectangleDocument());
    std::vector<float> shown;
    Run(kTaperItem, {{kTaperDialogId,
                      {[&](WxADMDialog &d) {
                           for (ASInt32 item : {kUpper, kLower, kHeight, kPosition})
                               shown.push_back(itemsuite::WxGetFloatValue(commandtest::Item(d, item)));
                       },
                       Press(kCancel)}}});
    EXPECT_EQ(shown, (std::vector<float>{Mm(80), Mm(60), Mm(110), Mm(40)}));
}

// A document in isolation mode leaves it first; a layer named with the prefix and 1 makes the new
// one number 2.
TEST_F(Taper, IsolationModeIsLeftAndTheLayerNumberGoesOn)
{
    Start();
    json document = RectangleDocument();
    document["layers"].push_back(fx::Layer("Tsl_Taper_Layer1", json::array()));
    Open(document);
    Doc().isolatedArt = host::model::LayerGroup(Doc(), 0);
    Run(kTaperItem, {OkWith()});
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(Doc().isolatedArt, host::model::kNoId);
    EXPECT_EQ(TaperLayer()["title"], "Tsl_Taper_Layer2");
}

// The command as a script runs it on the bundled label design.
TEST_F(Taper, TheHostProgramTapersTheExample)
{
    auto script = dir_ / "script.json", saved = dir_ / "taper.tdoc.json";
    std::ofstream(script) << json{{"dialogs", {{{"dialog", kTaperDialogId}, {"steps", {{{"press", kOk}}}}}}}}.dump();
    auto r = outputcheck::RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--script",
                                   script.string(), "--open", TSL_SOURCE_DIR "/examples/taper.tdoc.json", "--run",
                                   kTaperItem, "--save", saved.string(), "--shutdown"});
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(saved);
    const json document = json::parse(in);
    ASSERT_EQ(document["layers"].size(), 3u);
    const json layer = document["layers"][0];
    EXPECT_EQ(layer["title"], "Tsl_Taper_Layer1");
    EXPECT_EQ(layer["art"][0].value("name", ""), kTaperFrameName);
    EXPECT_EQ(layer["art"][1]["art"][0].value("name", ""), "Label");
    EXPECT_FALSE(document["layers"][1]["visible"].get<bool>());
}

} // namespace
