// Ink kinds of paints, the survey of a document's ink layers and the "Temp" layer built for one
// ink, with the plug-in linked into the test and the real host's document model behind the suites.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Common/PluginMain.h"
#include "host/Host.h"
#include "host/model/Builder.h"
#include "hostapi/AIArt.h"
#include "hostapi/AICustomColor.h"
#include "hostapi/AIPathStyle.h"
#include "tools/helpers/MetallicNames.h"
#include "tools/helpers/SpotLayers.h"

namespace {

using namespace host::model;

// The metallic chart's naming rule, written out independently of the tables.
std::set<std::string> MetallicNamesByRule()
{
    // Builds the expected names from the rule alone. Fourteen families with numbers 01 to 05 give
    // 70 names, Silver adds only 01, and two series with numbers 01 to 49 and seven suffixes give
    // 686, for 757 names in all.
    std::set<std::string> names;
    // Each family gets "_0" plus a single digit, so "Gold" yields "Gold_01" to "Gold_05". No
    // number above 9 can arise on this path.
    for (const char *family : {"Black", "Blue", "Bronze", "Charcoal", "Gold", "Green", "Olive", "Purple", "Rose",
                               "Turquoise", "Vermillion", "Violet", "Orange", "Red"})
        for (int n = 1; n <= 5; ++n)
            names.insert(std::string(family) + "_0" + std::to_string(n));
    // Silver is the only family with a single number, which is why "Silver_02" is tested below as
    // not metallic.
    names.insert("Silver_01");
    // "%02d" pads to two digits, so n = 7 with "S-" and "Or" gives "S-07Or". The longest result,
    // such as "L-49Or", has six characters and fits the 16-byte buffer.
    for (const char *series : {"L-", "S-"})
        for (int n = 1; n <= 49; ++n)
            for (const char *suffix : {"B", "C", "G", "M", "R", "Y", "Or"}) {
                char name[16];
                std::snprintf(name, sizeof name, "%s%02d%s", series, n, suffix);
                names.insert(name);
            }
    return names;
}

TEST(MetallicNames, TheTablesHoldExactlyTheNamesOfTheRule)
{
    std::set<std::string> inTables;
    // Checks one table: its row count, that every slot ends in a NUL, that every byte after the
    // name is NUL, and that no name repeats across both tables.
    auto collect = [&](const auto &table, std::size_t expected) {
        EXPECT_EQ(std::size(table), expected);
        for (const auto &slot : table) {
            // This is checked first because the strlen below would read past the slot if its last
            // byte were not a terminator.
            ASSERT_EQ(slot[kMetallicNameSlot - 1], '\0');
            for (std::size_t i = std::strlen(slot); i < kMetallicNameSlot; ++i)
                EXPECT_EQ(slot[i], '\0') << slot;
            // inTables is shared by both calls, so a name held in both tables fails here during
            // the second call.
            EXPECT_TRUE(inTables.insert(slot).second) << "twice: " << slot;
        }
    };
    // 649 plus 108 makes 757, the count the rule produces.
    collect(kMetallicNames, 649);
    collect(kMetallicNamesOr, 108);
    // Set equality catches names missing from the tables as well as extra ones.
    EXPECT_EQ(inTables, MetallicNamesByRule());
    // Pins the total, so a change to the rule function alone also shows up.
    EXPECT_EQ(inTables.size(), 757u);
    // The classifier must accept each name the rule produces, not only compare equal in the
    // tables.
    for (const auto &name : MetallicNamesByRule())
        EXPECT_TRUE(checkMetallic(name.c_str())) << name;
}

TEST(MetallicNames, NearNamesAreNotMetallicButTheRolandPrefixIs)
{
    // Each rejected name differs from a valid one in one way: a number out of range (06, 00, 50),
    // Silver above 01, letter case, a trailing space, a one-digit series number, an unknown
    // suffix, a bare family, the empty string, or the prefix without its last dash or in lower
    // case.
    for (const char *name : {"Black_06", "Black_00", "Silver_02", "black_01", "Gold_01 ", "L-50B", "L-00B", "L-1B",
                             "S-01Ro", "Red", "", "RVW-MT", "rvw-mt-12A"})
        EXPECT_FALSE(checkMetallic(name)) << name;
    // Any name that starts with exactly "RVW-MT-" is metallic, even when nothing follows the dash.
    for (const char *name : {"RVW-MT-", "RVW-MT-12A", "RVW-MT-anything"})
        EXPECT_TRUE(checkMetallic(name)) << name;
}

TEST(LayerCodes, EachKindHasItsCode)
{
    // White and white-on-top share "01", so a code alone does not tell those two kinds apart.
    const std::vector<std::pair<SpotLayerKind, std::string>> codes = {
        {kSpotPrimer, "06"}, {kSpotWhite, "01"},    {kSpotSilver, "03"}, {kSpotColor, "05"},
        {kSpotMetallic, "04"}, {kSpotWhiteTop, "01"}, {kSpotClear, "02"}, {kSpotCut, "99"}};
    // code is a std::string, so EXPECT_EQ compares the text of the returned C string, not its
    // pointer.
    for (auto &[kind, code] : codes)
        EXPECT_EQ(LayerCodeOf(kind), code) << kind;
    // Emboss has no code of its own. Its result is a null pointer, compared here as a pointer.
    EXPECT_EQ(LayerCodeOf(kSpotEmboss), nullptr);
}

TEST(LayerCodes, TheListHasARowOfTheOrderGivenPerSetFlag)
{
    // With all eight flags set, the print order has a qualifying row for each flag, giving eight
    // entries.
    const SpotUsageFlags every{true, true, true, true, true, true, true, true};
    EXPECT_EQ(CalcLayerCount(every, kPrintInkLayerOrder).size(), 8u);
    // A second identical call must give the same count, which shows that CalcLayerCount starts
    // from an empty list each time.
    EXPECT_EQ(CalcLayerCount(every, kPrintInkLayerOrder).size(), 8u); // nothing is kept between runs
    // Default flags are all false, so no row qualifies and the result is empty.
    EXPECT_TRUE(CalcLayerCount(SpotUsageFlags{}, kPrintInkLayerOrder).empty());

    // Another output's order, with a kind listed under either of two flags.
    const InkLayerRow otherOrder[] = {
        {kSpotCut, "99", &SpotUsageFlags::sSpotCut},
        {kSpotEmboss, "30", &SpotUsageFlags::sSpotClear},
        {kSpotColor, "05", &SpotUsageFlags::sColor},
        {kSpotEmboss, "30", &SpotUsageFlags::sSpotPrimer},
    };
    // Traced through otherOrder: cut is set and listed. The emboss row tied to sSpotClear is
    // skipped because clear is unset. Colour is listed. The second emboss row is listed through
    // sSpotPrimer. The result is cut, colour, emboss.
    SpotUsageFlags some;
    some.sSpotPrimer = some.sColor = some.sSpotCut = true;
    const std::vector<LayerTypeEntry> listed = CalcLayerCount(some, otherOrder);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].kind, kSpotCut);
    EXPECT_EQ(listed[1].kind, kSpotColor);
    // Entries keep row order, and each takes its code ("30" here) from the row that matched.
    EXPECT_EQ(listed[2].kind, kSpotEmboss);
    EXPECT_STREQ(listed[2].code, "30");
}

class SpotLayers : public ::testing::Test {
protected:
    // Starts a host with the plug-in and adds one document before acquiring suites, because the
    // helpers under test reach the host through those suite pointers. TearDown releases the suites
    // before shutting the host down.
    void SetUp() override
    {
        host::HostOptions options;
        host_ = std::make_unique<host::Host>(options);
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
        host_->documents().add(NewDocument("Label", 2, 600, 400));
        ASSERT_EQ(acquireSuites(host_->basicSuite()), kNoErr);
    }

    void TearDown() override
    {
        releaseSuites(host_->basicSuite());
        host_->shutdownAll();
    }

    // One survey test adds a document per case and keeps painting through Doc(), so it depends on
    // the newest document being current.
    Document &Doc() { return *host_->documents().current(); }

    // Only the name differs between the spots this fixture makes. Every one has the same CMYK
    // value.
    AIColor Spot(const std::string &name) { return Custom(Doc(), name, SpotCmyk(0, 0, 0, 1)); }

    // Ramp points are spread evenly from 0 to 100: two stops sit at 0 and 100, and three at 0, 50
    // and 100. A single stop would divide by zero, so every caller passes at least two.
    AIColor Gradient(std::vector<AIColor> stopColors)
    {
        host::model::Gradient gradient;
        gradient.id = NewId();
        // The id makes the name unique, so each call adds a distinct gradient to the document.
        gradient.name = "G" + std::to_string(gradient.id);
        for (std::size_t i = 0; i < stopColors.size(); ++i)
            gradient.stops.push_back({50, 100.0 * double(i) / double(stopColors.size() - 1), stopColors[i], 1});
        Doc().gradients.push_back(gradient);
        // The colour refers to the gradient only through a handle made from its id, with length
        // 100 and an identity matrix.
        AIColor color{};
        color.kind = kGradient;
        color.c.b.gradient = host::ToHandle<AIGradientHandle>(gradient.id);
        color.c.b.gradientLength = 100;
        color.c.b.matrix = {1, 0, 0, 1, 0, 0};
        return color;
    }

    // A null pointer turns that paint off and leaves its colour None(). Stroke width and miter
    // limit are set either way, so a test can switch strokePaint on later without setting them.
    AIPathStyle Painted(const AIColor *fill, const AIColor *stroke)
    {
        AIPathStyle style{};
        style.fillPaint = fill != nullptr;
        style.strokePaint = stroke != nullptr;
        style.fill.color = fill ? *fill : None();
        style.stroke.color = stroke ? *stroke : None();
        style.stroke.width = 1;
        style.stroke.miterLimit = 4;
        return style;
    }

    // Makes a 10 by 10 square whose corner is at (at, at). Each new art lies in front of earlier
    // art in the same container, and the member indices in the clip tests rely on that.
    Art &Rect(Id container, const AIPathStyle &style, double at = 0)
    {
        return AddRectangle(Doc(), container, {at, at + 10, at + 10, at}, &style);
    }

    Id Top() { return LayerGroup(Doc()); }

    // Art painted with the colour that prints nowhere: hidden, locked, under a hidden group two
    // levels up, in a hidden, a non-printing and a template layer, and in a sub-layer of a hidden
    // layer.
    void AddArtThatPrintsNowhere(const AIColor &paint)
    {
        // Hidden through the art's own attribute.
        Rect(Top(), Painted(&paint, nullptr)).attributes = kArtHidden;
        // Locked art must be skipped as well, although it is visible.
        Rect(Top(), Painted(&paint, nullptr)).attributes = kArtLocked;
        Art &hiddenGroup = AddGroup(Doc(), Top());
        hiddenGroup.attributes = kArtHidden;
        Rect(hiddenGroup.id, Painted(&paint, nullptr));
        // The inner group has no flag of its own. Its square is hidden only by the group two
        // levels up.
        Art &innerGroup = AddGroup(Doc(), hiddenGroup.id);
        Rect(innerGroup.id, Painted(&paint, nullptr));
        Layer &hidden = Doc().insertLayer(Doc().layers.front(), kPlaceBelow, "Hidden");
        hidden.visible = false;
        Rect(hidden.group, Painted(&paint, nullptr));
        // This layer is visible, but its printed flag is off.
        Layer &unprinted = Doc().insertLayer(Doc().layers.front(), kPlaceBelow, "Not printed");
        unprinted.printed = false;
        Rect(unprinted.group, Painted(&paint, nullptr));
        Layer &pattern = Doc().insertLayer(Doc().layers.front(), kPlaceBelow, "Template");
        pattern.isTemplate = true;
        Rect(pattern.group, Painted(&paint, nullptr));
        // The sub-layer is itself visible. Only its parent layer is hidden.
        Layer &sub = Doc().insertSubLayer(hidden.id, "Sub-layer");
        Rect(sub.group, Painted(&paint, nullptr));
    }

    // The art in the "Temp" layer's group, front to back.
    std::vector<Art> TempArt()
    {
        const Document &doc = Doc();
        // Temp is taken to be the last layer. The title check fails the test if the build put some
        // other layer there.
        const Layer *temp = doc.layer(doc.layers.back());
        EXPECT_EQ(temp->title, "Temp");
        std::vector<Art> arts;
        // Each art is copied by value, so deleting the Temp layer later leaves the returned art
        // intact.
        for (Id child : doc.art(temp->group)->children)
            arts.push_back(*doc.art(child));
        return arts;
    }

    std::string NameOf(const AIColor &color)
    {
        // Process, gray and gradient colours have no name and give the empty string.
        if (color.kind != kCustomColor)
            return "";
        return Doc().customColor(host::ToId(color.c.c.color))->name;
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
};

// One custom colour name with its expected kind and silver flag.
struct NameCase {
    const char *name;
    std::int32_t kind;
    bool silver; // the silver flag is set too
};

TEST_F(SpotLayers, CustomColoursAreClassifiedByTheirExactName)
{
    const NameCase cases[] = {
        {"CutContour", kSpotCut, false},       {"RawWhite", kSpotWhite, false},
        {"RDG_WHITE", kSpotWhite, false},      {"RawWhite_TOP", kSpotWhiteTop, false},
        {"RawSilver", kSpotSilver, true},      {"RDG_MetallicSilver", kSpotSilver, true},
        {"RawClear", kSpotClear, false},       {"RDG_GLOSS", kSpotClear, false},
        {"RawPrimer", kSpotPrimer, false},     {"Gold_03", kSpotMetallic, false},
        {"S-49Or", kSpotMetallic, false},      {"rawwhite", kSpotColor, false},
        {"RawWhite ", kSpotColor, false},      {"Cutcontour", kSpotColor, false},
        {"PANTONE 877 C", kSpotColor, false},  {"RVW-MT-12A", kSpotMetallic, true},
        {"RVW-MT-12", kSpotMetallic, true},    {"RVW-MT-12K", kSpotMetallic, true},
        {"金色 Gold_01", kSpotColor, false},   {"RVW-MT-金", kSpotMetallic, true},
    };
    for (const auto &c : cases) {
        // Both classifiers must agree on plain custom colours. usage is fresh for each call, so
        // flags from one name cannot carry into the next.
        for (auto classify : {CheckSpotColor, UseSpotColor}) {
            SpotUsageFlags usage;
            // Names match only exactly: "rawwhite", "RawWhite " and "Cutcontour" fall back to
            // kSpotColor. Any "RVW-MT-" name is metallic and also sets the silver flag.
            EXPECT_EQ(classify(Spot(c.name), usage), c.kind) << c.name;
            EXPECT_EQ(usage.sSpotSilver, c.silver) << c.name;
            // The metallic flag follows the kind: it is set for the chart and "RVW-MT-" metallics
            // and for no other name.
            EXPECT_EQ(usage.sSpotMetallic, c.kind == kSpotMetallic) << c.name;
        }
    }
    // One usage serves both process checks, so sColor is shown only to be set after them.
    SpotUsageFlags usage;
    EXPECT_EQ(CheckSpotColor(Cmyk(0.2, 0.4, 0, 0), usage), kSpotColor);
    EXPECT_EQ(CheckSpotColor(Gray(0.5), usage), kSpotColor);
    EXPECT_TRUE(usage.sColor);
}

struct GradientCase {
    const char *what;
    std::vector<AIColor> stops; // filled in by the test from the names below
    // checked is CheckSpotColor's expected result, which is a kind or an error code. used is
    // UseSpotColor's expected kind.
    std::int32_t checked, used;
};

TEST_F(SpotLayers, GradientsPrintWithACustomInkOnlyByTheTwoStopRule)
{
    // "RawClear" is made twice to build the case of the same ink on both stops.
    AIColor clear = Spot("RawClear"), white = Spot("RawWhite"), clearAgain = Spot("RawClear");
    AIColor halfClear = clear;
    // The tint changes on one stop only, to show that the rule ignores a custom stop's tint.
    halfClear.c.c.tint = 0.5;
    // Traced by the cases, a gradient counts as a custom ink only with exactly two stops. Each
    // stop must be that ink or a process colour whose every component is 0. Gray 0.1, black 0.2,
    // RGB white, a second ink or a third stop make the check fail, and then the use falls back to
    // colour.
    const GradientCase cases[] = {
        {"custom to gray 0", {clear, Gray(0)}, kSpotClear, kSpotClear},
        {"gray 0 to custom", {Gray(0), halfClear}, kSpotClear, kSpotClear},
        {"custom to CMYK 0", {clear, Cmyk(0, 0, 0, 0)}, kSpotClear, kSpotClear},
        {"same custom twice", {clear, clearAgain}, kSpotClear, kSpotClear},
        {"custom to gray 0.1", {clear, Gray(0.1)}, kNotGradientSpecialLayerError, kSpotColor},
        {"custom to CMYK with black", {clear, Cmyk(0, 0, 0, 0.2)}, kNotGradientSpecialLayerError, kSpotColor},
        {"custom to RGB", {clear, Rgb(1, 1, 1)}, kNotGradientSpecialLayerError, kSpotColor},
        {"two different customs", {clear, white}, kNotGradientSpecialLayerError, kSpotColor},
        {"three stops, one custom", {Gray(0), Gray(0), clear}, kNotGradientSpecialLayerError, kSpotColor},
        {"process only", {Cmyk(1, 0, 0, 0), Gray(1)}, kSpotColor, kSpotColor},
        {"three process stops", {Gray(0), Gray(0.5), Gray(1)}, kSpotColor, kSpotColor},
    };
    for (const auto &c : cases) {
        AIColor gradient = Gradient(c.stops);
        SpotUsageFlags usage;
        EXPECT_EQ(CheckSpotColor(gradient, usage), c.checked) << c.what;
        // The clear flag is set only when the gradient is accepted as clear, never on the error
        // path.
        EXPECT_EQ(usage.sSpotClear, c.checked == kSpotClear) << c.what;
        EXPECT_EQ(UseSpotColor(gradient, usage), c.used) << c.what;
    }
}

TEST_F(SpotLayers, ANotANumberTestValueIsNotZero)
{
    // NaN compares unequal to 0, so a NaN gray stop does not pass as a zero process stop.
    AIColor gradient = Gradient({Spot("RawClear"), Gray(std::nan(""))});
    SpotUsageFlags usage;
    EXPECT_EQ(CheckSpotColor(gradient, usage), kNotGradientSpecialLayerError);
}

TEST_F(SpotLayers, AFailingHostCallIsReturnedByCheckAndGivesZeroInUse)
{
    AIColor white = Spot("RawWhite");
    // Fails the first GetCustomColor call. CheckSpotColor passes that code back instead of a kind.
    host_->faults().inject(kAICustomColorSuite, "GetCustomColor", 1, kAIStaleHandleError);
    SpotUsageFlags usage;
    EXPECT_EQ(CheckSpotColor(white, usage), kAIStaleHandleError);
    // The call number is the count so far plus one, so the failure hits the next display-name
    // lookup, which is the one UseSpotColor makes.
    host_->faults().inject(kAICustomColorSuite, "GetCustomColorDisplayName",
                           host_->faults().calls(kAICustomColorSuite, "GetCustomColorDisplayName") + 1,
                           kAIStaleHandleError);
    // Reset, so that any flag seen afterwards could come only from the failing call.
    usage = {};
    // UseSpotColor turns the failure into kind 0 and sets no flag.
    EXPECT_EQ(UseSpotColor(white, usage), 0);
    EXPECT_FALSE(usage.sSpotWhite);
}

struct RolandCase {
    const char *name;
    bool full, half;
};

TEST_F(SpotLayers, RolandMetallicsAreFullOrHalfByTheirTenthCharacter)
{
    // The tenth character is index 9. "RVW-MT-12A" has 'A' there and is full, and so is 'J'. 'K'
    // and lower-case 'a' are half. A name of exactly nine characters counts as full, shorter ones
    // count as half, and characters after the tenth are ignored.
    const RolandCase cases[] = {
        {"RVW-MT-12A", true, false}, {"RVW-MT-12J", true, false},  {"RVW-MT-12", true, false},
        {"RVW-MT-12K", false, true}, {"RVW-MT-12a", false, true},  {"RVW-MT-1", false, true},
        {"RVW-MT-", false, true},    {"RVW-MT-12AB", true, false}, {"Gold_01", false, false},
    };
    for (const auto &c : cases) {
        AIColor spot = Spot(c.name);
        EXPECT_EQ(checkRoland100Metallic(spot), c.full) << c.name;
        EXPECT_EQ(checkRoland50Metallic(spot), c.half) << c.name;
        // A two-stop gradient from gray 0 to the spot must give the same full result as the spot
        // itself.
        AIColor gradient = Gradient({Gray(0), spot});
        EXPECT_EQ(checkRoland100Metallic(gradient), c.full) << c.name << " in a gradient";
    }
    // With three stops, even a full name is never taken as a full metallic.
    EXPECT_FALSE(checkRoland100Metallic(Gradient({Gray(0), Gray(1), Spot("RVW-MT-12A")})));
    // A process colour is not a half metallic.
    EXPECT_FALSE(checkRoland50Metallic(Cmyk(0, 0, 0, 1)));
}

TEST_F(SpotLayers, TheSurveyListsEachUsedInkOnceInOutputOrder)
{
    // The painting order differs from the output order. "RawWhite" is painted twice to show that a
    // repeated ink gives one row.
    for (const char *name : {"CutContour", "RawClear", "RawWhite_TOP", "Gold_01", "RawSilver", "RawWhite",
                             "RawPrimer", "RawWhite"}) {
        AIColor fill = Spot(name);
        Rect(Top(), Painted(&fill, nullptr));
    }
    AIColor process = Cmyk(0, 1, 0, 0);
    // The process stroke alone supplies the colour row.
    Rect(Top(), Painted(nullptr, &process));
    InkLayers inks;
    ASSERT_EQ(GetColorNums(kPrintInkLayerOrder, inks), kNoErr);
    // Rows follow kPrintInkLayerOrder: primer, white, silver, colour, metallic, white on top,
    // clear, cut.
    const std::vector<std::pair<std::int32_t, std::string>> expected = {
        {kSpotPrimer, "06"}, {kSpotWhite, "01"},    {kSpotSilver, "03"}, {kSpotColor, "05"},
        {kSpotMetallic, "04"}, {kSpotWhiteTop, "01"}, {kSpotClear, "02"}, {kSpotCut, "99"}};
    ASSERT_EQ(inks.layers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(inks.layers[i].kind, expected[i].first) << i;
        EXPECT_STREQ(inks.layers[i].code, expected[i].second.c_str()) << i;
    }
}

TEST_F(SpotLayers, TheSurveyListsTheLayersEachDocumentNeeds)
{
    struct Case {
        const char *what;
        std::vector<const char *> fills; // spot names; "" for a process colour
        std::vector<std::string> codes;
    } cases[] = {
        {"no special colour", {"", ""}, {"05"}},
        {"a Roland metallic prints as silver and metallic", {"RVW-MT-12A"}, {"03", "04"}},
        {"a chart metallic prints as metallic only", {"Gold_01"}, {"04"}},
        {"white and white on top share their code", {"RawWhite_TOP", "RawWhite"}, {"01", "01"}},
        {"unpainted paths need no layer", {}, {}},
    };
    // Each case adds its own document with one unpainted square plus one filled square per entry,
    // so the codes come from that document alone.
    for (const auto &c : cases) {
        host_->documents().add(NewDocument(c.what, 2, 600, 400));
        Rect(Top(), Painted(nullptr, nullptr));
        for (const char *name : c.fills) {
            // An empty name selects a process yellow fill.
            AIColor fill = *name ? Spot(name) : Cmyk(0, 0, 1, 0);
            Rect(Top(), Painted(&fill, nullptr));
        }
        InkLayers inks;
        ASSERT_EQ(GetColorNums(kPrintInkLayerOrder, inks), kNoErr) << c.what;
        std::vector<std::string> codes;
        for (const LayerTypeEntry &entry : inks.layers)
            codes.push_back(entry.code);
        // Two process fills still give a single "05". An "RVW-MT-" metallic adds both "03" and
        // "04". A document holding only the unpainted square needs no layer.
        EXPECT_EQ(codes, c.codes) << c.what;
    }
}

TEST_F(SpotLayers, TheSurveySkipsArtThatPrintsNowhereAndCountsRasters)
{
    // Every white square here prints nowhere, so none of them may add a white row.
    AddArtThatPrintsNowhere(Spot("RawWhite"));
    // The raster, with bounds, is the only art that prints, and it must bring the colour row.
    Art *raster = Doc().newArt(kRasterArt, kPlaceInsideOnTop, Top());
    raster->editExtra().bounds = {0, 10, 10, 0};
    InkLayers inks;
    ASSERT_EQ(GetColorNums(kPrintInkLayerOrder, inks), kNoErr);
    ASSERT_EQ(inks.layers.size(), 1u);
    EXPECT_EQ(inks.layers[0].kind, kSpotColor);
}

TEST_F(SpotLayers, AWronglyMixedGradientEndsTheSurvey)
{
    AIColor bad = Gradient({Spot("RawClear"), Gray(0.1)});
    AIColor cut = Spot("CutContour");
    // The valid CutContour fill does not carry the survey through: the stroke's wrongly mixed
    // gradient returns the error.
    Rect(Top(), Painted(&cut, &bad));
    InkLayers inks;
    EXPECT_EQ(GetColorNums(kPrintInkLayerOrder, inks), kNotGradientSpecialLayerError);
    // After the error, no partial list is left in inks.
    EXPECT_TRUE(inks.layers.empty());
}

TEST_F(SpotLayers, AHostFailureEndsTheSurveyWithItsCode)
{
    AIColor cut = Spot("CutContour");
    Rect(Top(), Painted(&cut, nullptr));
    // Fails the first path-style read, so the survey stops on its first art.
    host_->faults().inject(kAIPathStyleSuite, "GetPathStyle", 1, kAIStaleHandleError);
    InkLayers inks;
    EXPECT_EQ(GetColorNums(kPrintInkLayerOrder, inks), kAIStaleHandleError);
    EXPECT_TRUE(inks.layers.empty());
}

TEST_F(SpotLayers, TheArtToCopyIsTheOutermostClipGroupOfItsChain)
{
    AIColor white = Spot("RawWhite");
    // An unpainted path styled as clip serves as each clip group's clipping path. The groups made
    // with true are the clip groups that the chains pass through.
    AIPathStyle clipStyle = Painted(nullptr, nullptr);
    clipStyle.clip = true;
    Art &loose = Rect(Top(), Painted(&white, nullptr));
    Art &plainGroup = AddGroup(Doc(), Top());
    Art &inPlainGroup = Rect(plainGroup.id, Painted(&white, nullptr));
    Art &wrapper = AddGroup(Doc(), Top());
    Art &outer = AddGroup(Doc(), wrapper.id, true);
    Art &inner = AddGroup(Doc(), outer.id, true);
    Art &deep = Rect(inner.id, Painted(&white, nullptr));
    Rect(inner.id, clipStyle);
    Rect(outer.id, clipStyle);
    Art &single = AddGroup(Doc(), Top(), true);
    Art &inSingle = Rect(single.id, Painted(&white, nullptr));
    Rect(single.id, clipStyle);
    Art &plainWrapper = AddGroup(Doc(), Top());
    Art &wrapped = AddGroup(Doc(), plainWrapper.id, true);
    Art &inWrapped = Rect(wrapped.id, Painted(&white, nullptr));
    Rect(wrapped.id, clipStyle);
    // The same chains in a sub-layer: its group is the layer group they end below.
    const Id sub = Doc().insertSubLayer(Doc().layers.front(), "Sub-layer").group;
    Art &subClip = AddGroup(Doc(), sub, true);
    Art &inSubClip = Rect(subClip.id, Painted(&white, nullptr));
    Rect(subClip.id, clipStyle);
    Art &subWrapper = AddGroup(Doc(), sub);
    Art &subWrapped = AddGroup(Doc(), subWrapper.id, true);
    Art &inSubWrapped = Rect(subWrapped.id, Painted(&white, nullptr));
    Rect(subWrapped.id, clipStyle);
    Art &inSub = Rect(sub, Painted(&white, nullptr));

    struct Chain {
        const char *what;
        Id art, expected;
    } chains[] = {
        {"loose path", loose.id, loose.id},
        {"member of a plain group", inPlainGroup.id, inPlainGroup.id},
        {"member of one clip group", inSingle.id, single.id},
        {"nested clip groups in a plain group", deep.id, outer.id},
        {"one clip group in a plain group", inWrapped.id, plainWrapper.id},
        {"member of a clip group in a sub-layer", inSubClip.id, subClip.id},
        {"one clip group in a plain group in a sub-layer", inSubWrapped.id, subWrapper.id},
        {"path in a sub-layer", inSub.id, inSub.id},
    };
    // As the table traces: a path outside any clip group is its own answer, and a clip group
    // directly in a layer's group is the answer. One clip group inside a plain group returns the
    // plain group, but nested clip groups inside a plain group return the outer clip group.
    for (const auto &c : chains) {
        AIArtHandle result = nullptr;
        ASSERT_EQ(getClippingArt(host::ToHandle<AIArtHandle>(c.art), &result), kNoErr) << c.what;
        EXPECT_EQ(host::ToId(result), c.expected) << c.what;
    }
}

TEST_F(SpotLayers, AWhiteFillWithACutStrokeGoesToBothLayers)
{
    AIColor white = Spot("RawWhite"), cut = Spot("CutContour");
    Rect(Top(), Painted(&white, &cut));
    // A Bounds layer is added so the checks can show which layers the build leaves visible.
    Doc().insertLayer(Doc().layers.front(), kPlaceAbove, "Bounds");

    // The white copy keeps the RawWhite fill and drops the cut stroke.
    ASSERT_EQ(MakeSpotLayer(kSpotWhite), kNoErr);
    auto whiteCopies = TempArt();
    ASSERT_EQ(whiteCopies.size(), 1u);
    EXPECT_TRUE(whiteCopies[0].style.fillPaint());
    EXPECT_FALSE(whiteCopies[0].style.strokePaint());
    EXPECT_EQ(NameOf(whiteCopies[0].style.edit()->fill.color), "RawWhite");
    // There are three layers. The first and the last (Temp, printed) are visible, and the middle
    // one is hidden by the build.
    ASSERT_EQ(Doc().layers.size(), 3u);
    EXPECT_TRUE(Doc().layer(Doc().layers[0])->visible);
    EXPECT_FALSE(Doc().layer(Doc().layers[1])->visible);
    EXPECT_TRUE(Doc().layer(Doc().layers[2])->visible);
    EXPECT_TRUE(Doc().layer(Doc().layers[2])->printed);

    // Temp is removed and the middle layer is shown again, so the cut build starts from the same
    // document as the white one.
    Doc().deleteLayer(Doc().layers.back());
    Doc().layer(Doc().layers[1])->visible = true;
    ASSERT_EQ(MakeSpotLayer(kSpotCut), kNoErr);
    auto cutCopies = TempArt();
    ASSERT_EQ(cutCopies.size(), 1u);
    // The cut layer keeps the fill as well, with the stroke still in CutContour.
    EXPECT_TRUE(cutCopies[0].style.fillPaint());
    EXPECT_TRUE(cutCopies[0].style.strokePaint());
    EXPECT_EQ(NameOf(cutCopies[0].style.edit()->stroke.color), "CutContour");
}

TEST_F(SpotLayers, ACutStrokeOnAProcessFillDropsTheStrokeInTheColourLayer)
{
    AIColor process = Cmyk(0, 1, 1, 0), cut = Spot("CutContour");
    Rect(Top(), Painted(&process, &cut));
    // In the colour layer the process fill stays and the cut stroke is turned off.
    ASSERT_EQ(MakeSpotLayer(kSpotColor), kNoErr);
    auto copies = TempArt();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].style.fillPaint());
    EXPECT_FALSE(copies[0].style.strokePaint());
}

TEST_F(SpotLayers, AClipGroupIsCopiedOnceAnInkLayerWithOnlyItsMembersOfThatInkPainted)
{
    AIColor white = Spot("RawWhite"), process = Cmyk(0, 0, 1, 0);
    AIPathStyle clipStyle = Painted(nullptr, nullptr);
    clipStyle.clip = true;
    // Later members lie in front, so the copy's children are the clip path, the squares added at 1
    // and 2, then the process square, which is index 3.
    Art &group = AddGroup(Doc(), Top(), true);
    Rect(group.id, Painted(&process, nullptr), 3);
    Rect(group.id, Painted(&white, nullptr), 2);
    Rect(group.id, Painted(&white, nullptr), 1);
    Rect(group.id, clipStyle);
    const Document &doc = Doc();
    // at() makes a missing member throw instead of reading out of range.
    auto member = [&](const Art &copy, int n) -> const Art & { return *doc.art(copy.children.at(std::size_t(n))); };

    ASSERT_EQ(MakeSpotLayer(kSpotWhite), kNoErr);
    auto white1 = TempArt();
    ASSERT_EQ(white1.size(), 1u);
    EXPECT_EQ(white1[0].type, kGroupArt);
    EXPECT_TRUE(white1[0].clipped);
    ASSERT_EQ(white1[0].children.size(), 4u);
    // The group is copied once, with its clip path still clipping. The process member stays in the
    // copy but unpainted.
    EXPECT_TRUE(member(white1[0], 0).style.clip());
    for (int n : {1, 2}) {
        EXPECT_TRUE(member(white1[0], n).style.fillPaint()) << n;
        EXPECT_EQ(NameOf(member(white1[0], n).style.get().fill.color), "RawWhite") << n;
    }
    EXPECT_FALSE(member(white1[0], 3).style.fillPaint()); // the process member prints nothing here
    EXPECT_FALSE(member(white1[0], 3).style.strokePaint());

    Doc().deleteLayer(Doc().layers.back());
    ASSERT_EQ(MakeSpotLayer(kSpotColor), kNoErr);
    auto colour = TempArt();
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_TRUE(member(colour[0], 0).style.clip());
    EXPECT_FALSE(member(colour[0], 1).style.fillPaint());
    EXPECT_FALSE(member(colour[0], 2).style.fillPaint());
    EXPECT_TRUE(member(colour[0], 3).style.fillPaint());
    // The process member keeps its own fill value, yellow 1.
    EXPECT_EQ(member(colour[0], 3).style.get().fill.color.c.f.yellow, 1);
}

TEST_F(SpotLayers, AnImageInAClipGroupPrintsOnlyInTheColourLayer)
{
    AIColor white = Spot("RawWhite");
    AIPathStyle clipStyle = Painted(nullptr, nullptr);
    clipStyle.clip = true;
    Art &group = AddGroup(Doc(), Top(), true);
    // The raster is placed first, so the square and the clip path added after it lie in front, and
    // the raster is member 2.
    Art *raster = Doc().newArt(kRasterArt, kPlaceInsideOnTop, group.id);
    raster->editExtra().bounds = {0, 10, 10, 0};
    Rect(group.id, Painted(&white, nullptr), 1);
    Rect(group.id, clipStyle);
    const Document &doc = Doc();

    ASSERT_EQ(MakeSpotLayer(kSpotWhite), kNoErr);
    auto whiteCopies = TempArt();
    ASSERT_EQ(whiteCopies.size(), 1u);
    ASSERT_EQ(whiteCopies[0].children.size(), 3u);
    // The raster stays in the white copy of the group, but hidden.
    EXPECT_TRUE(doc.art(whiteCopies[0].children[2])->attributes & kArtHidden); // no process ink in the white layer

    Doc().deleteLayer(Doc().layers.back());
    ASSERT_EQ(MakeSpotLayer(kSpotColor), kNoErr);
    auto colour = TempArt();
    ASSERT_EQ(colour.size(), 1u);
    // In the colour layer the raster shows and the white member's fill is off.
    EXPECT_FALSE(doc.art(colour[0].children[2])->attributes & kArtHidden);
    EXPECT_FALSE(doc.art(colour[0].children[1])->style.fillPaint());
}

TEST_F(SpotLayers, AStyleChangeInACopiedClipGroupGoesToTheArtItWasMadeFor)
{
    AIColor white = Spot("RawWhite"), cut = Spot("CutContour"), process = Cmyk(1, 0, 0, 0);
    AIPathStyle clipStyle = Painted(nullptr, nullptr);
    clipStyle.clip = true;
    // Outer copy children are its clip path, the inner group, then the process square. Inner copy
    // children are its clip path and the white square.
    Art &outer = AddGroup(Doc(), Top(), true);
    Rect(outer.id, Painted(&process, &cut), 3);
    Art &inner = AddGroup(Doc(), outer.id, true);
    Rect(inner.id, Painted(&white, &cut), 2);
    Rect(inner.id, clipStyle);
    Rect(outer.id, clipStyle);
    ASSERT_EQ(MakeSpotLayer(kSpotWhite), kNoErr);
    auto copies = TempArt();
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_EQ(copies[0].children.size(), 3u);
    const Document &doc = Doc();
    // Each path's new style must land on that path's own copy inside the nested copy.
    const Art &copiedInner = *doc.art(copies[0].children[1]);
    ASSERT_EQ(copiedInner.children.size(), 2u);
    const Art &whitePath = *doc.art(copiedInner.children[1]);
    EXPECT_EQ(NameOf(whitePath.style.get().fill.color), "RawWhite");
    EXPECT_TRUE(whitePath.style.fillPaint());
    EXPECT_FALSE(whitePath.style.strokePaint());
    // The process path with its cut line prints in neither ink here.
    const Art &processPath = *doc.art(copies[0].children[2]);
    EXPECT_FALSE(processPath.style.fillPaint());
    EXPECT_FALSE(processPath.style.strokePaint());
}

TEST_F(SpotLayers, ArtThatPrintsNowhereIsNeverCopied)
{
    // CutContour is used here because the cut layer keeps all painted art and would otherwise pick
    // these squares up.
    AddArtThatPrintsNowhere(Spot("CutContour"));
    ASSERT_EQ(MakeSpotLayer(kSpotCut), kNoErr);
    EXPECT_TRUE(TempArt().empty());
}

TEST_F(SpotLayers, ARolandMetallicPrintsAsMetallicAndAsMappedSilver)
{
    AIColor full = Spot("RVW-MT-12A"), half = Spot("RVW-MT-12K");
    Rect(Top(), Painted(&full, nullptr));
    Rect(Top(), Painted(nullptr, &half), 20);

    // In silver each "RVW-MT-" paint is replaced by a mapped colour: the full one by KVN_EM_01 as
    // fill only, and the half one by KVN_EM_02 as stroke only.
    ASSERT_EQ(MakeSpotLayer(kSpotSilver), kNoErr);
    auto silver = TempArt();
    ASSERT_EQ(silver.size(), 2u);
    EXPECT_EQ(NameOf(silver[1].style.edit()->fill.color), "KVN_EM_01"); // the first member's copy lies lowest
    EXPECT_TRUE(silver[1].style.fillPaint());
    EXPECT_FALSE(silver[1].style.strokePaint());
    EXPECT_EQ(NameOf(silver[0].style.edit()->stroke.color), "KVN_EM_02");
    EXPECT_FALSE(silver[0].style.fillPaint());
    EXPECT_TRUE(silver[0].style.strokePaint());

    Doc().deleteLayer(Doc().layers.back());
    // In the metallic layer both paints keep their own names.
    ASSERT_EQ(MakeSpotLayer(kSpotMetallic), kNoErr);
    auto metallic = TempArt();
    ASSERT_EQ(metallic.size(), 2u);
    EXPECT_EQ(NameOf(metallic[1].style.edit()->fill.color), "RVW-MT-12A");
    EXPECT_EQ(NameOf(metallic[0].style.edit()->stroke.color), "RVW-MT-12K");
}

TEST_F(SpotLayers, MappedAndKnockOutCopiesOfAClipGroupRepaintOnlyTheMembersTheyAreMadeFor)
{
    // The clip path has a gray outline stroke. Front to back, the members are the clip path, the
    // metallic square, the process square with the outline, and the unpainted square.
    AIColor metallic = Spot("RVW-MT-12A"), process = Cmyk(0, 1, 0, 0), outline = Gray(1);
    AIPathStyle clipStyle = Painted(nullptr, &outline);
    clipStyle.clip = true;
    Art &group = AddGroup(Doc(), Top(), true);
    Rect(group.id, Painted(nullptr, nullptr), 4);
    Rect(group.id, Painted(&process, &outline), 3);
    Rect(group.id, Painted(&metallic, nullptr), 2);
    Rect(group.id, clipStyle);
    const Document &doc = Doc();
    auto member = [&](const Art &copy, int n) -> const Art & { return *doc.art(copy.children.at(std::size_t(n))); };

    ASSERT_EQ(MakeSpotLayer(kSpotSilver), kNoErr);
    auto silver = TempArt();
    ASSERT_EQ(silver.size(), 1u);
    ASSERT_EQ(silver[0].children.size(), 4u);
    // Only the metallic member is repainted, in the mapped colour with fill only.
    EXPECT_EQ(NameOf(member(silver[0], 1).style.get().fill.color), "KVN_EM_01");
    EXPECT_TRUE(member(silver[0], 1).style.fillPaint());
    EXPECT_FALSE(member(silver[0], 1).style.strokePaint());
    // The clipping path goes on clipping; it and the process member print nothing in silver.
    EXPECT_TRUE(member(silver[0], 0).style.clip());
    for (int n : {0, 2, 3}) {
        EXPECT_FALSE(member(silver[0], n).style.fillPaint()) << n;
        EXPECT_FALSE(member(silver[0], n).style.strokePaint()) << n;
    }

    Doc().deleteLayer(Doc().layers.back());
    ASSERT_EQ(MakeSpotLayer(kSpotColor), kNoErr);
    auto colour = TempArt();
    // One copy for what prints in colour (the clip path's outline and the process member), one
    // below it for the metallic member's knock-out.
    ASSERT_EQ(colour.size(), 2u);
    const Art &prints = colour[0], &knockOut = colour[1];
    EXPECT_TRUE(member(prints, 0).style.strokePaint());
    EXPECT_TRUE(member(prints, 0).style.clip());
    EXPECT_FALSE(member(prints, 1).style.fillPaint());
    EXPECT_EQ(member(prints, 2).style.get().fill.color.c.f.magenta, 1);
    EXPECT_TRUE(member(prints, 2).style.strokePaint());
    // The knock-out copy repaints the metallic member with a four-colour fill whose cyan is 0 and
    // no stroke. Its clip path only clips, and the other members are off.
    EXPECT_EQ(member(knockOut, 1).style.get().fill.color.kind, kFourColor);
    EXPECT_EQ(member(knockOut, 1).style.get().fill.color.c.f.cyan, 0);
    EXPECT_FALSE(member(knockOut, 1).style.strokePaint());
    EXPECT_TRUE(member(knockOut, 0).style.clip());
    for (int n : {0, 2}) {
        EXPECT_FALSE(member(knockOut, n).style.fillPaint()) << n;
        EXPECT_FALSE(member(knockOut, n).style.strokePaint()) << n;
    }
}

TEST_F(SpotLayers, MetallicAndColourKnockEachOtherOutInWhite)
{
    AIColor gold = Spot("Gold_02"), process = Cmyk(0, 0, 1, 0);
    // One path has a chart metallic fill and a process stroke, and in the colour layer it yields
    // two copies.
    Rect(Top(), Painted(&gold, &process));
    ASSERT_EQ(MakeSpotLayer(kSpotColor), kNoErr);
    auto copies = TempArt();
    ASSERT_EQ(copies.size(), 2u);
    // The stroke's copy, then below it the white knock-out of the metallic fill.
    EXPECT_FALSE(copies[0].style.fillPaint());
    EXPECT_TRUE(copies[0].style.strokePaint());
    // The knock-out copy of the metallic fill is four-colour with black and yellow 0, and it has
    // no stroke.
    EXPECT_EQ(copies[1].style.edit()->fill.color.kind, kFourColor);
    EXPECT_EQ(copies[1].style.edit()->fill.color.c.f.black, 0);
    EXPECT_EQ(copies[1].style.edit()->fill.color.c.f.yellow, 0);
    EXPECT_FALSE(copies[1].style.strokePaint());
}

TEST_F(SpotLayers, ACompoundPathIsCopiedOnceAsAWhole)
{
    AIColor white = Spot("RawWhite");
    Art &compound = AddCompoundPath(Doc(), Top());
    Rect(compound.id, Painted(&white, nullptr), 0);
    Rect(compound.id, Painted(&white, nullptr), 20);
    ASSERT_EQ(MakeSpotLayer(kSpotWhite), kNoErr);
    auto copies = TempArt();
    ASSERT_EQ(copies.size(), 1u);
    // The compound path is copied as one art holding both subpaths, not as two separate squares.
    EXPECT_EQ(copies[0].type, kCompoundPathArt);
    EXPECT_EQ(copies[0].children.size(), 2u);
}

TEST_F(SpotLayers, RastersGoOnlyToTheColourLayer)
{
    Art *raster = Doc().newArt(kRasterArt, kPlaceInsideOnTop, Top());
    raster->editExtra().bounds = {0, 10, 10, 0};
    ASSERT_EQ(MakeSpotLayer(kSpotWhite), kNoErr);
    // The white layer gets nothing from a raster. The colour layer gets the raster itself.
    EXPECT_TRUE(TempArt().empty());
    Doc().deleteLayer(Doc().layers.back());
    ASSERT_EQ(MakeSpotLayer(kSpotColor), kNoErr);
    ASSERT_EQ(TempArt().size(), 1u);
    EXPECT_EQ(TempArt()[0].type, kRasterArt);
}

TEST_F(SpotLayers, AHostFailureEndsTheLayerWithItsCode)
{
    AIColor cut = Spot("CutContour");
    Rect(Top(), Painted(&cut, nullptr));
    // The first DuplicateArt call fails, and MakeSpotLayer returns that code instead of kNoErr.
    host_->faults().inject(kAIArtSuite, "DuplicateArt", 1, kAIStaleHandleError);
    EXPECT_EQ(MakeSpotLayer(kSpotCut), kAIStaleHandleError);
}

struct SilverStyleCase {
    const char *what;
    // Any function with SetKVNEM01Style's signature fits, so both mapped styles run through one
    // loop.
    decltype(&SetKVNEM01Style) set;
    const char *name;
    // The black component that the mapped custom colour must hold after it is made and after it is
    // redefined.
    double black;
};

TEST_F(SpotLayers, TheMappedSilverColoursAndSwatchesAreCreatedOrRedefined)
{
    const SilverStyleCase cases[] = {{"01", SetKVNEM01Style, "KVN_EM_01", 0.39},
                                     {"02", SetKVNEM02Style, "KVN_EM_02", 0.19}};
    for (const auto &c : cases) {
        AIColor fill = Spot("RVW-MT-33B"), stroke = Gray(1);
        AIPathStyle in = Painted(&fill, &stroke), out{};
        // With the last flag false, the fill becomes the mapped colour at tint 0, the stroke is
        // off, and the stroke colour stays the input gray.
        ASSERT_EQ(c.set(&out, &in, true, false), kNoErr) << c.what;
        EXPECT_TRUE(out.fillPaint);
        EXPECT_FALSE(out.strokePaint);
        EXPECT_EQ(NameOf(out.fill.color), c.name);
        EXPECT_EQ(out.fill.color.c.c.tint, 0);
        EXPECT_EQ(out.stroke.color.kind, kGrayColor);

        // Found by name on each use, so every check reads the document's current entry.
        auto colour = [&]() -> const CustomColor * {
            for (auto &cc : Doc().customColors)
                if (cc.name == c.name)
                    return &cc;
            return nullptr;
        };
        ASSERT_NE(colour(), nullptr);
        // The created colour is a four-colour spot with the case's black, and a swatch of the same
        // name comes last.
        EXPECT_EQ(colour()->color.kind, kCustomFourColor);
        EXPECT_EQ(colour()->color.flag, kCustomSpotColor);
        EXPECT_DOUBLE_EQ(colour()->color.c.f.black, c.black);
        ASSERT_FALSE(Doc().swatches.empty());
        EXPECT_EQ(Doc().swatches.back().name, c.name);
        std::size_t swatches = Doc().swatches.size();

        // The colour and its swatch are given other values so the second call has to redefine
        // them, not merely find them.
        const_cast<CustomColor *>(colour())->color.c.f = {0.5, 0.5, 0, 0};
        Doc().swatches.back().color = Gray(0);
        // With the last flag true, the existing colour gets its black back with cyan 0, no swatch
        // is added, and the swatch holds the custom colour again. Both fill and stroke are
        // painted, the stroke in the mapped colour.
        ASSERT_EQ(c.set(&out, &in, true, true), kNoErr) << c.what;
        EXPECT_DOUBLE_EQ(colour()->color.c.f.black, c.black);
        EXPECT_EQ(colour()->color.c.f.cyan, 0);
        EXPECT_EQ(Doc().swatches.size(), swatches);
        EXPECT_EQ(Doc().swatches.back().color.kind, kCustomColor);
        EXPECT_TRUE(out.fillPaint && out.strokePaint);
        EXPECT_EQ(NameOf(out.stroke.color), c.name);
    }
}

TEST_F(SpotLayers, AMappedGradientGetsANewGradientWithItsCustomStopsRecoloured)
{
    // An "RVW-MT-" metallic at tint 0.3, placed in a gradient with a gray stop at angle 45.
    AIColor metallic = Spot("RVW-MT-10A");
    metallic.c.c.tint = 0.3;
    AIColor gradient = Gradient({metallic, Gray(0)});
    gradient.c.b.gradientAngle = 45;
    AIPathStyle in = Painted(&gradient, nullptr), out{};
    ASSERT_EQ(SetKVNEM01Style(&out, &in, true, false), kNoErr);
    ASSERT_EQ(out.fill.color.kind, kGradient);
    // A new gradient handle shows that the source gradient is not edited in place, while the angle
    // carries over.
    EXPECT_NE(out.fill.color.c.b.gradient, gradient.c.b.gradient);
    EXPECT_EQ(out.fill.color.c.b.gradientAngle, 45);
    const auto *mapped = Doc().gradient(host::ToId(out.fill.color.c.b.gradient));
    ASSERT_NE(mapped, nullptr);
    ASSERT_EQ(mapped->stops.size(), 2u);
    // Only the custom stop is recoloured, and it keeps its 0.3 tint. The gray stop keeps its kind.
    EXPECT_EQ(NameOf(mapped->stops[0].color), "KVN_EM_01");
    EXPECT_DOUBLE_EQ(mapped->stops[0].color.c.c.tint, 0.3);
    EXPECT_EQ(mapped->stops[1].color.kind, kGrayColor);
}

} // namespace
