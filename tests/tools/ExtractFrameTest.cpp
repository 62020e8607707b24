// The frame extraction and the cut-line command run from their menu items in the real host, with
// the frame extraction's dialog driven as a user drives it. The expected frames were worked out
// by hand from the offset rule (grow the filled region by the offset, joins as asked), with the
// offset as the single-precision value the plug-in keeps: d = 2.8346457481384277 for 1 mm.
#include <algorithm>
#include <cmath>
#include <set>

#include "CommandFixture.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMList.h"
#include "hostapi/AIActionManager.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIPathfinder.h"
#include "hostapi/AIPreference.h"
#include "hostapi/AITag.h"
#include "tools/commands/ExtractFrame.h"
#include "tools/plugin/PluginGlobals.h"

namespace {

namespace fx = outputcheck::fixtures;
using commandtest::DialogRun;
using commandtest::Press;
using commandtest::SetBool;
using commandtest::SetFloat;
using commandtest::SetText;
using nlohmann::json;

constexpr const char *kOutlineItem = "Tessaline Outline";
constexpr const char *kCutlineItem = "Tessaline Cutline";
enum : ASInt32 { kOk = 1, kCancel = 2, kOffset = 3, kJoin = 4, kInside = 5, kMiterLimit = 6, kMiterLabel = 9 };

constexpr double kOneMillimetre = 2.8346457481384277; // 1 mm in single precision, as a double
constexpr float kTwoMillimetres = float(2 * 72 / 25.4);
constexpr double kZeroOffset = 0.0010000000474974513;  // 0.001 in single precision

json Selected(json art)
{
    art["selected"] = true;
    return art;
}

json Cyan()
{
    return fx::Fill(fx::Cmyk(1, 0, 0, 0));
}

// Eight cubic arcs round (cx, cy), clockwise (y up) unless asked otherwise.
json Circle(double cx, double cy, double r, bool clockwise)
{
    const int n = 8;
    const double k = 4.0 / 3 * std::tan(M_PI / (2 * n)) * r, dir = clockwise ? -1 : 1;
    json segments = json::array();
    for (int i = 0; i < n; ++i) {
        const double a = dir * 2 * M_PI * i / n, c = std::cos(a), s = std::sin(a);
        const double px = cx + r * c, py = cy + r * s, tx = -s * dir * k, ty = c * dir * k;
        segments.push_back({{"p", {px, py}}, {"in", {px - tx, py - ty}}, {"out", {px + tx, py + ty}}, {"corner", false}});
    }
    return {{"kind", "path"}, {"closed", true}, {"segments", segments}, {"style", Cyan()}};
}

json Ring(double cx, double cy, double outer, double inner)
{
    return {{"kind", "compoundPath"}, {"art", {Circle(cx, cy, outer, true), Circle(cx, cy, inner, false)}}};
}

using commandtest::Anchors;
using commandtest::Box;
using commandtest::Contour;

// A frame found in the saved document: its contours' anchors and its JSON.
struct Frame {
    json art;
    std::vector<Contour> contours;

    Box Bounds(std::size_t contour) const { return commandtest::BoundsOf(contours.at(contour)); }
    double Area(std::size_t contour) const { return commandtest::AreaOf(contours.at(contour)); }
};

bool Tagged(const json &art)
{
    return art.contains("tags") && art["tags"].contains(kExtractFrameTag);
}

// Frames are tagged paths, or compound paths whose member paths are all tagged.
void CollectFrames(const json &art, std::vector<Frame> &frames)
{
    for (auto &member : art) {
        if (member["kind"] == "path" && Tagged(member)) {
            frames.push_back({member, {Anchors(member)}});
        } else if (member["kind"] == "compoundPath" && !member["art"].empty() &&
                   std::all_of(member["art"].begin(), member["art"].end(), Tagged)) {
            Frame frame{member, {}};
            for (auto &path : member["art"])
                frame.contours.push_back(Anchors(path));
            frames.push_back(frame);
        } else if (member.contains("art")) {
            CollectFrames(member["art"], frames);
        }
    }
}

class ExtractFrame : public commandtest::CommandTest {
protected:
    std::vector<Frame> Frames()
    {
        std::vector<Frame> frames;
        const json saved = Saved();
        for (auto &layer : saved["layers"])
            CollectFrames(layer["art"], frames);
        return frames;
    }

    // The frame extraction with the dialog's join (an English entry), offset and inside option.
    void Extract(const std::string &join, double offset, bool inside = true)
    {
        Run(kOutlineItem, {{kExtractFrameDialogId,
                            {SetText(kJoin, join), SetFloat(kOffset, float(offset)), SetBool(kInside, inside),
                             Press(kOk)}}});
    }

    // The cut-contour paint and the tag every path of a frame carries.
    void ExpectCutContourPaint(const Frame &frame)
    {
        const json paths = frame.art["kind"] == "path" ? json::array({frame.art}) : frame.art["art"];
        for (auto &path : paths) {
            const json &style = path["style"];
            EXPECT_FALSE(style["fill"]["on"].get<bool>());
            EXPECT_TRUE(style["stroke"]["on"].get<bool>());
            EXPECT_EQ(style["stroke"]["color"]["custom"], kCutContourName);
            EXPECT_EQ(style["stroke"]["color"].value("tint", 0.0), 0.0);
            EXPECT_FALSE(style["stroke"].value("overprint", false));
            EXPECT_EQ(style["stroke"]["width"].get<double>(), kZeroOffset);
            EXPECT_TRUE(!style["stroke"].contains("dash") || style["stroke"]["dash"]["array"].empty());
            EXPECT_EQ(style.value("resolution", 0.0), 72.0);
            EXPECT_EQ(path["tags"][kExtractFrameTag], "");
        }
    }

    void ExpectOneCutContourColourAndSwatch()
    {
        const json saved = Saved();
        int colours = 0, swatches = 0;
        for (auto &colour : saved["customColors"])
            if (colour["name"] == kCutContourName) {
                ++colours;
                EXPECT_EQ(colour["cmyk"], json({1.0, 0.0, 1.0, 0.0}));
                EXPECT_TRUE(colour["spot"].get<bool>());
            }
        for (auto &swatch : saved["swatches"])
            swatches += swatch["name"] == kCutContourName;
        EXPECT_EQ(colours, 1);
        EXPECT_EQ(swatches, 1);
    }
};

// Millimetre rulers, so that the dialog shows 1 mm as "1.00 mm" and reads back exactly 1 mm.
json InMillimetres(json document)
{
    document["rulerUnits"] = "millimeters";
    return document;
}

json SquareDocument()
{
    return InMillimetres(fx::Doc({fx::Layer("Art", {Selected(fx::Rect(50, 50, 150, 150, Cyan()))})}));
}

// A square's frame lies the offset outside each side: with miter joins a square again (a right
// angle's miter ratio is 1.414, within the limit 4), with round joins its area is
// 100² + 4 · 100 · d + π · d².
TEST_F(ExtractFrame, ASquaresFrameLiesTheOffsetOutsideEverySide)
{
    const struct {
        const char *join;
        double offset, reach; // the dialog's offset, the distance the frame lies out
        std::size_t anchors;  // 0: curves, checked by area
        double area;
    } cases[] = {
        {"Miter", kOneMillimetre, kOneMillimetre, 4, 105.66929149627686 * 105.66929149627686},
        {"Round", kOneMillimetre, kOneMillimetre, 0, 11159.101676436561},
        {"Miter", 0, kZeroOffset, 4, 100.002000000095 * 100.002000000095},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.join) + " " + std::to_string(c.offset));
        Start();
        Open(SquareDocument());
        const json square = Saved()["layers"][0]["art"][0];
        Extract(c.join, c.offset);
        auto frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_EQ(frames[0].contours.size(), 1u);
        const Box b = frames[0].Bounds(0);
        EXPECT_NEAR(b.left, 50 - c.reach, 1e-4);
        EXPECT_NEAR(b.bottom, 50 - c.reach, 1e-4);
        EXPECT_NEAR(b.right, 150 + c.reach, 1e-4);
        EXPECT_NEAR(b.top, 150 + c.reach, 1e-4);
        if (c.anchors) {
            EXPECT_EQ(frames[0].contours[0].size(), c.anchors);
        }
        EXPECT_NEAR(frames[0].Area(0), c.area, 0.05);
        ExpectCutContourPaint(frames[0]);
        ExpectOneCutContourColourAndSwatch();

        // The frame lies on top of the layer and stays selected; the square is as it was, deselected.
        const json art = Saved()["layers"][0]["art"];
        ASSERT_EQ(art.size(), 2u);
        EXPECT_EQ(art[0], frames[0].art);
        EXPECT_TRUE(art[0].value("selected", false));
        json deselected = square;
        deselected.erase("selected");
        EXPECT_EQ(art[1], deselected);
        EXPECT_TRUE(Alerts().empty());
    }
}

// A ring (a circle of radius 50 with a hole of 25): inside on keeps the hole, shrunk by d, as a
// second contour; inside off fills the hole and leaves one frame around the outer circle.
TEST_F(ExtractFrame, TheInsideSettingKeepsOrClosesTheHolesOfARing)
{
    const struct {
        bool inside;
        std::vector<double> radii; // of the frame's contours, outer first
    } cases[] = {
        {true, {50 + kOneMillimetre, 25 - kOneMillimetre}},
        {false, {50 + kOneMillimetre}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.inside ? "inside on" : "inside off");
        Start();
        Open(InMillimetres(fx::Doc({fx::Layer("Art", {Selected(Ring(100, 100, 50, 25))})})));
        Extract("Round", kOneMillimetre, c.inside);
        auto frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].art["kind"], c.inside ? "compoundPath" : "path");
        ASSERT_EQ(frames[0].contours.size(), c.radii.size());
        std::vector<double> widths;
        for (std::size_t i = 0; i < frames[0].contours.size(); ++i)
            widths.push_back(frames[0].Bounds(i).Width() / 2);
        std::sort(widths.rbegin(), widths.rend());
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(widths[i], c.radii[i], 0.01) << i;
        ExpectCutContourPaint(frames[0]);
    }
}

// A united outline of 0.5 square points (0.5 × 1 pt) is dust: removed before the offset, it gets
// no frame of its own.
TEST_F(ExtractFrame, DustIsRemovedBeforeTheOffset)
{
    Start();
    Open(InMillimetres(fx::Doc({fx::Layer("Art", {Selected(fx::Rect(50, 50, 150, 150, Cyan())),
                                                  Selected(fx::Rect(300, 300, 300.5, 301, Cyan()))})})));
    Extract("Miter", kOneMillimetre);
    auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].contours.size(), 1u);
    EXPECT_NEAR(frames[0].Bounds(0).right, 150 + kOneMillimetre, 1e-4);
}

// A square wholly inside a selected group, and the group itself: each selected tree is copied
// once, so one frame comes out.
TEST_F(ExtractFrame, ASelectedGroupIsCopiedOnceWithItsMembers)
{
    Start();
    json group = {{"kind", "group"}, {"selected", true},
                  {"art", {Selected(fx::Rect(50, 50, 100, 100, Cyan())), Selected(fx::Rect(80, 80, 150, 150, Cyan()))}}};
    Open(InMillimetres(fx::Doc({fx::Layer("Art", {group})})));
    Extract("Miter", kOneMillimetre);
    auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    const Box b = frames[0].Bounds(0);
    EXPECT_NEAR(b.left, 50 - kOneMillimetre, 1e-4);
    EXPECT_NEAR(b.top, 150 + kOneMillimetre, 1e-4);
    EXPECT_EQ(frames[0].contours.size(), 1u);
}

// Cancelling, nothing to work on, and host failures at different steps: the document is back as
// it was, and only real failures are shown.
TEST_F(ExtractFrame, CancelsAndFailuresLeaveTheDocumentAsItWas)
{
    const DialogRun ok{kExtractFrameDialogId, {Press(kOk)}};
    const json unpainted = fx::Rect(50, 50, 150, 150, {{"fill", {{"on", false}, {"color", "none"}}}});
    const json mesh = {{"kind", "mesh"}, {"bounds", {50, 150, 150, 50}}};
    ExpectUnchanged(kOutlineItem,
                    {
                        {"cancel", SquareDocument(), {{kExtractFrameDialogId, {Press(kCancel)}}}, nullptr},
                        {"nothing selected", fx::Doc({fx::Layer("Art", {fx::Rect(50, 50, 150, 150, Cyan())})}), {},
                         "<kPathNotSelectMsg>"},
                        {"only unpainted paths", fx::Doc({fx::Layer("Art", {Selected(unpainted)})}), {},
                         "<kPathNotSelectMsg>"},
                        // The normalisation removes the mesh and is left with no path.
                        {"only a mesh", fx::Doc({fx::Layer("Art", {Selected(mesh)})}), {}, "<kPathNotSelectMsg>"},
                        {"the union fails", SquareDocument(), {ok}, commandtest::kInjectedFailure,
                         kAIPathfinderSuite, "Unite"},
                        {"the offset fails", SquareDocument(), {ok}, commandtest::kInjectedFailure,
                         kAIActionManagerSuite, "PlayActionEvent"},
                        {"tagging the frame fails", SquareDocument(), {ok}, commandtest::kInjectedFailure,
                         kAITagSuite, "SetTag"},
                        {"a selection cannot be cleared", SquareDocument(), {}, commandtest::kInjectedFailure,
                         kAIArtSuite, "SetArtUserAttr"},
                    });
}

// Settings that cannot be stored (a damaged preference file answers every write 'PWRT') cost the
// user nothing: the frame is made, nothing is shown, and the next dialog opens with them.
TEST_F(ExtractFrame, SettingsThatCannotBeStoredLeaveTheFrame)
{
    Start();
    Open(SquareDocument());
    for (const char *slot : {"PutRealPreference", "PutStringPreference", "PutBooleanPreference"})
        host_->faults().inject(kAIPreferenceSuite, slot, host_->faults().calls(kAIPreferenceSuite, slot) + 1,
                               ASErr(FourCC("PWRT")));
    Extract("Miter", kTwoMillimetres, false);
    EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
    ASSERT_EQ(Frames().size(), 1u);
    ExpectCutContourPaint(Frames()[0]);
    EXPECT_EQ(host_->preferences().find("Tessaline", "ExtractFrameOffset"), nullptr);
    std::string offset;
    bool inside = true;
    Run(kOutlineItem, {{kExtractFrameDialogId, {[&](WxADMDialog &d) {
                                                    offset = commandtest::Text(d, kOffset);
                                                    inside = commandtest::On(d, kInside);
                                                },
                                                Press(kCancel)}}});
    EXPECT_EQ(offset, "2 mm");
    EXPECT_FALSE(inside);
}

// The steps of the run are shown in the host's language, handed to the host in UTF-8 (the
// language files are in the platform encoding: Mac Cyrillic, CP932).
TEST_F(ExtractFrame, TheStepsAreShownInTheHostsLanguage)
{
    const struct {
        const char *locale, *message;
    } cases[] = {
        {"en_US", "Processing"},
        {"ru_RU", "\xD0\x9E\xD0\xB1\xD1\x80\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x82\xD0\xBA\xD0\xB0"}, // Обработка
        {"ja_JP", "\xE5\x87\xA6\xE7\x90\x86\xE4\xB8\xAD"}, // 処理中
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.locale);
        Start(json::object(), c.locale);
        Open(SquareDocument());
        Run(kOutlineItem, {{kExtractFrameDialogId, {Press(kOk)}}});
        std::vector<std::string> shown;
        for (auto &entry : RunEntries())
            if (entry.value("event", "") == "progress")
                shown.push_back(entry.value("text", ""));
        const std::string m = c.message;
        EXPECT_EQ(shown, (std::vector<std::string>{m + " (1 / 6) ", m + " (2 / 6) ", m + " (3 / 6) ", m + " (4 / 6) ",
                                                   m + " (5 / 6) "}));
        EXPECT_EQ(Frames().size(), 1u);
    }
}

// The miter limit and its label are enabled for the miter join only, from the opening on.
TEST_F(ExtractFrame, TheMiterLimitIsEnabledForTheMiterJoinOnly)
{
    Start({{"ExtractFrameJoin", "<kRoundJoinType>"}});
    Open(SquareDocument());
    std::vector<std::pair<bool, bool>> states; // (miter limit, its label)
    auto look = [&](WxADMDialog &d) {
        states.emplace_back(itemsuite::WxIsEnabled(commandtest::Item(d, kMiterLimit)),
                            itemsuite::WxIsEnabled(commandtest::Item(d, kMiterLabel)));
    };
    Run(kOutlineItem, {{kExtractFrameDialogId,
                        {look, SetText(kJoin, "Miter"), look, SetText(kJoin, "Bevel"), look, SetText(kJoin, "Miter"),
                         look, SetText(kJoin, "Round"), look, Press(kCancel)}}});
    const std::vector<std::pair<bool, bool>> expected{
        {false, false}, {true, true}, {false, false}, {true, true}, {false, false}};
    EXPECT_EQ(states, expected);
}

// OK stores the four settings; the offset gets a miter limit of at least 1 while the store keeps
// what was typed.
TEST_F(ExtractFrame, OkStoresTheSettingsAndTheOffsetGetsAMiterLimitOfAtLeastOne)
{
    const struct {
        float typed, sent;
        const char *join;
        ASInt32 joinCode;
        const char *joinTag;
    } cases[] = {
        {0.5f, 1.0f, "Miter", 2, "<kMiterJoinType>"},
        {-3.0f, 1.0f, "Bevel", 1, "<kBevelJoinType>"},
        {6.0f, 6.0f, "Round", 0, "<kRoundJoinType>"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.join);
        Start();
        Open(SquareDocument());
        Run(kOutlineItem, {{kExtractFrameDialogId,
                            {SetText(kJoin, c.join), SetFloat(kOffset, kTwoMillimetres), SetFloat(kMiterLimit, c.typed),
                             SetBool(kInside, false), Press(kOk)}}});
        auto &prefs = host_->preferences();
        EXPECT_EQ(*prefs.find("Tessaline", "ExtractFrameOffset"), double(kTwoMillimetres));
        EXPECT_EQ(*prefs.find("Tessaline", "ExtractFrameJoin"), c.joinTag);
        EXPECT_EQ(*prefs.find("Tessaline", "ExtractFrameMiterLimit"), double(c.typed));
        EXPECT_EQ(*prefs.find("Tessaline", "ExtractFrameInside"), false);
        auto played = Actions("ai_plugin_offset");
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0]["parameters"]["ofst"], double(kTwoMillimetres));
        EXPECT_EQ(played[0]["parameters"]["mitr"], double(c.sent));
        EXPECT_EQ(played[0]["parameters"]["jntp"]["value"], c.joinCode);
        EXPECT_EQ(Frames().size(), 1u);
    }
}

// A pop-up entry whose text is no join message comes back as itself; it is cut to the setting's
// 31 characters and sent as bevel.
TEST_F(ExtractFrame, AJoinTextLongerThanTheSettingIsCutToIt)
{
    Start();
    Open(SquareDocument());
    const std::string longText(100, 'j');
    auto addEntry = [&](WxADMDialog &d) {
        ADMListRef list = itemsuite::WxGetList(commandtest::Item(d, kJoin));
        ADMEntryRef entry = sADMEntry->Create(list);
        sADMEntry->SetText(entry, longText.c_str());
        sADMEntry->Select(entry, true);
    };
    Run(kOutlineItem, {{kExtractFrameDialogId, {addEntry, Press(kOk)}}});
    EXPECT_EQ(std::string(g->extractFrame.join), longText.substr(0, 31));
    EXPECT_EQ(*host_->preferences().find("Tessaline", "ExtractFrameJoin"), longText.substr(0, 31));
    auto played = Actions("ai_plugin_offset");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["parameters"]["jntp"]["value"], 1);
}

// Without its dialog the pipeline sets offset 0, miter, limit 4 and inside in the globals only:
// the next dialog shows them, the store keeps the user's values.
TEST_F(ExtractFrame, ThePipelineWithoutItsDialogChangesTheSettingsButNotTheStore)
{
    Start({{"ExtractFrameOffset", 5.0}, {"ExtractFrameJoin", "<kBevelJoinType>"}, {"ExtractFrameMiterLimit", 9.0},
           {"ExtractFrameInside", false}});
    Open(SquareDocument());
    acquireSuites(host_->basicSuite());
    EXPECT_EQ(ExtractFrameSub(false), kNoErr);
    releaseSuites(host_->basicSuite());
    EXPECT_EQ(g->extractFrame.offset, 0.0f);
    EXPECT_STREQ(g->extractFrame.join, "<kMiterJoinType>");
    EXPECT_EQ(g->extractFrame.miterLimit, 4.0f);
    EXPECT_EQ(g->extractFrame.inside, 1);
    EXPECT_EQ(*host_->preferences().find("Tessaline", "ExtractFrameOffset"), 5.0);
    EXPECT_EQ(*host_->preferences().find("Tessaline", "ExtractFrameJoin"), "<kBevelJoinType>");

    float shownOffset = -1, shownLimit = -1;
    bool shownInside = false;
    std::string shownJoin;
    Run(kOutlineItem, {{kExtractFrameDialogId, {[&](WxADMDialog &d) {
                                                    shownOffset = itemsuite::WxGetFloatValue(commandtest::Item(d, kOffset));
                                                    shownLimit = itemsuite::WxGetFloatValue(commandtest::Item(d, kMiterLimit));
                                                    shownInside = itemsuite::WxGetBooleanValue(commandtest::Item(d, kInside));
                                                    char text[64] = {};
                                                    itemsuite::WxGetText(commandtest::Item(d, kJoin), text, sizeof text);
                                                    shownJoin = text;
                                                },
                                                Press(kCancel)}}});
    EXPECT_EQ(shownOffset, 0.0f);
    EXPECT_EQ(shownLimit, 4.0f);
    EXPECT_TRUE(shownInside);
    EXPECT_EQ(shownJoin, "Miter");
}

// The cut line: the selected paths get the paint and the tag; an existing "CutContour" of another
// definition is redefined, and its swatch is not doubled.
TEST_F(ExtractFrame, TheCutLineRecoloursAnExistingCutContourWithoutASecondSwatch)
{
    Start();
    json document = fx::Doc({fx::Layer("Art", {Selected(fx::Rect(10, 10, 90, 90, Cyan())), fx::Rect(100, 10, 190, 90, Cyan())})},
                            {fx::SpotColor(kCutContourName, {0, 1, 0, 0})});
    document["swatches"] = {{{"name", kCutContourName}, {"color", fx::Spot(kCutContourName)}}};
    Open(document);
    Run(kCutlineItem);
    auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    ExpectCutContourPaint(frames[0]);
    EXPECT_EQ(frames[0].contours[0], Anchors(fx::Rect(10, 10, 90, 90, Cyan())));
    ExpectOneCutContourColourAndSwatch();
    const json untouched = Saved()["layers"][0]["art"][1]["style"];
    EXPECT_TRUE(untouched["fill"]["on"].get<bool>()) << "the unselected path stays as it was";
    EXPECT_FALSE(untouched["stroke"]["on"].get<bool>());
    EXPECT_TRUE(Alerts().empty());
}

// The cut line keeps what it styled when the host fails half-way, and shows the failure; with
// nothing selected it shows caution 0 and changes nothing.
TEST_F(ExtractFrame, TheCutLineKeepsWhatItStyledWhenItFails)
{
    Start();
    Open(fx::Doc({fx::Layer("Art", {Selected(fx::Rect(10, 10, 90, 90, Cyan())), Selected(fx::Rect(100, 10, 190, 90, Cyan()))})}));
    host_->faults().inject(kAITagSuite, "SetTag", 2, ASErr(FourCC("BOOM")));
    Run(kCutlineItem);
    EXPECT_EQ(Frames().size(), 1u);
    const json art = Saved()["layers"][0]["art"];
    EXPECT_TRUE(art[1]["style"]["stroke"]["on"].get<bool>()) << "styled before the failure";
    EXPECT_EQ(Alerts().size(), 1u);

    Start();
    Open(fx::Doc({fx::Layer("Art", {fx::Rect(10, 10, 90, 90, Cyan())})}));
    Run(kCutlineItem);
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(Alerts(), std::vector<std::string>{Tag2Msg("<kPathNotSelectMsg>")});
}

// The extracted frame printed through the print output as one EPS: Ghostscript's separation puts
// the frame on the "CutContour" plate and on no other, and the square on cyan alone.
TEST_F(ExtractFrame, TheFramePrintsOnTheCutContourPlateOnly)
{
    Start({{"PrintLayerCheck", false}});
    Open(SquareDocument());
    Extract("Miter", kOneMillimetre);
    ASSERT_EQ(Frames().size(), 1u);
    const auto eps = dir_ / "frame.eps";
    host_->answers().load({{"putFile", {eps.string()}}});
    Run("Tessaline Tessaline Output");
    ASSERT_TRUE(std::filesystem::exists(eps));
    const auto plates = outputcheck::Separate(eps);
    // The frame's left edge runs at x = 47.17 (the box's left edge), the square's at 50.
    EXPECT_EQ(plates.boundingBox, "%%BoundingBox: 47 47 153 153");
    EXPECT_GT(std::max(plates.InkAt(kCutContourName, 47, 100), plates.InkAt(kCutContourName, 48, 100)), 200);
    for (const char *ink : {"Cyan", "Magenta", "Yellow", "Black"})
        for (int x : {47, 48})
            EXPECT_EQ(plates.InkAt(ink, x, 100), 0) << ink << " at " << x;
    EXPECT_GT(plates.InkAt("Cyan", 100, 100), 200);
    EXPECT_EQ(plates.InkAt(kCutContourName, 100, 100), 0);
    EXPECT_EQ(plates.InkedPixels("Magenta"), 0);
    EXPECT_EQ(plates.InkedPixels("Yellow"), 0);
}

} // namespace

namespace {

// The command as a script runs it: the host program opens the bundled sticker, answers the dialog
// (round joins, 2 mm typed with its unit) and saves the result.
TEST_F(ExtractFrame, TheHostProgramExtractsTheExampleStickersFrames)
{
    auto script = dir_ / "script.json", saved = dir_ / "sticker.tdoc.json";
    std::ofstream(script) << json{{"dialogs",
                                   {{{"dialog", kExtractFrameDialogId},
                                     {"steps", {{{"set", kJoin}, {"text", "Round"}},
                                                {{"set", kOffset}, {"text", "2 mm"}},
                                                {{"press", kOk}}}}}}}}.dump();
    auto r = outputcheck::RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--script",
                                   script.string(), "--open", TSL_SOURCE_DIR "/examples/sticker.tdoc.json", "--run",
                                   kOutlineItem, "--save", saved.string(), "--shutdown"});
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(saved);
    const json document = json::parse(in);
    std::vector<Frame> frames;
    CollectFrames(document["layers"][0]["art"], frames);
    ASSERT_EQ(frames.size(), 1u);
    // The tag's outline, the ring's outer circle and its hole, each 2 mm from the art.
    EXPECT_EQ(frames[0].contours.size(), 3u);
    const double d = 2 * 72 / 25.4;
    std::vector<double> widths;
    for (std::size_t i = 0; i < frames[0].contours.size(); ++i)
        widths.push_back(frames[0].Bounds(i).Width());
    std::sort(widths.begin(), widths.end());
    EXPECT_NEAR(widths[0], 40 - 2 * d, 0.01);  // the hole, radius 20
    EXPECT_NEAR(widths[1], 90 + 2 * d, 0.01);  // the ring, radius 45
    EXPECT_NEAR(widths[2], 110 + 2 * d, 0.01); // the tag, 110 wide
}

} // namespace
