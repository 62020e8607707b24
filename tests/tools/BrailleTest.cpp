// The braille output run from its menu item in the real host: the checks of the selection, the
// dialog driven through the dialog layer as a user drives it, the file names with the time of day
// fixed, and every written file separated by Ghostscript: the braille ink's plate must hold
// exactly the braille art, the colour file no braille ink. The document must be as it was
// afterwards, whatever happened.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CommandFixture.h"
#include "frame/Language.h"
#include "host/model/Builder.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIPreference.h"
#include "hostapi/FourCC.h"
#include "tools/commands/Braille.h"
#include "tools/commands/PrintOutput.h"
#include "tools/plugin/Launcher.h"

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

constexpr ASInt32 kBrailleDialog = 16089;
constexpr ASInt32 kOk = 1, kCancel = 2, kStandard = 55, kHighSpeed = 56, kCompliant = 57, kJis = 59, kAda = 60,
                  kLevel = 62, kOrder1 = 64, kOrder2 = 65, kWhite = 66;
constexpr const char *kBrailleItem = "Tessaline Braille";
constexpr const char *kBrailleInks[] = {"KvnBraille_Clear", "KvnBraille_Color", "KvnBraille_JIS", "KvnBraille_ADA"};

nlohmann::json Selected(nlohmann::json art, bool selected = true)
{
    art["selected"] = selected;
    return art;
}

nlohmann::json Hidden(nlohmann::json art)
{
    art["hidden"] = true;
    return art;
}

nlohmann::json Group(nlohmann::json members, bool clipped = false)
{
    return {{"kind", "group"}, {"clipped", clipped}, {"art", members}};
}

nlohmann::json Black()
{
    return fx::Fill(fx::Cmyk(0, 0, 0, 1));
}

nlohmann::json Cyan()
{
    return fx::Fill(fx::Cmyk(1, 0, 0, 0));
}

nlohmann::json Magenta()
{
    return fx::Fill(fx::Cmyk(0, 1, 0, 0));
}

nlohmann::json OpenPath(double l, double b, double r, double t)
{
    auto path = fx::Rect(l, b, r, t, {{"stroke", {{"on", true}, {"color", fx::Cmyk(0, 0, 1, 0)}, {"width", 2}}},
                                      {"fill", {{"on", false}, {"color", "none"}}}});
    path["closed"] = false;
    return path;
}

nlohmann::json Text(const std::string &text, double x, double y, bool selected)
{
    return {{"kind", "text"},      {"selected", selected}, {"text", text},
            {"font", "DejaVu Sans"}, {"size", 24},          {"position", {x, y}},
            {"style", Black()}};
}

// Braille dots (two selected squares) over a cyan patch.
nlohmann::json DotsOnPatch()
{
    return fx::Doc({fx::Layer("Braille", {Selected(fx::Rect(20, 20, 40, 40, Black())),
                                          Selected(fx::Rect(50, 20, 70, 40, Black()))}),
                    fx::Layer("Colour", {fx::Rect(10, 10, 150, 90, Cyan())})});
}

std::string Contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Braille : public commandtest::CommandTest {
protected:
    void SetUp() override { setenv(kFixedTimeVariable, "093005", 1); }

    void TearDown() override
    {
        CommandTest::TearDown();
        unsetenv(kFixedTimeVariable);
    }

    void Open(const nlohmann::json &doc, const nlohmann::json &settings = nlohmann::json::object(),
              const std::string &uiLocale = "en_US")
    {
        Start(settings, uiLocale);
        CommandTest::Open(doc);
    }

    // The host's answers of the next run: its yes/no questions in turn, then its save dialog
    // (an empty path cancels).
    void Answer(const std::vector<bool> &yesNo, const std::string &path = "")
    {
        host_->answers().load({{"yesNo", yesNo}, {"putFile", {path.empty() ? nlohmann::json() : nlohmann::json(path)}}});
    }

    // Runs the command; the dialog takes the steps, then OK is pressed; the save dialog answers
    // path. Returns the files written, in order.
    std::vector<std::string> Output(const std::string &path, std::vector<DialogStep> steps,
                                    const std::vector<bool> &yesNo = {})
    {
        Answer(yesNo, path);
        steps.push_back(Press(kOk));
        Run(kBrailleItem, {{kBrailleDialog, steps}});
        return Written();
    }

    std::vector<std::string> Names(const std::vector<std::string> &paths)
    {
        std::vector<std::string> names;
        for (auto &path : paths)
            names.push_back(FileName(path));
        return names;
    }

    std::string Alert(const char *tag) { return std::string("alert:") + Tag2Msg(tag); }

    // Every braille ink but the one named is absent from the file.
    void ExpectOnlyBrailleInk(const Separation &plates, const std::string &ink)
    {
        for (const char *other : kBrailleInks)
            if (other != ink)
                EXPECT_EQ(plates.InkedPixels(other), 0) << other;
    }

    void ExpectNoBrailleInk(const Separation &plates)
    {
        for (const char *ink : kBrailleInks)
            EXPECT_EQ(plates.InkedPixels(ink), 0) << ink;
    }
};

// The checks before the dialog: what the user is told or asked, and whether the dialog opens.
TEST_F(Braille, TheChecksOfTheSelection)
{
    const auto square = [](double x) { return fx::Rect(x, 10, x + 20, 30, Black()); };
    auto clipping = [](nlohmann::json path) {
        path["style"]["clip"] = true;
        return path;
    };
    const struct {
        const char *what;
        nlohmann::json layers;
        std::vector<bool> answers;
        std::vector<std::string> events; // "alert:TAG" and "ask:yes-no" in order
        bool dialog;
    } cases[] = {
        {"nothing selected", {fx::Layer("Art", {square(10)})}, {}, {"alert:<kPathNotSelectMsg>"}, false},
        {"a closed path", {fx::Layer("Art", {Selected(square(10))})}, {}, {}, true},
        {"only open paths", {fx::Layer("Art", {Selected(OpenPath(10, 10, 30, 30))})}, {},
         {"alert:<kAllSelectArtOpenPathErrMsg>"}, false},
        {"open paths and a closed one, answered yes",
         {fx::Layer("Art", {Selected(OpenPath(10, 10, 30, 30)), Selected(square(40))})}, {true}, {"ask:yes-no"}, true},
        {"open paths and a closed one, answered no",
         {fx::Layer("Art", {Selected(OpenPath(10, 10, 30, 30)), Selected(square(40))})}, {false}, {"ask:yes-no"},
         false},
        {"open paths and a closed clipping path",
         {fx::Layer("Art", {Selected(Group({Selected(clipping(square(40))), Selected(OpenPath(10, 10, 30, 30))}, true))})},
         {}, {"alert:<kAllSelectArtOpenPathErrMsg>"}, false},
        {"open paths and an open clipping path",
         {fx::Layer("Art", {Selected(Group({Selected(clipping(OpenPath(40, 10, 60, 30))), Selected(OpenPath(10, 10, 30, 30))},
                                           true))})},
         {true}, {"ask:yes-no"}, true},
        {"all on a non-printing layer", {fx::Layer("Notes", {Selected(square(10))}, true, false)}, {},
         {"alert:<kAllSelectArtPrintOffErrMsg>"}, false},
        {"a selected group on a non-printing layer counts for printing only",
         {fx::Layer("Notes", {Selected(Group({Selected(square(10))}))}, true, false),
          fx::Layer("Art", {Selected(square(40))})},
         {true}, {"ask:yes-no"}, true},
        {"partly non-printing, then open paths: two questions",
         {fx::Layer("Notes", {Selected(square(10))}, true, false),
          fx::Layer("Art", {Selected(square(40)), Selected(OpenPath(70, 10, 90, 30))})},
         {true, true}, {"ask:yes-no", "ask:yes-no"}, true},
        {"partly non-printing, answered no", {fx::Layer("Notes", {Selected(square(10))}, true, false),
                                              fx::Layer("Art", {Selected(square(40))})},
         {false}, {"ask:yes-no"}, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open(fx::Doc(c.layers));
        Answer(c.answers);
        std::vector<DialogRun> dialogs;
        if (c.dialog)
            dialogs.push_back({kBrailleDialog, {Press(kCancel)}});
        Run(kBrailleItem, dialogs);
        std::vector<std::string> expected;
        for (auto &event : c.events)
            expected.push_back(event.rfind("alert:", 0) == 0 ? Alert(event.substr(6).c_str()) : event);
        EXPECT_EQ(Events(), expected);
        EXPECT_TRUE(Written().empty());
        EXPECT_TRUE(Unchanged());
    }
}

TEST_F(Braille, IsolationModeAndNoDocumentAreRefused)
{
    Open(DotsOnPatch());
    Doc().isolatedArt = host::model::LayerGroup(Doc(), 0);
    Run(kBrailleItem);
    EXPECT_EQ(Events(), std::vector<std::string>{Alert("<kInIsolationErrMsg>")});
    EXPECT_TRUE(Unchanged());

    host_->documents().close(Doc().id);
    firstEntry_ = host_->journal().entries().size();
    auto *item = host_->menus().findItem(kBrailleItem, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(host_->sendMenu(item, kAIMenuGoSelector), kNoErr);
    EXPECT_EQ(Events(), std::vector<std::string>{Alert("<kNoDocumentErrMsg>")});
}

// What the dialog shows when it opens: always high speed, the stored settings corrected to their
// ranges, the type by the language when none is stored.
TEST_F(Braille, TheDialogOpensInHighSpeedWithTheStoredSettings)
{
    struct Seen {
        bool highSpeed, standard, compliant, jis, ada, order1, order2, white, whiteEnabled;
        std::string level, entries;
        ASInt32 picture1, picture2;
        bool levelShown, typeShown;
    };
    auto look = [](Seen &s) {
        return [&s](WxADMDialog &d) {
            s = {On(d, kHighSpeed), On(d, kStandard), On(d, kCompliant), On(d, kJis), On(d, kAda), On(d, kOrder1),
                 On(d, kOrder2), On(d, kWhite), bool(itemsuite::WxIsEnabled(commandtest::Item(d, kWhite))),
                 Text(d, kLevel), Entries(d, kLevel),
                 itemsuite::WxGetPictureID(commandtest::Item(d, kOrder1)),
                 itemsuite::WxGetPictureID(commandtest::Item(d, kOrder2)),
                 bool(itemsuite::WxIsVisible(commandtest::Item(d, kLevel))),
                 bool(itemsuite::WxIsVisible(commandtest::Item(d, kJis)))};
        };
    };
    const struct {
        const char *what;
        nlohmann::json stored;
        std::string locale;
        std::string level;
        bool order2, white, ada;
    } cases[] = {
        {"nothing stored, English", nlohmann::json::object(), "en_US", "1", false, false, true},
        {"nothing stored, Japanese", nlohmann::json::object(), "ja_JP", "1", false, false, false},
        {"level 3, order 2, white, JIS",
         {{"BrailleLevelHighSpeed", 3}, {"BrailleCompositeOrderHighSpeed", 2}, {"BrailleWhite", true}, {"BrailleTypeJISADA", 1}},
         "en_US", "3", true, true, false},
        {"level 7 and type 3", {{"BrailleLevelHighSpeed", 7}, {"BrailleTypeJISADA", 3}}, "en_US", "1", false, false, true},
        {"level 0", {{"BrailleLevelHighSpeed", 0}}, "en_US", "1", false, false, true},
        {"level -1 and order 5", {{"BrailleLevelHighSpeed", -1}, {"BrailleCompositeOrderHighSpeed", 5}}, "en_US", "1",
         false, false, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open(DotsOnPatch(), c.stored, c.locale);
        Seen seen{};
        Run(kBrailleItem, {{kBrailleDialog, {look(seen), Press(kCancel)}}});
        EXPECT_TRUE(seen.highSpeed && !seen.standard && !seen.compliant);
        EXPECT_EQ(seen.level, c.level);
        EXPECT_EQ(seen.entries, "1 2 3 4");
        EXPECT_EQ(seen.order1, !c.order2);
        EXPECT_EQ(seen.order2, c.order2);
        EXPECT_EQ(seen.white, c.white);
        EXPECT_EQ(seen.whiteEnabled, c.order2) << "the white option applies to order 2 only";
        EXPECT_EQ(seen.ada, c.ada);
        EXPECT_EQ(seen.jis, !c.ada);
        EXPECT_EQ(seen.picture1, 16090);
        EXPECT_EQ(seen.picture2, 16091);
        EXPECT_TRUE(seen.levelShown);
        EXPECT_FALSE(seen.typeShown);
        EXPECT_TRUE(Written().empty());
        EXPECT_TRUE(Unchanged());
    }
}

// A failing read of a level falls back to its default silently; a failing read of the white option
// is shown, and the dialog still opens with what was built before it.
TEST_F(Braille, FailingReadsOfTheSettings)
{
    const nlohmann::json stored = {{"BrailleLevelHighSpeed", 3}, {"BrailleLevelStandard", 2}};
    Open(DotsOnPatch(), stored);
    // The levels are read standard first, then high speed.
    const int reads = host_->faults().calls(kAIPreferenceSuite, "GetIntegerPreference");
    host_->faults().inject(kAIPreferenceSuite, "GetIntegerPreference", reads + 2, commandtest::kInjectedCode);
    std::string level;
    Run(kBrailleItem, {{kBrailleDialog, {[&](WxADMDialog &d) { level = Text(d, kLevel); }, Press(kCancel)}}});
    EXPECT_EQ(level, "1");
    EXPECT_TRUE(Events().empty());

    Open(DotsOnPatch(), stored);
    host_->faults().inject(kAIPreferenceSuite, "GetBooleanPreference",
                           host_->faults().calls(kAIPreferenceSuite, "GetBooleanPreference") + 1,
                           commandtest::kInjectedCode);
    bool opened = false;
    Run(kBrailleItem, {{kBrailleDialog, {[&](WxADMDialog &) { opened = true; }, Press(kCancel)}}});
    EXPECT_TRUE(opened);
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("'BOOM'"), std::string::npos) << events[0];
    EXPECT_TRUE(Unchanged());
}

// Each mode keeps its own level and order; the pictures follow the mode; the white check box is
// enabled only for the high-speed order 2 and keeps its value while disabled; compliant shows the
// type instead. A cancel stores nothing, and the next opening starts in high speed again.
TEST_F(Braille, TheModesKeepTheirOwnSettings)
{
    Open(DotsOnPatch(), {{"BrailleWhite", true}, {"BrailleLevelHighSpeed", 1}});
    struct Seen {
        std::string level;
        bool order2, white, whiteEnabled, whiteShown, levelShown, typeShown;
        ASInt32 picture1;
    };
    std::vector<Seen> seen;
    auto look = [&](WxADMDialog &d) {
        seen.push_back({Text(d, kLevel), On(d, kOrder2), On(d, kWhite),
                        bool(itemsuite::WxIsEnabled(commandtest::Item(d, kWhite))),
                        bool(itemsuite::WxIsVisible(commandtest::Item(d, kWhite))),
                        bool(itemsuite::WxIsVisible(commandtest::Item(d, kLevel))),
                        bool(itemsuite::WxIsVisible(commandtest::Item(d, kJis))),
                        itemsuite::WxGetPictureID(commandtest::Item(d, kOrder1))});
    };
    Run(kBrailleItem, {{kBrailleDialog,
                        {look, SetText(kLevel, "3"), SetBool(kOrder2, true), look, SetBool(kStandard, true), look,
                         SetText(kLevel, "2"), SetBool(kHighSpeed, true), look, SetBool(kOrder1, true), look,
                         SetBool(kCompliant, true), look, SetBool(kStandard, true), look, Press(kCancel)}}});
    const Seen expected[] = {
        {"1", false, true, false, true, true, false, 16090}, // opened: white kept but disabled
        {"3", true, true, true, true, true, false, 16090},   // order 2 enables it
        {"1", false, true, true, false, true, false, 16092},  // standard: its own level and order
        {"3", true, true, true, true, true, false, 16090},   // back: high speed's level 3 again
        {"3", false, true, false, true, true, false, 16090}, // order 1 disables it again
        {"3", false, true, false, false, false, true, 16090}, // compliant: the type instead
        {"2", false, true, false, false, true, false, 16092}, // standard's level 2
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(seen[n].level, expected[n].level);
        EXPECT_EQ(seen[n].order2, expected[n].order2);
        EXPECT_EQ(seen[n].white, expected[n].white);
        EXPECT_EQ(seen[n].whiteEnabled, expected[n].whiteEnabled);
        EXPECT_EQ(seen[n].whiteShown, expected[n].whiteShown);
        EXPECT_EQ(seen[n].levelShown, expected[n].levelShown);
        EXPECT_EQ(seen[n].typeShown, expected[n].typeShown);
        EXPECT_EQ(seen[n].picture1, expected[n].picture1);
    }
    EXPECT_EQ(Stored("BrailleLevelHighSpeed"), 1);
    for (const char *key : {"BrailleLevelStandard", "BrailleCompositeOrderHighSpeed"})
        EXPECT_TRUE(Stored(key).is_null()) << key;
    EXPECT_TRUE(Unchanged());

    Seen again{};
    Run(kBrailleItem, {{kBrailleDialog, {[&](WxADMDialog &d) {
                                             again.level = Text(d, kLevel);
                                             again.levelShown = On(d, kHighSpeed);
                                         },
                                         Press(kCancel)}}});
    EXPECT_TRUE(again.levelShown) << "high speed at every opening";
    EXPECT_EQ(again.level, "1") << "the cancelled changes are re-read from the store";
}

// The two examples of the names: standard with order 1 puts the colour file first and the
// braille file second, yet writes the braille file first; high speed with order 2 and white
// carries code 51. The settings are stored once the files are written, the mode never.
TEST_F(Braille, TheFilesAreNamedByModeOrderLevelAndWhite)
{
    const struct {
        const char *what;
        std::vector<DialogStep> steps;
        std::vector<std::string> written; // in the order written: braille, colour
        nlohmann::json level, order, white;
        const char *levelKey, *orderKey;
    } cases[] = {
        {"standard, order 1, level 2",
         {SetBool(kStandard, true), SetText(kLevel, "2"), SetBool(kOrder1, true)},
         {"card_Tsl_LAYER_02_093005_02_5002012.eps", "card_Tsl_LAYER_02_093005_01_05.eps"},
         2, 1, false, "BrailleLevelStandard", "BrailleCompositeOrderStandard"},
        {"high speed, order 2, white, level 3",
         {SetText(kLevel, "3"), SetBool(kOrder2, true), SetBool(kWhite, true)},
         {"card_Tsl_LAYER_02_093005_01_5103013.eps", "card_Tsl_LAYER_02_093005_02_05.eps"},
         3, 2, true, "BrailleLevelHighSpeed", "BrailleCompositeOrderHighSpeed"},
        {"high speed, order 1 with white on: code 50",
         {SetText(kLevel, "4"), SetBool(kOrder2, true), SetBool(kWhite, true), SetBool(kOrder1, true)},
         {"card_Tsl_LAYER_02_093005_02_5004014.eps", "card_Tsl_LAYER_02_093005_01_05.eps"},
         4, 1, true, "BrailleLevelHighSpeed", "BrailleCompositeOrderHighSpeed"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open(DotsOnPatch());
        EXPECT_EQ(Names(Output((dir_ / "card.eps").string(), c.steps)), c.written);
        EXPECT_EQ(Stored(c.levelKey), c.level);
        EXPECT_EQ(Stored(c.orderKey), c.order);
        EXPECT_EQ(Stored("BrailleWhite"), c.white);
        EXPECT_EQ(Stored("BrailleTypeJISADA"), 2);
        EXPECT_TRUE(Stored("BrailleMode").is_null());
        EXPECT_TRUE(Unchanged());
        EXPECT_TRUE(Events() == std::vector<std::string>{"ask:put-file"});
    }
}

// Under a Japanese host the names are made in its platform encoding and written under their UTF-8
// form: a folder and a file name in Japanese come out as chosen.
TEST_F(Braille, JapaneseNamesComeOutAsChosen)
{
    Open(DotsOnPatch(), nlohmann::json::object(), "ja_JP");
    const auto folder = dir_ / "\xE7\x82\xB9\xE5\xAD\x97"; // 点字
    std::filesystem::create_directories(folder);
    const std::string card = "\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89"; // カード
    auto written = Output((folder / (card + ".eps")).string(), {});
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], (folder / (card + "_Tsl_LAYER_02_093005_02_5001011.eps")).string());
    EXPECT_EQ(written[1], (folder / (card + "_Tsl_LAYER_02_093005_01_05.eps")).string());
    for (auto &file : written)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_TRUE(Unchanged());
}

// The braille plate holds exactly the braille art, the colour file every printable art and no
// braille ink; both carry the same bounding box; standard paints with the clear ink, high speed
// with the colour ink.
TEST_F(Braille, TheBraillePlateHoldsExactlyTheBrailleArt)
{
    const struct {
        int mode;
        const char *ink;
    } cases[] = {{2, "KvnBraille_Clear"}, {1, "KvnBraille_Color"}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.ink);
        Open(DotsOnPatch());
        std::filesystem::create_directories(dir_ / c.ink);
        auto written = Output((dir_ / c.ink / "card.eps").string(), {SetBool(c.mode == 1 ? kHighSpeed : kStandard, true)});
        ASSERT_EQ(written.size(), 2u);
        Separation braille = Separate(written[0]), colour = Separate(written[1]);
        EXPECT_EQ(braille.InkedBounds(c.ink), (std::array<int, 4>{20, 20, 70, 40}));
        EXPECT_EQ(braille.InkedPixels(c.ink), 2 * 20 * 20);
        ExpectOnlyBrailleInk(braille, c.ink);
        for (const char *ink : {"Cyan", "Magenta", "Yellow", "Black"})
            EXPECT_EQ(braille.InkedPixels(ink), 0) << ink;
        ExpectNoBrailleInk(colour);
        EXPECT_EQ(colour.InkedBounds("Cyan"), (std::array<int, 4>{10, 10, 150, 90}));
        EXPECT_GT(colour.InkAt("Black", 30, 30), 200) << "the dots keep their paint in the colour file";
        EXPECT_EQ(braille.boundingBox, colour.boundingBox);
        EXPECT_TRUE(Unchanged());
    }
}

// A stroke reaching past the art's outline, in the colour file only: both files still carry the
// one bounding box, the stroke inside it.
TEST_F(Braille, StrokesAreInsideTheOneBoundingBox)
{
    auto stroked = fx::Rect(10, 10, 150, 90, Cyan());
    stroked["style"]["stroke"] = {{"on", true}, {"color", fx::Cmyk(0, 1, 0, 0)}, {"width", 10}};
    Open(fx::Doc({fx::Layer("Braille", {Selected(fx::Rect(20, 20, 40, 40, Black()))}),
                  fx::Layer("Colour", {stroked})}));
    auto written = Output((dir_ / "card.eps").string(), {});
    ASSERT_EQ(written.size(), 2u);
    Separation braille = Separate(written[0]), colour = Separate(written[1]);
    EXPECT_EQ(braille.boundingBox, colour.boundingBox);
    EXPECT_EQ(colour.boundingBox, "%%BoundingBox: 5 5 155 95");
    EXPECT_TRUE(Unchanged());
}

// What the braille art is turned into in the braille file, and what the colour file keeps.
TEST_F(Braille, TheBrailleArtIsReducedToFilledShapes)
{
    auto clipping = fx::Rect(100, 20, 140, 60, fx::Fill(fx::Cmyk(0, 0, 1, 0)));
    clipping["style"]["clip"] = true;
    const nlohmann::json raster = {{"kind", "raster"}, {"bounds", {60, 20, 80, 50}},
                                   {"width", 2},       {"height", 2},
                                   {"channels", 1},    {"pixels", "00ff80c0"}};
    const nlohmann::json doc = fx::Doc(
        {fx::Layer("Braille",
                   {Selected(fx::Rect(20, 20, 40, 40, Black())), Selected(OpenPath(20, 60, 60, 80)),
                    Selected(raster),
                    Selected(Group({Selected(clipping), Selected(fx::Rect(90, 10, 150, 70, Magenta()))}, true)),
                    Selected(Text("AB", 20, 100, true)), Hidden(Selected(fx::Rect(160, 20, 180, 40, Black())))}),
         fx::Layer("Notes", {fx::Rect(160, 150, 190, 190, Cyan())}, true, false),
         fx::Layer("Draft", {fx::Rect(10, 150, 40, 190, Cyan())}, false, true),
         fx::Layer("Colour", {fx::Rect(10, 10, 190, 140, fx::Fill(fx::Cmyk(0, 0, 0.2, 0)))})});
    Open(doc);
    auto written = Output((dir_ / "card.eps").string(), {SetBool(kStandard, true)}, {true});
    ASSERT_EQ(written.size(), 2u);
    Separation braille = Separate(written[0]), colour = Separate(written[1]);
    const std::string ink = "KvnBraille_Clear";
    EXPECT_GT(braille.InkAt(ink, 30, 30), 200) << "a square";
    EXPECT_EQ(braille.InkNear(ink, 40, 70), 0) << "an open path is left out";
    EXPECT_GT(braille.InkAt(ink, 70, 35), 200) << "a raster is its bounds, filled";
    EXPECT_GT(braille.InkAt(ink, 62, 48), 200);
    EXPECT_GT(braille.InkAt(ink, 120, 40), 200) << "a clip group is its clipping path, filled";
    EXPECT_EQ(braille.InkAt(ink, 95, 15), 0) << "the clipped art is gone";
    EXPECT_EQ(braille.InkAt(ink, 145, 65), 0);
    EXPECT_GT(braille.InkedPixels(ink), 20 * 20 + 20 * 30 + 40 * 40 + 100) << "the text, outlined, is painted";
    EXPECT_EQ(braille.InkNear(ink, 170, 30), 0) << "hidden art";
    EXPECT_EQ(braille.InkedPixels("Magenta") + braille.InkedPixels("Yellow") + braille.InkedPixels("Black"), 0);
    EXPECT_EQ(Contents(written[0]).find("(AB)"), std::string::npos) << "no live text";

    ExpectNoBrailleInk(colour);
    EXPECT_GT(colour.InkNear("Yellow", 40, 80), 200) << "the open path prints in the colour file";
    EXPECT_GT(colour.InkAt("Magenta", 120, 40), 200) << "the clip group as it is";
    EXPECT_EQ(colour.InkAt("Magenta", 95, 15), 0) << "clipped";
    EXPECT_EQ(colour.InkAt("Black", 170, 30), 0) << "hidden art";
    EXPECT_EQ(colour.InkedPixels("Cyan"), 0) << "a non-printing and a hidden layer";
    EXPECT_EQ(braille.boundingBox, "%%BoundingBox: 10 10 190 140");
    EXPECT_EQ(braille.boundingBox, colour.boundingBox);
    EXPECT_TRUE(Unchanged());
}

// Compliant mode: one file of the whole printable document, the selected art outlined with a
// 0.5 pt stroke in the type's spot colour and no fill.
TEST_F(Braille, CompliantModeOutlinesTheSelectionInOneFile)
{
    const struct {
        ASInt32 type;
        const char *ink;
        int stored;
    } cases[] = {{kJis, "KvnBraille_JIS", 1}, {kAda, "KvnBraille_ADA", 2}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.ink);
        Open(DotsOnPatch());
        std::filesystem::create_directories(dir_ / c.ink);
        auto written = Output((dir_ / c.ink / "card.eps").string(), {SetBool(kCompliant, true), SetBool(c.type, true)});
        ASSERT_EQ(Names(written), std::vector<std::string>{"card.eps"});
        Separation plates = Separate(written[0]);
        EXPECT_GT(plates.InkNear(c.ink, 20, 30), 100) << "the outline";
        EXPECT_EQ(plates.InkAt(c.ink, 30, 30), 0) << "no fill";
        EXPECT_EQ(plates.InkAt("Black", 30, 30), 0) << "the dot's own paint is gone";
        EXPECT_GT(plates.InkAt("Cyan", 100, 60), 200) << "the rest of the document";
        EXPECT_LT(plates.InkedPixels(c.ink), 2 * 4 * 22 * 3) << "a thin line";
        ExpectOnlyBrailleInk(plates, c.ink);
        EXPECT_EQ(Stored("BrailleTypeJISADA"), c.stored);
        EXPECT_TRUE(Unchanged());
    }
}

// Cancelling the save dialog writes nothing and stores nothing; cancelling the dialog changes
// nothing; a host failure while the colour file is written keeps the braille file and the stored
// settings as they were; the document is as it was after each.
TEST_F(Braille, CancelsAndFailuresLeaveTheDocumentAsItWas)
{
    Open(DotsOnPatch());
    EXPECT_TRUE(Output("", {SetBool(kStandard, true)}).empty());
    EXPECT_EQ(Events(), std::vector<std::string>{"ask:put-file"});
    EXPECT_TRUE(Stored("BrailleLevelStandard").is_null());
    EXPECT_TRUE(Unchanged());

    Run(kBrailleItem, {{kBrailleDialog, {SetBool(kStandard, true), Press(kCancel)}}});
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Unchanged());

    const int writes = host_->faults().calls(kAIDocumentSuite, "WriteDocument");
    host_->faults().inject(kAIDocumentSuite, "WriteDocument", writes + 2, commandtest::kInjectedCode);
    auto written = Output((dir_ / "card.eps").string(), {SetBool(kStandard, true)});
    ASSERT_EQ(Names(written), std::vector<std::string>{"card_Tsl_LAYER_02_093005_02_5001011.eps"});
    EXPECT_TRUE(std::filesystem::exists(written[0])) << "the braille file stays";
    EXPECT_TRUE(Stored("BrailleLevelStandard").is_null());
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[1].find("'BOOM'"), std::string::npos) << events[1];
    EXPECT_TRUE(Unchanged());
}

// A host failure at each step the preparations go through is shown and rolled back.
TEST_F(Braille, AHostFailureAnywhereIsShownAndRolledBack)
{
    const struct {
        const char *suite, *slot;
    } steps[] = {
        {kAIUndoSuite, "SetSilent"},          {kAILayerSuite, "SetLayerEditable"},
        {kAILayerSuite, "DeleteLayer"},       {kAIArtSuite, "DisposeArt"},
        {kAIArtSuite, "DuplicateArt"},        {kAILayerSuite, "InsertLayer"},
        {kAICustomColorSuite, "NewCustomColor"}, {kAIPathStyleSuite, "SetPathStyle"},
        {kAIDocumentSuite, "WriteDocument"},  {kAIPreferenceSuite, "PutIntegerPreference"},
    };
    for (auto &s : steps) {
        SCOPED_TRACE(std::string(s.suite) + " " + s.slot);
        nlohmann::json doc = DotsOnPatch();
        doc["layers"][1]["editable"] = false;
        doc["layers"].push_back(fx::Layer("Notes", {fx::Rect(0, 0, 5, 5, Cyan())}, false, true));
        doc["layers"][0]["art"].push_back(Hidden(fx::Rect(100, 100, 120, 120, Black())));
        Open(doc);
        host_->faults().inject(s.suite, s.slot, host_->faults().calls(s.suite, s.slot) + 1, commandtest::kInjectedCode);
        Output((dir_ / "card.eps").string(), {SetBool(kStandard, true)});
        const auto events = Events();
        ASSERT_FALSE(events.empty());
        EXPECT_NE(events.back().find("'BOOM'"), std::string::npos) << events.back();
        EXPECT_TRUE(Unchanged());
    }
}

// The braille layer can be left without art: the selected art may be hidden (it is removed before
// the copies are made), or all open paths (an open path that clips is no candidate). The layer
// goes with its art, and the run ends with "no art to output".
TEST_F(Braille, ABrailleLayerThatIsGoneEndsTheRun)
{
    auto clipping = OpenPath(40, 10, 60, 30);
    clipping["style"]["clip"] = true;
    const struct {
        const char *what;
        nlohmann::json selected;
        std::vector<std::string> questions;
        bool layerVisible = true;
    } cases[] = {
        {"hidden", {Hidden(Selected(fx::Rect(10, 10, 30, 30, Black())))}, {}},
        {"open paths", {Selected(clipping), Selected(OpenPath(10, 10, 30, 30))}, {"ask:yes-no"}},
        // The document's only layer is hidden: removing it would leave the document without one.
        {"on the only layer, hidden", {Selected(fx::Rect(10, 10, 30, 30, Black()))}, {}, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json art = c.selected;
        art.push_back(fx::Rect(100, 100, 150, 150, Cyan()));
        Open(fx::Doc({fx::Layer("Art", art, c.layerVisible)}));
        EXPECT_TRUE(Output((dir_ / "card.eps").string(), {}, {true}).empty());
        std::vector<std::string> expected = c.questions;
        expected.push_back("ask:put-file");
        expected.push_back(Alert("<kNoDataError2Msg>"));
        EXPECT_EQ(Events(), expected);
        EXPECT_TRUE(Unchanged());
    }
}

// A name longer than the path buffer is a failure, shown, and nothing is written; a name that
// just fits is written whole. The folders are deep, so that no single name is too long for the
// file system, wherever the test's own folder lies: folders of at most 200 bytes, the last one
// leaving the file's base name 100 bytes.
TEST_F(Braille, ANameThatDoesNotFitIsAFailure)
{
    // The high-speed braille name adds "_Tsl_LAYER_02_093005_02_5001011.eps" (35 bytes) to the base.
    const std::size_t fitting = kBraillePathSize - 1 - 35;
    std::filesystem::path folder = dir_.path();
    constexpr std::size_t kName = 100;
    std::size_t left = fitting - folder.string().size() - 1; // the base name's bytes under the folder
    for (; left > kName + 201; left -= 201)
        folder /= std::string(200, 'd');
    if (left > kName + 1)
        folder /= std::string(left - kName - 1, 'd');
    std::filesystem::create_directories(folder);
    const struct {
        std::size_t baseLength;
        bool written;
    } cases[] = {{fitting, true}, {fitting + 1, false}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.baseLength);
        Open(DotsOnPatch());
        // "é" is two bytes: the base is cut nowhere inside a character.
        std::string base = folder.string() + "/";
        while (base.size() + 2 <= c.baseLength)
            base += "\xC3\xA9";
        while (base.size() < c.baseLength)
            base += "a";
        auto written = Output(base + ".eps", {});
        if (c.written) {
            ASSERT_EQ(written.size(), 2u);
            EXPECT_EQ(written[0].size(), kBraillePathSize - 1);
            EXPECT_TRUE(std::filesystem::exists(written[0]));
        } else {
            EXPECT_TRUE(written.empty());
            EXPECT_EQ(Events(), (std::vector<std::string>{"ask:put-file", Alert("<kFileNameTooLongErrMsg>")}));
        }
        EXPECT_TRUE(Unchanged());
    }
}

// The save dialog proposes the document's name without its extension; a name longer than the
// proposal's 136 bytes is shortened between characters.
TEST_F(Braille, TheSaveDialogProposesTheDocumentsName)
{
    std::string longName;
    for (int n = 0; n < 70; ++n)
        longName += "\xC3\xA9";
    const struct {
        std::string file, proposed;
    } cases[] = {
        {"card.tdoc.json", "card"},
        {longName + ".tdoc.json", longName.substr(0, 2 * 67)},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.file);
        Start();
        std::ofstream(dir_ / c.file) << DotsOnPatch().dump();
        CommandTest::Open(dir_ / c.file);
        Output("", {});
        std::string proposed = "?";
        for (auto &entry : RunEntries())
            if (entry.value("kind", "") == "put-file")
                proposed = entry.value("defaultName", "");
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_TRUE(Unchanged());
    }
}

TEST(BrailleNames, TheBaseLosesTheExtensionOfItsFileName)
{
    const struct {
        const char *path, *base;
    } cases[] = {
        {"/out/card.eps", "/out/card"},     {"/out/card", "/out/card"},         {"/out.d/card", "/out.d/card"},
        {"/out/card.v2.eps", "/out/card.v2"}, {"/out/card.longextension", "/out/card"}, {"card.eps", "card"},
    };
    for (auto &c : cases)
        EXPECT_EQ(BrailleBaseName(c.path), c.base) << c.path;
}

// The launcher's button 11 runs the same command as the menu item: both outputs on the example
// card, from the launcher panel, with every file separated.
TEST_F(Braille, TheLauncherButtonRunsBothOutputsOnTheExample)
{
    Start();
    CommandTest::Open(std::filesystem::path(TSL_SOURCE_DIR) / "examples/braille.tdoc.json");
    const struct {
        const char *what;
        std::vector<DialogStep> steps;
        std::vector<std::string> names; // in the order written
        std::vector<const char *> inks; // the braille ink of each file, or none
    } cases[] = {
        {"high speed", {SetBool(kOrder2, true)},
         {"card_Tsl_LAYER_02_093005_01_5001011.eps", "card_Tsl_LAYER_02_093005_02_05.eps"},
         {"KvnBraille_Color", nullptr}},
        {"compliant, ADA", {SetBool(kCompliant, true), SetBool(kAda, true)}, {"card.eps"}, {"KvnBraille_ADA"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto folder = dir_ / c.what;
        std::filesystem::create_directories(folder);
        Answer({}, (folder / "card.eps").string());
        std::vector<DialogStep> steps = c.steps;
        steps.push_back(Press(kOk));
        Drive([] { PanelWindowProc(11); }, {{kBrailleDialog, steps}});
        const auto written = Written();
        ASSERT_EQ(Names(written), c.names);
        for (std::size_t n = 0; n < written.size(); ++n) {
            Separation plates = Separate(written[n]);
            if (c.inks[n]) {
                EXPECT_GT(plates.InkedPixels(c.inks[n]), 0);
                ExpectOnlyBrailleInk(plates, c.inks[n]);
            } else {
                ExpectNoBrailleInk(plates);
                EXPECT_GT(plates.InkedPixels("Cyan"), 0);
            }
        }
        EXPECT_TRUE(Unchanged());
    }
}

// The bundled example as a user runs it from a script: both modes through the host program, each
// file separated by Ghostscript.
TEST_F(Braille, TheHostProgramWritesTheBrailleExample)
{
    for (const char *scriptName : {"braille-script.json", "braille-compliant-script.json"}) {
        SCOPED_TRACE(scriptName);
        std::ifstream in(std::filesystem::path(TSL_SOURCE_DIR) / "examples" / scriptName);
        nlohmann::json script = nlohmann::json::parse(in);
        const auto out = dir_ / scriptName;
        std::filesystem::create_directories(out);
        script["host"]["putFile"] = {(out / "card.eps").string()};
        auto scriptFile = out / "script.json", prefs = out / "preferences.json";
        std::ofstream(scriptFile) << script.dump();
        std::ofstream(prefs) << nlohmann::json{{"Tessaline", {{"OnlineInfoCheck", false}}}}.dump();
        auto r = outputcheck::RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--prefs",
                                       prefs.string(), "--script", scriptFile.string(), "--open",
                                       TSL_SOURCE_DIR "/examples/braille.tdoc.json", "--run", kBrailleItem,
                                       "--shutdown"});
        EXPECT_EQ(r.status, 0) << r.output;
        std::vector<std::filesystem::path> files;
        for (auto &entry : std::filesystem::directory_iterator(out))
            if (entry.path().extension() == ".eps")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        if (std::string(scriptName) == "braille-script.json") {
            ASSERT_EQ(files.size(), 2u) << r.output;
            EXPECT_EQ(files[0].filename(), "card_Tsl_LAYER_02_093005_01_05.eps");
            EXPECT_EQ(files[1].filename(), "card_Tsl_LAYER_02_093005_02_5002012.eps");
            Separation colour = Separate(files[0]), braille = Separate(files[1]);
            EXPECT_GT(braille.InkedPixels("KvnBraille_Clear"), 0);
            for (const char *ink : {"Cyan", "Magenta", "Yellow", "Black"})
                EXPECT_EQ(braille.InkedPixels(ink), 0) << ink;
            ExpectNoBrailleInk(colour);
            EXPECT_GT(colour.InkedPixels("Cyan"), 0);
            EXPECT_EQ(braille.boundingBox, colour.boundingBox);
        } else {
            ASSERT_EQ(files.size(), 1u) << r.output;
            EXPECT_EQ(files[0].filename(), "card.eps");
            Separation plates = Separate(files[0]);
            EXPECT_GT(plates.InkedPixels("KvnBraille_JIS"), 0);
            ExpectOnlyBrailleInk(plates, "KvnBraille_JIS");
        }
    }
}

} // namespace
