// The host slots the commands need beyond the basic model: selecting a layer's art, the document
// view, file-format parameters, repeat art kinds, effects, layer-group copies, group paint, the
// refusal to unlock a layer, and the suites whose work the host does not do.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string_view>

#include "host/Host.h"
#include "host/model/Builder.h"
#include "host/model/DocumentJson.h"
#include "host/suites/ServedSuites.h"
#include "hostapi/AIAnnotator.h"
#include "hostapi/AIAnnotatorDrawer.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AIAssertion.h"
#include "hostapi/AIColorConversion.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIDocumentList.h"
#include "hostapi/AIDocumentView.h"
#include "hostapi/AIFilePath.h"
#include "hostapi/AIFolders.h"
#include "hostapi/AIHitTest.h"
#include "hostapi/AILayer.h"
#include "hostapi/AIMatchingArt.h"
#include "hostapi/AIMdMemory.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIPlaced.h"
#include "hostapi/AIRealBezier.h"
#include "hostapi/AIShapeConstruction.h"
#include "hostapi/AIStringFormatUtils.h"
#include "hostapi/AITool.h"

using namespace host::model;
using host::ToHandle;
using host::ToId;

namespace {

// Each test turns the ids kept in the fixture into art handles with this, and turns handles the
// suites hand back into ids again with ToId.
AIArtHandle H(Id id)
{
    return ToHandle<AIArtHandle>(id);
}

// The suite at the newest version the host serves.
template <typename T>
const T *Acquire(host::Host &h, const char *name)
{
    // If no served suite has this name, the version stays 0 and the acquire is still made, so the
    // failure shows in the EXPECT below, labelled with the name.
    std::int32_t version = 0;
    // The loop runs through every served suite, so a name listed twice takes the versions of its
    // last entry; the last value of Versions() is the one asked for.
    for (auto &suite : host::suites::ServedSuites())
        if (std::string_view(suite.name) == name)
            version = suite.Versions().back();
    const void *suite = nullptr;
    EXPECT_EQ(h.basicSuite()->AcquireSuite(name, version, &suite), kNoErr) << name;
    return static_cast<const T *>(suite);
}

// Each test gets a fresh Host with no document in it. The suite pointers are acquired once, in the
// constructor, before any document exists; the calls made through them later act on whatever
// document Sample has added by then.
class HostSlots : public ::testing::Test {
protected:
    HostSlots() : host_(host::HostOptions{})
    {
        art = Acquire<AIArtSuite>(host_, kAIArtSuite);
        sets = Acquire<AIArtSetSuite>(host_, kAIArtSetSuite);
        layers = Acquire<AILayerSuite>(host_, kAILayerSuite);
        styles = Acquire<AIPathStyleSuite>(host_, kAIPathStyleSuite);
        artStyles = Acquire<AIArtStyleSuite>(host_, kAIArtStyleSuite);
        document = Acquire<AIDocumentSuite>(host_, kAIDocumentSuite);
        views = Acquire<AIDocumentViewSuite>(host_, kAIDocumentViewSuite);
    }

    // "Top" holds a group g (members f in front of s) and a path p in front of it; "Bottom" a
    // rectangle r.
    Document &Sample()
    {
        // The new document's layer stays at index 1 and becomes "Bottom". "Top" is inserted above
        // it at index 0. Children are added back to front, so f goes in front of s and p in front
        // of g. The ids stored here are later used against the document that add returns.
        Document doc = NewDocument("sample", kDocCMYKColor, 200, 100);
        doc.insertLayer(doc.layers[0], kPlaceAbove, "Top");
        doc.layer(doc.layers[1])->title = "Bottom";
        r = AddRectangle(doc, LayerGroup(doc, 1), {0, 10, 10, 0}).id;
        g = AddGroup(doc, LayerGroup(doc, 0)).id;
        s = AddRectangle(doc, g, {20, 40, 40, 20}).id;
        f = AddRectangle(doc, g, {50, 60, 60, 50}).id;
        p = AddPath(doc, LayerGroup(doc, 0), {{0, 0}, {5, 5}}, false).id;
        return host_.documents().add(doc);
    }

    // Returns the selection in the order the art set indexes it. The expectations below read that
    // order as front to back, each layer's group before its art. The Count and Index results are
    // not checked; if the count fails, n stays 0 and the list is empty.
    std::vector<Id> Selected()
    {
        AIArtSet set = nullptr;
        EXPECT_EQ(sets->NewArtSet(&set), kNoErr);
        EXPECT_EQ(sets->SelectedArtSet(set), kNoErr);
        std::size_t n = 0;
        sets->CountArtSet(set, &n);
        std::vector<Id> ids;
        for (std::size_t i = 0; i < n; ++i) {
            AIArtHandle a = nullptr;
            sets->IndexArtSet(set, i, &a);
            ids.push_back(ToId(a));
        }
        sets->DisposeArtSet(&set);
        return ids;
    }

    // Index 0 is "Top" and index 1 is "Bottom", as Sample lays them out.
    AILayerHandle Layer(const Document &doc, std::size_t n) { return ToHandle<AILayerHandle>(doc.layers[n]); }

    host::Host host_;
    // These stay kNoId until Sample runs, so a test must call Sample before it uses any of them.
    Id r = kNoId, g = kNoId, s = kNoId, f = kNoId, p = kNoId;
    const AIArtSuite *art;
    const AIArtSetSuite *sets;
    const AILayerSuite *layers;
    const AIPathStyleSuite *styles;
    const AIArtStyleSuite *artStyles;
    const AIDocumentSuite *document;
    const AIDocumentViewSuite *views;
};

TEST_F(HostSlots, SelectingALayersArtSkipsLockedAndHiddenArtAndLeavesOtherLayers)
{
    Document &doc = Sample();
    // s is a member of g on "Top", so selecting that layer must leave it out.
    doc.edit(s)->attributes |= kArtLocked;
    // r is on "Bottom"; its selection shows whether selecting or deselecting "Top" reaches another
    // layer.
    ASSERT_EQ(art->SetArtUserAttr(H(r), kArtSelected, kArtSelected), kNoErr);

    ASSERT_EQ(layers->SelectArtOnLayer(Layer(doc, 0)), kNoErr);
    // The layer's group first, then its art; the locked member stays out, the other layer's
    // selection stays.
    EXPECT_EQ(Selected(), (std::vector<Id>{LayerGroup(doc, 0), p, g, f, r}));

    ASSERT_EQ(layers->DeselectArtOnLayer(Layer(doc, 0)), kNoErr);
    EXPECT_EQ(Selected(), (std::vector<Id>{r}));

    doc.edit(g)->attributes |= kArtHidden; // a hidden group is skipped with its members
    ASSERT_EQ(layers->SelectArtOnLayer(Layer(doc, 0)), kNoErr);
    EXPECT_EQ(Selected(), (std::vector<Id>{LayerGroup(doc, 0), p, r}));

    // The sub-layer goes to the front of "Bottom", so its group and its rectangle come before r in
    // the selection. "Top" keeps the selection made at 403, because only layer 1 is deselected
    // first.
    Id sub = doc.insertSubLayer(doc.layers[1], "Sub").id; // sub-layers' art is the layer's art
    Id inSub = AddRectangle(doc, doc.layer(sub)->group, {1, 2, 2, 1}).id;
    ASSERT_EQ(layers->DeselectArtOnLayer(Layer(doc, 1)), kNoErr);
    ASSERT_EQ(layers->SelectArtOnLayer(Layer(doc, 1)), kNoErr);
    EXPECT_EQ(Selected(), (std::vector<Id>{LayerGroup(doc, 0), p, LayerGroup(doc, 1), doc.layer(sub)->group, inSub, r}));

    // A handle that names no layer and a null handle both answer stale, not a crash.
    EXPECT_EQ(layers->SelectArtOnLayer(reinterpret_cast<AILayerHandle>(std::uintptr_t(0xbad))), kAIStaleHandleError);
    EXPECT_EQ(layers->DeselectArtOnLayer(nullptr), kAIStaleHandleError);
}

TEST_F(HostSlots, TheViewShowsTheActiveArtboard)
{
    AIRealRect bounds{};
    AIRealPoint centre{};
    ASInt32 count = 0;
    // With no document open, both calls refuse before any view exists.
    EXPECT_EQ(views->GetDocumentViewBounds(nullptr, &bounds), kAINoDocumentError);
    EXPECT_EQ(views->CountDocumentViews(&count), kAINoDocumentError);

    Document &doc = Sample();
    // The second artboard is only reported once activeArtboard points at it. Its centre is
    // ((300+700)/2, (500+100)/2) = (500, 300).
    doc.artboards.push_back({"second", {300, 500, 700, 100}});
    ASSERT_EQ(views->CountDocumentViews(&count), kNoErr);
    EXPECT_EQ(count, 1);
    AIDocumentViewHandle view = nullptr, none = nullptr;
    ASSERT_EQ(views->GetNthDocumentView(0, &view), kNoErr);
    EXPECT_EQ(views->GetNthDocumentView(1, &none), kAIIndexError);

    struct Case {
        int artboard;
        AIRealRect bounds;
        AIRealPoint centre;
    } cases[] = {{0, {0, 100, 200, 0}, {100, 50}}, {1, {300, 500, 700, 100}, {500, 300}}};
    for (const Case &c : cases) {
        doc.activeArtboard = c.artboard;
        // A null view handle reads the same bounds and centre as the one view the document has.
        for (AIDocumentViewHandle asked : {view, AIDocumentViewHandle(nullptr)}) {
            ASSERT_EQ(views->GetDocumentViewBounds(asked, &bounds), kNoErr);
            EXPECT_EQ(bounds.left, c.bounds.left);
            EXPECT_EQ(bounds.top, c.bounds.top);
            EXPECT_EQ(bounds.right, c.bounds.right);
            EXPECT_EQ(bounds.bottom, c.bounds.bottom);
            ASSERT_EQ(views->GetDocumentViewCenter(asked, &centre), kNoErr);
            EXPECT_EQ(centre.h, c.centre.h);
            EXPECT_EQ(centre.v, c.centre.v);
        }
    }
    // A null output pointer is refused, while zoom is a slot the host does not fill.
    EXPECT_EQ(views->GetDocumentViewCenter(view, nullptr), kSPBadParameterError);
    AIReal zoom = 0;
    EXPECT_EQ(views->GetDocumentViewZoom(view, &zoom), kHostNotImplementedError);

    // Once its document is closed, the old view handle reads as stale.
    ASSERT_TRUE(host_.documents().close(doc.id));
    EXPECT_EQ(views->GetDocumentViewCenter(view, &centre), kAIStaleHandleError);
}

TEST_F(HostSlots, ClearingFileFormatParametersNeedsADocumentAndKeepsTheFormat)
{
    // The call needs an open document. When one is open, it clears the parameters but keeps the
    // format name.
    EXPECT_EQ(document->ClearDocumentFileFormatParameters(), kAINoDocumentError);
    Document &doc = Sample();
    doc.fileFormat = "PDF File Format";
    EXPECT_EQ(document->ClearDocumentFileFormatParameters(), kNoErr);
    EXPECT_EQ(doc.fileFormat, "PDF File Format");
}

TEST_F(HostSlots, RepeatArtKindsAreMadeMeasuredAndKeptByName)
{
    Document &doc = Sample();
    // Each repeat kind must map to its own "kind" name in the JSON, so that reading the file back
    // gives the same art type.
    const std::map<ASInt16, const char *> kinds{{kRadialRepeatArt, "radialRepeat"},
                                                {kGridRepeatArt, "gridRepeat"},
                                                {kMirrorRepeatArt, "mirrorRepeat"},
                                                {kConcentricRepeatArt, "concentricRepeat"}};
    for (auto &[kind, name] : kinds) {
        SCOPED_TRACE(name);
        AIArtHandle made = nullptr;
        ASSERT_EQ(art->NewArt(kind, kPlaceInsideOnTop, H(LayerGroup(doc, 1)), &made), kNoErr);
        // Bounds written into the art's extra data are what GetArtBounds then reports, as the
        // right edge of 8 shows.
        doc.edit(ToId(made))->editExtra().bounds = {1, 9, 8, 2};
        AIRealRect measured{};
        ASSERT_EQ(art->GetArtBounds(made, &measured), kNoErr);
        EXPECT_EQ(measured.right, 8);
        const nlohmann::json text = host::model::ToJson(doc);
        EXPECT_NE(text.dump().find(std::string("\"kind\":\"") + name + "\""), std::string::npos);
        Document back = host::model::FromJson(text);
        bool found = false;
        // The art counts as found only if both the type and the stored top of 9 survive the round
        // trip through JSON.
        back.walkAll([&](const Art &a) { found = found || (a.type == kind && a.extra().bounds.top == 9); });
        EXPECT_TRUE(found);
    }
    AIArtHandle made = nullptr;
    // These type numbers are outside the kinds listed above, and NewArt refuses each of them as a
    // bad parameter.
    for (ASInt16 unknown : {ASInt16(13), ASInt16(16), ASInt16(21)})
        EXPECT_EQ(art->NewArt(unknown, kPlaceInsideOnTop, H(LayerGroup(doc, 1)), &made), kSPBadParameterError) << unknown;
}

TEST_F(HostSlots, TheEffectsSummaryCountsTheArtsEffectsByKind)
{
    Document &doc = Sample();
    // These are three effects of two kinds, so each mask below selects a known count.
    doc.edit(p)->editExtra().effects = {{"Drop Shadow", kAIRasterEffect}, {"Roughen", kAIVectorEffect}, {"Blur", kAIRasterEffect}};
    AIArtStyleHandle style = nullptr, plain = nullptr, layerStyle = nullptr;
    ASSERT_EQ(artStyles->GetArtStyle(H(p), &style), kNoErr);
    ASSERT_EQ(artStyles->GetArtStyle(H(r), &plain), kNoErr);
    ASSERT_EQ(artStyles->GetArtStyle(H(LayerGroup(doc, 0)), &layerStyle), kNoErr);
    struct Case {
        AIArtStyleHandle style;
        ASInt32 mask, summary;
    } cases[] = {{style, -1, 3 * 65536},
                 {style, kAIRasterEffect, 2 * 65536},
                 {style, kAIVectorEffect, 65536},
                 {style, 0, 0},
                 {plain, -1, 0},
                 {layerStyle, -1, 0},
                 {reinterpret_cast<AIArtStyleHandle>(std::uintptr_t(0xbad)), -1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(artStyles->GetEffectsSummary(c.style, c.mask), c.summary) << c.mask;

    // Kept by the document file.
    Document back = host::model::FromJson(host::model::ToJson(doc));
    std::vector<ArtExtra::Effect> read;
    back.walkAll([&](const Art &a) {
        if (!a.extra().effects.empty())
            read = a.extra().effects;
    });
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "Drop Shadow");
    EXPECT_EQ(read[1].kind, kAIVectorEffect);

    // Expanding the appearance leaves plain art: the effects, which this host does not draw, go.
    ASSERT_EQ(artStyles->ExpandArtStyle(H(p)), kNoErr);
    // The style handle taken before the expansion now summarises no effects, and the document is
    // marked modified.
    EXPECT_EQ(artStyles->GetEffectsSummary(style, -1), 0);
    EXPECT_TRUE(doc.modified);
}

TEST_F(HostSlots, ALayersGroupIsCopiedAsAnOrdinaryGroup)
{
    Document &doc = Sample();
    // The sub-layer goes to the front of "Top", so the copy's first child is its group.
    Id sub = doc.insertSubLayer(doc.layers[0], "Sub").id;
    AddRectangle(doc, doc.layer(sub)->group, {1, 2, 2, 1});
    ASSERT_EQ(art->SetArtUserAttr(H(LayerGroup(doc, 0)), kArtSelected, kArtSelected), kNoErr);

    AIArtHandle copy = nullptr;
    // The copy is placed at the bottom inside "Bottom"'s group, which puts it last in that group's
    // children.
    ASSERT_EQ(art->DuplicateArt(H(LayerGroup(doc, 0)), kPlaceInsideOnBottom, H(LayerGroup(doc, 1)), &copy), kNoErr);
    const Art *made = doc.art(ToId(copy));
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isLayerGroup);
    EXPECT_EQ(made->type, kGroupArt);
    EXPECT_EQ(made->extra().name, "Top");
    EXPECT_EQ(made->layer, doc.layers[1]);
    EXPECT_EQ(doc.art(LayerGroup(doc, 1))->children.back(), made->id);
    EXPECT_FALSE(made->attributes & kArtSelected); // the layer's mark stays with the layer
    // The whole tree came along, the sub-layer as a group of its own; no layer was made.
    ASSERT_EQ(made->children.size(), 3u);
    const Art *subCopy = doc.art(made->children.front());
    EXPECT_FALSE(subCopy->isLayerGroup);
    EXPECT_EQ(subCopy->extra().name, "Sub");
    EXPECT_EQ(subCopy->children.size(), 1u);
    EXPECT_EQ(doc.allLayersPreOrder().size(), 3u);
    // It is ordinary art: it can go again.
    EXPECT_EQ(art->DisposeArt(copy), kNoErr);
}

TEST_F(HostSlots, AGroupReadsUnpaintedAndPaintsWhatItShows)
{
    Document &doc = Sample();
    // g becomes a clip group: its back member s clips, the front member f is painted even-odd.
    doc.edit(g)->clipped = true;
    doc.edit(s)->style.edit()->clip = true;
    doc.edit(s)->style.edit()->fillPaint = false;
    doc.edit(f)->style.edit()->evenodd = true;
    Id compound = AddCompoundPath(doc, g).id;
    Id inCompound = AddRectangle(doc, compound, {5, 6, 6, 5}).id;

    AIPathStyle read{};
    // Reading a group's style gives no fill, no stroke and no clip, whatever its members carry.
    ASSERT_EQ(styles->GetPathStyle(H(g), &read), kNoErr);
    EXPECT_FALSE(read.fillPaint);
    EXPECT_FALSE(read.strokePaint);
    EXPECT_FALSE(read.clip);

    AIPathStyle paint = read;
    paint.fillPaint = true;
    paint.fill.color = Cmyk(0.25, 0.25, 0, 0);
    paint.strokePaint = false;
    paint.clip = true; // a group's clip flag is not its members'
    ASSERT_EQ(styles->SetPathStyle(H(g), &paint), kNoErr);
    // The fill reaches the painted members and the compound path's own member. Neither the group's
    // clip flag nor the stroke choice changes their clip.
    for (Id painted : {f, compound, inCompound}) {
        const AIPathStyle &got = doc.art(painted)->style;
        EXPECT_TRUE(got.fillPaint) << painted;
        EXPECT_EQ(got.fill.color.c.f.cyan, 0.25) << painted;
        EXPECT_FALSE(got.clip) << painted;
    }
    // Painting leaves each member's own settings alone: f keeps even-odd, and the clipping path s
    // keeps its clip and stays unfilled.
    EXPECT_TRUE(doc.art(f)->style.evenodd());
    EXPECT_TRUE(doc.art(s)->style.clip());
    EXPECT_FALSE(doc.art(s)->style.fillPaint());

    // A layer's group is refused for both reading and writing, unlike an ordinary group.
    EXPECT_EQ(styles->GetPathStyle(H(LayerGroup(doc, 0)), &read), kAIBadArtTypeError);
    EXPECT_EQ(styles->SetPathStyle(H(LayerGroup(doc, 0)), &paint), kAIBadArtTypeError);
}

TEST_F(HostSlots, ALayersLockIsRefusedInIsolationAndByInjection)
{
    Document &doc = Sample();
    doc.layer(doc.layers[1])->editable = false;
    // Isolating g refuses every change to a layer's editable state.
    doc.isolatedArt = g;
    // The state it has can be set; a change is refused with the application's 'PARM'.
    EXPECT_EQ(layers->SetLayerEditable(Layer(doc, 0), true), kNoErr);
    EXPECT_EQ(layers->SetLayerEditable(Layer(doc, 1), true), kAIRefusedError);
    EXPECT_FALSE(doc.layer(doc.layers[1])->editable);
    EXPECT_EQ(kAIRefusedError, ASErr(FourCC("PARM")));

    doc.isolatedArt = kNoId;
    // The fault is set at the call number after the ones made so far, so only the next
    // SetLayerEditable fails. The one after it unlocks the layer.
    const int made = host_.faults().calls(kAILayerSuite, "SetLayerEditable");
    host_.faults().inject(kAILayerSuite, "SetLayerEditable", made + 1, kAIRefusedError);
    EXPECT_EQ(layers->SetLayerEditable(Layer(doc, 1), true), kAIRefusedError);
    EXPECT_FALSE(doc.layer(doc.layers[1])->editable);
    EXPECT_EQ(layers->SetLayerEditable(Layer(doc, 1), true), kNoErr);
    EXPECT_TRUE(doc.layer(doc.layers[1])->editable);
}

// Each suite whose work the host does not do is served with every slot of its struct, and a call
// answers 'NImp' and is journaled, instead of reading past a table without slots.
TEST_F(HostSlots, SuitesWithoutWorkAnswerNotImplementedAndJournalTheCall)
{
    // Each case names a suite, the slot called, and a call that casts the acquired table to that
    // suite's struct.
    struct Case {
        const char *suite, *slot;
        std::function<ASErr(const void *)> call;
    };
    // These are the output targets that the lambdas capture by reference. Null handles are passed
    // wherever a call needs one, because the answer expected is the same whatever the arguments.
    AIRealRect rect{};
    AIReal real = 0;
    AIBoolean flag = false;
    ASInt32 count = 0;
    void *pointer = nullptr;
    AIArtHandle *handles = nullptr;
    const Case cases[] = {
        {kAIAnnotatorSuite, "CountAnnotators", [&](const void *t) { return static_cast<const AIAnnotatorSuite *>(t)->CountAnnotators(&count); }},
        {kAIAnnotatorDrawerSuite, "DrawRect", [&](const void *t) { return static_cast<const AIAnnotatorDrawerSuite *>(t)->DrawRect(nullptr, &rect, true); }},
        {kAIAssertionSuite, "ReportAssertion", [&](const void *t) { return static_cast<const AIAssertionSuite *>(t)->ReportAssertion(false, "m", "f", 1); }},
        {kAIColorConversionSuite, "ConvertSampleColor", [&](const void *t) { return static_cast<const AIColorConversionSuite *>(t)->ConvertSampleColor(0, &real, 1, &real); }},
        {kAIDocumentViewSuite, "SetDocumentViewZoom", [&](const void *t) { return static_cast<const AIDocumentViewSuite *>(t)->SetDocumentViewZoom(nullptr, 2); }},
        {kAIFilePathSuite, "NewFilePath", [&](const void *t) { return static_cast<const AIFilePathSuite *>(t)->NewFilePath("/tmp", nullptr); }},
        {kAIFoldersSuite, "FindFolder", [&](const void *t) { return static_cast<const AIFoldersSuite *>(t)->FindFolder(kAITemporaryFolder, false, nullptr); }},
        {kAIHitTestSuite, "IsHit", [&](const void *t) { return static_cast<const AIHitTestSuite *>(t)->IsHit(nullptr, &flag); }},
        {kAIMatchingArtSuite, "GetSelectedArt", [&](const void *t) { return static_cast<const AIMatchingArtSuite *>(t)->GetSelectedArt(&handles, &count); }},
        {kAIMdMemorySuite, "MdMemoryLock", [&](const void *t) { return static_cast<const AIMdMemorySuite *>(t)->MdMemoryLock(nullptr, &pointer); }},
        {kAIPlacedSuite, "GetPlacedBoundingBox", [&](const void *t) { return static_cast<const AIPlacedSuite *>(t)->GetPlacedBoundingBox(nullptr, &rect); }},
        {kAIRealBezierSuite, "AIRealBezierLength", [&](const void *t) { return static_cast<const AIRealBezierSuite *>(t)->AIRealBezierLength(nullptr, 1, &real); }},
        {kAIShapeConstructionSuite, "NewOval", [&](const void *t) { return static_cast<const AIShapeConstructionSuite *>(t)->NewOval(1, 0, 0, 1, false, nullptr); }},
        {kAIStringFormatUtilsSuite, "ParseNumber", [&](const void *t) { return static_cast<const AIStringFormatUtilsSuite *>(t)->ParseNumber("1", &real); }},
        {kAIToolSuite, "CountTools", [&](const void *t) { return static_cast<const AIToolSuite *>(t)->CountTools(&count); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suite);
        // Acquired as void, since each case does its own cast to the right struct.
        const void *table = Acquire<void>(host_, c.suite);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(c.call(table), kHostNotImplementedError);
        // The journal entry read is the last one, so the call itself must journal after the
        // acquire. It records the suite and slot names that the case lists.
        auto &last = host_.journal().entries().back();
        EXPECT_EQ(last["event"], "not-implemented");
        EXPECT_EQ(last["suite"], c.suite);
        EXPECT_EQ(last["slot"], c.slot);
    }
}

} // namespace
