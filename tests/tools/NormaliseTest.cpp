// The artwork normalisation in the real host: each step on a small document, the whole run, the
// progress text and the host failures that end it.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "HelperFixture.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "host/HostCommands.h"
#include "host/geometry/TextOutline.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AIBlendStyle.h"
#include "hostapi/AIExpand.h"
#include "hostapi/AIGroup.h"
#include "hostapi/AILegacyTextConversion.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AISymbol.h"
#include "hostapi/AITextFrame.h"
#include "hostapi/FourCC.h"
#include "tools/helpers/Normalise.h"
#include "tools/helpers/PathOperations.h"

namespace {

using helpers::Corner;
using helpers::RectSegments;
using host::model::Art;
using host::model::Id;

// Code injected into host calls so that a test can tell its own failure apart from any other.
const ASErr kBoom = ASErr(FourCC("BOOM"));
// What the expand suite double answers once its plan is used up.
const ASErr kEndlessLoop = ASErr(FourCC("LOOP"));

// The caller's caution of a run that leaves no path, counted: the run shows nothing itself.
int sNoPathCautions = 0;
void CountNoPathCaution()
{
    ++sNoPathCautions;
}

// The whole pipeline, with the no-path caution counted instead of shown.
ASErr RunNormalisation()
{
    return PileRecogniteProcess(CountNoPathCaution);
}

class Normalise : public helpers::HelperTest {
protected:
    void SetUp() override
    {
        HelperTest::SetUp();
        sNoPathCautions = 0;
        // An invisible layer added below the last one; its group id is kept so art can be put on
        // it.
        host::model::Layer &hidden = doc->insertLayer(doc->layers.back(), kPlaceBelow, "Hidden");
        hidden.visible = false;
        hiddenLayer = hidden.group;
        host::InstallHostCommands(*host_);
    }

    // Creates art at the front of the container, which defaults to layer 0's group.
    Art &New(ASInt16 type, Id container = 0)
    {
        return *doc->newArt(type, kPlaceInsideOnTop, container ? container : Layer0());
    }

    // Takes its arguments as left, bottom, right, top (not the AIRealRect order) and selects the
    // rectangle unless told otherwise.
    Art &Rect(double l, double b, double r, double t, Id container = 0, bool selected = true)
    {
        Art &art = Path(RectSegments(l, b, r, t), true, container);
        if (selected)
            Select(art.id);
        return art;
    }

    // A symbol of that name whose art is one locked 2 x 2 square.
    Id DefineSymbol(const std::string &name)
    {
        Art &definition = *doc->newArt(kGroupArt, kPlaceInsideOnTop, Layer0());
        Art &square = Path(RectSegments(0, 0, 2, 2), true, definition.id);
        square.attributes |= kArtLocked;
        // A symbol's art lies outside every layer.
        auto &top = doc->edit(Layer0())->children;
        top.erase(std::find(top.begin(), top.end(), definition.id));
        definition.parent = 0;
        doc->symbols[name] = definition.id;
        return definition.id;
    }

    Art &SymbolInstance(const std::string &name, Id container = 0)
    {
        Art &instance = New(kSymbolArt, container);
        instance.editExtra().symbolName = name;
        // The matrix moves the 2 x 2 definition by (10, 10), which matches the instance bounds
        // {10, 12, 12, 10}.
        instance.editExtra().matrix = {1, 0, 0, 1, 10, 10};
        instance.editExtra().bounds = {10, 12, 12, 10};
        return instance;
    }

    // Plug-in art whose result holds one locked filled square.
    Art &PluginArt(Id container = 0)
    {
        Art &plugin = New(kPluginArt, container);
        // The square is placed in the plug-in art's result container, not in the layer.
        Art &square = Path(RectSegments(20, 20, 30, 30), true, plugin.editExtra().resultArt);
        square.attributes |= kArtLocked;
        return plugin;
    }

    Art &Text(const std::string &text, Id container = 0, ASInt16 type = kTextFrameArt, double x = 50)
    {
        Art &frame = New(type, container);
        frame.editExtra().text = text;
        frame.editExtra().font = host::geometry::kFallbackFont;
        frame.editExtra().fontSize = 20;
        frame.editExtra().position = {x, 50};
        frame.style = host::model::Filled(host::model::Gray(1));
        return frame;
    }

    // The types of the members of a container, front to back.
    std::vector<ASInt16> Types(Id container)
    {
        std::vector<ASInt16> types;
        for (Id member : doc->art(container)->children)
            types.push_back(doc->art(member)->type);
        return types;
    }

    // Every art of the document's layers of the type.
    std::vector<const Art *> All(ASInt16 type)
    {
        std::vector<const Art *> found;
        // Walks only the document's layers, so symbol definitions are not included.
        doc->walkAll([&](const Art &art) {
            if (art.type == type)
                found.push_back(&art);
        });
        return found;
    }

    // Host journal entries whose event matches, giving the value at key, or an empty string where
    // the key is missing.
    std::vector<std::string> Journal(const std::string &event, const std::string &key = "text")
    {
        std::vector<std::string> texts;
        for (auto &entry : host_->journal().entries())
            if (entry.value("event", "") == event)
                texts.push_back(entry.value(key, ""));
        return texts;
    }

    int Calls(const char *suite, const char *slot) { return host_->faults().calls(suite, slot); }
    void FailNext(const char *suite, const char *slot, ASErr code = kBoom)
    {
        // Makes the next call of that slot, counted from the calls already made, fail with the
        // code.
        host_->faults().inject(suite, slot, Calls(suite, slot) + 1, code);
    }
    void ExpectSetsFreed()
    {
        // Every art set created must be disposed, on failure paths as well.
        EXPECT_EQ(Calls(kAIArtSetSuite, "NewArtSet"), Calls(kAIArtSetSuite, "DisposeArtSet"));
    }

    Id hiddenLayer = 0;
};

// --- appearance

TEST_F(Normalise, BlendingModesOfVisibleSelectedArtGoBackToNormal)
{
    Art &shown = Rect(0, 0, 10, 10);
    Art &hiddenArt = Rect(20, 0, 30, 10);
    hiddenArt.attributes |= kArtHidden;
    Art &onHiddenLayer = Rect(0, 0, 10, 10, hiddenLayer);
    Art &unselected = Rect(40, 0, 50, 10, 0, false);
    for (Art *art : {&shown, &hiddenArt, &onHiddenLayer, &unselected})
        art->blendingMode = kAIDarkenBlendingMode;

    // Only the shown, selected rectangle goes back to normal; hidden art, art on the hidden layer
    // and unselected art keep darken.
    ASSERT_EQ(ExpandArtStyle(), kNoErr);
    EXPECT_EQ(shown.blendingMode, kAINormalBlendingMode);
    EXPECT_EQ(hiddenArt.blendingMode, kAIDarkenBlendingMode);
    EXPECT_EQ(onHiddenLayer.blendingMode, kAIDarkenBlendingMode);
    EXPECT_EQ(unselected.blendingMode, kAIDarkenBlendingMode);
    // The host expansion is called once for the whole selection.
    EXPECT_EQ(Calls(kAIArtStyleSuite, "ExpandArtStyle"), 1);
    ExpectSetsFreed();
}

TEST_F(Normalise, VisibleArtLooksAtTheLayerAndEveryAncestor)
{
    Art &outer = New(kGroupArt);
    Art &inner = New(kGroupArt, outer.id);
    Art &deep = Rect(0, 0, 1, 1, inner.id);
    Art &top = Rect(0, 0, 1, 1);
    Art &elsewhere = Rect(0, 0, 1, 1, hiddenLayer);
    EXPECT_TRUE(VisibleArt(H(deep.id)));
    outer.attributes |= kArtHidden;
    // Hiding an outer group hides art nested two levels below it.
    EXPECT_FALSE(VisibleArt(H(deep.id)));
    EXPECT_TRUE(VisibleArt(H(top.id)));
    // Art on the invisible layer counts as not visible.
    EXPECT_FALSE(VisibleArt(H(elsewhere.id)));
}

// --- plug-in art and symbols

TEST_F(Normalise, PluginArtAndSymbolsAreExpandedWithTheirLockedArtUnlocked)
{
    DefineSymbol("Dot");
    Art &plugin = PluginArt();
    Art &instance = SymbolInstance("Dot");
    Art &hiddenPlugin = PluginArt();
    hiddenPlugin.attributes |= kArtHidden;
    for (Id id : {plugin.id, instance.id, hiddenPlugin.id})
        Select(id);
    const Id pluginId = plugin.id, instanceId = instance.id, hiddenId = hiddenPlugin.id;

    std::int32_t count = -1;
    // The count is 2, for the plug-in art and the symbol instance; the hidden plug-in art is not
    // counted.
    ASSERT_EQ(ExpandPluginArt(&count), kNoErr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(doc->art(pluginId), nullptr);
    EXPECT_EQ(doc->art(instanceId), nullptr);
    ASSERT_NE(doc->art(hiddenId), nullptr);
    // What came out: two plain groups, each holding one unlocked, selected square.
    std::vector<const Art *> squares;
    // Only the two expanded squares are found, because the symbol definition lies outside the
    // layers.
    for (const Art *path : All(kPathArt))
        squares.push_back(path);
    ASSERT_EQ(squares.size(), 2u);
    for (const Art *square : squares) {
        EXPECT_FALSE(square->attributes & kArtLocked);
        EXPECT_TRUE(square->attributes & kArtSelected);
        EXPECT_EQ(doc->art(square->parent)->type, kGroupArt);
    }
    EXPECT_TRUE(All(kSymbolArt).empty());
    // The hidden plug-in art is left as it was, its result still locked.
    EXPECT_EQ(All(kPluginArt).size(), 1u);
    EXPECT_TRUE(doc->art(doc->art(hiddenId)->extra().resultArt)->children.size() == 1);

    // A second run finds nothing left to expand.
    ASSERT_EQ(ExpandPluginArt(&count), kNoErr);
    EXPECT_EQ(count, 0);
    ExpectSetsFreed();
}

TEST_F(Normalise, SymbolWithoutItsSymbolFailsWithTheHostsCode)
{
    Art &instance = SymbolInstance("Missing");
    Select(instance.id);
    std::int32_t count = -1;
    // The host's not-found code is passed back unchanged, the count stays 0 and the sets are still
    // freed.
    EXPECT_EQ(ExpandPluginArt(&count), kAINotFoundError);
    EXPECT_EQ(count, 0);
    ExpectSetsFreed();
}

// An expand suite in front of the host's: call n does the host's work when the plan says so and
// otherwise reports success without changing anything. Calls past the plan fail, so that a loop
// that never ends shows as a failure.
struct ExpandPlan {
    static inline std::vector<bool> works;
    static inline std::size_t calls = 0;
    static inline const AIExpandSuite *host = nullptr;
    static ASErr Expand(AIArtHandle art, ASInt32 flags, ASInt32 steps)
    {
        // Every call is counted, including calls past the plan.
        const std::size_t n = calls++;
        if (n >= works.size())
            return kEndlessLoop;
        // A false entry reports success without any change, which the loop under test sees as a
        // pass that did nothing.
        return works[n] ? host->Expand(art, flags, steps) : kNoErr;
    }
    // Brace-initialises the suite's first member with Expand.
    static inline const AIExpandSuite table{Expand};
};

class NormaliseExpandLoop : public Normalise {
protected:
    void Plan(std::vector<bool> works)
    {
        ExpandPlan::works = std::move(works);
        ExpandPlan::calls = 0;
        // Saves the real suite so TearDown can put it back.
        ExpandPlan::host = sAIExpand;
        sAIExpand = &ExpandPlan::table;
    }
    void TearDown() override
    {
        // Restores the host's suite only if Plan was called.
        if (ExpandPlan::host)
            sAIExpand = ExpandPlan::host;
        ExpandPlan::host = nullptr;
        Normalise::TearDown();
    }
};

TEST_F(NormaliseExpandLoop, APassThatChangesNothingEndsTheLoop)
{
    Art &plugin = PluginArt();
    Select(plugin.id);
    Rect(0, 0, 10, 10);
    Plan({false});
    ASSERT_EQ(RunNormalisation(), kNoErr);
    // A single pass that changes nothing stops the loop, so no second call is made.
    EXPECT_EQ(ExpandPlan::calls, 1u);
    const std::vector<std::string> operations = Journal("geometry", "operation");
    // No expand operation reaches the host's geometry journal.
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "expand"), 0);
}

TEST_F(NormaliseExpandLoop, APassThatChangedSomethingIsFollowedByAnother)
{
    // Pass 1 leaves the first plug-in art and expands the second; pass 2 expands the first;
    // pass 3 finds nothing.
    Art &first = PluginArt();
    Art &second = PluginArt();
    Select(first.id);
    Select(second.id);
    Plan({false, true, true});
    ASSERT_EQ(RunNormalisation(), kNoErr);
    // A fourth call would have returned kEndlessLoop and failed the run.
    EXPECT_EQ(ExpandPlan::calls, 3u);
    EXPECT_TRUE(All(kPluginArt).empty());
}

// --- text

TEST_F(Normalise, SelectedVisibleTextBecomesSelectedOutlines)
{
    Art &frame = Text("I");
    Art &legacy = Text("L", 0, kLegacyTextArt, 150);
    Art &hiddenText = Text("H", hiddenLayer);
    Art &unselected = Text("U");
    for (Id id : {frame.id, legacy.id, hiddenText.id})
        Select(id);
    const Id frameId = frame.id, legacyId = legacy.id;

    // Sets the progress total before the run.
    ProgressCountSet(2);
    ASSERT_EQ(RunNormalisation(), kNoErr);
    EXPECT_EQ(doc->art(frameId), nullptr);
    EXPECT_EQ(doc->art(legacyId), nullptr);
    EXPECT_NE(doc->art(unselected.id), nullptr);
    // The text of the hidden layer is not outlined (the final merge then drops it, as it drops
    // every selected operand that is not a filled shape).
    EXPECT_EQ(Calls(kAITextFrameSuite, "CreateOutline"), 2);
    EXPECT_EQ(Calls(kAILegacyTextConversionSuite, "ConvertToNative"), 1);
    // The outlines were merged into selected filled shapes.
    std::size_t selectedShapes = 0;
    for (ASInt16 type : {kPathArt, kCompoundPathArt})
        for (const Art *art : All(type))
            if ((art->attributes & kArtSelected) && art->parent != 0 && doc->art(art->parent)->type != kCompoundPathArt)
                ++selectedShapes;
    EXPECT_GE(selectedShapes, 2u);
    EXPECT_EQ(All(kLegacyTextArt).size(), 0u);
    EXPECT_EQ(All(kTextFrameArt).size(), 1u); // the unselected frame
}

// --- images and kinds the pipeline cannot handle

TEST_F(Normalise, ImagesBecomeRectanglesOfTheirBoundsAndMeshesGo)
{
    Art &placed = New(kPlacedArt);
    // Bounds are given as left, top, right, bottom.
    placed.editExtra().bounds = {10, 60, 110, 10}; // 100 x 50 pt
    Art &raster = New(kRasterArt);
    raster.editExtra().bounds = {200, 300, 220, 250};
    Art &mesh = New(kMeshArt);
    mesh.editExtra().bounds = {0, 1, 1, 0};
    Art &unknown = New(kUnknownArt);
    Art &path = Rect(0, 0, 1, 1);
    for (Id id : {placed.id, raster.id, mesh.id, unknown.id})
        Select(id);
    const Id ids[] = {placed.id, raster.id, mesh.id, unknown.id};

    // Placed and raster art become rectangles, while mesh and unknown art are removed without
    // replacement.
    ASSERT_EQ(ConvertPathFromRaster(), kNoErr);
    for (Id id : ids)
        EXPECT_EQ(doc->art(id), nullptr);
    EXPECT_NE(doc->art(path.id), nullptr);

    std::vector<const Art *> paths = All(kPathArt);
    // The untouched rectangle plus the two made from the images.
    ASSERT_EQ(paths.size(), 3u);
    // Finds a made rectangle by the x of its first point.
    auto rectangleAt = [&](double left) -> const Art * {
        for (const Art *p : paths)
            if (p->id != path.id && p->segments.size() == 4 && p->segments[0].p.h == left)
                return p;
        return nullptr;
    };
    struct Expected {
        double l, t, r, b;
    };
    for (Expected e : {Expected{10, 60, 110, 10}, Expected{200, 300, 220, 250}}) {
        const Art *rect = rectangleAt(e.l);
        ASSERT_NE(rect, nullptr) << e.l;
        // Expected to run from top-left clockwise, with handles on the points and corner points.
        const AIRealPoint want[4] = {{e.l, e.t}, {e.r, e.t}, {e.r, e.b}, {e.l, e.b}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rect->segments[i].p.h, want[i].h);
            EXPECT_EQ(rect->segments[i].p.v, want[i].v);
            EXPECT_EQ(rect->segments[i].in.h, want[i].h);
            EXPECT_EQ(rect->segments[i].out.v, want[i].v);
            EXPECT_TRUE(rect->segments[i].corner);
        }
        EXPECT_TRUE(rect->closed);
        EXPECT_TRUE(rect->attributes & kArtSelected);
        EXPECT_TRUE(rect->style.fillPaint());
        EXPECT_EQ(rect->style.get().fill.color.kind, kGrayColor);
        EXPECT_EQ(rect->style.get().fill.color.c.g.gray, 0);
        EXPECT_FALSE(rect->style.strokePaint());
        EXPECT_FALSE(rect->style.clip());
        EXPECT_EQ(rect->style.get().resolution, 72.0);
    }
    // Once converted, nothing the pipeline rejects remains selected.
    EXPECT_EQ(CheckImpossibleArt(), kNoErr);
    ExpectSetsFreed();
}

TEST_F(Normalise, KindsThePipelineCannotHandleAreRejected)
{
    const struct {
        ASInt16 type;
        ASErr code;
    } cases[] = {
        {kUnknownArt, kImpossibleArtErr}, {kPlacedArt, kImpossibleArtErr}, {kMysteryPathArt, kImpossibleArtErr},
        {kRasterArt, kImpossibleArtErr},  {kMeshArt, kImpossibleArtErr},   {kPathArt, kNoErr},
        {kGroupArt, kNoErr},              {kPluginArt, kNoErr},
    };
    for (auto c : cases) {
        Art &art = New(c.type);
        Select(art.id);
        EXPECT_EQ(CheckImpossibleArt(), c.code) << c.type;
        // Deselected so that each check sees only the art of its own case.
        doc->setSelected(art.id, false);
    }
    ExpectSetsFreed();
}

TEST_F(Normalise, SelectedMeshIsRemovedBeforeTheCheckInTheWholeRun)
{
    Art &mesh = New(kMeshArt);
    Select(mesh.id);
    Rect(0, 0, 10, 10);
    const Id meshId = mesh.id;
    ASSERT_EQ(RunNormalisation(), kNoErr);
    // On its own CheckImpossibleArt rejects a mesh, so the run has to remove it before checking.
    EXPECT_EQ(doc->art(meshId), nullptr);
}

// --- clipping

TEST_F(Normalise, NestedClipGroupsStopClipping)
{
    // On the hidden layer, so that only the first pass (which does not look at visibility) acts.
    Art &outer = host::model::AddGroup(*doc, hiddenLayer, true);
    Art &inner = host::model::AddGroup(*doc, outer.id, true);
    Art &innerContent = Rect(0, 0, 5, 5, inner.id);
    Art &innerClip = Rect(0, 0, 3, 3, inner.id);
    innerClip.style.edit()->clip = true;
    Art &outerClip = Rect(0, 0, 4, 4, outer.id);
    outerClip.style.edit()->clip = true;
    Select(outer.id);

    ASSERT_EQ(ClippingManagement(), kNoErr);
    // The outer group keeps its clipping, while the inner group and its clip path lose theirs.
    EXPECT_TRUE(outer.clipped);
    EXPECT_FALSE(inner.clipped);
    EXPECT_TRUE(outerClip.style.clip());
    EXPECT_FALSE(innerClip.style.clip());
    EXPECT_FALSE(innerContent.style.clip());
    EXPECT_TRUE(outerClip.style.fillPaint()); // the paint pass leaves art of hidden layers alone
    ExpectSetsFreed();
}

TEST_F(Normalise, PaintOfAClippingPathMovesOutsideAndTheClipGroupIsMerged)
{
    Art &clipGroup = host::model::AddGroup(*doc, Layer0(), true);
    Rect(0, 0, 20, 20, clipGroup.id); // the content, larger than the clip
    Art &clip = Rect(5, 5, 15, 15, clipGroup.id);
    clip.style = host::model::Filled(host::model::Gray(0.5));
    clip.style.edit()->strokePaint = true;
    clip.style.edit()->stroke.color = host::model::Gray(1);
    clip.style.edit()->stroke.width = 2;
    clip.style.edit()->clip = true;
    Art &other = Rect(100, 100, 110, 110);
    Select(clipGroup.id);
    const Id groupId = clipGroup.id;

    ASSERT_EQ(ClippingManagement(), kNoErr);
    // The clip group itself is removed after the merge.
    EXPECT_EQ(doc->art(groupId), nullptr);
    // Front to back: the other path, the stroked copy, the merged content, the filled copy.
    const std::vector<Id> &members = doc->art(Layer0())->children;
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0], other.id);
    const Art *strokeCopy = doc->art(members[1]);
    const Art *merged = doc->art(members[2]);
    const Art *fillCopy = doc->art(members[3]);
    EXPECT_EQ(strokeCopy->type, kPathArt);
    EXPECT_TRUE(strokeCopy->style.strokePaint());
    EXPECT_FALSE(strokeCopy->style.fillPaint());
    EXPECT_FALSE(strokeCopy->style.clip());
    EXPECT_EQ(fillCopy->type, kPathArt);
    EXPECT_TRUE(fillCopy->style.fillPaint());
    EXPECT_FALSE(fillCopy->style.strokePaint());
    EXPECT_FALSE(fillCopy->style.clip());
    EXPECT_EQ(fillCopy->style.get().fill.color.c.g.gray, 0.5);
    // The merge leaves the content cut to the clip: a 10 x 10 square.
    EXPECT_EQ(merged->type, kGroupArt);
    // The merged content's bounds are compared with a tolerance of 1e-3.
    AIRealRect b = doc->bounds(merged->id, false);
    EXPECT_NEAR(b.left, 5, 1e-3);
    EXPECT_NEAR(b.right, 15, 1e-3);
    EXPECT_NEAR(b.bottom, 5, 1e-3);
    EXPECT_NEAR(b.top, 15, 1e-3);
    // The rest of the selection is selected again.
    for (const Art *art : std::vector<const Art *>{doc->art(other.id), strokeCopy, fillCopy})
        EXPECT_TRUE(art->attributes & kArtSelected);
    ExpectSetsFreed();
}

TEST_F(Normalise, OnlyThePaintAClippingPathHasIsCopied)
{
    const struct {
        bool fill, stroke;
        std::vector<ASInt16> layerMembers; // front to back after the merge
    } cases[] = {
        {true, false, {kGroupArt, kPathArt}},
        {false, true, {kPathArt, kGroupArt}},
        {false, false, {kGroupArt}},
    };
    for (auto &c : cases) {
        // Iterates over a copy, since disposing members changes the children vector.
        for (Id member : std::vector<Id>(doc->art(Layer0())->children))
            doc->dispose(member);
        Art &clipGroup = host::model::AddGroup(*doc, Layer0(), true);
        Rect(0, 0, 20, 20, clipGroup.id);
        Art &clip = Rect(5, 5, 15, 15, clipGroup.id);
        clip.style.edit()->fillPaint = c.fill;
        clip.style.edit()->strokePaint = c.stroke;
        // A stroke is set in every case, but it is painted only where c.stroke is true.
        clip.style.edit()->stroke = host::model::Stroked(host::model::Gray(1), 1).stroke;
        clip.style.edit()->clip = true;
        Select(clipGroup.id);
        ASSERT_EQ(ClippingManagement(), kNoErr);
        // A fill copy goes behind the merged group and a stroke copy in front of it; with no
        // paint, only the group remains.
        EXPECT_EQ(Types(Layer0()), c.layerMembers) << c.fill << c.stroke;
    }
}

TEST_F(Normalise, AGroupHoldingOnlyAPlainGroupIsDissolvedOneLevel)
{
    Art &outer = host::model::AddGroup(*doc, Layer0());
    Art &inner = host::model::AddGroup(*doc, outer.id);
    Art &path = Rect(0, 0, 1, 1, inner.id);
    Art &empty = host::model::AddGroup(*doc, Layer0());
    Select(outer.id);
    Select(empty.id);
    const Id outerId = outer.id;

    ASSERT_EQ(ClippingManagement(), kNoErr);
    EXPECT_EQ(doc->art(outerId), nullptr);
    // Only the outer level is dissolved: inner moves up to the layer and keeps its path.
    EXPECT_EQ(doc->art(inner.id)->parent, Layer0());
    EXPECT_EQ(doc->art(path.id)->parent, inner.id);
    // An empty group is not dissolved.
    EXPECT_NE(doc->art(empty.id), nullptr);
    EXPECT_EQ(Types(Layer0()), (std::vector<ASInt16>{kGroupArt, kGroupArt}));
}

// --- unpainted paths and the whole run

TEST_F(Normalise, UnpaintedPathsAreDeselected)
{
    Art &filled = Rect(0, 0, 1, 1);
    Art &bare = Rect(2, 0, 3, 1);
    bare.style.edit()->fillPaint = false;
    Art &clipOnly = Rect(4, 0, 5, 1);
    clipOnly.style.edit()->fillPaint = false;
    clipOnly.style.edit()->clip = true;
    ASSERT_EQ(DeselectNoFillAndStrokePath(), kNoErr);
    EXPECT_TRUE(Selected(filled.id));
    EXPECT_FALSE(Selected(bare.id));
    // A clip path without fill stays selected.
    EXPECT_TRUE(Selected(clipOnly.id));
}

TEST_F(Normalise, NothingLeftToProcessEndsWithTheCaution)
{
    Art &bare = Rect(0, 0, 1, 1);
    bare.style.edit()->fillPaint = false;
    // With no path left to process, the run ends as cancelled after one caution, with no alert and
    // no progress shown.
    EXPECT_EQ(RunNormalisation(), kToolsUserCanceledErr);
    EXPECT_EQ(sNoPathCautions, 1);
    EXPECT_TRUE(Journal("alert").empty());
    EXPECT_TRUE(Journal("progress").empty());
    ExpectSetsFreed();
}

TEST_F(Normalise, TheRunOutlinesStrokesMergesAndShowsEachStep)
{
    // The square is merged away: only its id is looked at afterwards.
    const Id filledId = Rect(0, 0, 10, 10).id;
    Art &stroked = Rect(5, 0, 15, 10);
    stroked.style = host::model::Stroked(host::model::Gray(1), 2);
    ProgressCountSet(5);
    // Each progress update advances the numerator by one before showing it, which is why 2 of 5
    // leads to (3 / 5) and (4 / 5).
    sProgressNumerator = 2;

    ASSERT_EQ(RunNormalisation(), kNoErr);
    EXPECT_EQ(sNoPathCautions, 0);
    EXPECT_EQ(Journal("progress"), (std::vector<std::string>{"Processing (3 / 5) ", "Processing (4 / 5) "}));
    EXPECT_EQ(sProgressNumerator, 4);
    // One black shape is left where the square and the outlined stroke overlap.
    EXPECT_EQ(doc->art(filledId), nullptr);
    std::size_t shapes = 0;
    for (ASInt16 type : {kPathArt, kCompoundPathArt})
        for (const Art *art : All(type))
            if (doc->art(art->parent)->type != kCompoundPathArt) {
                ++shapes;
                EXPECT_FALSE(art->style.strokePaint());
                EXPECT_TRUE(art->attributes & kArtSelected);
            }
    // The square and the outlined stroke end as one selected shape with no stroke.
    EXPECT_EQ(shapes, 1u);
    ExpectSetsFreed();
}

// The message as the English language file could give it, in Mac Roman: 100 characters "é", each
// one byte there and two in the UTF-8 the host takes.
TEST_F(Normalise, ALongProgressMessageIsShortenedAndTheCounterStays)
{
    // Writes into the message table for this tag and restores the original text before any checks.
    char *message = const_cast<char *>(Tag2Msg("<kProgressTextShori>"));
    const std::string original = message;
    std::string platform, longMessage;
    for (int i = 0; i < 100; ++i) {
        platform += "\x8E";
        longMessage += "\xC3\xA9";
    }
    std::snprintf(message, kLanguageMessageSize, "%s", platform.c_str());
    ProgressCountSet(12);
    ProgressTextUpdate();
    std::snprintf(message, kLanguageMessageSize, "%s", original.c_str());

    const std::vector<std::string> shown = Journal("progress");
    ASSERT_EQ(shown.size(), 1u);
    const std::string &text = shown[0];
    // The 10-byte counter leaves at most 117 bytes of message, or 116 once only whole two-byte
    // characters are kept.
    EXPECT_LE(text.size(), 127u);
    const std::string counter = " (1 / 12) ";
    ASSERT_GT(text.size(), counter.size());
    EXPECT_EQ(text.substr(text.size() - counter.size()), counter);
    const std::string kept = text.substr(0, text.size() - counter.size());
    EXPECT_EQ(kept.size() % 2, 0u); // no character cut in half
    EXPECT_EQ(kept, longMessage.substr(0, kept.size()));
    EXPECT_GE(kept.size(), 114u);
}

// --- host failures

ASErr ExpandPluginArtOnce()
{
    // Wraps ExpandPluginArt for a step list that takes no arguments; the count is discarded.
    std::int32_t count = 0;
    return ExpandPluginArt(&count);
}

TEST_F(Normalise, HostFailuresEndTheStepWithTheirCode)
{
    const struct {
        const char *suite, *slot;
        std::function<ASErr()> step;
    } cases[] = {
        {kAIBlendStyleSuite, "SetBlendingMode", [] { return ExpandArtStyle(); }},
        {kAIArtSuite, "GetLayerOfArt", [] { return ExpandArtStyle(); }},
        {kAIArtSetSuite, "MatchingArtSet", [] { return ExpandArtStyle(); }},
        {kAIBlendStyleSuite, "SetBlendingMode", [] { return RunNormalisation(); }},
        {kAIArtSetSuite, "SelectedArtSet", [] { return ConvertPathFromRaster(); }},
        {kAIPathStyleSuite, "GetPathStyle", [] { return DeselectNoFillAndStrokePath(); }},
        {kAIGroupSuite, "GetGroupClipped", [] { return ClippingManagement(); }},
        {kAIArtSuite, "NewArt", [] { return ConvertPathFromRaster(); }},
        {kAIPathSuite, "SetPathSegments", [] { return ConvertPathFromRaster(); }},
        {kAISymbolSuite, "BreakLinkToSymbol", [] { return ExpandPluginArtOnce(); }},
        {kAIArtSuite, "SetArtUserAttr", [] { return ExpandPluginArtOnce(); }},
    };
    // Defined once; each case adds fresh art next to what the earlier cases left behind.
    DefineSymbol("Dot");
    for (auto &c : cases) {
        Art &art = Rect(0, 0, 10, 10);
        art.blendingMode = kAIDarkenBlendingMode;
        Art &group = host::model::AddGroup(*doc, Layer0());
        Rect(0, 0, 1, 1, group.id);
        Art &image = New(kPlacedArt);
        image.editExtra().bounds = {0, 10, 10, 0};
        Art &instance = SymbolInstance("Dot");
        for (Id id : {group.id, image.id, instance.id})
            Select(id);
        FailNext(c.suite, c.slot);
        // Each step must stop at the injected failure and return its code unchanged.
        EXPECT_EQ(c.step(), kBoom) << c.slot;
        ExpectSetsFreed();
        // Clears the injected failure so it cannot hit the next case.
        host_->faults().clear();
    }
}

TEST_F(Normalise, AFailingExpansionEndsTheRunWithItsCode)
{
    DefineSymbol("Dot");
    Art &instance = SymbolInstance("Dot");
    Select(instance.id);
    FailNext(kAIExpandSuite, "Expand");
    EXPECT_EQ(RunNormalisation(), kBoom);
    // The failing expansion ends the run before any progress is shown.
    EXPECT_TRUE(Journal("progress").empty());
    ExpectSetsFreed();
}

} // namespace
