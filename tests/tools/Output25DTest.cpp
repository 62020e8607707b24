// The 2.5D relief output run from its menu item in the real host: the selection rule, the dialog
// driven through the dialog layer as a user drives it, the file names with the time of day fixed,
// and every file separated by Ghostscript: the emboss plate must hold exactly the selected paths'
// area and the other files must be those the print output writes. The document must be as it was
// afterwards, whatever happened.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CommandFixture.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIPreference.h"
#include "hostapi/FourCC.h"
#include "tools/commands/Output25D.h"
#include "tools/commands/PrintOutput.h"
#include "tools/commands/PrintOutput25D.h"

namespace {

namespace fx = outputcheck::fixtures;
using commandtest::DialogRun;
using commandtest::DialogStep;
using commandtest::Entries;
using commandtest::FileName;
using commandtest::On;
using commandtest::Press;
using commandtest::SetBool;
using commandtest::SetText;
using commandtest::Text;
using outputcheck::Separate;
using outputcheck::Separation;

constexpr ASInt32 kReliefDialog = 16079;
constexpr ASInt32 kOk = 1, kCancel = 2, kStandard = 13, kHighSpeed = 14, kLevel = 15;
constexpr const char *kReliefItem = "Tessaline 2.5D Tsl Output";

nlohmann::json Named(nlohmann::json art, const std::string &name, bool selected = false)
{
    art["name"] = name;
    art["selected"] = selected;
    return art;
}

nlohmann::json Group(nlohmann::json members, bool clipped = false)
{
    return {{"kind", "group"}, {"clipped", clipped}, {"art", members}};
}

nlohmann::json Unpainted()
{
    return {{"fill", {{"on", false}, {"color", "none"}}}};
}

class Relief : public commandtest::CommandTest {
protected:
    void SetUp() override { setenv(kFixedTimeVariable, "140509", 1); }

    void TearDown() override
    {
        if (acquired_)
            releaseSuites(host_->basicSuite());
        CommandTest::TearDown();
        unsetenv(kFixedTimeVariable);
    }

    void Open(const nlohmann::json &doc, const nlohmann::json &settings = nlohmann::json::object())
    {
        Start(settings);
        CommandTest::Open(doc);
    }

    void Open(const std::filesystem::path &file, const nlohmann::json &settings)
    {
        Start(settings);
        CommandTest::Open(file);
    }

    // The names of the art the selection rule takes, in its order.
    std::vector<std::string> Taken()
    {
        if (!acquired_)
            acquired_ = acquireSuites(host_->basicSuite()) == kNoErr;
        PathList list;
        EXPECT_EQ(GetSelectedPathArts(list), kNoErr);
        std::vector<std::string> names;
        for (AIArtHandle art : list) {
            const char *name = nullptr;
            AIBoolean isDefault = false;
            sAIArt->GetArtName(art, &name, &isDefault);
            names.push_back(name ? name : "");
        }
        return names;
    }

    // Runs the command; the dialog chooses mode and level (0: as shown), shape and order (0: as
    // shown), then presses OK. The save dialog answers path.
    std::vector<std::string> Output(const std::string &path, int mode, int level = 0, int shape = 0, int order = 0)
    {
        AnswerSaveDialog({path});
        std::vector<DialogStep> steps;
        if (mode)
            steps.push_back(SetBool(mode == 1 ? kStandard : kHighSpeed, true));
        if (level)
            steps.push_back(SetText(kLevel, std::to_string(level)));
        if (shape)
            steps.push_back(SetBool(5 + shape, true));
        if (order)
            steps.push_back(SetBool(9 + order, true));
        steps.push_back(Press(kOk));
        Run(kReliefItem, {{kReliefDialog, steps}});
        return Written();
    }

    std::vector<std::string> Names(const std::vector<std::string> &paths)
    {
        std::vector<std::string> names;
        for (auto &path : paths)
            names.push_back(FileName(path));
        return names;
    }

    bool acquired_ = false;
};

// White, process colour and one selected relief path painted with process colour.
nlohmann::json WhiteColourRelief()
{
    return fx::Doc({fx::Layer("Art", {Named(fx::Rect(60, 60, 100, 100, fx::Fill(fx::Cmyk(0, 1, 0, 0))), "relief", true),
                                      fx::Rect(10, 10, 50, 50, fx::Fill(fx::Spot("RawWhite"))),
                                      fx::Rect(110, 10, 150, 50, fx::Fill(fx::Cmyk(1, 0, 0, 0)))})},
                   {fx::SpotColor("RawWhite", {0, 0, 0, 0.1})});
}

TEST_F(Relief, TheSelectionRuleTakesVisiblePathsAndCompoundPathsOnce)
{
    auto hidden = [](nlohmann::json art) {
        art["hidden"] = true;
        return art;
    };
    auto locked = [](nlohmann::json art) {
        art["locked"] = true;
        return art;
    };
    const auto square = [](double x) { return fx::Rect(x, 10, x + 20, 30, fx::Fill(fx::Cmyk(1, 0, 0, 0))); };
    auto compound = Named({{"kind", "compoundPath"},
                           {"art", {Named(square(10), "m1", true), Named(square(40), "m2", true)}}},
                          "compound", true);
    const struct {
        const char *what;
        nlohmann::json art;
        std::vector<std::string> taken;
    } cases[] = {
        {"nothing selected", {Named(square(10), "p")}, {}},
        {"a path", {Named(square(10), "p", true)}, {"p"}},
        {"a locked path", {locked(Named(square(10), "p", true))}, {"p"}},
        {"a hidden path", {hidden(Named(square(10), "p", true))}, {}},
        {"a path in a hidden group", {hidden(Group({Named(square(10), "p", true)}))}, {}},
        {"a compound path and its members", {compound}, {"compound"}},
        {"text only",
         {Named({{"kind", "text"},
                 {"text", "A"},
                 {"font", "DejaVu Sans"},
                 {"size", 12},
                 {"position", {10, 10}},
                 {"style", fx::Fill(fx::Cmyk(0, 0, 0, 1))}},
                "t", true)},
         {}},
        {"paths in selection order", {Named(square(10), "front", true), Named(square(40), "back", true)}, {"front", "back"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open(fx::Doc({fx::Layer("Art", c.art)}));
        EXPECT_EQ(Taken(), c.taken);
        releaseSuites(host_->basicSuite());
        acquired_ = false;
    }
}

// Without a qualifying path the caution is shown, no dialog opens and nothing changes.
TEST_F(Relief, WithoutASelectedPathTheCautionIsShown)
{
    Open(fx::Doc({fx::Layer("Art", {fx::Rect(10, 10, 50, 50, fx::Fill(fx::Cmyk(1, 0, 0, 0)))})}));
    Run(kReliefItem);
    EXPECT_EQ(Events(), std::vector<std::string>{std::string("alert:") + Tag2Msg("<kPathNotSelectMsg>")});
    EXPECT_TRUE(Unchanged());
}

// What the dialog shows for the stored settings, corrected to their ranges.
TEST_F(Relief, TheDialogShowsTheStoredSettingsWithinTheirRanges)
{
    const struct {
        nlohmann::json stored;
        bool standard;
        std::string level, entries;
        std::array<bool, 5> pictures; // items 6, 7, 8, 10, 11
    } cases[] = {
        {nlohmann::json::object(), true, "5", "1 2 3 4 5", {true, false, false, true, false}},
        {{{"25DTslOutputMode", 2}, {"25DTslOutputLevel", 2}}, false, "5", "3 4 5", {true, false, false, true, false}},
        {{{"25DTslOutputMode", 1}, {"25DTslOutputLevel", 9}, {"25DTslOutputShape", 3}, {"25DTslOutputOrder", 2}},
         true, "5", "1 2 3 4 5", {false, false, true, false, true}},
        {{{"25DTslOutputMode", 2}, {"25DTslOutputLevel", 4}, {"25DTslOutputShape", 2}}, false, "4", "3 4 5",
         {false, true, false, true, false}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.stored.dump());
        Open(WhiteColourRelief(), c.stored);
        bool standard = false, highSpeed = false;
        std::string level, entries;
        std::array<bool, 5> pictures{};
        auto look = [&](WxADMDialog &d) {
            standard = On(d, kStandard);
            highSpeed = On(d, kHighSpeed);
            level = Text(d, kLevel);
            entries = Entries(d, kLevel);
            const ASInt32 items[] = {6, 7, 8, 10, 11};
            for (int n = 0; n < 5; ++n)
                pictures[n] = On(d, items[n]);
        };
        Run(kReliefItem, {{kReliefDialog, {look, Press(kCancel)}}});
        EXPECT_EQ(standard, c.standard);
        EXPECT_EQ(highSpeed, !c.standard);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_TRUE(Written().empty());
        EXPECT_TRUE(Unchanged());
    }
}

// The mode radios refill the level pop-up: high speed offers 3 to 5 and lifts a lower level to 3;
// standard offers 1 to 5 and keeps the level. Every change is stored at once, Cancel keeps it.
TEST_F(Relief, TheModeSwitchRefillsTheLevelsAndEveryChangeIsStored)
{
    Open(WhiteColourRelief(), {{"25DTslOutputMode", 1}, {"25DTslOutputLevel", 2}});
    struct Seen {
        std::string level, entries;
        nlohmann::json storedMode, storedLevel;
    };
    std::vector<Seen> seen;
    auto look = [&](WxADMDialog &d) {
        seen.push_back({Text(d, kLevel), Entries(d, kLevel), Stored("25DTslOutputMode"), Stored("25DTslOutputLevel")});
    };
    auto pictures = [](WxADMDialog &d) {
        EXPECT_FALSE(On(d, 6) || On(d, 7) || On(d, 10));
        EXPECT_TRUE(On(d, 8) && On(d, 11));
        EXPECT_FALSE(On(d, kHighSpeed));
    };
    Run(kReliefItem, {{kReliefDialog,
                       {look, SetBool(kHighSpeed, true), look, SetBool(kStandard, true), look, SetText(kLevel, "4"),
                        SetBool(kHighSpeed, true), look, SetBool(kStandard, true), look, SetBool(8, true),
                        SetBool(11, true), pictures, Press(kCancel)}}});
    ASSERT_EQ(seen.size(), 5u);
    const Seen expected[] = {
        {"2", "1 2 3 4 5", 1, 2},
        {"3", "3 4 5", 2, 3},
        {"3", "1 2 3 4 5", 1, 3},
        {"4", "3 4 5", 2, 4},
        {"4", "1 2 3 4 5", 1, 4},
    };
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(seen[n].level, expected[n].level);
        EXPECT_EQ(seen[n].entries, expected[n].entries);
        EXPECT_EQ(seen[n].storedMode, expected[n].storedMode);
        EXPECT_EQ(seen[n].storedLevel, expected[n].storedLevel);
    }
    EXPECT_EQ(Stored("25DTslOutputShape"), 3);
    EXPECT_EQ(Stored("25DTslOutputOrder"), 2);
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(Unchanged());

    // The next opening shows what was stored before the cancel.
    bool shape3 = false, order2 = false;
    auto again = [&](WxADMDialog &d) {
        shape3 = On(d, 8);
        order2 = On(d, 11);
    };
    Run(kReliefItem, {{kReliefDialog, {again, Press(kCancel)}}});
    EXPECT_TRUE(shape3 && order2);
}

// The two examples of the emboss file's name: the emboss layer after white on top in standard mode,
// before the process colour in high-speed mode, its name carrying the layer value, shape, order
// and level.
TEST_F(Relief, TheEmbossFileIsNamedWithTheReliefSettings)
{
    const struct {
        int mode, level, shape, order;
        std::vector<std::string> names;
    } cases[] = {
        {1, 5, 2, 1,
         {"job_Tsl_LAYER_03_140509_01_01.eps", "job_Tsl_LAYER_03_140509_02_05.eps",
          "job_Tsl_LAYER_03_140509_03_3017215.eps"}},
        {2, 3, 1, 2,
         {"job_Tsl_LAYER_03_140509_01_01.eps", "job_Tsl_LAYER_03_140509_02_3004123.eps",
          "job_Tsl_LAYER_03_140509_03_05.eps"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.mode);
        Open(WhiteColourRelief());
        EXPECT_EQ(Names(Output((dir_ / "job.eps").string(), c.mode, c.level, c.shape, c.order)), c.names);
        EXPECT_TRUE(Unchanged());
    }
}

// A change whose store fails (a damaged preference file) is shown, and still holds: the switch to
// high speed lifts the level to 3 and the files are those of high speed, the emboss layer before
// the colour, in its colour, named with the high-speed value of level 3.
TEST_F(Relief, AModeThatCannotBeStoredIsStillTheOneWritten)
{
    Open(WhiteColourRelief(), {{"25DTslOutputMode", 1}, {"25DTslOutputLevel", 2}});
    host_->faults().inject(kAIPreferenceSuite, "PutIntegerPreference",
                           host_->faults().calls(kAIPreferenceSuite, "PutIntegerPreference") + 1, ASErr(FourCC("PWRT")));
    const auto written = Output((dir_ / "job.eps").string(), 2);
    EXPECT_EQ(Names(written), (std::vector<std::string>{"job_Tsl_LAYER_03_140509_01_01.eps",
                                                        "job_Tsl_LAYER_03_140509_02_3004113.eps",
                                                        "job_Tsl_LAYER_03_140509_03_05.eps"}));
    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("'PWRT'"), std::string::npos) << alerts[0];
    EXPECT_EQ(Stored("25DTslOutputMode"), 1);
    EXPECT_EQ(Stored("25DTslOutputLevel"), 3);
    ASSERT_EQ(written.size(), 3u);
    const Separation emboss = Separate(written[1]);
    EXPECT_GT(emboss.InkedPixels("KvnEmboss_Color"), 0);
    EXPECT_FALSE(emboss.HasPlate("KvnEmboss_Clear"));
    EXPECT_TRUE(Unchanged());
}

TEST(ReliefLayerValue, ByModeAndLevel)
{
    const struct {
        std::int32_t mode, level, value;
    } cases[] = {{1, 1, 4}, {1, 2, 7}, {1, 3, 10}, {1, 4, 13}, {1, 5, 17}, {2, 3, 4}, {2, 4, 5}, {2, 5, 6}};
    for (auto &c : cases) {
        std::int32_t value = -1;
        EXPECT_EQ(GetLayerValuefromLevel(c.mode, c.level, &value), kNoErr);
        EXPECT_EQ(value, c.value) << c.mode << "/" << c.level;
    }
    for (auto [mode, level] : {std::pair{0, 1}, {3, 3}, {1, 0}, {1, 6}}) {
        std::int32_t value = -1;
        EXPECT_EQ(GetLayerValuefromLevel(mode, level, &value), kSPBadParameterError) << mode << "/" << level;
    }
}

// An OK without any change writes the level the dialog showed (5 before anything was stored), not
// the start value of the globals (3).
TEST_F(Relief, AnOkWithoutChangesWritesWhatTheDialogShowed)
{
    Open(WhiteColourRelief());
    auto written = Output((dir_ / "job.eps").string(), 0);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(FileName(written[2]), "job_Tsl_LAYER_03_140509_03_3017115.eps");
}

// A document with white, silver, process colour, clear and cut in high-speed mode: six files in
// the order white, silver, emboss, colour, clear, cut.
TEST_F(Relief, HighSpeedPutsTheEmbossBeforeTheColour)
{
    Open(fx::Doc({fx::Layer("Art",
                            {Named(fx::Rect(60, 60, 100, 100, Unpainted()), "relief", true),
                             fx::Rect(10, 10, 30, 30, fx::Fill(fx::Spot("RawWhite"))),
                             fx::Rect(40, 10, 60, 30, fx::Fill(fx::Spot("RawSilver"))),
                             fx::Rect(70, 10, 90, 30, fx::Fill(fx::Cmyk(1, 0, 0, 0))),
                             fx::Rect(100, 10, 120, 30, fx::Fill(fx::Spot("RawClear"))),
                             fx::Rect(130, 10, 150, 30,
                                      {{"fill", {{"on", false}, {"color", "none"}}},
                                       {"stroke", {{"on", true}, {"color", fx::Spot("CutContour")}, {"width", 1}}}})})},
                 {fx::SpotColor("RawWhite", {0, 0, 0, 0.1}), fx::SpotColor("RawSilver", {0, 0, 0, 0.3}),
                  fx::SpotColor("RawClear", {0.1, 0, 0, 0}), fx::SpotColor("CutContour", {0, 1, 0, 0})}));
    auto names = Names(Output((dir_ / "job.eps").string(), 2, 5, 3, 1));
    EXPECT_EQ(names, (std::vector<std::string>{
                         "job_Tsl_LAYER_06_140509_01_01.eps", "job_Tsl_LAYER_06_140509_02_03.eps",
                         "job_Tsl_LAYER_06_140509_03_3006315.eps", "job_Tsl_LAYER_06_140509_04_05.eps",
                         "job_Tsl_LAYER_06_140509_05_02.eps", "job_Tsl_LAYER_06_140509_06_99.eps"}));
    Separation emboss = Separate(Written()[2]);
    EXPECT_EQ(emboss.InkedBounds("KvnEmboss_Color"), (std::array<int, 4>{60, 60, 100, 100}));
    for (const char *ink : {"RawWhite", "RawSilver", "RawClear", "CutContour", "KvnEmboss_Clear"})
        EXPECT_EQ(emboss.InkedPixels(ink), 0) << ink;
    EXPECT_TRUE(Unchanged());
}

std::string Contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The example label with its colour patch as the relief: the emboss plate holds exactly the patch;
// the patch keeps its own paint in the colour file; every other file is the print output's, byte
// for byte; no live text reaches any file; the document is left as it was.
TEST_F(Relief, TheEmbossPlateHoldsTheReliefAndTheOtherFilesAreThePrintOutputs)
{
    const auto example = std::filesystem::path(TSL_SOURCE_DIR) / "examples/label-relief.tdoc.json";
    Open(example, {{"PrintLayerCheck", true}});
    AnswerSaveDialog({(dir_ / "print/label.eps").string()});
    std::filesystem::create_directories(dir_ / "print");
    Run("Tessaline Tessaline Output");
    const std::vector<std::string> printed = Written();
    ASSERT_EQ(printed.size(), 4u);

    std::filesystem::create_directories(dir_ / "relief");
    auto written = Output((dir_ / "relief/label.eps").string(), 1, 5, 2, 1);
    EXPECT_EQ(Names(written), (std::vector<std::string>{
                                  "label_Tsl_LAYER_05_140509_01_01.eps", "label_Tsl_LAYER_05_140509_02_05.eps",
                                  "label_Tsl_LAYER_05_140509_03_3017215.eps", "label_Tsl_LAYER_05_140509_04_02.eps",
                                  "label_Tsl_LAYER_05_140509_05_99.eps"}));
    ASSERT_EQ(written.size(), 5u);
    EXPECT_TRUE(Unchanged());

    const std::size_t printedOf[] = {0, 1, 3, 4}; // the relief run's file for each print output file
    for (std::size_t n = 0; n < printed.size(); ++n)
        EXPECT_EQ(Contents(written[printedOf[n]]), Contents(printed[n])) << FileName(printed[n]);

    Separation emboss = Separate(written[2]);
    EXPECT_EQ(emboss.InkedBounds("KvnEmboss_Clear"), (std::array<int, 4>{120, 20, 190, 110}));
    EXPECT_EQ(emboss.InkedPixels("KvnEmboss_Clear"), 70 * 90);
    EXPECT_GT(emboss.InkAt("KvnEmboss_Clear", 155, 65), 200);
    for (const char *ink : {"RawWhite", "RawClear", "CutContour", "Cyan", "Magenta", "Yellow", "Black"})
        EXPECT_EQ(emboss.InkedPixels(ink), 0) << ink;
    EXPECT_GT(Separate(written[1]).InkAt("Cyan", 155, 65), 200) << "the relief keeps its paint";
    for (auto &file : written)
        EXPECT_EQ(Contents(file).find("TESSALINE"), std::string::npos) << file;
}

// A relief path in a clip group is copied with the whole group, which prints its clipped area in
// the emboss colour: whichever of its paths is selected, the clipping path itself too (it prints
// nothing of its own), and also when two of them are (the group is copied once all the same).
TEST_F(Relief, AReliefPathInAClipGroupPrintsTheGroupsClippedArea)
{
    // The clip 20..80 shows a at 50..80 and b at 20..40.
    auto clip = [](bool clippingSelected, bool aSelected, bool bSelected) {
        auto clipping = Named(fx::Rect(20, 20, 80, 80, Unpainted()), "clip", clippingSelected);
        clipping["style"]["clip"] = true;
        return Group({clipping, Named(fx::Rect(50, 50, 120, 120, fx::Fill(fx::Cmyk(1, 0, 0, 0))), "a", aSelected),
                      Named(fx::Rect(0, 0, 40, 40, fx::Fill(fx::Cmyk(0, 1, 0, 0))), "b", bSelected)},
                     true);
    };
    const struct {
        const char *what;
        bool clipping, a, b;
    } cases[] = {
        {"a clipped path", false, true, false},
        {"two clipped paths", false, true, true},
        {"the clipping path", true, false, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open(fx::Doc({fx::Layer("Art", {clip(c.clipping, c.a, c.b)})}));
        auto written = Output((dir_ / "job.eps").string(), 1, 3, 1, 1);
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(FileName(written[1]), "job_Tsl_LAYER_02_140509_02_3010113.eps");
        Separation emboss = Separate(written[1]);
        EXPECT_EQ(emboss.InkedPixels("KvnEmboss_Clear"), 30 * 30 + 20 * 20);
        EXPECT_GT(emboss.InkAt("KvnEmboss_Clear", 65, 65), 200);
        EXPECT_GT(emboss.InkAt("KvnEmboss_Clear", 30, 30), 200);
        EXPECT_EQ(emboss.InkAt("KvnEmboss_Clear", 10, 10), 0) << "clipped";
        for (const char *ink : {"Cyan", "Magenta"})
            EXPECT_EQ(emboss.InkedPixels(ink), 0) << ink;
        // a's corner: one copy of the group.
        const std::string text = Contents(written[1]);
        std::size_t copies = 0;
        for (std::size_t at = text.find("\n120 120 l\n"); at != std::string::npos; at = text.find("\n120 120 l\n", at + 1))
            ++copies;
        EXPECT_EQ(copies, 1u);
        EXPECT_TRUE(Unchanged());
    }
}

// A cancelled save dialog writes nothing; a host failure while the emboss layer is built is shown,
// ends the run (the files before it stay) and the document is left as it was.
TEST_F(Relief, TheDocumentIsRestoredAfterACancelAndAfterAFailure)
{
    Open(WhiteColourRelief());
    EXPECT_TRUE(Output("", 1).empty());
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(Events(), std::vector<std::string>{"ask:put-file"});

    const int duplicated = host_->faults().calls(kAIArtSuite, "DuplicateArt");
    // The white file copies one art, the colour file two (the relief prints its own paint there);
    // the emboss layer's copy fails.
    host_->faults().inject(kAIArtSuite, "DuplicateArt", duplicated + 4, ASErr(FourCC("BOOM")));
    auto written = Output((dir_ / "job.eps").string(), 1);
    EXPECT_EQ(written.size(), 2u);
    EXPECT_TRUE(Unchanged());
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "ask:put-file");
    EXPECT_NE(events[1].find("'BOOM'"), std::string::npos) << events[1]; // the host's code, shown
}

// The example as examples/run-relief runs it: the host program with the example's script, its
// emboss file separated by Ghostscript.
TEST_F(Relief, TheHostProgramWritesTheReliefExample)
{
    std::ifstream in(std::filesystem::path(TSL_SOURCE_DIR) / "examples/relief-script.json");
    nlohmann::json script = nlohmann::json::parse(in);
    script["host"]["putFile"] = {(dir_ / "out/label.eps").string()};
    auto scriptFile = dir_ / "script.json", prefs = dir_ / "preferences.json";
    std::ofstream(scriptFile) << script.dump();
    std::ofstream(prefs) << nlohmann::json{{"Tessaline", {{"OnlineInfoCheck", false}}}}.dump();
    std::filesystem::create_directories(dir_ / "out");
    auto r = outputcheck::RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--prefs",
                                   prefs.string(), "--script", scriptFile.string(), "--open",
                                   TSL_SOURCE_DIR "/examples/label-relief.tdoc.json", "--run", kReliefItem,
                                   "--shutdown"});
    EXPECT_EQ(r.status, 0) << r.output;
    const auto emboss = dir_ / "out/label_Tsl_LAYER_05_140509_03_3017215.eps";
    ASSERT_TRUE(std::filesystem::exists(emboss)) << r.output;
    Separation plates = Separate(emboss);
    EXPECT_EQ(plates.InkedBounds("KvnEmboss_Clear"), (std::array<int, 4>{120, 20, 190, 110}));
    EXPECT_EQ(plates.InkedPixels("Cyan"), 0);
}

} // namespace
