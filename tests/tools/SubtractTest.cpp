// The subtract command run from its menu item in the real host. Expected areas were worked out by
// hand: two 80 pt squares overlapping in a 40 pt square unite to 2 · 6400 − 1600 = 11200 pt²
// with a perimeter of 480 pt; the shapes are offset by 0.001 pt (the pipeline's offset 0), which
// adds 480 · 0.001 = 0.48 pt².
#include <set>

#include "CommandFixture.h"
#include "LanguageTexts.h"
#include "host/model/Builder.h"
#include "frame/Language.h"
#include "hostapi/AIArt.h"
#include "hostapi/AILayer.h"
#include "hostapi/AIPathfinder.h"
#include "tools/plugin/PluginGlobals.h"

namespace {

namespace fx = outputcheck::fixtures;
using commandtest::AreaOf;
using commandtest::Anchors;
using commandtest::BoundsOf;
using nlohmann::json;

constexpr const char *kSubtractItem = "Tessaline Subtract";

json Selected(json art)
{
    art["selected"] = true;
    return art;
}

json Paint(double c, double m, double y, double k)
{
    return fx::Fill(fx::Cmyk(c, m, y, k));
}

json Group(json members)
{
    return {{"kind", "group"}, {"art", members}};
}

// Two overlapping black squares on the top layer over a selected cyan square.
json OverlappingDocument()
{
    return fx::Doc({fx::Layer("Top", {Selected(fx::Rect(40, 40, 120, 120, Paint(0, 0, 0, 1))),
                                      Selected(fx::Rect(80, 80, 160, 160, Paint(0, 0, 0, 1)))}),
                    fx::Layer("Bottom", {Selected(fx::Rect(0, 0, 200, 200, Paint(1, 0, 0, 0)))})});
}

std::vector<std::string> Titles(const json &document)
{
    std::vector<std::string> titles;
    for (auto &layer : document["layers"])
        titles.push_back(layer["title"]);
    return titles;
}

// The art with every selection mark taken away.
json Unselected(json art)
{
    art.erase("selected");
    if (art.contains("art"))
        for (auto &member : art["art"])
            member = Unselected(member);
    return art;
}

int CountPaths(const json &art)
{
    int n = 0;
    for (auto &member : art)
        n += member["kind"] == "path" ? 1 : member.contains("art") ? CountPaths(member["art"]) : 0;
    return n;
}

class Subtract : public commandtest::CommandTest {};

TEST_F(Subtract, OverlappingShapesMakeAMaskAndAnInverseMaskOverTheTarget)
{
    Start();
    Open(OverlappingDocument());
    const json before = Saved();
    Run(kSubtractItem);
    EXPECT_TRUE(Alerts().empty());
    const json after = Saved();
    ASSERT_EQ(Titles(after), (std::vector<std::string>{"Mask1", "Inverse Mask1", "Top", "Bottom"}));

    const json white = fx::Cmyk(0, 0, 0, 0);
    const json target = Unselected(before["layers"][1]["art"][0]);

    // The mask: the united shapes in white over the target.
    const json mask = after["layers"][0]["art"];
    ASSERT_EQ(mask.size(), 2u);
    EXPECT_EQ(mask[0]["kind"], "path");
    EXPECT_EQ(mask[0]["style"]["fill"]["color"], white);
    EXPECT_TRUE(mask[0]["style"]["fill"]["on"].get<bool>());
    EXPECT_FALSE(mask[0]["style"]["stroke"]["on"].get<bool>());
    EXPECT_NEAR(AreaOf(Anchors(mask[0])), 11200.48, 0.01);
    EXPECT_EQ(Unselected(mask[1]), target);

    // The inverse mask: white over everything, with the shapes cut out of it.
    const json inverse = after["layers"][1]["art"];
    ASSERT_EQ(inverse.size(), 2u);
    ASSERT_EQ(inverse[0]["kind"], "compoundPath");
    ASSERT_EQ(inverse[0]["art"].size(), 2u);
    std::multiset<double> areas;
    for (auto &contour : inverse[0]["art"]) {
        EXPECT_EQ(contour["style"]["fill"]["color"], white);
        areas.insert(AreaOf(Anchors(contour)));
    }
    EXPECT_NEAR(*areas.rbegin(), 40000, 1e-6);
    EXPECT_NEAR(*areas.begin(), 11200.48, 0.01);
    const auto outer = BoundsOf(Anchors(inverse[0]["art"][0]));
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 200);
    EXPECT_EQ(Unselected(inverse[1]), target);

    // The document's own layers are as they were, but for the selection.
    for (int n : {0, 1})
        EXPECT_EQ(Unselected(after["layers"][n + 2]), Unselected(before["layers"][n])) << n;
}

// Nested art is copied tree by tree: a group on the target layer comes once into each result
// layer, its members inside it and nowhere else; a selected shape inside a group of a source
// layer counts with its whole layer.
TEST_F(Subtract, NestedArtIsCopiedOnceInEachResultLayer)
{
    Start();
    Open(fx::Doc({fx::Layer("Top", {Group({Selected(fx::Rect(20, 20, 90, 90, Paint(0, 0, 0, 1)))})}),
                  fx::Layer("Bottom", {Group({Group({fx::Rect(0, 0, 50, 50, Paint(0, 1, 0, 0)),
                                                    fx::Rect(60, 0, 110, 50, Paint(0, 1, 0, 0))})}),
                                       Selected(fx::Rect(0, 0, 150, 150, Paint(1, 0, 0, 0)))})}));
    const json nested = Saved()["layers"][1]["art"][0];
    Run(kSubtractItem);
    EXPECT_TRUE(Alerts().empty());
    const json after = Saved();
    for (int n : {0, 1}) {
        SCOPED_TRACE(after["layers"][n]["title"].get<std::string>());
        const json art = after["layers"][n]["art"];
        ASSERT_EQ(art.size(), 3u) << "the shape, the group and the square";
        EXPECT_EQ(Unselected(art[1]), nested);
        EXPECT_EQ(CountPaths(art), n == 0 ? 4 : 5); // the inverse mask's shape has a hole
    }
}

TEST_F(Subtract, CautionsFailuresAndEmptyShapesLeaveTheDocumentAsItWas)
{
    const json top = fx::Rect(40, 40, 120, 120, Paint(0, 0, 0, 1)), bottom = fx::Rect(0, 0, 200, 200, Paint(1, 0, 0, 0));
    ExpectUnchanged(kSubtractItem,
                    {
                        {"no path selected", fx::Doc({fx::Layer("Top", {top}), fx::Layer("Bottom", {bottom})}), {},
                         "<kPathNotSelectMsg>"},
                        {"one visible layer",
                         fx::Doc({fx::Layer("Top", {Selected(top)}), fx::Layer("Bottom", {Selected(bottom)}, false)}), {},
                         "<kLayerNotSelectMag>"},
                        {"selected art on one layer of two",
                         fx::Doc({fx::Layer("Top", {Selected(top)}), fx::Layer("Bottom", {bottom})}), {},
                         "<kLayerNotSelectMag>"},
                        {"shapes within a point of the origin",
                         fx::Doc({fx::Layer("Top", {Selected(fx::Rect(0.1, 0.1, 0.9, 0.9, Paint(0, 0, 0, 1)))}),
                                  fx::Layer("Bottom", {Selected(bottom)})}),
                         {}, "<kNoDataError2Msg>"},
                        {"the cut-out fails", OverlappingDocument(), {}, commandtest::kInjectedFailure,
                         kAIPathfinderSuite, "BackMinusFront"},
                        {"a copy fails", OverlappingDocument(), {}, commandtest::kInjectedFailure, kAIArtSuite,
                         "DuplicateArt"},
                        // The first clear of a selection: the deselection after the work layer is made.
                        {"a deselection fails", OverlappingDocument(), {}, commandtest::kInjectedFailure,
                         kAIArtSuite, "SetArtUserAttr"},
                        {"the work layer cannot be deleted", OverlappingDocument(), {},
                         commandtest::kInjectedFailure, kAILayerSuite, "DeleteLayer"},
                    });
}

// A second run numbers its layers on; the pipeline's settings stay in the globals only.
TEST_F(Subtract, ASecondRunMakesTheNextNumbersAndTheStoreKeepsTheFrameSettings)
{
    Start({{"ExtractFrameOffset", 5.0}, {"ExtractFrameJoin", "<kRoundJoinType>"}});
    Open(OverlappingDocument());
    Run(kSubtractItem);
    // Select the top layer's squares and the target again, as the user would.
    auto &doc = Doc();
    for (host::model::Id layer : doc.layers)
        doc.setSelected(doc.layer(layer)->group, false);
    for (int n : {2, 3})
        for (auto id : doc.art(host::model::LayerGroup(doc, n))->children)
            doc.setSelected(id, true);
    Run(kSubtractItem);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(Titles(Saved()),
              (std::vector<std::string>{"Mask2", "Inverse Mask2", "Mask1", "Inverse Mask1", "Top", "Bottom"}));
    EXPECT_EQ(g->extractFrame.offset, 0.0f);
    EXPECT_STREQ(g->extractFrame.join, "<kMiterJoinType>");
    EXPECT_EQ(*host_->preferences().find("Tessaline", "ExtractFrameOffset"), 5.0);
}

// The command as a script runs it on the bundled example: the stripes group of the artwork
// layer comes once into each result layer.
TEST_F(Subtract, TheHostProgramSubtractsTheExample)
{
    auto saved = dir_ / "subtract.tdoc.json";
    auto r = outputcheck::RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--open",
                                   TSL_SOURCE_DIR "/examples/subtract.tdoc.json", "--run", kSubtractItem, "--save",
                                   saved.string(), "--shutdown"});
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(saved);
    const json document = json::parse(in);
    ASSERT_EQ(Titles(document), (std::vector<std::string>{"Mask1", "Inverse Mask1", "Shapes", "Artwork"}));
    for (int n : {0, 1}) {
        const json art = document["layers"][n]["art"];
        ASSERT_EQ(art.size(), 3u);
        EXPECT_EQ(art[1].value("name", ""), "Stripes");
        EXPECT_EQ(CountPaths(art[1]["art"]), 4);
    }
}

class SubtractLanguage : public Subtract, public ::testing::WithParamInterface<languagetexts::ShippedLanguage> {};

// In every language the result layers take the language file's names, as UTF-8 titles, so the
// document is saved and opens again with them.
TEST_P(SubtractLanguage, TheLayersTakeTheLanguagesNamesAndTheDocumentSavesAndOpensAgain)
{
    const languagetexts::ShippedLanguage &language = GetParam();
    auto saved = dir_ / "subtract.tdoc.json";
    auto r = outputcheck::RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--ui-locale",
                                   language.locale, "--prefs", (dir_ / "prefs.json").string(), "--open",
                                   TSL_SOURCE_DIR "/examples/subtract.tdoc.json", "--run", kSubtractItem, "--save",
                                   saved.string(), "--shutdown"});
    ASSERT_EQ(r.status, 0) << r.output;
    const host::model::Document reopened = host::model::LoadDocument(saved);
    std::vector<std::string> titles;
    for (host::model::Id layer : reopened.layers)
        titles.push_back(reopened.layerTable.at(layer).title);
    EXPECT_EQ(titles, (std::vector<std::string>{languagetexts::FileText(language, "<kMaskLayerName>") + "1",
                                                languagetexts::FileText(language, "<kInverseMaskLayerName>") + "1",
                                                "Shapes", "Artwork"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, SubtractLanguage, ::testing::ValuesIn(languagetexts::kShippedLanguages),
                         [](const auto &info) { return std::string(info.param.locale); });

} // namespace
