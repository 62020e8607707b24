// The selection and path-geometry helpers against the real host: areas and orientation,
// start segment and reversal, containment, the nesting-aware orientation and the selection sets.
#include <cmath>
#include <string>

#include "HelperFixture.h"
#include "frame/Exceptions.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathConstruction.h"
#include "kit/ArtSelector.h"
#include "tools/helpers/PathControl.h"

using namespace helpers;
using host::model::Art;

namespace {

// Collects each segment's anchor point in path order, so a test can compare where the anchors sit
// before and after an edit.
std::vector<AIRealPoint> Anchors(const Art &art)
{
    std::vector<AIRealPoint> anchors;
    for (auto &s : art.segments)
        anchors.push_back(s.p);
    return anchors;
}

// Exact comparison with no tolerance: the tests expect the helpers to move anchors as they are,
// not to compute new positions for them.
bool Same(const AIRealPoint &a, const AIRealPoint &b)
{
    return a.h == b.h && a.v == b.v;
}

// One area case. The area is signed: clockwise outlines (y up) give a positive area and
// counter-clockwise ones a negative area. A tolerance of 0 means the polygon's area is expected
// exactly.
struct AreaCase {
    const char *name;
    std::vector<AIPathSegment> segments;
    bool closed;
    double area, tolerance;
    bool clockwise;
};

// pi times 50 squared is about 7854, which makes the tolerance below about 78.5.
const double kCircleArea = M_PI * 50 * 50;
// Flattened to within 1 pt, the inscribed outline of a 50 pt circle falls short by less than 1 %.
const double kCircleTolerance = kCircleArea * 0.01;

// The empty path is expected to have area 0 and to report clockwise. So a zero area is not taken
// as counter-clockwise. The open triangle (0,0), (0,10), (10,10) is half of a 10 by 10 square,
// which gives 50.
const AreaCase kAreaCases[] = {
    {"clockwise square", RectSegments(0, 0, 10, 10), true, 100, 0, true},
    {"counter-clockwise square", RectSegments(0, 0, 10, 10, false), true, -100, 0, false},
    {"clockwise circle", CircleSegments(100, 100, 50, true), true, kCircleArea, kCircleTolerance, true},
    {"counter-clockwise circle", CircleSegments(100, 100, 50, false), true, -kCircleArea, kCircleTolerance, false},
    {"empty path", {}, true, 0, 0, true},
    // An open path is measured as if a curve ran from its last anchor back to the first.
    {"open path", {Corner(0, 0), Corner(0, 10), Corner(10, 10)}, false, 50, 0, true},
};

} // namespace

TEST_F(HelperTest, AreaAndOrientation)
{
    for (const AreaCase &c : kAreaCases) {
        SCOPED_TRACE(c.name);
        Art &path = Path(c.segments, c.closed);
        // Starts at -1, so an output the helper never writes fails every case, including the empty
        // path whose expected area is 0.
        float area = -1;
        EXPECT_EQ(GetPathArea(H(path.id), &area), kNoErr);
        // The extra 1e-4 lets the zero-tolerance cases pass despite rounding in the float result.
        EXPECT_NEAR(area, c.area, c.tolerance + 1e-4);
        EXPECT_EQ(IsClockwisePath(H(path.id)), c.clockwise);
    }
}

// The next index wraps to 0 at the count: 3 of 4 gives 0, and a path of one segment always comes
// back to 0.
TEST_F(HelperTest, NextSegmentNumberWrapsAtTheCount)
{
    EXPECT_EQ(NextSegmentNumber(0, 4), 1);
    EXPECT_EQ(NextSegmentNumber(2, 4), 3);
    EXPECT_EQ(NextSegmentNumber(3, 4), 0);
    EXPECT_EQ(NextSegmentNumber(0, 1), 0);
}

TEST_F(HelperTest, RotateStartSegment)
{
    Art &square = Path(RectSegments(0, 0, 10, 10));
    auto before = Anchors(square);
    // Rotating by 2 makes the old segment 2 the new start, so new index i holds old index (i + 2)
    // % 4.
    ASSERT_EQ(RotateStartSegment(H(square.id), 2), kNoErr);
    auto after = Anchors(*doc->art(square.id));
    ASSERT_EQ(after.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Same(after[i], before[(i + 2) % 4])) << i;

    // n = 0 and open paths change nothing; a start past the end fails without losing segments.
    Art &open = Path(RectSegments(0, 0, 10, 10), false);
    // The open path is built from the same corners as the square, so its unchanged start can be
    // checked against the square's before[0].
    EXPECT_EQ(RotateStartSegment(H(open.id), 1), kNoErr);
    EXPECT_TRUE(Same(Anchors(*doc->art(open.id))[0], before[0]));
    // The square still starts at before[2] from the first rotation, so n = 0 is shown to leave the
    // order unchanged.
    EXPECT_EQ(RotateStartSegment(H(square.id), 0), kNoErr);
    EXPECT_TRUE(Same(Anchors(*doc->art(square.id))[0], before[2]));
    // A start of 9 on four segments is past the end and must return an error. The next check shows
    // that all four segments survive.
    EXPECT_NE(RotateStartSegment(H(square.id), 9), kNoErr);
    EXPECT_EQ(doc->art(square.id)->segments.size(), 4u);
}

TEST_F(HelperTest, ReverseClosedPathKeepsTheStartPoint)
{
    Art &square = Path(RectSegments(0, 0, 10, 10));
    auto before = Anchors(square);
    // Reversal keeps anchor 0 and runs the rest backwards: old order 0,1,2,3 becomes 0,3,2,1.
    ASSERT_EQ(ReverseClosedPath(H(square.id)), kNoErr);
    auto after = Anchors(*doc->art(square.id));
    ASSERT_EQ(after.size(), 4u);
    EXPECT_TRUE(Same(after[0], before[0]));
    EXPECT_TRUE(Same(after[1], before[3]));
    EXPECT_TRUE(Same(after[3], before[1]));
    // The square was built clockwise, so after reversal it must report counter-clockwise.
    EXPECT_FALSE(IsClockwisePath(H(square.id)));

    // Open paths and paths of fewer than two segments stay as they are.
    Art &open = Path(RectSegments(0, 0, 10, 10), false);
    EXPECT_EQ(ReverseClosedPath(H(open.id)), kNoErr);
    // Anchor 1 of the open path is (0,10). It would have moved if the helper had reversed the open
    // path.
    EXPECT_TRUE(Same(Anchors(*doc->art(open.id))[1], before[1]));
    Art &single = Path({Corner(5, 5)});
    EXPECT_EQ(ReverseClosedPath(H(single.id)), kNoErr);
    EXPECT_EQ(doc->art(single.id)->segments.size(), 1u);
    Art &empty = Path({});
    EXPECT_EQ(ReverseClosedPath(H(empty.id)), kNoErr);
}

// The angle is signed from arm b-a to arm b-c, positive when counter-clockwise. Opposite arms give
// +pi, not -pi. An arm of zero length gives 0, and so do coincident arms.
TEST_F(HelperTest, AngleOfThreePoints)
{
    struct Case {
        AIRealPoint a, b, c;
        double angle;
    } cases[] = {
        {{1, 0}, {0, 0}, {0, 1}, M_PI / 2},
        {{0, 1}, {0, 0}, {1, 0}, -M_PI / 2},
        {{1, 0}, {0, 0}, {-1, 0}, M_PI},
        {{0, 0}, {0, 0}, {1, 1}, 0},
        {{1, 1}, {0, 0}, {0, 0}, 0},
        {{2, 2}, {0, 0}, {2, 2}, 0},
    };
    for (auto &c : cases)
        EXPECT_NEAR(CalcAngleOfThreePoints(c.a, c.b, c.c), c.angle, 1e-12);
}

TEST_F(HelperTest, InsideTests)
{
    // The corner (0,0) lies on the square's boundary and counts as outside. The point (50,89) is
    // 39 pt from the circle's centre, 1 pt inside its 40 pt radius. The point (95,95) is about 64
    // pt away.
    Art &square = Path(RectSegments(0, 0, 100, 100));
    Art &circle = Path(CircleSegments(50, 50, 40, false));
    struct Case {
        Id path;
        AIRealPoint point;
        bool inside;
    } cases[] = {
        {square.id, {50, 50}, true},   {square.id, {150, 50}, false}, {square.id, {-1, 50}, false},
        {square.id, {0, 0}, false},    {circle.id, {50, 50}, true},  {circle.id, {50, 89}, true},
        {circle.id, {95, 95}, false},
    };
    for (auto &c : cases) {
        // Preset to the opposite of the expected answer, so a result the helper never writes
        // cannot pass.
        bool inside = !c.inside;
        EXPECT_EQ(JudgeInsidePoint(H(c.path), c.point, &inside), kNoErr);
        EXPECT_EQ(inside, c.inside) << c.point.h << "," << c.point.v;
    }
    // A path of one segment has no outline: nothing is inside it.
    Art &single = Path({Corner(5, 5)});
    bool inside = true;
    EXPECT_EQ(JudgeInsidePoint(H(single.id), {5, 5}, &inside), kNoErr);
    EXPECT_FALSE(inside);

    // "Overlapping" crosses the square's corner at (100,100), so only part of it is inside. The
    // circle spans 10 to 90 and sits wholly within the square.
    Art &small = Path(RectSegments(20, 20, 40, 40));
    Art &overlapping = Path(RectSegments(80, 80, 120, 120));
    struct PathCase {
        Id inner, outer;
        bool inside;
    } pathCases[] = {
        {small.id, square.id, true},      {circle.id, square.id, true}, {square.id, small.id, false},
        {overlapping.id, square.id, false}, {single.id, square.id, false},
    };
    for (auto &c : pathCases) {
        bool result = !c.inside;
        // A path of one segment has no outline, so it is not inside the square either. A larger
        // path is never inside a smaller one.
        EXPECT_EQ(JudgeInsidePath(H(c.inner), H(c.outer), &result), kNoErr);
        EXPECT_EQ(result, c.inside);
    }
}

TEST_F(HelperTest, InsideOutsideTurnControlAlternatesByDepth)
{
    // Selected smallest first, all counter-clockwise; a separate circle beside them.
    Art &inner = Path(CircleSegments(200, 200, 30, false));
    // The selection order is inner, outer, middle, which is not the nesting order. Depth must
    // therefore come from containment: outer is depth 0, middle is 1 and inner is 2. The separate
    // circle is also depth 0.
    Art &outer = Path(CircleSegments(200, 200, 120, false));
    Art &middle = Path(CircleSegments(200, 200, 70, false));
    Art &apart = Path(CircleSegments(450, 450, 40, false));
    for (Id id : {inner.id, outer.id, middle.id, apart.id})
        Select(id);
    // Without the flag, even depths turn clockwise and odd depths counter-clockwise. All four
    // circles start counter-clockwise.
    ASSERT_EQ(InsideOutsideTurnControl(false), kNoErr);
    EXPECT_TRUE(IsClockwisePath(H(outer.id)));
    EXPECT_FALSE(IsClockwisePath(H(middle.id)));
    EXPECT_TRUE(IsClockwisePath(H(inner.id)));
    EXPECT_TRUE(IsClockwisePath(H(apart.id)));

    // The reverse flag makes the outermost run counter-clockwise.
    ASSERT_EQ(InsideOutsideTurnControl(true), kNoErr);
    EXPECT_FALSE(IsClockwisePath(H(outer.id)));
    EXPECT_TRUE(IsClockwisePath(H(middle.id)));
    EXPECT_FALSE(IsClockwisePath(H(inner.id)));
    EXPECT_FALSE(IsClockwisePath(H(apart.id)));
}

TEST_F(HelperTest, InsideOutsideTurnControlLeavesASinglePathAlone)
{
    Art &circle = Path(CircleSegments(200, 200, 30, false));
    Select(circle.id);
    // A lone selected path keeps its counter-clockwise direction, although depth 0 turns clockwise
    // when several paths are selected.
    ASSERT_EQ(InsideOutsideTurnControl(false), kNoErr);
    EXPECT_FALSE(IsClockwisePath(H(circle.id)));
}

TEST_F(HelperTest, DeleteNullPathRemovesOnlyUnpaintedPaths)
{
    // Value-initialised, this style has neither fill nor stroke.
    AIPathStyle none{};
    Art &unpainted = Path(RectSegments(0, 0, 10, 10));
    unpainted.style = none;
    Art &filled = Path(RectSegments(20, 0, 30, 10));
    Art &clipping = Path(RectSegments(40, 0, 50, 10));
    clipping.style = none;
    // An unpainted clipping path is kept, so the clip flag alone protects a path from deletion.
    clipping.style.edit()->clip = true;
    Art &compound = host::model::AddCompoundPath(*doc, Layer0());
    Art &member = Path(RectSegments(60, 0, 70, 10), true, compound.id);
    // The ids are copied before the deletion, so the checks below go through doc->art rather than
    // through references to art that may have been removed.
    Id compoundId = compound.id, memberId = member.id, unpaintedId = unpainted.id;
    for (Id id : {unpaintedId, filled.id, clipping.id, compoundId})
        Select(id);
    ASSERT_EQ(DeleteNullPath(), kNoErr);
    EXPECT_EQ(doc->art(unpaintedId), nullptr);
    EXPECT_NE(doc->art(filled.id), nullptr);
    EXPECT_NE(doc->art(clipping.id), nullptr);
    EXPECT_NE(doc->art(compoundId), nullptr);
    // The compound is selected but its member is filled, since Path fills black by default.
    // Neither the compound nor the member is removed.
    EXPECT_NE(doc->art(memberId), nullptr);
}

TEST_F(HelperTest, NextArtInGroupWalksPreOrderInsideTheRoot)
{
    // G { A, H { B, C }, D } followed by a sibling E of G.
    Art &e = Path(RectSegments(0, 0, 1, 1));
    // Path puts each new item on top of its container. So G's members run a, h, d from front to
    // back, and H's run b, c.
    Id g = host::model::AddGroup(*doc, Layer0()).id;
    Id d = Path(RectSegments(0, 0, 1, 1), true, g).id;
    Id h = host::model::AddGroup(*doc, g).id;
    Id c = Path(RectSegments(0, 0, 1, 1), true, h).id;
    Id b = Path(RectSegments(0, 0, 1, 1), true, h).id;
    Id a = Path(RectSegments(0, 0, 1, 1), true, g).id;
    // E was added first and is the last child of the layer: it is G's sibling, which the walk must
    // never reach.
    ASSERT_EQ(doc->art(Layer0())->children.back(), e.id);

    std::vector<Id> order;
    // The walk stops when NextArtInGroup writes a null handle.
    for (AIArtHandle art = H(g); art;) {
        order.push_back(host::ToId(art));
        AIArtHandle next = nullptr;
        ASSERT_EQ(NextArtInGroup(H(g), art, &next), kNoErr);
        art = next;
    }
    EXPECT_EQ(order, (std::vector<Id>{g, a, h, b, c, d}));

    // A walk rooted at H ends after H's last member, not at H's sibling.
    AIArtHandle next = H(1);
    ASSERT_EQ(NextArtInGroup(H(h), H(c), &next), kNoErr);
    EXPECT_EQ(next, nullptr);
    // Skipping b's subtree moves on to its next sibling, c. After c, which is the last member of
    // the root H, the result is null.
    ASSERT_EQ(NextArtAfterSubtree(H(h), H(b), &next), kNoErr);
    EXPECT_EQ(host::ToId(next), c);
    ASSERT_EQ(NextArtAfterSubtree(H(h), H(c), &next), kNoErr);
    EXPECT_EQ(next, nullptr);
}

TEST_F(HelperTest, SelectionSets)
{
    Id first = Path(RectSegments(0, 0, 10, 10)).id;
    Id second = Path(RectSegments(20, 0, 30, 10)).id;
    Id unselected = Path(RectSegments(40, 0, 50, 10)).id;
    Art &compound = host::model::AddCompoundPath(*doc, Layer0());
    Id compoundId = compound.id;
    Id member = Path(RectSegments(60, 0, 70, 10), true, compoundId).id;
    Id otherCompound = host::model::AddCompoundPath(*doc, Layer0()).id;
    Path(RectSegments(80, 0, 90, 10), true, otherCompound);
    Select(first);
    Select(second);
    Select(member);

    // Only the three selected paths count. This includes a compound's member, but not the
    // unselected member of the other compound.
    EXPECT_EQ(GetSelectedPathCount(), 3u);
    PathList paths;
    ASSERT_EQ(GetSelectedPathVector(paths), kNoErr);
    EXPECT_EQ(paths.size(), 3u);

    AIArtSet set = nullptr;
    std::size_t count = 0;
    ASSERT_EQ(GetSelectedCompound(&set, &count), kNoErr);
    // Only the compound that holds a selected member is counted.
    ASSERT_EQ(count, 1u);
    DisposeArtSet(&set);
    EXPECT_EQ(set, nullptr);
    // Disposing clears the handle to null, and disposing a null set again still succeeds.
    EXPECT_EQ(DisposeArtSet(&set), kNoErr);

    // The selection is taken, cleared, then restored for the members that still exist.
    ASSERT_EQ(GetSelectedPath(&set, &count), kNoErr);
    ASSERT_EQ(DeselectAll(), kNoErr);
    EXPECT_EQ(GetSelectedPathCount(), 0u);
    // "Second" is removed while the set still holds it, so ReselectArt must skip art that no
    // longer exists.
    doc->dispose(second);
    ASSERT_EQ(ReselectArt(set), kNoErr);
    DisposeArtSet(&set);
    EXPECT_TRUE(Selected(first));
    EXPECT_TRUE(Selected(member));
    EXPECT_FALSE(Selected(unselected));
    EXPECT_EQ(RenewalSelectState(), kNoErr);
}

TEST_F(HelperTest, SetDeepAttrSkipsLockedAndHiddenWhenSelecting)
{
    Id group = host::model::AddGroup(*doc, Layer0()).id;
    Id locked = Path(RectSegments(0, 0, 1, 1), true, group).id;
    Id hidden = Path(RectSegments(0, 0, 1, 1), true, group).id;
    Id plain = Path(RectSegments(0, 0, 1, 1), true, group).id;
    doc->edit(locked)->attributes |= kArtLocked;
    doc->edit(hidden)->attributes |= kArtHidden;
    // A locked group is not selected (which would select every member); its members one by one.
    doc->edit(group)->attributes |= kArtLocked;
    // The group is locked, so it is not selected itself. Its locked and hidden members are skipped
    // as well.
    ASSERT_EQ(SetDeepAttr(H(group), kArtSelected, kArtSelected), kNoErr);
    EXPECT_FALSE(Selected(group));
    EXPECT_TRUE(Selected(plain));
    EXPECT_FALSE(Selected(locked));
    EXPECT_FALSE(Selected(hidden));

    // Locking reaches every item, including the members that selecting skipped.
    ASSERT_EQ(SetDeepAttr(H(group), kArtLocked, kArtLocked), kNoErr);
    for (Id id : {group, locked, hidden, plain})
        EXPECT_TRUE(doc->art(id)->attributes & kArtLocked);
}

TEST_F(HelperTest, SetDeepAttrOnALayerGroupListsTheGroupFirstAndSkipsHiddenArt)
{
    // Selecting a layer's group marks the group alone, so hidden art stays unselected and a layer
    // of only hidden art leaves the group as the one selected member.
    const Id layerGroup = Layer0();
    Id hidden = Path(RectSegments(0, 0, 1, 1)).id;
    doc->edit(hidden)->attributes |= kArtHidden;
    ASSERT_EQ(SetDeepAttr(H(layerGroup), kArtSelected, kArtSelected), kNoErr);
    // With only hidden art in the layer, the layer's group is the one selected item.
    EXPECT_EQ(SelectedArtList(), (std::vector<AIArtHandle>{H(layerGroup)}));

    Id shown = Path(RectSegments(0, 0, 1, 1)).id;
    ASSERT_EQ(SetDeepAttr(H(layerGroup), kArtSelected, kArtSelected), kNoErr);
    // The group comes first in the list, then the shown art. The hidden art stays unselected.
    EXPECT_EQ(SelectedArtList(), (std::vector<AIArtHandle>{H(layerGroup), H(shown)}));
    ASSERT_EQ(DeselectAll(), kNoErr);
    EXPECT_TRUE(SelectedArtList().empty());
}

TEST_F(HelperTest, SelectArtInLayerTakesTheFirstTwoMembers)
{
    // The layer's art set lists the layer's group first; a layer without art lists only that, so
    // its group is marked and the missing second member ends the helper with the host's code.
    auto &empty = doc->insertLayer(0, kPlaceAboveAll, "empty");
    const Id emptyGroup = empty.group;
    EXPECT_EQ(SelectArtInLayer(host::ToHandle<AILayerHandle>(empty.id)), kAIIndexError);
    EXPECT_TRUE(Selected(emptyGroup));

    // The group and the front-most art; the rest of the layer keeps its state.
    Id back = Path(RectSegments(0, 0, 1, 1), true, host::model::LayerGroup(*doc, 1)).id;
    Id front = Path(RectSegments(0, 0, 1, 1), true, host::model::LayerGroup(*doc, 1)).id;
    EXPECT_EQ(SelectArtInLayer(host::ToHandle<AILayerHandle>(doc->layers[1])), kNoErr);
    EXPECT_TRUE(Selected(host::model::LayerGroup(*doc, 1)));
    EXPECT_TRUE(Selected(front));
    EXPECT_FALSE(Selected(back));
}

namespace {
// A four-character error code that the faults inject and the tests then expect back unchanged.
const ASErr kBoom = ASErr(FourCC("BOOM"));
}

TEST_F(HelperTest, RotateStartSegmentLosesNothingWhenTheHostFails)
{
    Art &square = Path(RectSegments(0, 0, 10, 10));
    auto before = Anchors(square);
    // The third argument is the call to fail: 1 fails the first call to InsertPathSegments. The
    // same pattern on DeletePathSegments follows.
    host_->faults().inject(kAIPathSuite, "InsertPathSegments", 1, kBoom);
    EXPECT_EQ(RotateStartSegment(H(square.id), 1), kBoom);
    host_->faults().inject(kAIPathSuite, "DeletePathSegments", 1, kBoom);
    EXPECT_EQ(RotateStartSegment(H(square.id), 1), kBoom);
    auto after = Anchors(*doc->art(square.id));
    ASSERT_EQ(after.size(), 4u);
    // After both failures, all four anchors are still there in their original order.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Same(after[i], before[i])) << i;
}

TEST_F(HelperTest, AFailingFlatteningEndsWithTheHostsCode)
{
    // Counts the host's live memory blocks, so that the end of the test can show the failures
    // released everything they took.
    const std::size_t blocksAtStart = host_->blocks().liveCount();
    Art &square = Path(RectSegments(0, 0, 10, 10));
    // The second of four segment pairs fails: the first edge, (0,0) to (0,10), was summed.
    host_->faults().inject(kAIPathConstructionSuite, "CurvesToPoints", 2, kBoom);
    float area = 0;
    EXPECT_EQ(GetPathArea(H(square.id), &area), kBoom);
    EXPECT_FLOAT_EQ(area, 0);
    // The call count carries on from the earlier failure. The first three edges sum to 100, and
    // the failing closing edge, (10,0) to (0,0), would have added 0, so the partial area is
    // already the full 100.
    host_->faults().inject(kAIPathConstructionSuite, "CurvesToPoints", 6, kBoom); // calls 3 to 6: the last pair fails
    EXPECT_EQ(GetPathArea(H(square.id), &area), kBoom);
    EXPECT_FLOAT_EQ(area, 100);

    bool inside = true;
    // Call 7 is the first flattening call that JudgeInsidePoint makes. The preset true must come
    // back false.
    host_->faults().inject(kAIPathConstructionSuite, "CurvesToPoints", 7, kBoom);
    EXPECT_EQ(JudgeInsidePoint(H(square.id), {5, 5}, &inside), kBoom);
    EXPECT_FALSE(inside);
    EXPECT_EQ(host_->blocks().liveCount(), blocksAtStart);
}

TEST_F(HelperTest, SelectionFailuresReachTheCaller)
{
    Select(Path(RectSegments(0, 0, 10, 10)).id);
    host_->faults().inject(kAIArtSetSuite, "MatchingArtSet", 1, kBoom);
    std::size_t count = 99;
    // GetSelectedPathCount returns its count rather than an error, so its failure surfaces through
    // Protect. The assignment never happens, and count keeps 99.
    EXPECT_EQ(Protect([&] { count = GetSelectedPathCount(); }), kBoom);
    EXPECT_EQ(count, 99u);
    AIArtSet set = nullptr;
    host_->faults().inject(kAIArtSetSuite, "CountArtSet", 1, kBoom);
    // A failing count clears both outputs: the set to null and the count to 0.
    EXPECT_EQ(GetSelectedArt(&set, &count), kBoom);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(count, 0u);
}
