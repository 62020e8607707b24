// The host path operations as the tools plug-in calls them, and menu items of other plug-ins (and
// of the host) run by name.
#include <string>

#include "HelperFixture.h"
#include "host/HostCommands.h"
#include "hostapi/AIActionManager.h"
#include "hostapi/AIPathfinder.h"
#include "tools/helpers/PathControl.h"
#include "tools/helpers/PathOperations.h"

using namespace helpers;
using host::model::Art;

namespace {

// What the other plug-in received.
struct Received {
    std::string caller, selector, item;
};
std::vector<Received> gReceived;
ASErr gOtherResult = kNoErr;

// Only menu-caller messages are recorded and answered with gOtherResult; any other caller gets
// kNoErr and leaves no record, so messages sent while the plug-in is registered do not show up in
// gReceived.
ASErr OtherPluginMain(const char *caller, const char *selector, void *message)
{
    if (std::string(caller) == kAIMenuCaller) {
        auto *menu = static_cast<AIMenuMessage *>(message);
        gReceived.push_back({caller, selector, menu->menuItem ? menu->menuItem->name : ""});
        return gOtherResult;
    }
    return kNoErr;
}

class PathOperations : public HelperTest {
protected:
    void SetUp() override
    {
        HelperTest::SetUp();
        // Both globals are reset for each test, so no earlier test's record or failure code
        // reaches this one.
        gReceived.clear();
        gOtherResult = kNoErr;
        host::InstallHostCommands(*host_);
    }

    // The selection's paths and compound paths at the top of the layer, front to back.
    std::size_t TopLevelCount() { return doc->art(Layer0())->children.size(); }
};

// Right minus left, so for a normal rectangle the result is positive and equals its horizontal
// extent.
double Width(const AIRealRect &r)
{
    return r.right - r.left;
}

} // namespace

TEST_F(PathOperations, OtherPluginCallRunsAnItemByName)
{
    // The other plug-in's entry is OtherPluginMain, so the menu messages for its two items land in
    // gReceived.
    SPPlugin *other = host_->addPlugin(OtherPluginMain, "/nowhere/Other.aip");
    host_->menus().addItem(other, "Tessaline Lamina", "Document Utilities", "Lamina", 0);
    host_->menus().addItem(other, "Tessaline Trace", "Document Utilities", "Trace", 0);

    // Only the item with this exact name is sent a message, so exactly one record appears.
    EXPECT_EQ(OtherPluginCall("Tessaline Trace", kAIMenuCaller, kAIMenuGoSelector), kNoErr);
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gReceived[0].selector, kAIMenuGoSelector);
    EXPECT_EQ(gReceived[0].item, "Tessaline Trace");

    // The receiver's failure comes back; a name no item has sends nothing.
    gOtherResult = ASErr(0x1234);
    EXPECT_EQ(OtherPluginCall("Tessaline Lamina", kAIMenuCaller, kAIMenuGoSelector), 0x1234);
    EXPECT_EQ(gReceived.size(), 2u);
    // "Tessaline Lamin" is only a prefix of an item's name; a whole-name match fails, the error
    // comes back and gReceived stays at two.
    EXPECT_EQ(OtherPluginCall("Tessaline Lamin", kAIMenuCaller, kAIMenuGoSelector), kToolsMenuItemNotFoundErr);
    EXPECT_EQ(gReceived.size(), 2u);
}

TEST_F(PathOperations, OutlineWidensHairlinesAndDropsShortPaths)
{
    // A stroke of width 0 is the hairline case that the outline widens.
    AIPathStyle hairline = host::model::Stroked(host::model::Gray(1), 0);
    Art &line = Path({Corner(0, 100), Corner(100, 100)}, false);
    line.style = hairline;
    // A 0.5 pt open path is short enough for the outline to drop it.
    Art &shortPath = Path({Corner(0, 0), Corner(0.5, 0)}, false);
    Art &filled = Path(RectSegments(200, 200, 300, 300));
    AIPathStyle unpaintedStroke = host::model::Filled(host::model::Gray(1));
    unpaintedStroke.stroke.width = 0;
    filled.style = unpaintedStroke;
    Id lineId = line.id, shortId = shortPath.id, filledId = filled.id;
    for (Id id : {lineId, shortId, filledId})
        Select(id);

    ASSERT_EQ(PathOutline(), kNoErr);
    EXPECT_EQ(doc->art(shortId), nullptr);
    // The unstroked path is left as it was.
    ASSERT_NE(doc->art(filledId), nullptr);
    EXPECT_EQ(doc->art(filledId)->style.get().stroke.width, 0);
    // The hairline became a filled outline 0.01 pt thick.
    EXPECT_EQ(doc->art(lineId), nullptr);
    bool outlined = false;
    doc->walk(Layer0(), [&](const Art &art) {
        if (art.type == kPathArt && art.id != filledId && art.style.fillPaint() && !art.style.strokePaint()) {
            AIRealRect b = doc->bounds(art.id, false);
            // The outline must span the line's 100 pt and be as thick as 0.01 carried as a float,
            // hence the comparison with double(0.01f) and not 0.01.
            outlined = std::abs(Width(b) - 100) < 0.01 && std::abs((b.top - b.bottom) - double(0.01f)) < 1e-4;
        }
    });
    EXPECT_TRUE(outlined);
}

TEST_F(PathOperations, OffsetRemovesContoursItWouldCloseUp)
{
    // In each row, offset applies to a rectangle of width by height drawn in the given direction.
    // For example, an offset of 2 removes a 1.5 x 1.9 counterclockwise rectangle but keeps it when
    // it is 2.5 high or clockwise.
    struct Case {
        float offset;
        double width, height;
        bool clockwise, removed;
    } cases[] = {
        {2, 1.5, 1.9, false, true},  {2, 1.5, 2.5, false, false}, {2, 1.5, 1.9, true, false},
        {-2, 2, 2, true, true},      {-2, 2, 2, false, false},    {0, 0.001, 0.001, false, true},
        {0, 0.01, 0.001, false, false},
    };
    // What is looked at is the plug-in's own pass before the host's offset: the host's action
    // answers 'NImp' here, so nothing but that pass changes the document.
    for (int n = 1; n <= int(std::size(cases)); ++n)
        host_->faults().inject(kAIActionManagerSuite, "PlayActionEvent", n, kHostNotImplementedError);
    // One injected failure exists for each case, so each case's PlayActionEvent call answers
    // 'NImp'.
    for (auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        Id id = Path(RectSegments(10, 10, 10 + c.width, 10 + c.height, c.clockwise)).id;
        Select(id);
        // A single selected path keeps its own direction; the host's answer for the action comes back.
        ASErr code = PathOffsetAction(c.offset, "<kRoundJoinType>", 4);
        // The host's answer is passed back as it is, so either code is accepted.
        EXPECT_TRUE(code == kNoErr || code == kHostNotImplementedError) << code;
        EXPECT_EQ(doc->art(id) == nullptr, c.removed);
        // Each surviving path is disposed so that the next case's selection holds only its own new
        // path.
        if (doc->art(id))
            doc->dispose(id);
    }
}

TEST_F(PathOperations, UniteNeedsTwoObjects)
{
    Id only = Path(RectSegments(0, 0, 100, 100)).id;
    Select(only);
    // With a single object selected, the union changes nothing and reports no error.
    EXPECT_EQ(PathUnite(), kNoErr);
    EXPECT_NE(doc->art(only), nullptr);

    Id second = Path(RectSegments(50, 0, 150, 100)).id;
    Select(second);
    ASSERT_EQ(PathUnite(), kNoErr);
    EXPECT_EQ(doc->art(only), nullptr);
    ASSERT_EQ(TopLevelCount(), 1u);
    Id result = doc->art(Layer0())->children[0];
    EXPECT_TRUE(Selected(result));
    float area = 0;
    ASSERT_EQ(GetPathArea(H(result), &area), kNoErr);
    // The union spans 0..150 by 0..100, an area of 15000. The sign of the area follows the path's
    // direction, hence the abs.
    EXPECT_NEAR(std::abs(area), 15000, 1);
}

TEST_F(PathOperations, BackMinusFrontAndMerge)
{
    Id back = Path(RectSegments(0, 0, 100, 100)).id;
    Id front = Path(RectSegments(50, 0, 150, 100)).id;
    Select(back);
    Select(front);
    ASSERT_EQ(PathBackMinusFront(), kNoErr);
    ASSERT_EQ(TopLevelCount(), 1u);
    // Subtracting the front rectangle (50..150) from the back one (0..100) leaves 0..50 across.
    AIRealRect b = doc->bounds(doc->art(Layer0())->children[0], false);
    EXPECT_NEAR(b.left, 0, 1e-6);
    EXPECT_NEAR(b.right, 50, 1e-6);

    Id a = Path(RectSegments(200, 200, 300, 300)).id;
    Id c = Path(RectSegments(250, 200, 350, 300)).id;
    Select(a);
    Select(c);
    // Merging replaces both inputs, so neither original id survives.
    ASSERT_EQ(PathMerge(), kNoErr);
    EXPECT_EQ(doc->art(a), nullptr);
    EXPECT_EQ(doc->art(c), nullptr);
}

TEST_F(PathOperations, OperationsPastTheLastNumberDoNothing)
{
    Id a = Path(RectSegments(0, 0, 100, 100)).id;
    Id b = Path(RectSegments(50, 0, 150, 100)).id;
    Select(a);
    Select(b);
    // 13 is past the last operation number; the call still reports success but neither path is
    // touched.
    EXPECT_EQ(PlayPathfinder(13), kNoErr);
    EXPECT_NE(doc->art(a), nullptr);
    EXPECT_NE(doc->art(b), nullptr);
}

// Host version 25.4 takes the newer parameter record; both give the same union.
class PathfinderRecord : public PathOperations, public ::testing::WithParamInterface<int> {};

TEST_P(PathfinderRecord, UniteWorksWithTheRecordOfTheHostVersion)
{
    // The parameter (0, 3 or 4) is passed to Start, so the same union runs once for each record
    // layout.
    Start(GetParam());
    Id a = Path(RectSegments(0, 0, 100, 100)).id;
    Id b = Path(RectSegments(0, 50, 100, 150)).id;
    Select(a);
    Select(b);
    ASSERT_EQ(PlayPathfinder(kPathfinderUnite), kNoErr);
    ASSERT_EQ(TopLevelCount(), 1u);
    AIRealRect r = doc->bounds(doc->art(Layer0())->children[0], false);
    // The stacked rectangles 0..100 and 50..150 unite into one from 0 up to 150.
    EXPECT_NEAR(r.top, 150, 1e-6);
    EXPECT_NEAR(r.bottom, 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(MinorVersions, PathfinderRecord, ::testing::Values(0, 3, 4));

TEST_F(PathOperations, OffsetActionParameters)
{
    // The join texts map to the codes sent: round 0, bevel 1, miter 2, and any other text is sent
    // as 1. An offset of 0 goes out as 0.001f.
    struct Case {
        float offset;
        const char *join;
        ASInt32 code;
        double sent;
    } cases[] = {
        {2, "<kMiterJoinType>", 2, 2.0},
        {-1.5f, "<kRoundJoinType>", 0, -1.5},
        {2, "<kBevelJoinType>", 1, 2.0},
        {2, "miter", 1, 2.0}, // unknown text is sent as bevel
        {0, "<kRoundJoinType>", 0, double(0.001f)},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.join);
        PathOffsetAction(c.offset, c.join, 3.5f);
        const nlohmann::json *played = nullptr;
        // The loop keeps the last matching entry, so the parameters checked are those of this
        // case's own call.
        for (auto &entry : host_->journal().entries())
            if (entry.value("action", "") == "ai_plugin_offset")
                played = &entry;
        ASSERT_NE(played, nullptr);
        EXPECT_EQ((*played)["dialogStatus"], 3);
        auto &parameters = (*played)["parameters"];
        EXPECT_EQ(parameters["ofst"].get<double>(), c.sent);
        EXPECT_EQ(parameters["mitr"].get<double>(), 3.5);
        EXPECT_EQ(parameters["jntp"]["value"], c.code);
        EXPECT_EQ(parameters["jntp"]["name"], "");
    }
}

TEST_F(PathOperations, CancelAndOutOfMemoryEndSilently)
{
    Id a = Path(RectSegments(0, 0, 100, 100)).id;
    Id b = Path(RectSegments(50, 0, 150, 100)).id;
    Select(a);
    Select(b);
    // An out-of-memory failure inside Unite is reported as a user cancel, and the selected art
    // stays.
    host_->faults().inject(kAIPathfinderSuite, "Unite", 1, kSPOutOfMemoryError);
    EXPECT_EQ(PathUnite(), kToolsUserCanceledErr);
    EXPECT_NE(doc->art(a), nullptr);

    // Here the cancel comes at a later check, after the union is already done, so a is gone even
    // though the call reports a cancel.
    host_->answers().load({{"cancelAtCheck", 1}});
    EXPECT_EQ(PathUnite(), kToolsUserCanceledErr);
    EXPECT_EQ(doc->art(a), nullptr);
}
