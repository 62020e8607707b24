// The layer and bounds helpers in each of their variants on one small document: visible art, a
// hidden group, locked art and a clip group whose clipped art reaches far out.
#include <cstring>
#include <string>

#include "HelperFixture.h"
#include "frame/Exceptions.h"
#include "kit/ArtSelector.h"
#include "kit/LayerBounds.h"

using namespace helpers;
using host::model::Art;

namespace {

// Wraps a model layer id as the layer handle that the helpers under test take.
AILayerHandle L(Id id)
{
    return host::ToHandle<AILayerHandle>(id);
}

::testing::AssertionResult SameRect(const AIRealRect &r, const AIRealRect &expected)
{
    // Compares all four edges exactly, with no tolerance, and on a mismatch prints both rectangles
    // in (left, top, right, bottom) order.
    if (r.left == expected.left && r.top == expected.top && r.right == expected.right && r.bottom == expected.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                                         << ") instead of (" << expected.left << ", " << expected.top << ", "
                                         << expected.right << ", " << expected.bottom << ")";
}

// Rectangles are (left, top, right, bottom).
constexpr AIRealRect kVisibleArt{100, 200, 300, 50};
constexpr AIRealRect kHiddenGroupArt{400, 500, 450, 450};
constexpr AIRealRect kLockedArt{20, 40, 60, 10};
constexpr AIRealRect kClipPath{150, 260, 170, 240};
// Reaches far past the clip path, so any bounds that count the clipped art instead of the clip
// path would grow to this size.
constexpr AIRealRect kClippedArt{-1000, 1000, 1000, -1000};
constexpr AIRealRect kHiddenLayerArt{500, 580, 590, 520};
// Expected for a layer that holds no art.
constexpr AIRealRect kZero{0, 0, 0, 0};

// Fixture document: three layers, with the top layer's group holding visible art, a hidden group
// with one member, locked art and a clip group; each variant test measures a different subset of
// these.
class LayerBounds : public HelperTest {
protected:
    void SetUp() override
    {
        HelperTest::SetUp();
        // Layers top to bottom: art, empty, hidden.
        art = doc->layers[0];
        doc->layer(art)->title = "art";
        // Each new layer goes directly below the one named, which gives the order art, empty,
        // hidden.
        empty = doc->insertLayer(art, kPlaceBelow, "empty").id;
        hidden = doc->insertLayer(empty, kPlaceBelow, "hidden").id;
        doc->layer(hidden)->visible = false;
        // Art on the invisible layer is what separates the AllLayers measurement from the
        // VisibleLayers one.
        Rect(doc->layer(hidden)->group, kHiddenLayerArt);

        Id root = doc->layer(art)->group;
        Rect(root, kVisibleArt);
        Id group = host::model::AddGroup(*doc, root).id;
        // Only the member of this hidden group, not the group itself, carries a rectangle, so it
        // counts only where hidden art is included.
        doc->edit(group)->attributes |= kArtHidden;
        hiddenMember = Rect(group, kHiddenGroupArt);
        locked = Rect(root, kLockedArt);
        // Locked art still counts toward visible bounds; the unlocking variant is expected to
        // clear this flag.
        doc->edit(locked)->attributes |= kArtLocked;
        // The third argument makes a clip group; the clipped rectangle goes in first and the clip
        // path last.
        clipGroup = host::model::AddGroup(*doc, root, true).id;
        Rect(clipGroup, kClippedArt);
        Id clip = Rect(clipGroup, kClipPath);
        // Marking the second rectangle as the clip makes the group measure as kClipPath rather
        // than kClippedArt.
        doc->edit(clip)->style.edit()->clip = true;
    }

    // Adds a gray-filled rectangle to the container and returns its id for later edits.
    Id Rect(Id container, const AIRealRect &r)
    {
        AIPathStyle style = host::model::Filled(host::model::Gray(1));
        return host::model::AddRectangle(*doc, container, r, &style).id;
    }

    // Ids the tests look art up by; they stay 0 until SetUp has built the document.
    Id art = 0, empty = 0, hidden = 0, hiddenMember = 0, locked = 0, clipGroup = 0;
};

// Smallest rectangle holding all given ones, with y growing upward (top is the maximum, bottom the
// minimum); it starts from the first rectangle, so the list must not be empty.
AIRealRect Union(std::initializer_list<AIRealRect> rects)
{
    AIRealRect u = *rects.begin();
    for (auto &r : rects) {
        u.left = std::min(u.left, r.left);
        u.bottom = std::min(u.bottom, r.bottom);
        u.right = std::max(u.right, r.right);
        u.top = std::max(u.top, r.top);
    }
    return u;
}

} // namespace

TEST_F(LayerBounds, PrintBoundsVariants)
{
    // Traced from the constants: left min(100,20,150)=20, top max(200,40,260)=260, right 300,
    // bottom 10, giving {20, 260, 300, 10}.
    const AIRealRect visible = Union({kVisibleArt, kLockedArt, kClipPath});
    struct Case {
        const char *name;
        PrintBoundsVariant variant;
        AIRealRect bounds;
        bool lockedAfterwards;
    } cases[] = {
        {"all art", PrintBoundsVariant::AllArt, Union({visible, kHiddenGroupArt}), true},
        {"visible only", PrintBoundsVariant::VisibleOnly, visible, true},
        {"visible unlocking", PrintBoundsVariant::VisibleUnlocking, visible, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Relocked at the start of every case because the unlocking case clears the flag, which
        // keeps each case independent of the order of the list.
        doc->edit(locked)->attributes |= kArtLocked;
        // Non-zero start values make a call that leaves the rectangle unwritten show up as a
        // mismatch.
        AIRealRect r{1, 1, 1, 1};
        ASSERT_EQ(GetPrintBounds(c.variant, L(art), &r), kNoErr);
        EXPECT_TRUE(SameRect(r, c.bounds));
        // Only the VisibleUnlocking case leaves the locked art unlocked after measuring.
        EXPECT_EQ(bool(doc->art(locked)->attributes & kArtLocked), c.lockedAfterwards);
        // A layer without art measures the zero rectangle.
        ASSERT_EQ(GetPrintBounds(c.variant, L(empty), &r), kNoErr);
        EXPECT_TRUE(SameRect(r, kZero));
    }
}

TEST_F(LayerBounds, MaxBoundsVariants)
{
    // The empty visible layer contributes the zero rectangle: the bounds reach out to the origin.
    const AIRealRect visible = Union({kVisibleArt, kLockedArt, kClipPath, kZero});
    AIRealRect r{};
    // VisibleLayers takes the art and empty layers but skips the invisible one.
    ASSERT_EQ(GetMaxBounds(MaxBoundsVariant::VisibleLayers, PrintBoundsVariant::VisibleUnlocking, &r), kNoErr);
    EXPECT_TRUE(SameRect(r, visible));
    ASSERT_EQ(GetMaxBounds(MaxBoundsVariant::VisibleLayers, PrintBoundsVariant::AllArt, &r), kNoErr);
    EXPECT_TRUE(SameRect(r, Union({visible, kHiddenGroupArt})));
    // AllLayers also takes the hidden layer's art, which traces to {0, 580, 590, 0}.
    ASSERT_EQ(GetMaxBounds(MaxBoundsVariant::AllLayers, PrintBoundsVariant::AllArt, &r), kNoErr);
    EXPECT_TRUE(SameRect(r, Union({visible, kHiddenGroupArt, kHiddenLayerArt})));
    // The overload taking one layer measures that layer even though it is invisible.
    ASSERT_EQ(GetMaxBounds(PrintBoundsVariant::AllArt, L(hidden), &r), kNoErr);
    EXPECT_TRUE(SameRect(r, kHiddenLayerArt));

    // Only empty layers taken: the zero rectangle.
    doc->layer(art)->visible = false;
    // Hiding the art layer leaves only the empty layer visible, so the result falls back to the
    // zero rectangle.
    ASSERT_EQ(GetMaxBounds(MaxBoundsVariant::VisibleLayers, PrintBoundsVariant::AllArt, &r), kNoErr);
    EXPECT_TRUE(SameRect(r, kZero));
}

TEST_F(LayerBounds, ClipPathBounds)
{
    bool found = false;
    AIRealRect r{};
    // For a group with a clip path, found is set and the rectangle is the clip path, not the far
    // larger clipped art.
    ASSERT_EQ(GetClipPathBounds(H(clipGroup), &found, &r), kNoErr);
    EXPECT_TRUE(found);
    EXPECT_TRUE(SameRect(r, kClipPath));

    // A group without a clipping path is measured by its members.
    Id plain = host::model::AddGroup(*doc, doc->layer(empty)->group).id;
    Rect(plain, kLockedArt);
    ASSERT_EQ(GetClipPathBounds(H(plain), &found, &r), kNoErr);
    // Without a clip path found stays false; the rectangle is not checked in that case.
    EXPECT_FALSE(found);
    // A group flagged as clipped but holding no clip path still measures as its members.
    doc->edit(plain)->clipped = true;
    ASSERT_EQ(GetPrintBounds(PrintBoundsVariant::AllArt, L(empty), &r), kNoErr);
    EXPECT_TRUE(SameRect(r, kLockedArt));
}

TEST_F(LayerBounds, CreateLayerNumbersTitles)
{
    // The existing white1 and white2 make the next Named "white" layer white3, then white4; a name
    // with no existing layers starts at 1.
    doc->insertLayer(0, kPlaceAboveAll, "white1");
    doc->insertLayer(0, kPlaceAboveAll, "white2");
    struct Case {
        LayerVariant variant;
        const char *name;
        ASInt16 order;
        const char *title;
        std::size_t index; // among the top-level layers
        bool editable;
    } cases[] = {
        {LayerVariant::Named, "white", kPlaceAboveAll, "white3", 0, true},
        {LayerVariant::Named, "white", kPlaceAboveAll, "white4", 0, true},
        {LayerVariant::Named, "Tsl_Taper_Layer", kPlaceAboveAll, "Tsl_Taper_Layer1", 0, true},
        {LayerVariant::NamedOrdered, "braille", kPlaceBelowAll, "braille1", 99, true},
        {LayerVariant::NamedEditable, "lamina", kPlaceBelowAll, "lamina1", 0, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.title);
        AILayerHandle layer = nullptr;
        ASSERT_EQ(CreateLayer(c.variant, c.name, &layer, c.order), kNoErr);
        Id id = host::ToId(layer);
        ASSERT_NE(doc->layer(id), nullptr);
        EXPECT_EQ(doc->layer(id)->title, c.title);
        EXPECT_TRUE(doc->layer(id)->visible);
        // The 99 marker stands for the last top-level layer, where kPlaceBelowAll puts the new
        // one.
        std::size_t index = c.index == 99 ? doc->layers.size() - 1 : c.index;
        EXPECT_EQ(doc->layers[index], id);
    }
}

TEST_F(LayerBounds, CreateLayerMakesTheEditableVariantEditable)
{
    AILayerHandle layer = nullptr;
    // With no order given, the layer is created as plain1.
    ASSERT_EQ(CreateLayer(LayerVariant::Named, "plain", &layer), kNoErr);
    // Turned non-editable here so that the next call has to make its own layer editable.
    doc->layer(host::ToId(layer))->editable = false;
    // The titles go on from the layers that exist, whatever made them.
    ASSERT_EQ(CreateLayer(LayerVariant::NamedEditable, "plain", &layer), kNoErr);
    EXPECT_EQ(doc->layer(host::ToId(layer))->title, "plain2");
    EXPECT_TRUE(doc->layer(host::ToId(layer))->editable);
}

TEST_F(LayerBounds, BoundsPathVariants)
{
    // Left 10, top 90, right 80, bottom 20; the path is expected to start at the bottom-left (10,
    // 20), with the opposite corner (80, 90) as its third segment.
    const AIRealRect rect{10, 90, 80, 20};
    Id root = doc->layer(art)->group;
    // The second member of the art layer's group is the only art selected at the start of each
    // case.
    Id selectedTop = doc->art(root)->children[1];
    Select(selectedTop);
    AIColor red = host::model::Cmyk(0, 1, 1, 0);
    struct Case {
        const char *name;
        BoundsPathVariant variant;
        // Options hold the placement order and the fill colour; default options put the path at
        // the front of the layer.
        BoundsPathOptions options;
        bool filled, selected;
    } cases[] = {
        {"unpainted", BoundsPathVariant::Unpainted, {}, false, false},
        {"unpainted selected", BoundsPathVariant::UnpaintedSelected, {kPlaceInsideOnBottom, {}}, false, true},
        {"white under selection", BoundsPathVariant::WhiteUnderSelection, {}, true, true},
        {"filled", BoundsPathVariant::Filled, {kPlaceInsideOnTop, red}, true, false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        AIArtHandle made = nullptr;
        // Made paths are never disposed, so the group grows with each case; positions are
        // therefore checked against the front, the back or selectedTop.
        ASSERT_EQ(CreateBoundsPath(c.variant, L(art), rect, c.options, &made), kNoErr);
        const Art *path = doc->art(host::ToId(made));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->parent, root);
        EXPECT_TRUE(path->closed);
        ASSERT_EQ(path->segments.size(), 4u);
        EXPECT_EQ(path->segments[0].p.h, 10);
        EXPECT_EQ(path->segments[0].p.v, 20);
        EXPECT_EQ(path->segments[2].p.h, 80);
        EXPECT_EQ(path->segments[2].p.v, 90);
        EXPECT_TRUE(path->segments[1].corner);
        EXPECT_FALSE(path->style.strokePaint());
        EXPECT_EQ(bool(path->style.fillPaint()), c.filled);
        EXPECT_EQ(bool(path->attributes & kArtSelected), c.selected);

        auto &members = doc->art(root)->children;
        // Index of the new path among the root's members, counted front to back.
        auto at = std::find(members.begin(), members.end(), path->id) - members.begin();
        switch (c.variant) {
        case BoundsPathVariant::Unpainted:
        case BoundsPathVariant::Filled:
            EXPECT_EQ(at, 0);
            break;
        case BoundsPathVariant::UnpaintedSelected:
            EXPECT_EQ(at, long(members.size()) - 1);
            break;
        case BoundsPathVariant::WhiteUnderSelection:
            // Just behind the selected art: the last selected top-level member of the layer.
            EXPECT_EQ(members[at - 1], selectedTop);
            EXPECT_EQ(path->style.get().fill.color.kind, kFourColor);
            // White in CMYK is checked through its black component only.
            EXPECT_EQ(path->style.get().fill.color.c.f.black, 0);
            break;
        }
        if (c.variant == BoundsPathVariant::Filled) {
            EXPECT_EQ(path->style.get().fill.color.kind, kFourColor);
            // The red passed in the options (magenta 1) is the fill.
            EXPECT_EQ(path->style.get().fill.color.c.f.magenta, 1);
        }
        // Deselects the made path and restores the starting selection, so each case sees only
        // selectedTop selected.
        doc->setSelected(path->id, false);
        DeselectAll();
        Select(selectedTop);
    }
}

TEST_F(LayerBounds, IsNeedsArtCopiesEachSelectedTreeOnce)
{
    // Built on the empty layer: group holds member and inner, and inner holds deep.
    Id root = doc->layer(empty)->group;
    Id group = host::model::AddGroup(*doc, root).id;
    Id member = Rect(group, kLockedArt);
    Id inner = host::model::AddGroup(*doc, group).id;
    Id deep = Rect(inner, kLockedArt);
    Select(group);
    AIArtSet set = nullptr;
    std::size_t count = 0;
    // The set of selected art made after selecting the group; count is overwritten by the next
    // call.
    ASSERT_EQ(GetSelectedArt(&set, &count), kNoErr);

    AIArtSet others = nullptr;
    // A second set, of selected paths, in which the groups themselves are absent.
    ASSERT_EQ(GetSelectedPath(&others, &count), kNoErr);
    struct Case {
        Id art;
        AIArtSet set;
        bool needed;
    } cases[] = {
        {root, set, false},   {group, set, true}, {member, set, false},
        {deep, set, false},   {deep, others, true}, // its parent is not in the set
        {member, others, true},
    };
    for (auto &c : cases) {
        // Starts at the opposite value, so a lambda that never assigns makes the check fail.
        bool needed = !c.needed;
        // Protect turns a failure raised inside the block into an error code, which must be kNoErr
        // here.
        ASSERT_EQ(Protect([&] { needed = IsNeedsArt(H(c.art), c.set); }), kNoErr);
        EXPECT_EQ(needed, c.needed) << c.art;
    }
    EXPECT_TRUE(IsNeedsCopyArt(H(group), set));
    // A stale art is a failure raised to the caller's block.
    doc->dispose(deep);
    // After disposal the handle is stale, and the raised failure reaches Protect as a non-zero
    // code.
    EXPECT_NE(Protect([&] { IsNeedsArt(H(deep), set); }), kNoErr);
    // The sets are owned by the test and must be disposed here.
    DisposeArtSet(&set);
    DisposeArtSet(&others);
}

TEST_F(LayerBounds, WhiteUnderSelectionWithoutSelectedArtGoesBehindTheLayer)
{
    // The only selected art lies in another layer.
    Select(doc->art(doc->layer(hidden)->group)->children[0]);
    AIArtHandle made = nullptr;
    ASSERT_EQ(CreateBoundsPath(BoundsPathVariant::WhiteUnderSelection, L(art), {0, 10, 10, 0}, {}, &made), kNoErr);
    auto &members = doc->art(doc->layer(art)->group)->children;
    // With no selected art in the target layer, the path goes to the back of that layer and is
    // still selected.
    EXPECT_EQ(members.back(), host::ToId(made));
    EXPECT_TRUE(Selected(host::ToId(made)));
}
