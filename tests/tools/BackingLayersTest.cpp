// The white and black backing layers and the print-layer setting, run from their menu items and
// launcher buttons in the real host with their dialogs driven as a user drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandFixture.h"
#include "frame/Language.h"
#include "hostapi/AIPreference.h"
#include "hostapi/FourCC.h"
#include "tools/commands/PrintOutput.h"
#include "tools/plugin/Launcher.h"

namespace {

namespace fx = outputcheck::fixtures;
using commandtest::DialogRun;
using commandtest::On;
using commandtest::Press;
using commandtest::SetBool;

class BackingLayers : public commandtest::CommandTest {
protected:
    void SetUp() override { setenv(kFixedTimeVariable, "140509", 1); }
    void TearDown() override
    {
        CommandTest::TearDown();
        unsetenv(kFixedTimeVariable);
    }

    void Open(const nlohmann::json &doc, const nlohmann::json &settings = nlohmann::json::object())
    {
        Start(settings);
        CommandTest::Open(doc);
    }
};

constexpr ASInt32 kLayerSelectDialog = 16062, kSettingDialog = 16062;
constexpr ASInt32 kOk = 1, kCancel = 2, kPrintLayerCheck = 3;
constexpr const char *kWhiteBlackItem = "Tessaline Plyweave";
// The settings item shares its name with the white and black item: it is the second of that name.
constexpr const char *kSettingsItem = "Tessaline Plyweave#2";

// Chooses a mode (radio item 3 + mode) and presses OK.
DialogRun ChooseStack(int mode)
{
    return {kLayerSelectDialog, {SetBool(3 + mode, true), Press(kOk)}};
}

struct Layer {
    std::string title;
    nlohmann::json art;
};

std::vector<Layer> Layers(const nlohmann::json &doc)
{
    std::vector<Layer> layers;
    for (auto &layer : doc["layers"])
        layers.push_back({layer.value("title", ""), layer["art"]});
    return layers;
}

std::vector<std::string> Titles(const nlohmann::json &doc)
{
    std::vector<std::string> titles;
    for (auto &layer : Layers(doc))
        titles.push_back(layer.title);
    return titles;
}

// The corners of a rectangle path as (left, bottom, right, top).
std::vector<double> Corners(const nlohmann::json &path)
{
    double l = 1e9, b = 1e9, r = -1e9, t = -1e9;
    for (auto &segment : path["segments"]) {
        double x = segment["p"][0], y = segment["p"][1];
        l = std::min(l, x), b = std::min(b, y), r = std::max(r, x), t = std::max(t, y);
    }
    return {l, b, r, t};
}

nlohmann::json TwoLayers()
{
    return fx::Doc({fx::Layer("A", {fx::Rect(20, 30, 80, 90, fx::Fill(fx::Cmyk(1, 0, 0, 0)))}),
                    fx::Layer("B", {fx::Rect(50, 10, 120, 60, fx::Fill(fx::Cmyk(0, 1, 0, 0)))})});
}

// Each mode's stack, from the top, directly below the top layer; each new layer holds one
// rectangle over the art, filled with its CMYK colour and unstroked.
TEST_F(BackingLayers, EachModeInsertsItsStackBelowTheTopLayer)
{
    const struct {
        int mode;
        std::vector<std::string> titles;
        std::vector<double> blacks; // the black value of each inserted layer's fill
    } cases[] = {
        {1, {"A", "white", "B"}, {0}},
        {2, {"A", "white", "black", "B"}, {0, double(0.3f)}},
        {3, {"A", "white", "black", "white", "B"}, {0, 1, 0}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.mode);
        Open(TwoLayers());
        Run(kWhiteBlackItem, {ChooseStack(c.mode)});
        const nlohmann::json doc = Saved();
        EXPECT_EQ(Titles(doc), c.titles);
        auto layers = Layers(doc);
        for (std::size_t n = 0; n < c.blacks.size(); ++n) {
            const nlohmann::json &art = layers[1 + n].art;
            ASSERT_EQ(art.size(), 1u);
            EXPECT_EQ(Corners(art[0]), (std::vector<double>{20, 10, 120, 90}));
            const nlohmann::json &style = art[0]["style"];
            EXPECT_TRUE(style["fill"]["on"].get<bool>());
            const bool white = layers[1 + n].title == "white";
            EXPECT_EQ(style["fill"]["color"]["cmyk"], (nlohmann::json{0, 0, white ? 1 : 0, c.blacks[n]}));
            EXPECT_FALSE(style.contains("stroke") && style["stroke"].value("on", false));
        }
        for (auto &entry : RunEntries())
            EXPECT_NE(entry.value("event", ""), "alert") << entry.dump();
    }
}

// The mode chosen last is shown the next time, and a second run adds a second "white" directly
// below the top layer.
TEST_F(BackingLayers, RunsAgainWithTheModeChosenLast)
{
    Open(TwoLayers());
    Run(kWhiteBlackItem, {ChooseStack(1)});
    std::vector<bool> shown;
    auto look = [&](WxADMDialog &d) { shown = {On(d, 4), On(d, 5), On(d, 6)}; };
    Run(kWhiteBlackItem, {{kLayerSelectDialog, {look, Press(kOk)}}});
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
    const nlohmann::json doc = Saved();
    EXPECT_EQ(Titles(doc), (std::vector<std::string>{"A", "white", "white", "B"}));
    // The newer layer lies directly below the top layer: its rectangle covers the older one too.
    EXPECT_EQ(Corners(doc["layers"][1]["art"][0]), (std::vector<double>{20, 10, 120, 90}));
}

// Art that is hidden on a visible layer counts for the rectangle; art on a hidden layer does not.
TEST_F(BackingLayers, HiddenArtEnlargesTheRectangleHiddenLayersDoNot)
{
    auto hidden = [](nlohmann::json art) {
        art["hidden"] = true;
        return art;
    };
    Open(fx::Doc({fx::Layer("A", {fx::Rect(20, 30, 80, 90, fx::Fill(fx::Cmyk(1, 0, 0, 0))),
                                  hidden(fx::Rect(150, 150, 180, 190, fx::Fill(fx::Cmyk(1, 0, 0, 0))))}),
                  fx::Layer("B", {fx::Rect(50, 10, 120, 60, fx::Fill(fx::Cmyk(0, 1, 0, 0)))}),
                  fx::Layer("C", {fx::Rect(0, 0, 10, 5, fx::Fill(fx::Cmyk(0, 0, 1, 0)))}, false)}));
    Run(kWhiteBlackItem, {ChooseStack(1)});
    EXPECT_EQ(Corners(Saved()["layers"][1]["art"][0]), (std::vector<double>{20, 10, 180, 190}));
}

// Fewer than two visible layers: 'DOC?' is shown and no dialog opens; two visible layers beside a
// hidden one are enough. Cancel leaves the document as it was.
TEST_F(BackingLayers, NeedsTwoVisibleLayers)
{
    auto art = [] { return nlohmann::json{fx::Rect(20, 30, 80, 90, fx::Fill(fx::Cmyk(1, 0, 0, 0)))}; };
    const struct {
        const char *what;
        nlohmann::json doc;
        bool accepted;
    } cases[] = {
        {"one layer", fx::Doc({fx::Layer("A", art())}), false},
        {"one visible, two hidden",
         fx::Doc({fx::Layer("A", art(), false), fx::Layer("B", art()), fx::Layer("C", art(), false)}), false},
        {"two visible, one hidden",
         fx::Doc({fx::Layer("A", art()), fx::Layer("B", art(), false), fx::Layer("C", art())}), true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.doc);
        std::vector<DialogRun> dialogs;
        if (c.accepted)
            dialogs.push_back({kLayerSelectDialog, {Press(kCancel)}});
        Run(kWhiteBlackItem, dialogs);
        const std::vector<std::string> refused{std::string("alert:") + Tag2Msg("<kNoDocumentErrMsg>")};
        EXPECT_EQ(Events(), c.accepted ? std::vector<std::string>{} : refused);
        EXPECT_TRUE(Unchanged());
    }
}

// The settings dialog shows the stored switch; OK stores what the check box shows, Cancel nothing.
// The print output follows the switch from then on.
TEST_F(BackingLayers, TheSettingSwitchesThePrintOutputToOneFilePerInk)
{
    Open(TwoLayers(), {{"PrintLayerCheck", false}});
    const struct {
        bool click;
        ASInt32 close;
        bool shownBefore, stored;
    } steps[] = {
        {true, kCancel, false, false}, // a cancelled change is not kept
        {true, kOk, false, true},
        {false, kOk, true, true},
        {false, kCancel, true, true},
    };
    for (auto &s : steps) {
        bool shown = !s.shownBefore;
        auto look = [&](WxADMDialog &d) {
            shown = On(d, kPrintLayerCheck);
            if (s.click)
                SetBool(kPrintLayerCheck, !shown)(d);
        };
        Run(kSettingsItem, {{kSettingDialog, {look, Press(s.close)}}});
        EXPECT_EQ(shown, s.shownBefore);
        EXPECT_EQ(Stored("PrintLayerCheck"), s.stored);
        EXPECT_TRUE(Unchanged());
    }

    AnswerSaveDialog({(dir_ / "job.eps").string()});
    Run("Tessaline Tessaline Output");
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(commandtest::FileName(Written()[0]), "job_Tsl_LAYER_01_140509_01_05.eps");
}

// A store that fails is not looked at: nothing is shown and the switch holds until the host quits.
TEST_F(BackingLayers, AFailedStoreOfTheSettingIsNotLookedAt)
{
    Open(TwoLayers(), {{"PrintLayerCheck", false}});
    host_->faults().inject(kAIPreferenceSuite, "PutBooleanPreference",
                           host_->faults().calls(kAIPreferenceSuite, "PutBooleanPreference") + 1, ASErr(FourCC("PWRT")));
    Run(kSettingsItem, {{kSettingDialog, {SetBool(kPrintLayerCheck, true), Press(kOk)}}});
    EXPECT_TRUE(Events().empty()) << commandtest::json(Events()).dump();
    EXPECT_EQ(Stored("PrintLayerCheck"), false);
    bool shown = false;
    Run(kSettingsItem, {{kSettingDialog, {[&](WxADMDialog &d) { shown = On(d, kPrintLayerCheck); }, Press(kCancel)}}});
    EXPECT_TRUE(shown);
}

// The launcher's buttons 9 and 7 open the same dialogs as the menu items.
TEST_F(BackingLayers, TheLauncherButtonsRunBothCommands)
{
    Open(TwoLayers(), {{"PrintLayerCheck", false}});
    Drive(
        [] {
            PanelWindowProc(9);
            PanelWindowProc(7);
        },
        {{kLayerSelectDialog, {SetBool(6, true), Press(kOk)}},
         {kSettingDialog, {SetBool(kPrintLayerCheck, true), Press(kOk)}}});
    EXPECT_EQ(Titles(Saved()), (std::vector<std::string>{"A", "white", "black", "white", "B"}));
    EXPECT_EQ(Stored("PrintLayerCheck"), true);
}

// Both commands in the host program on the example label, their dialogs answered by a script:
// the settings first (both dialogs have the id 16062, so the entries go in the order they open).
TEST_F(BackingLayers, TheHostProgramRunsBothOnTheExampleLabel)
{
    auto script = dir_ / "script.json", prefs = dir_ / "preferences.json", saved = dir_ / "saved.tdoc.json";
    std::ofstream(script) << nlohmann::json{
        {"dialogs",
         {{{"dialog", kSettingDialog}, {"steps", {{{"set", kPrintLayerCheck}, {"bool", true}}, {{"press", kOk}}}}},
          {{"dialog", kLayerSelectDialog}, {"steps", {{{"set", 5}, {"bool", true}}, {{"press", kOk}}}}}}}}.dump();
    std::ofstream(prefs) << nlohmann::json{{"Tessaline", {{"OnlineInfoCheck", false}}}}.dump();
    auto r = outputcheck::RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--prefs",
                                   prefs.string(), "--script", script.string(), "--open",
                                   TSL_SOURCE_DIR "/examples/label.tdoc.json", "--run", "Tessaline Plyweave#2", "--run",
                                   "Tessaline Plyweave", "--save", saved.string(), "--shutdown"});
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(saved);
    EXPECT_EQ(Titles(nlohmann::json::parse(in)),
              (std::vector<std::string>{"Cut", "white", "black", "Gloss", "Artwork", "Underlay"}));
    std::ifstream stored(prefs);
    EXPECT_EQ(nlohmann::json::parse(stored)["Tessaline"]["PrintLayerCheck"], true);
}

} // namespace
