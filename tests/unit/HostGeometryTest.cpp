// The host's geometry as plug-ins reach it through the suites, checked against known answers:
// areas and sides computed by hand, glyph extents measured by cairo.
#include <gtest/gtest.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/Host.h"
#include "host/HostCommands.h"
#include "host/geometry/Envelope.h"
#include "host/geometry/PathOps.h"
#include "host/geometry/Stroke.h"
#include "host/geometry/Polygons.h"
#include "host/geometry/TextOutline.h"
#include "host/geometry/Transform.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AIEnvelope.h"
#include "hostapi/AIExpand.h"
#include "hostapi/AILegacyTextConversion.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathConstruction.h"
#include "hostapi/AIPathfinder.h"
#include "hostapi/AIPluginGroup.h"
#include "hostapi/AISymbol.h"
#include "hostapi/AITextFrame.h"
#include "hostapi/AITransformArt.h"

using namespace host::model;
using host::ToHandle;
using host::ToId;

namespace {

// One millimetre in points, 72 / 25.4.
constexpr double kMillimetre = 2.8346457;

// Turns a model Id into the art handle the suites take; ToId does the reverse.
AIArtHandle H(Id id)
{
    return ToHandle<AIArtHandle>(id);
}

// Both handles sit on the anchor, so the segments on either side are straight lines, and the
// corner flag is set.
AIPathSegment Corner(double x, double y)
{
    return {{x, y}, {x, y}, {x, y}, true};
}

// The minor version set here changes what the host reads; HostGeometryNewerRecord passes 4 to get
// the newer pathfinder record.
host::HostOptions Options(int minor = 0)
{
    host::HostOptions o;
    o.hostMinorVersion = minor;
    return o;
}

// Each test gets its own host holding one document, "geometry", 600 by 600, which the helpers
// below draw into and measure.
class HostGeometry : public ::testing::Test {
protected:
    explicit HostGeometry(int minor = 0) : host_(Options(minor))
    {
        doc = &host_.documents().add(NewDocument("geometry", 2, 600, 600));
    }

    template <typename T>
    const T *Suite(const char *name, ASInt32 version)
    {
        const void *suite = nullptr;
        // EXPECT is used because gtest's ASSERT returns from the function and needs a void return.
        // On failure the returned pointer is null.
        EXPECT_EQ(host_.basicSuite()->AcquireSuite(name, version, &suite), kNoErr) << name;
        return static_cast<const T *>(suite);
    }

    // A path at the top of the current layer, filled black unless a style is given.
    Art &Path(std::vector<AIPathSegment> segments, bool closed = true)
    {
        Art *a = doc->newArt(kPathArt, kPlaceInsideOnTop, kNoId);
        a->segments = std::move(segments);
        a->closed = closed;
        return *a;
    }

    // Clockwise (y up) unless reversed; left, top, right, bottom.
    Art &Rect(double l, double b, double r, double t, bool clockwise = true)
    {
        // The arguments are l, b, r, t: Rect(5, 0, 15, 10) spans x 5 to 15 and y 0 to 10. Going up
        // the left side, then right along the top, runs clockwise with y up, and GetPathArea then
        // gives a positive area.
        std::vector<AIPathSegment> s{Corner(l, b), Corner(l, t), Corner(r, t), Corner(r, b)};
        if (!clockwise)
            std::reverse(s.begin(), s.end());
        return Path(s);
    }

    // Eight cubic arcs: radial error below 5e-6 of the radius.
    static std::vector<AIPathSegment> CircleSegments(double cx, double cy, double r, bool clockwise = true)
    {
        std::vector<AIPathSegment> s;
        const int n = 8;
        // k is the handle length of a cubic that follows an arc of 2π/n, that is 4/3 tan(π/16) r,
        // about 0.2652 r (26.52 for r = 100).
        double k = 4.0 / 3 * std::tan(M_PI / (2 * n)) * r;
        for (int i = 0; i < n; ++i) {
            // The first anchor is at (cx + r, cy). A clockwise circle steps by negative angles,
            // going 45 degrees per anchor.
            double a = (clockwise ? -1 : 1) * 2 * M_PI * i / n;
            double c = std::cos(a), sn = std::sin(a), dir = clockwise ? -1 : 1;
            AIRealPoint p{cx + r * c, cy + r * sn};
            // (-sin, cos) is the tangent at the anchor. It is flipped for clockwise circles so
            // that the out handle points the way the path runs.
            AIRealPoint t{-sn * dir * k, c * dir * k};
            // The in handle sits at p - t and the out handle at p + t. The corner flag is false,
            // so the anchor is smooth.
            s.push_back({p, {p.h - t.h, p.v - t.v}, {p.h + t.h, p.v + t.v}, false});
        }
        return s;
    }
    Art &Circle(double cx, double cy, double r, bool clockwise = true)
    {
        return Path(CircleSegments(cx, cy, r, clockwise));
    }

    void Select(Id id) { doc->setSelected(id, true); }

    std::vector<Id> Selected()
    {
        // These are the ids the geometry operations would take from the selection, which the tests
        // use to find results.
        return host::geometry::SelectedOperands(*doc);
    }

    double Area(Id id)
    {
        // Area measures the region the host fills for id, holes and fill rule included, while
        // PathArea asks the path suite for one path's signed area.
        return host::geometry::RegionArea(host::geometry::FilledRegion(*doc, id));
    }

    double PathArea(Id id)
    {
        AIReal area = 0;
        EXPECT_EQ(path->GetPathArea(H(id), &area), kNoErr);
        return area;
    }

    AIRealRect Bounds(Id id) { return doc->bounds(id, false); }

    // path is declared after host_, so host_ is already constructed when Suite acquires from it.
    // The constructor body, which adds doc, runs after both.
    host::Host host_;
    Document *doc;
    const AIPathSuite *path = Suite<AIPathSuite>(kAIPathSuite, 1012);
};

// --- curves to points

void *Allocate(std::size_t size)
{
    return std::malloc(size);
}
// This allocator always returns null; it drives CurvesToPoints into its out-of-memory path.
void *Refuse(std::size_t)
{
    return nullptr;
}

TEST_F(HostGeometry, CurvesToPointsKeepsStepsAndFlatness)
{
    auto *pc = Suite<AIPathConstructionSuite>(kAIPathConstructionSuite, 1005);
    // The points array comes back allocated through memory, with Allocate being malloc, so it is
    // released with std::free.
    AIPathConstructionMemoryObject memory{Allocate, std::free};

    AIPathSegment line[2] = {Corner(0, 0), Corner(10, 0)};
    ASInt32 count = 0;
    AIPathConstructionPoint *points = nullptr;
    // The arguments after the output pointers are the memory callbacks, then a maximum step of 3,
    // then a flatness of 1.
    ASSERT_EQ(pc->CurvesToPoints(2, line, &count, &points, &memory, 3.0, 1.0), kNoErr);
    ASSERT_EQ(count, 5); // 10 pt in steps of at most 3: four pieces
    // The ends of the line keep their corner flag, and the points inserted between them are not
    // corners.
    EXPECT_TRUE(points[0].corner);
    EXPECT_FALSE(points[1].corner);
    EXPECT_TRUE(points[4].corner);
    EXPECT_DOUBLE_EQ(points[4].point.h, 10);
    for (int i = 1; i < count; ++i)
        EXPECT_LE(points[i].point.h - points[i - 1].point.h, 3.0 + 1e-12);
    std::free(points);

    // A quarter circle of radius 100 (one cubic): every point lies on it within the flatness.
    auto circle = CircleSegments(0, 0, 100, false);
    for (double flatness : {1.0, 0.1, 0.01}) {
        AIPathSegment arc[3] = {circle[0], circle[1], circle[2]};
        ASSERT_EQ(pc->CurvesToPoints(3, arc, &count, &points, &memory, 10000.0, flatness), kNoErr);
        EXPECT_GT(count, 2);
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(std::hypot(points[i].point.h, points[i].point.v), 100, flatness) << flatness;
        for (int i = 1; i < count; ++i) {
            // A chord's midpoint lies inside the circle. Its distance from the radius is the
            // chord's sag, which must not exceed the flatness.
            double mx = (points[i].point.h + points[i - 1].point.h) / 2, my = (points[i].point.v + points[i - 1].point.v) / 2;
            EXPECT_LE(100 - std::hypot(mx, my), flatness) << "chord too far from the curve";
        }
        std::free(points);
    }

    // A zero count, a zero step and a zero flatness are each refused as bad parameters, and an
    // allocator that returns null gives out of memory.
    struct Refusal {
        ASInt32 count;
        double step, flatness;
        AIPathConstructionMemoryObject memory;
        ASErr expected;
    } refusals[] = {
        {0, 1, 1, memory, kSPBadParameterError},
        {2, 0, 1, memory, kSPBadParameterError},
        {2, 1, 0, memory, kSPBadParameterError},
        {2, 1, 1, {Refuse, std::free}, kSPOutOfMemoryError},
    };
    for (auto &r : refusals) {
        // points is reset so that a pointer left over from an earlier call cannot pass the null
        // check.
        points = nullptr;
        EXPECT_EQ(pc->CurvesToPoints(r.count, line, &count, &points, &r.memory, r.step, r.flatness), r.expected);
        // A refused call must hand back no array, so the caller never frees anything.
        EXPECT_EQ(points, nullptr);
    }
}

// --- area and length

TEST_F(HostGeometry, AreaSignFollowsOrientationAndLengthIncludesClosing)
{
    // Each art is created while this table is built, before the loop measures it. Circle areas
    // must agree within 5e-4 of their size: about 0.157 for π·100 ≈ 314.16.
    struct Case {
        const char *what;
        Art *art;
        double area, length;
    } cases[] = {
        {"unit square clockwise", &Rect(0, 0, 1, 1), 1, 4},
        {"unit square counter-clockwise", &Rect(0, 0, 1, 1, false), -1, 4},
        {"circle r 10 clockwise", &Circle(0, 0, 10), M_PI * 100, 2 * M_PI * 10},
        {"circle r 10 counter-clockwise", &Circle(0, 0, 10, false), -M_PI * 100, 2 * M_PI * 10},
    };
    for (auto &c : cases) {
        EXPECT_NEAR(PathArea(c.art->id), c.area, 5e-4 * std::abs(c.area)) << c.what;
        AIReal length = 0;
        // Length is measured with flatness 0.001 and must come within 0.01 of 2π·10 ≈ 62.83.
        ASSERT_EQ(path->GetPathLength(H(c.art->id), &length, 0.001), kNoErr);
        EXPECT_NEAR(length, c.length, 0.01) << c.what;
    }
    Art &open = Path({Corner(0, 0), Corner(0, 10), Corner(10, 10)}, false);
    // (0,0), (0,10), (10,10) closed is a right triangle of ½·10·10 = 50. It runs clockwise, so the
    // area is positive.
    EXPECT_NEAR(PathArea(open.id), 50, 1e-9); // measured as if closed
    AIReal length = 0;
    ASSERT_EQ(path->GetPathLength(H(open.id), &length, 1), kNoErr);
    // The two sides of 10 make 20; the closing diagonal of about 14.14 is not counted.
    EXPECT_NEAR(length, 20, 1e-9); // the open path has no closing segment
}

// --- offsets

TEST_F(HostGeometry, SquareOffsetByJoin)
{
    // With d ≈ 2.835, a miter join keeps the full square, about 245.53. Round corners add quarter
    // discs totalling π d² ≈ 25.24, giving about 238.63. Bevels add four triangles of ½ d² each,
    // giving about 229.46.
    const double d = kMillimetre, side = 10 + 2 * d;
    struct Case {
        ASInt16 join;
        double miterLimit, area;
    } cases[] = {
        {kAIMiterJoin, 4, side * side},
        {kAIRoundJoin, 4, 100 + 40 * d + M_PI * d * d},
        {kAIBevelJoin, 4, 100 + 40 * d + 2 * d * d},
        {kAIMiterJoin, 1.2, 100 + 40 * d + 2 * d * d}, // a right angle's miter (1.414) is over the limit
    };
    for (auto &c : cases) {
        Art &square = Rect(0, 0, 10, 10);
        // OffsetArt makes a new path next to the source, selects it and deselects the source.
        Art *offset = host::geometry::OffsetArt(*doc, square.id, d, c.join, c.miterLimit);
        ASSERT_NE(offset, nullptr);
        EXPECT_EQ(offset->type, kPathArt);
        // The 0.02 tolerance allows for the round join's arcs being approximated.
        EXPECT_NEAR(Area(offset->id), c.area, 0.02) << c.join;
        EXPECT_GT(Area(offset->id), 100);
        // Whatever the join, no offset covers more than the mitred square.
        EXPECT_LE(Area(offset->id), side * side + 1e-3);
        AIRealRect b = Bounds(offset->id);
        EXPECT_NEAR(b.right - b.left, side, 1e-3);
        EXPECT_NEAR(b.top - b.bottom, side, 1e-3);
        EXPECT_GT(PathArea(offset->id), 0) << "outer contours run clockwise";
        EXPECT_TRUE(offset->attributes & kArtSelected);
        EXPECT_FALSE(doc->art(square.id)->attributes & kArtSelected);
        EXPECT_EQ(offset->parent, square.parent);
        // Both are disposed so that each case's checks on selection and parent see only its own
        // square and offset.
        doc->dispose(square.id);
        doc->dispose(offset->id);
    }
    // sqrt(side²) is side itself: 10 + 2 · 2.8346457 = 15.6692914. This pins the value of
    // kMillimetre.
    EXPECT_NEAR(std::sqrt(side * side), 15.6693, 1e-4);
}

TEST(HostGeometryOffsetAction, JoinCodes)
{
    struct Case {
        ASInt32 code;
        ASInt16 join;
    } cases[] = {{0, kAIRoundJoin}, {1, kAIBevelJoin}, {2, kAIMiterJoin}, {7, kAIBevelJoin}, {-1, kAIBevelJoin}};
    for (auto &c : cases)
        EXPECT_EQ(host::geometry::JoinFromOffsetActionCode(c.code), c.join) << c.code;
}

TEST_F(HostGeometry, OffsetShrinksAndVanishes)
{
    Art &square = Rect(0, 0, 10, 10);
    // Insetting by 2 leaves a 6 × 6 square, area 36. An inset of 5.5 would need a side of 10 − 11,
    // so nothing is left and the result is null.
    Art *inset = host::geometry::OffsetArt(*doc, square.id, -2, kAIMiterJoin, 4);
    ASSERT_NE(inset, nullptr);
    EXPECT_NEAR(Area(inset->id), 36, 1e-3);
    EXPECT_EQ(host::geometry::OffsetArt(*doc, square.id, -5.5, kAIMiterJoin, 4), nullptr);
}

TEST_F(HostGeometry, RingUnitesAndOffsets)
{
    for (bool evenOdd : {false, true}) {
        // The hole runs against the outer contour under the non-zero rule, with it under even-odd.
        Art *ring = doc->newArt(kCompoundPathArt, kPlaceInsideOnTop, kNoId);
        // The outer circle has radius 30 and runs clockwise. The inner one, radius 10, runs with
        // the outer circle only under even-odd.
        for (auto [r, clockwise] : {std::pair{30.0, true}, std::pair{10.0, evenOdd}}) {
            Art *member = doc->newArt(kPathArt, kPlaceInsideOnBottom, ring->id);
            member->segments = CircleSegments(100, 100, r, clockwise);
            member->closed = true;
            member->style.edit()->evenodd = evenOdd;
        }
        Select(ring->id);
        std::vector<Id> united;
        // Combine writes the ids of what it made into united, and the tests find the result
        // selected afterwards.
        ASSERT_EQ(host::geometry::Combine(*doc, host::geometry::Combination::Unite, Selected(), &united), kNoErr);
        ASSERT_EQ(united.size(), 1u);
        Art *result = doc->edit(united[0]);
        ASSERT_EQ(result->type, kCompoundPathArt);
        ASSERT_EQ(result->children.size(), 2u);
        // Whatever the input directions, the result's outer contour runs clockwise and its hole
        // runs counter-clockwise.
        EXPECT_GT(PathArea(result->children[0]), 0);
        EXPECT_LT(PathArea(result->children[1]), 0);
        // π(30² − 10²) = π·800 ≈ 2513.27 under either fill rule.
        EXPECT_NEAR(Area(result->id), M_PI * (900 - 100), 0.1) << evenOdd;

        // The offset acts on the selection, which is now the united ring. The outer edge grows to
        // 32 and the hole shrinks to 8, giving π·960 ≈ 3015.93.
        auto offsets = host::geometry::OffsetSelection(*doc, 2, kAIRoundJoin, 4);
        ASSERT_EQ(offsets.size(), 1u);
        EXPECT_NEAR(Area(offsets[0]), M_PI * (32 * 32 - 8 * 8), 0.2);
        doc->dispose(result->id);
        doc->dispose(offsets[0]);
    }
}

// --- pathfinder through the suite

TEST_F(HostGeometry, BackMinusFrontCutsACircleOutOfASquare)
{
    auto *pf = Suite<AIPathfinderSuite>(kAIPathfinderSuite, 1006);
    Art &square = Rect(0, 0, 100, 100);
    // The square gets a CMYK fill so that the result's paint can be traced back to it. The circle
    // is made afterwards, on top, which makes it the front operand.
    square.style.edit()->fill.color.kind = kFourColor;
    square.style.edit()->fill.color.c.f = {0, 0, 0, 0};
    Art &circle = Circle(50, 50, 20);
    // Both operands go: only their ids are looked at afterwards.
    const Id squareId = square.id, circleId = circle.id;
    Select(squareId);
    Select(circleId);
    // The art list is null, the result pointer is null and the count is 0, so the operation takes
    // its operands from the selection.
    AIPathfinderData data{10.0, 1, 1, 0.5, 1, {0, 1, 0.4, 1, 0.05}, nullptr, nullptr, 0};
    AIFilterMessage message{};
    ASSERT_EQ(pf->BackMinusFront(&data, &message), kNoErr);
    auto selected = Selected();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(doc->art(squareId), nullptr);
    EXPECT_EQ(doc->art(circleId), nullptr);
    Art *result = doc->edit(selected[0]);
    ASSERT_EQ(result->type, kCompoundPathArt);
    EXPECT_NEAR(Area(result->id), 8743.4, 0.1);
    // 10000 − π·400 ≈ 8743.36: the square with the circle cut out.
    EXPECT_NEAR(Area(result->id), 10000 - M_PI * 400, 0.05);
    EXPECT_EQ(doc->art(result->children[0])->style.get().fill.color.kind, kFourColor) << "the back object's paint";

    // Divide is not offered and answers not implemented. Unite with null data is refused as a bad
    // parameter.
    EXPECT_EQ(pf->Divide(&data, &message), kHostNotImplementedError);
    EXPECT_EQ(pf->Unite(nullptr, &message), kSPBadParameterError);
}

TEST_F(HostGeometry, UniteOfAnArtListReportsItsResult)
{
    auto *pf = Suite<AIPathfinderSuite>(kAIPathfinderSuite, 1006);
    // The united operands go: only their ids are looked at afterwards.
    const Id a = Rect(0, 0, 10, 10).id;
    const Id b = Rect(5, 0, 15, 10).id;
    Art &apart = Rect(100, 100, 110, 110);
    Select(apart.id); // not in the list: stays
    // The list is given front to back, b before a. The union of the two overlapping squares is 100
    // + 100 − 50 = 150.
    AIArtHandle list[2] = {H(b), H(a)};
    AIArtHandle result = nullptr;
    AIPathfinderData data{10.0, 1, 1, 0.5, 1, {0, 1, 0.4, 1, 0.05}, list, &result, 2};
    ASSERT_EQ(pf->Unite(&data, nullptr), kNoErr);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(Area(ToId(result)), 150, 1e-6);
    // apart is selected but not in the list, so it stays: a given list takes the place of the
    // selection.
    EXPECT_NE(doc->art(apart.id), nullptr);
    // a was consumed by the first Unite, so a list holding its handle is refused.
    AIArtHandle stale[1] = {H(a)};
    data.artList = stale;
    data.artCount = 1;
    EXPECT_EQ(pf->Unite(&data, nullptr), kSPBadParameterError);
}

class HostGeometryNewerRecord : public HostGeometry {
protected:
    // Host minor version 4 makes the pathfinder suite read its data as AIPathfinderData_25_4.
    HostGeometryNewerRecord() : HostGeometry(4) {}
};

TEST_F(HostGeometryNewerRecord, UniteReadsTheNewerRecord)
{
    auto *pf = Suite<AIPathfinderSuite>(kAIPathfinderSuite, 1006);
    Art &a = Rect(0, 0, 10, 10);
    Art &b = Rect(5, 0, 15, 10);
    AIArtHandle list[2] = {H(b.id), H(a.id)};
    AIArtHandle result = nullptr;
    // The record is zero-initialised and filled by field name, so every field that is not named
    // stays zero.
    AIPathfinderData_25_4 data{};
    data.precision = 10;
    data.removeRedundantPoints = 1;
    data.extractUnpaintedArtwork = 1;
    data.mixRatio = 0.5;
    data.artList = list;
    data.resultArt = &result;
    data.artCount = 2;
    ASSERT_EQ(pf->Unite(&data, nullptr), kNoErr);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(Area(ToId(result)), 150, 1e-6);
}

TEST_F(HostGeometry, MergeUnitesOneColourAndTrimsWhatIsHidden)
{
    // Each painted square also gets a 3 pt stroke, which the merge is expected to drop.
    auto paint = [](Art &a, double gray) {
        a.style.edit()->fillPaint = true;
        a.style.edit()->fill.color.kind = kGrayColor;
        a.style.edit()->fill.color.c.g.gray = gray;
        a.style.edit()->strokePaint = true;
        a.style.edit()->stroke.width = 3;
    };
    // Back spans x 0 to 20, sameColour x 15 to 35, and front x 10 to 20 on top. The visible gray
    // 0.5 is then x 0 to 10 (area 100) and x 20 to 35 (area 150).
    Art &back = Rect(0, 0, 20, 10); // gray 0.5, partly hidden by the front square
    paint(back, 0.5);
    Art &sameColour = Rect(15, 0, 35, 10); // gray 0.5 too, touches back: merged with it
    paint(sameColour, 0.5);
    Art &front = Rect(10, 0, 20, 10); // gray 1, frontmost
    paint(front, 1);
    // The unpainted square is selected but contributes no piece to the group.
    Art &unpainted = Rect(-50, -50, -40, -40);
    unpainted.style.edit()->fillPaint = false;
    for (Id id : {back.id, sameColour.id, front.id, unpainted.id})
        Select(id);
    std::vector<Id> made;
    ASSERT_EQ(host::geometry::Combine(*doc, host::geometry::Combination::Merge, Selected(), &made), kNoErr);
    ASSERT_EQ(made.size(), 1u);
    Art *group = doc->edit(made[0]);
    ASSERT_EQ(group->type, kGroupArt);
    ASSERT_EQ(group->children.size(), 3u);
    // Front to back: the front square, then the pieces of gray 0.5 on either side of it.
    struct Expected {
        double gray, area;
    } expected[] = {{1, 100}, {0.5, 100}, {0.5, 150}};
    std::vector<std::pair<double, double>> got;
    for (Id c : group->children) {
        Art *piece = doc->edit(c);
        EXPECT_FALSE(piece->style.strokePaint()) << "merge removes strokes";
        got.push_back({piece->style.edit()->fill.color.c.g.gray, Area(c)});
    }
    // Only the front piece's position is fixed. The two gray pieces are sorted by area so that
    // their order does not matter.
    std::sort(got.begin() + 1, got.end(), [](auto &x, auto &y) { return x.second < y.second; });
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(got[i].first, expected[i].gray) << i;
        EXPECT_NEAR(got[i].second, expected[i].area, 1e-6) << i;
    }
}

TEST_F(HostGeometry, MergeCutsAClipGroupsContentToItsClippingPath)
{
    // The clip path is the 0 to 10 square with its fill off, and the content square runs from 5 to
    // 50. Merging keeps only the content's overlap with the clip, 5 × 5 = 25, and nothing of the
    // clip path itself.
    Art *clipGroup = doc->newArt(kGroupArt, kPlaceInsideOnTop, kNoId);
    clipGroup->clipped = true;
    Art *clip = doc->newArt(kPathArt, kPlaceInsideOnTop, clipGroup->id);
    clip->segments = {Corner(0, 0), Corner(0, 10), Corner(10, 10), Corner(10, 0)};
    clip->closed = true;
    clip->style.edit()->clip = true;
    clip->style.edit()->fillPaint = false;
    Art *content = doc->newArt(kPathArt, kPlaceInsideOnBottom, clipGroup->id);
    content->segments = {Corner(5, 5), Corner(5, 50), Corner(50, 50), Corner(50, 5)};
    content->closed = true;
    Select(clipGroup->id);
    std::vector<Id> made;
    ASSERT_EQ(host::geometry::Combine(*doc, host::geometry::Combination::Merge, Selected(), &made), kNoErr);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(doc->art(made[0])->children.size(), 1u);
    EXPECT_NEAR(Area(doc->art(made[0])->children[0]), 25, 1e-6);
}

// --- stroke outlines

TEST_F(HostGeometry, StrokeOutlinesByCapJoinAndDash)
{
    // The width is 10, so the stroke reaches 5 on each side. A butt line is 100 × 10 = 1000,
    // projecting caps add 5 at each end (110 × 10), and round caps add two half discs, π·25 in
    // all.
    struct Case {
        const char *what;
        std::vector<AIPathSegment> segments;
        bool closed;
        ASInt16 cap, join;
        std::vector<double> dashes;
        double area;
    } cases[] = {
        {"butt line", {Corner(0, 0), Corner(100, 0)}, false, kAIButtCap, kAIMiterJoin, {}, 1000},
        {"square line", {Corner(0, 0), Corner(100, 0)}, false, kAIProjectingCap, kAIMiterJoin, {}, 1100},
        {"round line", {Corner(0, 0), Corner(100, 0)}, false, kAIRoundCap, kAIMiterJoin, {}, 1000 + M_PI * 25},
        {"dashed line", {Corner(0, 0), Corner(100, 0)}, false, kAIButtCap, kAIMiterJoin, {10, 10}, 500},
        {"odd dash", {Corner(0, 0), Corner(100, 0)}, false, kAIButtCap, kAIMiterJoin, {30}, 600},
        // Finer than the pieces a line may be cut into: solid, not cut without end.
        {"dash too fine to cut", {Corner(0, 0), Corner(100, 0)}, false, kAIButtCap, kAIMiterJoin, {1e-20, 1e-20}, 1000},
        {"many dashes", {Corner(0, 0), Corner(100, 0)}, false, kAIButtCap, kAIMiterJoin, {0.25, 0.25}, 500},
        {"mitred square", {Corner(0, 0), Corner(0, 40), Corner(40, 40), Corner(40, 0)}, true, kAIButtCap,
         kAIMiterJoin, {}, 50 * 50 - 30 * 30},
        {"bevelled corner", {Corner(0, 0), Corner(0, 40), Corner(40, 40)}, false, kAIButtCap, kAIBevelJoin, {},
         2 * 40 * 10 - 25 + 12.5},
    };
    for (auto &c : cases) {
        Art &p = Path(c.segments, c.closed);
        p.style.edit()->fillPaint = false;
        p.style.edit()->strokePaint = true;
        p.style.edit()->stroke.width = 10;
        p.style.edit()->stroke.cap = c.cap;
        p.style.edit()->stroke.join = c.join;
        p.style.edit()->stroke.miterLimit = 4;
        p.style.edit()->stroke.color.kind = kGrayColor;
        p.style.edit()->stroke.color.c.g.gray = 0.25;
        p.style.edit()->stroke.dash.length = ASInt16(c.dashes.size());
        std::copy(c.dashes.begin(), c.dashes.end(), p.style.edit()->stroke.dash.array);
        const Id stroked = p.id; // p is disposed of by the outlining
        // OutlineStroke replaces the stroked path with a filled outline and returns the outline's
        // id.
        Id outline = host::geometry::OutlineStroke(*doc, stroked);
        ASSERT_NE(outline, kNoId) << c.what;
        EXPECT_EQ(doc->art(stroked), nullptr);
        EXPECT_NEAR(Area(outline), c.area, 0.05) << c.what;
        auto style = host::geometry::StyleOf(*doc, outline);
        // The outline is filled with the stroke's colour, gray 0.25, and has no stroke.
        EXPECT_TRUE(style.fillPaint && !style.strokePaint) << c.what;
        EXPECT_DOUBLE_EQ(style.fill.color.c.g.gray, 0.25) << c.what;
        doc->dispose(outline);
    }
}

TEST(HostDashes, APatternCuttingALineIntoMoreThanTheBoundLeavesItWhole)
{
    const std::vector<AIRealPoint> line{{0, 0}, {100, 0}};
    struct Case {
        std::vector<double> pattern;
        std::size_t pieces;
    } cases[] = {{{1e-20, 1e-20}, 1}, {{0.0005, 0.0005}, 1}, {{0.001, 0.001}, 50000}, {{1, 0}, 100}};
    for (auto &c : cases)
        EXPECT_EQ(host::geometry::SplitDashes(line, false, c.pattern, 0).size(), c.pieces) << c.pattern[0];
}

// The union of many regions in one pass is the union taken one region at a time: the same area
// and the same contours, whether the regions lie apart (parted into groups), touch or overlap.
TEST(HostUnions, UnitingInOnePassGivesTheUnionOfEachRegionInTurn)
{
    using host::geometry::Polygons;
    auto square = [](double l, double b, double side) {
        Art path;
        path.segments = {Corner(l, b), Corner(l, b + side), Corner(l + side, b + side), Corner(l + side, b)};
        path.closed = true;
        // The square becomes a region through its outline polygon.
        return Polygons{host::geometry::OutlinePolygon(path)};
    };
    auto ring = [&](double l, double b) {
        Polygons outer = square(l, b, 10);
        // A 10 × 10 square minus the 4 × 4 square centred in it, x 3 to 7: area 84.
        return host::geometry::Subtract(outer, square(l + 3, b + 3, 4));
    };
    struct Case {
        const char *what;
        std::vector<Polygons> regions;
    } cases[] = {
        {"a row of squares apart", {}},
        {"a row of squares touching", {}},
        {"a column of rings with islands", {}},
        {"a grid of overlapping squares", {}},
        {"squares along a square's edges", {}},
    };
    for (int i = 0; i < 200; ++i) {
        // Squares of side 2 are placed every 3, leaving gaps of 1, or every 2, sharing edges.
        // Rings are stacked every 12, each with a 2 × 2 island inside its hole.
        cases[0].regions.push_back(square(3 * i, 0, 2));
        cases[1].regions.push_back(square(2 * i, 0, 2));
        cases[2].regions.push_back(ring(0, 12 * i));
        cases[2].regions.push_back(square(4, 12 * i + 4, 2));
        // This is a 20 × 10 grid of side 2 squares at pitch 1.5, overlapping by 0.5. i / 50 picks
        // which edge of the 25 × 25 square gets the next 0.3 square, 50 per edge at pitch 0.5.
        cases[3].regions.push_back(square(1.5 * (i % 20), 1.5 * (i / 20), 2));
        const double along = 0.5 * (i % 50);
        const Polygons edge[] = {square(along, 0, 0.3), square(along, 25, 0.3), square(0, along, 0.3), square(25, along, 0.3)};
        cases[4].regions.push_back(edge[i / 50]);
    }
    for (auto &c : cases) {
        Polygons gathered, oneByOne;
        for (auto &region : c.regions) {
            // Gather only collects the regions, and UniteRegions unites them afterwards in one
            // pass. oneByOne unites them one at a time.
            host::geometry::Gather(gathered, region);
            oneByOne = host::geometry::Unite(oneByOne, region);
        }
        const Polygons united = host::geometry::UniteRegions(gathered);
        // Equal area, an equal number of components and an empty difference both ways mean the two
        // unions cover the same region.
        EXPECT_NEAR(host::geometry::RegionArea(united), host::geometry::RegionArea(oneByOne), 1e-6) << c.what;
        EXPECT_EQ(host::geometry::Components(united).size(), host::geometry::Components(oneByOne).size()) << c.what;
        EXPECT_NEAR(host::geometry::RegionArea(host::geometry::Subtract(united, oneByOne)), 0, 1e-9) << c.what;
        EXPECT_NEAR(host::geometry::RegionArea(host::geometry::Subtract(oneByOne, united)), 0, 1e-9) << c.what;
    }
    // Uniting nothing gives an empty region.
    EXPECT_EQ(host::geometry::Components(host::geometry::UniteRegions({})).size(), 0u);
}

TEST_F(HostGeometry, OutlineStrokeMenuItemSplitsFillAndStroke)
{
    // This installs the host's menu commands; "OffsetPath v22" is the item sent here, and the test
    // expects it to outline the stroke of the selected paths.
    host::InstallHostCommands(host_);
    Art &square = Rect(0, 0, 40, 40);
    square.style.edit()->strokePaint = true;
    square.style.edit()->stroke.width = 2;
    square.style.edit()->stroke.color.kind = kGrayColor;
    Art &unstroked = Rect(100, 100, 110, 110);
    Select(square.id);
    Select(unstroked.id);
    _AIMenuItem *item = host_.menus().findItem("OffsetPath v22");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->plugin, nullptr);
    ASSERT_EQ(host_.sendMenu(item, kAIMenuGoSelector), kNoErr);

    auto selected = Selected();
    ASSERT_EQ(selected.size(), 2u);
    // The selection now lists the unchanged path first and the new group second.
    EXPECT_EQ(selected[0], unstroked.id) << "an unstroked path stays as it is";
    Art *group = doc->edit(selected[1]);
    ASSERT_EQ(group->type, kGroupArt);
    ASSERT_EQ(group->children.size(), 2u);
    // A 2 pt stroke on a 40 square becomes a ring from 38 to 42: 1764 − 1444 = 320. The outline
    // lies in front of the filled path.
    EXPECT_NEAR(Area(group->children[0]), 42 * 42 - 38 * 38, 1e-3) << "the outline in front";
    const Art *filled = doc->art(group->children[1]);
    EXPECT_TRUE(filled->style.fillPaint());
    EXPECT_FALSE(filled->style.strokePaint());
}

// The geometry code writes no journal: the suite or the menu command that runs an operation
// writes its one entry.
TEST_F(HostGeometry, OperationsAreJournaledByTheSuiteOrCommandThatRunsThem)
{
    // This keeps only the journal's geometry events, in order.
    auto geometryEntries = [&] {
        std::vector<nlohmann::json> entries;
        for (auto &e : host_.journal().entries())
            if (e.value("event", "") == "geometry")
                entries.push_back(e);
        return entries;
    };
    Art &a = Rect(0, 0, 10, 10);
    Art &b = Rect(5, 0, 15, 10);
    Select(a.id);
    Select(b.id);
    // Combine called directly adds no geometry entry.
    ASSERT_EQ(host::geometry::Combine(*doc, host::geometry::Combination::Unite, Selected()), kNoErr);
    EXPECT_TRUE(geometryEntries().empty());

    auto *pf = Suite<AIPathfinderSuite>(kAIPathfinderSuite, 1006);
    Art &c = Rect(20, 0, 30, 10);
    Art &d = Rect(25, 0, 35, 10);
    AIArtHandle list[2] = {H(d.id), H(c.id)};
    AIArtHandle result = nullptr;
    AIPathfinderData data{10.0, 1, 1, 0.5, 1, {0, 1, 0.4, 1, 0.05}, list, &result, 2};
    // The pathfinder suite's Unite records one entry: 2 operands, 1 result.
    ASSERT_EQ(pf->Unite(&data, nullptr), kNoErr);
    host::InstallHostCommands(host_);
    ASSERT_EQ(host_.sendMenu(host_.menus().findItem("OffsetPath v22"), kAIMenuGoSelector), kNoErr);

    // There must be exactly these two entries: one from the suite and one from the menu command.
    const std::vector<nlohmann::json> expected = {
        {{"event", "geometry"}, {"operation", "unite"}, {"operands", 2}, {"results", 1}},
        {{"event", "geometry"}, {"operation", "outline stroke"}, {"operands", 2}, {"results", 2}},
    };
    EXPECT_EQ(geometryEntries(), expected);
}

// --- transforms

TEST_F(HostGeometry, TransformArtMovesEveryKindAndScalesLinesOnRequest)
{
    auto *tr = Suite<AITransformArtSuite>(kAITransformArtSuite, 1003);
    Art *group = doc->newArt(kGroupArt, kPlaceInsideOnTop, kNoId);
    Art *member = doc->newArt(kPathArt, kPlaceInsideOnTop, group->id);
    member->segments = {Corner(1, 1), Corner(1, 2), Corner(3, 2)};
    member->style.edit()->stroke.width = 2;
    Art *text = doc->newArt(kTextFrameArt, kPlaceInsideOnTop, group->id);
    text->editExtra().position = {10, 20};
    Art *placed = doc->newArt(kPlacedArt, kPlaceInsideOnTop, group->id);
    placed->editExtra().bounds = {0, 10, 10, 0};
    Art *mesh = doc->newArt(kMeshArt, kPlaceInsideOnTop, group->id);
    mesh->editExtra().bounds = {0, 10, 10, 0};
    mesh->editExtra().patches.push_back({std::vector<AIRealPoint>(12, AIRealPoint{10, 10}), {}});
    // The matrix maps (x, y) to (2x + 5, 3y). So (3, 2) becomes (11, 6), the text position (10,
    // 20) becomes (25, 60), and the placed bounds' right 10 and top 10 become 25 and 30.
    AIRealMatrix scale{2, 0, 0, 3, 5, 0};

    ASSERT_EQ(tr->TransformArt(H(group->id), &scale, 1, kTransformObjects), kNoErr);
    EXPECT_DOUBLE_EQ(member->segments[2].p.h, 11);
    EXPECT_DOUBLE_EQ(member->segments[2].p.v, 6);
    // Without kScaleLines the stroke width stays 2.
    EXPECT_DOUBLE_EQ(member->style.edit()->stroke.width, 2);
    EXPECT_DOUBLE_EQ(text->editExtra().position.h, 25);
    EXPECT_DOUBLE_EQ(text->editExtra().position.v, 60);
    EXPECT_DOUBLE_EQ(placed->editExtra().bounds.right, 25);
    EXPECT_DOUBLE_EQ(placed->editExtra().bounds.top, 30);
    EXPECT_DOUBLE_EQ(mesh->extra().bounds.right, 25);
    for (auto &p : mesh->extra().patches.at(0).points) { // the patches go with the mesh's bounds
        EXPECT_DOUBLE_EQ(p.h, 25);
        EXPECT_DOUBLE_EQ(p.v, 30);
    }

    AIRealMatrix identity{1, 0, 0, 1, 0, 0};
    // Passing the identity with kScaleLines changes only the width: 2 × 1.5 = 3.
    ASSERT_EQ(tr->TransformArt(H(member->id), &identity, 1.5, kScaleLines), kNoErr);
    EXPECT_DOUBLE_EQ(member->style.edit()->stroke.width, 3);
    // A null matrix is refused as a bad parameter.
    EXPECT_EQ(tr->TransformArt(H(member->id), nullptr, 1, kTransformObjects), kSPBadParameterError);
}

TEST_F(HostGeometry, TransformingAGradientMovesItOnce)
{
    auto *tr = Suite<AITransformArtSuite>(kAITransformArtSuite, 1003);
    const AIRealMatrix move{1, 0, 0, 1, 50, 0}, scale{2, 0, 0, 2, 0, 0};
    // A gradient with the identity matrix, and one whose matrix was never set (all zero).
    for (const AIRealMatrix initial : {AIRealMatrix{1, 0, 0, 1, 0, 0}, AIRealMatrix{}}) {
        Art *path = doc->newArt(kPathArt, kPlaceInsideOnTop, kNoId);
        path->segments = {Corner(0, 0), Corner(0, 10), Corner(10, 10)};
        {
            AIPathStyle style = path->style;
            style.fill.color.kind = kGradient;
            style.fill.color.c.b.gradientOrigin = {2, 3};
            style.fill.color.c.b.gradientLength = 10;
            style.fill.color.c.b.matrix = initial;
            path->style = style;
        }
        const Id id = path->id;
        AIColor fill{};
        // fill is captured by reference, so drawn uses whatever fill was read last.
        const auto drawn = [&](AIRealPoint p) { return host::geometry::Apply(host::geometry::GradientMatrix(fill.c.b), p); };

        // A move, then a scale: the drawn start and end follow the art.
        ASSERT_EQ(tr->TransformArt(H(path->id), &move, 1, kTransformObjects | kTransformFillGradients), kNoErr);
        // Moving by 50 and then scaling by 2 takes the origin (2, 3) to (104, 6) and the end (12,
        // 3) to (124, 6), exactly as the path's (10, 10) goes to (120, 20). Either initial matrix
        // ends up the same.
        ASSERT_EQ(tr->TransformArt(H(path->id), &scale, 1, kTransformObjects | kTransformFillGradients), kNoErr);
        fill = doc->art(id)->style.get().fill.color;
        EXPECT_DOUBLE_EQ(drawn(fill.c.b.gradientOrigin).h, 104) << initial.a;
        EXPECT_DOUBLE_EQ(drawn(fill.c.b.gradientOrigin).v, 6) << initial.a;
        EXPECT_DOUBLE_EQ(drawn({fill.c.b.gradientOrigin.h + 10, fill.c.b.gradientOrigin.v}).h, 124) << initial.a;
        EXPECT_DOUBLE_EQ(path->segments[2].p.h, 120) << "the art moved and scaled alike";

        // Without the flag the gradient stays where it is.
        ASSERT_EQ(tr->TransformArt(H(path->id), &move, 1, kTransformObjects), kNoErr);
        fill = doc->art(id)->style.get().fill.color;
        // Only the art moved: the drawn origin is still at 104.
        EXPECT_DOUBLE_EQ(drawn(fill.c.b.gradientOrigin).h, 104) << initial.a;
    }
}

// A pattern's tiles go with the art as the flags ask, fill and stroke alike, from the identity
// when the transform was never set (all zero).
TEST_F(HostGeometry, TransformingAPatternCarriesItsTiles)
{
    auto *tr = Suite<AITransformArtSuite>(kAITransformArtSuite, 1003);
    const AIRealMatrix move{1, 0, 0, 1, 50, 0}, scale{2, 0, 0, 2, 0, 0};
    const ASInt32 flags = kTransformObjects | kTransformFillPatterns | kTransformStrokePatterns;
    // The matrix is flattened into an array so that all six entries compare at once.
    auto placement = [](const AIRealMatrix &m) { return std::array<double, 6>{m.a, m.b, m.c, m.d, m.tx, m.ty}; };
    for (const AIRealMatrix initial : {AIRealMatrix{1, 0, 0, 1, 0, 0}, AIRealMatrix{}}) {
        Art *path = doc->newArt(kPathArt, kPlaceInsideOnTop, kNoId);
        path->segments = {Corner(0, 0), Corner(0, 10), Corner(10, 10)};
        {
            AIPathStyle style = path->style;
            for (AIColor *color : {&style.fill.color, &style.stroke.color}) {
                color->kind = kPattern;
                color->c.p.transform = initial;
            }
            style.strokePaint = true;
            path->style = style;
        }
        const Id id = path->id;
        ASSERT_EQ(tr->TransformArt(H(id), &move, 1, flags), kNoErr);
        ASSERT_EQ(tr->TransformArt(H(id), &scale, 1, flags), kNoErr);
        const AIPathStyle style = doc->art(id)->style.get();
        // From the identity, a move gives tx 50; scaling by 2 then gives a = d = 2 and tx = 100.
        const std::array<double, 6> carried{2, 0, 0, 2, 100, 0};
        EXPECT_EQ(placement(style.fill.color.c.p.transform), carried) << initial.a;
        EXPECT_EQ(placement(style.stroke.color.c.p.transform), carried) << initial.a;
        // Without the flags the tiles stay where they are.
        ASSERT_EQ(tr->TransformArt(H(id), &move, 1, kTransformObjects), kNoErr);
        // kTransformObjects alone leaves the tiles' placement unchanged.
        EXPECT_EQ(placement(doc->art(id)->style.get().fill.color.c.p.transform), carried) << initial.a;
    }
}

// --- text outlines

std::string FamilyOf(const std::string &file)
{
    // This reads the family name of the file's first face with FreeType, or returns an empty name
    // if the file cannot be opened.
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    std::string family;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        family = face->family_name ? face->family_name : "";
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return family;
}

// The extents cairo measures for the text set with the same font file, y downwards.
AIRealRect CairoExtents(const std::string &file, const std::string &text, double size, AIRealPoint origin)
{
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    EXPECT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
    // Hinting is turned off both when loading and in cairo's font options, so the extents come
    // from the unhinted outlines.
    cairo_font_face_t *font = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    cairo_surface_t *surface = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t *cr = cairo_create(surface);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, size);
    // A tolerance of 0.001 keeps cairo's flattened curves well inside the 0.02 the test allows.
    cairo_set_tolerance(cr, 0.001);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text.c_str());
    double x1, y1, x2, y2;
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(font);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // Cairo's y runs downwards from a baseline at 0. The rectangle is shifted to origin with y
    // flipped, so that y1, above the baseline, becomes the top.
    return {origin.h + x1, origin.v - y1, origin.h + x2, origin.v - y2};
}

TEST_F(HostGeometry, TextFrameOutlinesMatchTheGlyphs)
{
    auto *tf = Suite<AITextFrameSuite>(kAITextFrameSuite, 1004);
    std::string file = host::geometry::FontFile(host::geometry::kFallbackFont);
    // The expected extents are measured from the same file, and the test requires it to be the
    // IPAGothic family.
    ASSERT_EQ(FamilyOf(file), "IPAGothic") << file;
    struct Case {
        const char *text;
        double size;
        ASInt16 kind; // legacy text is outlined as a frame of the same text
    } cases[] = {{"Ag", 24, kTextFrameArt},
                 {"O", 100, kTextFrameArt},
                 {"\xe6\x97\xa5\xe6\x9c\xac", 36, kTextFrameArt}, // "日本"
                 {"Ag", 24, kLegacyTextArt}};
    for (auto &c : cases) {
        Art *frame = doc->newArt(kTextFrameArt, kPlaceInsideOnTop, kNoId);
        // The art is made as a text frame, and its type is then changed for the legacy-text case.
        frame->type = c.kind;
        frame->editExtra().text = c.text;
        frame->editExtra().font = host::geometry::kFallbackFont;
        frame->editExtra().fontSize = c.size;
        frame->editExtra().position = {50, 300};
        frame->style.edit()->fill.color.kind = kGrayColor;
        frame->style.edit()->fill.color.c.g.gray = 0.75;
        AIArtHandle outline = nullptr;
        ASSERT_EQ(tf->CreateOutline(H(frame->id), &outline), kNoErr) << c.text;
        Art *group = doc->edit(ToId(outline));
        ASSERT_EQ(group->type, kGroupArt);
        EXPECT_EQ(doc->art(group->parent)->children.front(), group->id) << "just in front of the frame";
        EXPECT_NE(doc->art(frame->id), nullptr) << "the frame stays";
        // Every path in the outline is closed and takes the frame's fill, gray 0.75.
        doc->walk(group->id, [&](const Art &a) {
            if (a.type == kPathArt) {
                EXPECT_TRUE(a.closed);
                EXPECT_DOUBLE_EQ(a.style.get().fill.color.c.g.gray, 0.75);
            }
        });
        for (Id glyph : group->children) {
            ASSERT_EQ(doc->art(glyph)->type, kCompoundPathArt);
            EXPECT_GT(PathArea(doc->art(glyph)->children.front()), 0) << "outer contour first, clockwise";
        }
        // The host's outline bounds must match cairo's measured glyph extents within 0.02 pt on
        // every side.
        AIRealRect got = Bounds(group->id), want = CairoExtents(file, c.text, c.size, frame->editExtra().position);
        EXPECT_NEAR(got.left, want.left, 0.02) << c.text;
        EXPECT_NEAR(got.right, want.right, 0.02) << c.text;
        EXPECT_NEAR(got.top, want.top, 0.02) << c.text;
        EXPECT_NEAR(got.bottom, want.bottom, 0.02) << c.text;
    }
    Art *blank = doc->newArt(kTextFrameArt, kPlaceInsideOnTop, kNoId);
    // Text of only spaces gives no outline and is refused as a bad parameter, and a plain path is
    // refused by its art type.
    blank->editExtra().text = "  ";
    AIArtHandle outline = nullptr;
    EXPECT_EQ(tf->CreateOutline(H(blank->id), &outline), kSPBadParameterError);
    Art &notText = Rect(0, 0, 1, 1);
    EXPECT_EQ(tf->CreateOutline(H(notText.id), &outline), kAIBadArtTypeError);
}

TEST_F(HostGeometry, LegacyTextBecomesATextFrameInAGroup)
{
    auto *lt = Suite<AILegacyTextConversionSuite>(kAILegacyTextConversionSuite, 1003);
    // The art is made as a group and its type is then set to legacy text.
    Art *legacy = doc->newArt(kGroupArt, kPlaceInsideOnTop, kNoId);
    legacy->type = kLegacyTextArt;
    legacy->editExtra().text = "Old";
    legacy->editExtra().fontSize = 9;
    legacy->editExtra().position = {1, 2};
    AIArtHandle native = nullptr;
    // The result is placed above the legacy art: a group holding one text frame with the same text
    // and size.
    ASSERT_EQ(lt->ConvertToNative(H(legacy->id), kPlaceAbove, H(legacy->id), &native), kNoErr);
    Art *group = doc->edit(ToId(native));
    ASSERT_EQ(group->children.size(), 1u);
    Art *frame = doc->edit(group->children[0]);
    EXPECT_EQ(frame->type, kTextFrameArt);
    EXPECT_EQ(frame->editExtra().text, "Old");
    EXPECT_DOUBLE_EQ(frame->editExtra().fontSize, 9);
    // A group is not legacy text, so it cannot be converted.
    EXPECT_EQ(lt->ConvertToNative(H(group->id), kPlaceAbove, H(group->id), &native), kAIBadArtTypeError);
}

// --- expansions

TEST_F(HostGeometry, ExpandBringsOutPluginArtSymbolsAndText)
{
    auto *ex = Suite<AIExpandSuite>(kAIExpandSuite, 1004);
    auto *sy = Suite<AISymbolSuite>(kAISymbolSuite, 1008);

    // A symbol "Dot": a 2 x 2 square, shown scaled by 3 and moved by (10, 0).
    Art group;
    group.id = NewId();
    group.type = kGroupArt;
    // The definition is stored with arts.put and reached only through doc->symbols; newArt is not
    // used for it.
    Art *definition = &doc->arts.put(group);
    Art member;
    member.id = NewId();
    member.type = kPathArt;
    member.parent = definition->id;
    member.segments = {Corner(0, 0), Corner(0, 2), Corner(2, 2), Corner(2, 0)};
    member.closed = true;
    member.style = doc->currentStyle;
    doc->arts.put(member);
    doc->edit(definition->id)->children.push_back(member.id);
    doc->symbols["Dot"] = definition->id;

    Art *instance = doc->newArt(kSymbolArt, kPlaceInsideOnTop, kNoId);
    instance->editExtra().symbolName = "Dot";
    // Scaling by 3 turns the 2 × 2 square into 6 × 6, area 36, and moving by 10 puts its left edge
    // at 0 · 3 + 10.
    instance->editExtra().matrix = {3, 0, 0, 3, 10, 0};
    AIArtHandle expanded = nullptr;
    ASSERT_EQ(sy->BreakLinkToSymbol(H(instance->id), kPlaceBelow, H(instance->id), &expanded), kNoErr);
    EXPECT_NEAR(Area(ToId(expanded)), 36, 1e-6);
    AIRealRect b = Bounds(ToId(expanded));
    EXPECT_DOUBLE_EQ(b.left, 10);
    // Breaking the link makes the expanded copy and leaves the instance in place.
    EXPECT_NE(doc->art(instance->id), nullptr);
    instance->editExtra().symbolName = "Missing";
    // A name missing from doc->symbols gives not found. The name is restored afterwards for the
    // Expand below.
    EXPECT_EQ(sy->BreakLinkToSymbol(H(instance->id), kPlaceBelow, H(instance->id), &expanded), kAINotFoundError);
    instance->editExtra().symbolName = "Dot";

    // Plug-in art whose result holds a text frame: expanded to the result, the text to outlines.
    Art *plugin = doc->newArt(kPluginArt, kPlaceInsideOnTop, kNoId);
    const Id pluginId = plugin->id; // the plug-in art goes with its expansion
    // The text frame is created inside the plug-in art's result group.
    Art *text = doc->newArt(kTextFrameArt, kPlaceInsideOnTop, plugin->editExtra().resultArt);
    text->editExtra().text = "I";
    text->editExtra().font = host::geometry::kFallbackFont;
    text->editExtra().fontSize = 20;
    Select(pluginId);
    // Expanding replaces the plug-in art with a selected group of its result, in which the text
    // has become an outline group of compound paths.
    ASSERT_EQ(ex->Expand(H(pluginId), kExpandPluginArt | kExpandText | kExpandShowProgress, 255), kNoErr);
    EXPECT_EQ(doc->art(pluginId), nullptr);
    auto selected = Selected();
    ASSERT_EQ(selected.size(), 1u);
    Art *result = doc->edit(selected[0]);
    ASSERT_EQ(result->type, kGroupArt);
    ASSERT_EQ(result->children.size(), 1u);
    Art *outlines = doc->edit(result->children[0]);
    EXPECT_EQ(outlines->type, kGroupArt) << "the text's outline group";
    EXPECT_EQ(doc->art(outlines->children[0])->type, kCompoundPathArt);

    const Id instanceId = instance->id, resultId = result->id; // the instance goes with its expansion
    // Expanding a symbol instance removes the instance.
    ASSERT_EQ(ex->Expand(H(instanceId), kExpandSymbolInstances, 255), kNoErr);
    EXPECT_EQ(doc->art(instanceId), nullptr);
    EXPECT_EQ(ex->Expand(H(resultId), kExpandGradientToPaths, 255), kHostNotImplementedError);
    // The instance's handle is now stale, so the host reports it as such.
    EXPECT_EQ(ex->Expand(H(instanceId), kExpandPluginArt, 255), kAIStaleHandleError);
}

TEST_F(HostGeometry, ArtStylesArePlain)
{
    auto *as = Suite<AIArtStyleSuite>(kAIArtStyleSuite, 1008);
    Art &p = Rect(0, 0, 1, 1);
    AIArtStyleHandle style = nullptr;
    ASSERT_EQ(as->GetArtStyle(H(p.id), &style), kNoErr);
    EXPECT_NE(style, nullptr);
    // A plain path has no effects, so the summary is 0.
    EXPECT_EQ(as->GetEffectsSummary(style, -1), 0);
    // The document is copied so that its art count can show ExpandArtStyle adds nothing.
    Document before = *doc;
    ASSERT_EQ(as->ExpandArtStyle(H(p.id)), kNoErr);
    EXPECT_EQ(doc->arts.size(), before.arts.size());
    // The path's parent is its layer's group, and its style handle comes back null.
    EXPECT_EQ(as->GetArtStyle(H(p.parent), &style), kNoErr);
    EXPECT_EQ(style, nullptr) << "a layer's group has no appearance";
}

// --- envelopes

class HostGeometryEnvelope : public HostGeometry {
protected:
    // A frame 100 x 200 with a 60 x 1 bar at its top and one at its bottom, made into an envelope.
    void MakeBars(double widen)
    {
        // This widens by widen about x = 0 and leaves y unchanged.
        AIRealMatrix m{widen, 0, 0, 1, 0, 0};
        frame = &Rect(0, 0, 100, 200);
        frame->style.edit()->fillPaint = false;
        top = &Rect(20, 199, 80, 200);
        bottom = &Rect(20, 0, 80, 1);
        for (Art *a : {frame, top, bottom}) {
            host::geometry::TransformArt(*doc, a->id, m, 1, kTransformObjects);
            Select(a->id);
        }
        auto *ev = Suite<AIEnvelopeSuite>(kAIEnvelopeSuite, 1004);
        AIEnvelopeOptions options{1, 100};
        AIArtHandle envelope = nullptr;
        // With no art list, MakeEnvelope takes the three selected arts.
        ASSERT_EQ(ev->MakeEnvelope(nullptr, 0, nullptr, &options, &envelope), kNoErr);
        env = doc->edit(ToId(envelope));
    }

    // The widths of the warped bars; the result holds the bottom bar, the top bar and the frame,
    // front to back, as the edit art does.
    std::pair<double, double> Widths()
    {
        const Art *result = doc->art(env->editExtra().resultArt);
        // children[1] is the top bar and children[0] is the bottom bar.
        AIRealRect t = Bounds(result->children[1]), b = Bounds(result->children[0]);
        EXPECT_NEAR((t.left + t.right) / 2, (b.left + b.right) / 2, 1e-6) << "both stay centred";
        return {t.right - t.left, b.right - b.left};
    }

    Art *frame, *top, *bottom, *env = nullptr;
};

TEST_F(HostGeometryEnvelope, VerticalDistortionScalesWidthWithHeight)
{
    MakeBars(1);
    auto *ev = Suite<AIEnvelopeSuite>(kAIEnvelopeSuite, 1004);
    ASSERT_EQ(doc->art(env->editExtra().editArt)->children.size(), 3u);
    auto [t0, b0] = Widths();
    // With no warp yet, both bars keep their width of 60.
    EXPECT_NEAR(t0, 60, 1e-9);
    EXPECT_NEAR(b0, 60, 1e-9);
    for (double d : {0.2, -0.3}) {
        // An arc with vertical distortion d scales the top by 1 + d and the bottom by 1 − d. d =
        // 0.2 gives 72 and 48; d = −0.3 gives 42 and 78.
        ASSERT_EQ(ev->SetEnvelopeWarp(H(env->id), kWarpStyleArc, false, 0, 0, d), kNoErr);
        auto [t, b] = Widths();
        // The bars are 1 pt of 200 high: their edges away from the bounds scale 1 % less.
        EXPECT_NEAR(t, 60 * (1 + d), 60 * std::abs(d) / 100 + 1e-9) << d;
        EXPECT_NEAR(b, 60 * (1 - d), 60 * std::abs(d) / 100 + 1e-9) << d;
    }
    ASInt32 style = 0;
    AIBoolean rotated = true;
    // The outputs start with values other than those expected, so the checks show GetEnvelopeWarp
    // wrote them.
    AIReal bend = 1, h = 1, v = 0;
    ASSERT_EQ(ev->GetEnvelopeWarp(H(env->id), &style, &rotated, &bend, &h, &v), kNoErr);
    EXPECT_EQ(style, kWarpStyleArc);
    EXPECT_FALSE(rotated);
    EXPECT_DOUBLE_EQ(v, -0.3);
    // Warp style 2 is not offered, a distortion of 1.5 is out of range, and a path that is not an
    // envelope is refused by its art type.
    EXPECT_EQ(ev->SetEnvelopeWarp(H(env->id), 2, false, 0, 0, 0.1), kHostNotImplementedError);
    EXPECT_EQ(ev->SetEnvelopeWarp(H(env->id), kWarpStyleArc, false, 0, 0, 1.5), kSPBadParameterError);
    EXPECT_EQ(ev->SetEnvelopeWarp(H(frame->id), kWarpStyleArc, false, 0, 0, 0.1), kAIBadArtTypeError);
}

TEST_F(HostGeometryEnvelope, TaperWideningAndWarpKeepTheBottomAndScaleTheTop)
{
    const double upper = 80 * kMillimetre, lower = 60 * kMillimetre;
    // widen = (80 + 60) / 120 = 7/6 and d = 1 − 6/7 = 1/7. The top then becomes 60 · (7/6) · (8/7)
    // = 80, the bottom 60 · (7/6) · (6/7) = 60, and the frame 100 · 4/3 ≈ 133.33.
    const double widen = (upper + lower) / (2 * lower), d = 1 - 1 / widen;
    MakeBars(widen);
    auto *ev = Suite<AIEnvelopeSuite>(kAIEnvelopeSuite, 1004);
    ASSERT_EQ(ev->SetEnvelopeWarp(H(env->id), kWarpStyleArc, false, 0, 0, d), kNoErr);
    host::InstallHostCommands(host_);
    // The host's "Expand Envelope" menu command is run here, and the warped result is measured
    // afterwards.
    ASSERT_EQ(host_.sendMenu(host_.menus().findItem("Expand Envelope"), kAIMenuGoSelector), kNoErr);
    ASSERT_NE(doc->art(env->id), nullptr) << "the envelope stays for its result to be taken";
    auto [t, b] = Widths();
    EXPECT_NEAR(t, 60 * upper / lower, 0.01);
    EXPECT_NEAR(b, 60, 0.2); // the bottom bar's top edge lies 1 pt up
    AIRealRect frameBounds = Bounds(doc->art(env->editExtra().resultArt)->children[2]);
    EXPECT_NEAR(frameBounds.right - frameBounds.left, 100 * widen * (1 + d), 1e-6);
}

} // namespace
