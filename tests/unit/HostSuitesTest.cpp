// The model suites as a plug-in calls them: acquired through the basic suite of a running host.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <functional>

#include "host/Host.h"
#include "host/model/Builder.h"
#include "host/model/DocumentJson.h"
#include "hostapi/AIArt.h"
#include "hostapi/AIArtSet.h"
#include "hostapi/AIArtboard.h"
#include "hostapi/AIBlendStyle.h"
#include "hostapi/AICustomColor.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIDocumentList.h"
#include "hostapi/AIGradient.h"
#include "hostapi/AIGroup.h"
#include "hostapi/AILayer.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AIPanel.h"
#include "hostapi/AIPath.h"
#include "hostapi/AIPathStyle.h"
#include "hostapi/AIPreference.h"
#include "hostapi/AIRealMath.h"
#include "hostapi/AISwatchList.h"
#include "hostapi/AITag.h"
#include "hostapi/AIURL.h"
#include "hostapi/AIUndo.h"
#include "hostapi/AIUser.h"

namespace fs = std::filesystem;
using namespace host::model;
using host::ToHandle;
using host::ToId;

namespace {

// Drives a host::Host the way a plug-in would, and checks what the host does on disk. Each fixture
// test builds a host with its own preferences file and acquires every model suite through the
// basic suite, by name and version. It calls those suites on the document Sample() stores, passing
// handles made from model Ids with ToHandle and turning results back with ToId, so expectations
// compare Ids. Sample() must run before anything reads the stored ids. Free tests exercise
// host::Preferences on real files, plus menus, scripted answers, injected faults and the URL
// suite. Acquire reports a refused suite as a non-fatal failure naming it.
template <typename T>
const T *Acquire(host::Host &h, const char *name, ASInt32 version)
{
    // Starts null, so an acquisition that writes nothing hands back a null pointer instead of
    // garbage.
    const void *suite = nullptr;
    EXPECT_EQ(h.basicSuite()->AcquireSuite(name, version, &suite), kNoErr) << name;
    return static_cast<const T *>(suite);
}

// Shorthand used throughout to pass a model Id where a suite expects an art handle.
AIArtHandle H(Id id)
{
    return ToHandle<AIArtHandle>(id);
}

// Tests call the model through these suite pointers and inspect or steer the host's state through
// host_. Every pointer is set in the constructor, before any test body runs.
class HostSuites : public ::testing::Test {
protected:
    // host_ is declared first, so it is built from Options() before the body acquires suites from
    // it. The version numbers are the ones the tests need, and a host that refuses one fails the
    // test at construction.
    HostSuites() : host_(Options())
    {
        art = Acquire<AIArtSuite>(host_, kAIArtSuite, 1021);
        sets = Acquire<AIArtSetSuite>(host_, kAIArtSetSuite, 1009);
        group = Acquire<AIGroupSuite>(host_, kAIGroupSuite, 1005);
        path = Acquire<AIPathSuite>(host_, kAIPathSuite, 1012);
        style = Acquire<AIPathStyleSuite>(host_, kAIPathStyleSuite, 1014);
        blend = Acquire<AIBlendStyleSuite>(host_, kAIBlendStyleSuite, 1005);
        tags = Acquire<AITagSuite>(host_, kAITagSuite, 1004);
        custom = Acquire<AICustomColorSuite>(host_, kAICustomColorSuite, 1008);
        swatches = Acquire<AISwatchListSuite>(host_, kAISwatchListSuite, 1007);
        gradients = Acquire<AIGradientSuite>(host_, kAIGradientSuite, 1009);
        layers = Acquire<AILayerSuite>(host_, kAILayerSuite, 1013);
        document = Acquire<AIDocumentSuite>(host_, kAIDocumentSuite, 1019);
        documentList = Acquire<AIDocumentListSuite>(host_, kAIDocumentListSuite, 1011);
        artboards = Acquire<AIArtboardSuite>(host_, kAIArtboardSuite, 1004);
        undo = Acquire<AIUndoSuite>(host_, kAIUndoSuite, 1009);
        prefs = Acquire<AIPreferenceSuite>(host_, kAIPreferenceSuite, 1007);
        menu = Acquire<AIMenuSuite>(host_, kAIMenuSuite, 1011);
        user = Acquire<AIUserSuite>(host_, kAIUserSuite, 1019);
        math = Acquire<AIRealMathSuite>(host_, kAIRealMathSuite, 1005);
    }

    // Static, so the member initializer list can call it before the fixture object is complete.
    static host::HostOptions Options()
    {
        host::HostOptions o;
        // ctest runs the cases in parallel processes: each has a file of its own.
        o.prefsFile = fs::path(::testing::TempDir()) /
                      (std::string("prefs-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        // Removing a file left by an earlier run of the same case starts the store empty.
        // PreferencesNeverStoredReadAsSuccessUnchanged depends on its keys being absent.
        fs::remove(o.prefsFile);
        return o;
    }

    // Two layers: "Top" (a group of two rectangles, then a path) above "Bottom" (one rectangle).
    Document &Sample()
    {
        // The model document is built locally and handed to the host only at the end, so no suite
        // sees it half made.
        Document doc = NewDocument("sample", 2, 200, 200);
        // Inserting above the first layer makes the new layer index 0. The layer that was first
        // moves to index 1, and that is the one retitled next.
        Layer &top = doc.insertLayer(doc.layers[0], kPlaceAbove, "Top");
        doc.layer(doc.layers[1])->title = "Bottom";
        Id topGroup = top.group;
        // LayerGroup(doc, 1) is the group of the layer at index 1, which is Bottom once the
        // insertion above has shifted it.
        bottomRect = AddRectangle(doc, LayerGroup(doc, 1), {0, 10, 10, 0}).id;
        // Each addition goes in front of what its parent already holds. The tree walk shows this:
        // the group, added after the path, is Top's first child, and first, added last, is the
        // group's front member.
        pathId = AddPath(doc, topGroup, {{0, 0}, {5, 5}}, false).id;
        groupId = AddGroup(doc, topGroup).id;
        second = AddRectangle(doc, groupId, {20, 40, 40, 20}).id;
        first = AddRectangle(doc, groupId, {50, 60, 60, 50}).id;
        // The reference returned is the document the host holds, the one the suites act on; the
        // local doc is not used after this.
        return host_.documents().add(doc);
    }

    host::Host host_;
    // Filled by Sample(); they stay kNoId in tests that never call it.
    Id bottomRect = kNoId, pathId = kNoId, groupId = kNoId, first = kNoId, second = kNoId;
    const AIArtSuite *art;
    const AIArtSetSuite *sets;
    const AIGroupSuite *group;
    const AIPathSuite *path;
    const AIPathStyleSuite *style;
    const AIBlendStyleSuite *blend;
    const AITagSuite *tags;
    const AICustomColorSuite *custom;
    const AISwatchListSuite *swatches;
    const AIGradientSuite *gradients;
    const AILayerSuite *layers;
    const AIDocumentSuite *document;
    const AIDocumentListSuite *documentList;
    const AIArtboardSuite *artboards;
    const AIUndoSuite *undo;
    const AIPreferenceSuite *prefs;
    const AIMenuSuite *menu;
    const AIUserSuite *user;
    const AIRealMathSuite *math;
};

// Return codes are ignored, so a set whose count fails reads as empty. Ids come back in the set's
// own index order, which the tests compare exactly.
std::vector<Id> Members(const AIArtSetSuite *sets, AIArtSet set)
{
    std::size_t n = 0;
    sets->CountArtSet(set, &n);
    std::vector<Id> ids;
    for (std::size_t i = 0; i < n; ++i) {
        AIArtHandle a;
        sets->IndexArtSet(set, i, &a);
        ids.push_back(ToId(a));
    }
    return ids;
}

// Checks that set listings are pre-order (a container before its members) and walk the layers from
// top to bottom.
TEST_F(HostSuites, ArtSetsListPreOrderLayersTopToBottom)
{
    Document &doc = Sample();
    // Only the group, the path and Bottom's rectangle are marked; the group's two members are left
    // for the host to mark.
    for (Id id : {bottomRect, groupId, pathId})
        ASSERT_EQ(art->SetArtUserAttr(H(id), kArtSelected, kArtSelected), kNoErr);

    AIArtSet set = nullptr;
    ASSERT_EQ(sets->NewArtSet(&set), kNoErr);
    ASSERT_EQ(sets->SelectedArtSet(set), kNoErr);
    // Selecting the group selected its members; the group comes before them.
    EXPECT_EQ(Members(sets, set), (std::vector<Id>{groupId, first, second, pathId, bottomRect}));

    // A rectangle counts as path art, so both rectangles and the path match while the group drops
    // out.
    AIArtSpec paths{kPathArt, kArtSelected, kArtSelected};
    ASSERT_EQ(sets->MatchingArtSet(&paths, 1, set), kNoErr);
    EXPECT_EQ(Members(sets, set), (std::vector<Id>{first, second, pathId, bottomRect}));

    // A mask of 0 tests no attribute, so every art matches whatever its marks: the group, its two
    // members, the path and the rectangle.
    AIArtSpec any{kAnyArtType, 0, 0};
    ASSERT_EQ(sets->MatchingArtSet(&any, 1, set), kNoErr);
    EXPECT_EQ(Members(sets, set).size(), 5u); // layer groups are never matched

    // A layer's set holds its layer group and then only the top-level art; the group's members
    // first and second are not listed.
    ASSERT_EQ(sets->LayerArtSet(ToHandle<AILayerHandle>(doc.layers[0]), set), kNoErr);
    EXPECT_EQ(Members(sets, set), (std::vector<Id>{LayerGroup(doc, 0), groupId, pathId}));

    AIArtHandle member;
    // The set now has three members, so index 3 is one past the end. Bottom's rectangle was never
    // in this set.
    EXPECT_EQ(sets->IndexArtSet(set, 3, &member), kAIIndexError);
    EXPECT_EQ(sets->RemoveArtFromArtSet(set, H(bottomRect)), kAINotFoundError);
    // Disposing also nulls the caller's variable, which the next check reads.
    ASSERT_EQ(sets->DisposeArtSet(&set), kNoErr);
    EXPECT_EQ(set, nullptr);
    // The document's address is a pointer the suite never handed out as a set, so disposing it
    // must fail without effect.
    AIArtSet stale = reinterpret_cast<AIArtSet>(&doc);
    EXPECT_EQ(sets->DisposeArtSet(&stale), kAIStaleHandleError);
}

// Which art each kind of set lists, as the selection changes. Names: T and B the layer groups of
// "Top" and "Bottom", E that of an empty layer below them; g the group with its members f (front) and s; p the path; r the rectangle.
TEST_F(HostSuites, ArtSetMembershipPerKind)
{
    // Insertion below all makes this layer index 2, the index its group is looked up by in the
    // table.
    Document &doc = Sample();
    const Id emptyLayer = doc.insertLayer(kNoId, kPlaceBelowAll, "Empty").id;
    const std::map<char, Id> ids{{'T', LayerGroup(doc, 0)}, {'B', LayerGroup(doc, 1)}, {'E', LayerGroup(doc, 2)},
                                 {'g', groupId}, {'f', first}, {'s', second}, {'p', pathId}, {'r', bottomRect}};
    // Each kind selects which set call fills the set in the switch below.
    enum Kind { Selected, SelectedAny, SelectedPaths, AllArt, AllGroups, TopLayer, EmptyLayer };
    struct Case {
        const char *what;
        // Each string is a sequence of letters from the legend above.
        const char *select, *deselect; // art set to selected, then cleared, in this order
        Kind kind;
        const char *members;
    };
    // Reading a row: "Tgp" selected then "T" deselected, listed as Selected, gives g f s p.
    // Selecting g marked f and s, and clearing T's mark left its art as it was.
    const Case cases[] = {
        {"nothing selected", "", "", Selected, ""},
        {"every art of a kind, no layer group", "", "", AllArt, "gfspr"},
        {"groups, no layer group", "", "", AllGroups, "g"},
        {"a layer's set: its group, then its top-level art", "", "", TopLayer, "Tgp"},
        {"a layer's set without art holds its group alone", "", "", EmptyLayer, "E"},
        {"a marked layer group leads the selection", "Tp", "", Selected, "Tp"},
        {"its mark selects none of its art", "T", "", Selected, "T"},
        {"matching the selected attribute", "T", "", SelectedAny, "T"},
        {"a marked layer group matches as a group", "Tg", "", AllGroups, "Tg"},
        {"and is art of any kind while marked", "B", "", AllArt, "gfspBr"},
        {"a marked layer group is not a path", "Tp", "", SelectedPaths, "p"},
        {"a selected container selects its members", "g", "", Selected, "gfs"},
        {"a deselected member clears its ancestors' marks", "Tg", "f", Selected, "s"},
        {"clearing a layer group's mark keeps its art selected", "Tgp", "T", Selected, "gfsp"},
        {"layers top to bottom", "rB", "", Selected, "Br"},
        {"an empty marked layer lists its group alone", "E", "", SelectedAny, "E"},
    };
    // Rows run in order on one document, so each row first resets every mark itself.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The selected bit is cleared straight on the model objects, layer groups included, so no
        // mark from the previous row carries over.
        for (auto &[name, id] : ids)
            doc.edit(id)->attributes &= ~kArtSelected;
        // Order matters. In the row "Tg" then "f", selecting g marks f and s; deselecting f then
        // clears the marks of g and T, which leaves only s.
        for (const char *n = c.select; *n; ++n)
            ASSERT_EQ(art->SetArtUserAttr(H(ids.at(*n)), kArtSelected, kArtSelected), kNoErr);
        for (const char *n = c.deselect; *n; ++n)
            ASSERT_EQ(art->SetArtUserAttr(H(ids.at(*n)), kArtSelected, 0), kNoErr);

        // A fresh set per row, disposed at the end of the row, so no set's earlier members can
        // leak into the next listing.
        AIArtSet set = nullptr;
        ASSERT_EQ(sets->NewArtSet(&set), kNoErr);
        // Each spec is a type with a mask and a value: an attribute matches when its masked bits
        // equal the value, so a mask of 0 accepts all.
        const AIArtSpec selectedAny{kAnyArtType, kArtSelected, kArtSelected};
        const AIArtSpec selectedPaths{kPathArt, kArtSelected, kArtSelected};
        const AIArtSpec any{kAnyArtType, 0, 0};
        const AIArtSpec groups{kGroupArt, 0, 0};
        switch (c.kind) {
        case Selected: ASSERT_EQ(sets->SelectedArtSet(set), kNoErr); break;
        case SelectedAny: ASSERT_EQ(sets->MatchingArtSet(&selectedAny, 1, set), kNoErr); break;
        case SelectedPaths: ASSERT_EQ(sets->MatchingArtSet(&selectedPaths, 1, set), kNoErr); break;
        case AllArt: ASSERT_EQ(sets->MatchingArtSet(&any, 1, set), kNoErr); break;
        case AllGroups: ASSERT_EQ(sets->MatchingArtSet(&groups, 1, set), kNoErr); break;
        case TopLayer: ASSERT_EQ(sets->LayerArtSet(ToHandle<AILayerHandle>(doc.layers[0]), set), kNoErr); break;
        case EmptyLayer: ASSERT_EQ(sets->LayerArtSet(ToHandle<AILayerHandle>(emptyLayer), set), kNoErr); break;
        }
        // Built in the row's letter order, because Members returns the set's order and the
        // comparison is exact.
        std::vector<Id> expected;
        for (const char *n = c.members; *n; ++n)
            expected.push_back(ids.at(*n));
        EXPECT_EQ(Members(sets, set), expected);
        ASSERT_EQ(sets->DisposeArtSet(&set), kNoErr);
    }
}

TEST_F(HostSuites, SelectionMarksMembersAndAncestors)
{
    Sample();
    // Selecting one member only: the group must read as part of the selection but neither selected
    // nor fully selected.
    ASSERT_EQ(art->SetArtUserAttr(H(first), kArtSelected, kArtSelected), kNoErr);
    ASInt32 attr = 0;
    // Asking for three bits at once returns just the bits that are set, so only the
    // part-of-selection bit may come back.
    ASSERT_EQ(art->GetArtUserAttr(H(groupId), kArtSelected | kArtFullySelected | kArtPartOfSelection, &attr), kNoErr);
    EXPECT_EQ(attr, kArtPartOfSelection);

    // Selecting the container selects each member, and the container then reads as fully selected.
    ASSERT_EQ(art->SetArtUserAttr(H(groupId), kArtSelected, kArtSelected), kNoErr);
    ASSERT_EQ(art->GetArtUserAttr(H(second), kArtSelected, &attr), kNoErr);
    EXPECT_EQ(attr, kArtSelected);
    ASSERT_EQ(art->GetArtUserAttr(H(groupId), kArtFullySelected, &attr), kNoErr);
    EXPECT_EQ(attr, kArtFullySelected);

    // Deselecting the container clears its members again, so first reads 0.
    ASSERT_EQ(art->SetArtUserAttr(H(groupId), kArtSelected, 0), kNoErr);
    ASSERT_EQ(art->GetArtUserAttr(H(first), kArtSelected, &attr), kNoErr);
    EXPECT_EQ(attr, 0);
}

TEST_F(HostSuites, TreeWalkAndStaleHandles)
{
    Document &doc = Sample();
    AIArtHandle a = nullptr;
    // The first art of a layer is its layer group, not the first art placed in it.
    ASSERT_EQ(art->GetFirstArtOfLayer(ToHandle<AILayerHandle>(doc.layers[0]), &a), kNoErr);
    EXPECT_EQ(ToId(a), LayerGroup(doc, 0));
    // The same variable is both input and output; each call replaces it with the next art in the
    // walk.
    ASSERT_EQ(art->GetArtFirstChild(a, &a), kNoErr);
    EXPECT_EQ(ToId(a), groupId);
    ASSERT_EQ(art->GetArtSibling(a, &a), kNoErr);
    EXPECT_EQ(ToId(a), pathId);
    // Past the last sibling the call still succeeds and yields null, so the end of a list is not
    // an error.
    ASSERT_EQ(art->GetArtSibling(a, &a), kNoErr);
    EXPECT_EQ(a, nullptr);
    ASSERT_EQ(art->GetArtParent(H(first), &a), kNoErr);
    EXPECT_EQ(ToId(a), groupId);

    // Disposing a container disposes its members too: first goes stale along with the group.
    ASSERT_EQ(art->DisposeArt(H(groupId)), kNoErr);
    ASInt16 type;
    for (Id gone : {groupId, first})
        EXPECT_EQ(art->GetArtType(H(gone), &type), kAIStaleHandleError);
    // A pointer that names no art the host made is reported the same way as a disposed one.
    EXPECT_EQ(art->GetArtType(reinterpret_cast<AIArtHandle>(std::uintptr_t(0xdeadbeef)), &type), kAIStaleHandleError);
    EXPECT_FALSE(art->ValidArt(H(groupId), true));
    EXPECT_TRUE(art->ValidArt(H(pathId), false));
    // A layer group belongs to its layer and cannot be disposed through the art suite.
    EXPECT_EQ(art->DisposeArt(H(LayerGroup(doc, 0))), kSPBadParameterError);
    // A null out-pointer is rejected as a bad parameter before the art type is checked. With a
    // real pointer, the same layer group fails as the wrong art type.
    EXPECT_EQ(path->GetPathSegmentCount(H(LayerGroup(doc, 0)), nullptr), kSPBadParameterError);
    ASInt16 count;
    EXPECT_EQ(path->GetPathSegmentCount(H(LayerGroup(doc, 0)), &count), kAIBadArtTypeError);
}

TEST_F(HostSuites, UndoReturnsTheDocumentToItsSnapshotAfterChangesOfEveryKind)
{
    Document &doc = Sample();
    // The snapshot is taken after the transaction opens, so it is exactly the state that the undo
    // below must restore.
    host_.documents().beginTransaction();
    const Document snapshot = doc;

    AIArtHandle made;
    ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, H(groupId), &made), kNoErr);
    // Two segments for the new path: the first a smooth point with distinct handles, the second a
    // corner.
    AIPathSegment segs[2] = {{{1, 1}, {1, 1}, {2, 2}, false}, {{3, 3}, {3, 3}, {3, 3}, true}};
    ASSERT_EQ(path->SetPathSegments(made, 0, 2, segs), kNoErr);
    ASSERT_EQ(path->SetPathClosed(made, true), kNoErr);
    ASSERT_EQ(art->DisposeArt(H(first)), kNoErr);
    // Moves the path out of Top into Bottom's layer group, at the back.
    ASSERT_EQ(art->ReorderArt(H(pathId), kPlaceInsideOnBottom, H(LayerGroup(doc, 1))), kNoErr);
    AIArtHandle copy;
    ASSERT_EQ(art->DuplicateArt(H(second), kPlaceAbove, H(bottomRect), &copy), kNoErr);
    // Hidden is in the mask but not in the value, so it is cleared while selected and locked are
    // set.
    ASSERT_EQ(art->SetArtUserAttr(H(second), kArtSelected | kArtLocked | kArtHidden, kArtSelected | kArtLocked), kNoErr);
    ASSERT_EQ(art->SetArtName(H(second), "renamed"), kNoErr);
    ASSERT_EQ(path->ReversePathSegments(H(second)), kNoErr);
    ASSERT_EQ(group->SetGroupClipped(H(groupId), true), kNoErr);
    ASSERT_EQ(blend->SetBlendingMode(H(bottomRect), kAIScreenBlendingMode), kNoErr);
    ASSERT_EQ(blend->SetOpacity(H(bottomRect), 0.5), kNoErr);
    ASSERT_EQ(blend->SetIsolated(H(bottomRect), true), kNoErr);
    ASSERT_EQ(tags->SetTag(H(bottomRect), "k", "v"), kNoErr);
    AICustomColorHandle spot;
    AICustomColor cut = SpotCmyk(0, 1, 0, 0);
    ASSERT_EQ(custom->NewCustomColor(&cut, "CutContour", &spot), kNoErr);
    AIPathStyle st = Stroked(Gray(0), 1);
    st.stroke.color.kind = kCustomColor;
    st.stroke.color.c.c = {spot, 0};
    // The stroke now refers to the spot colour, which is deleted later in the same transaction.
    // Undo must bring back both the colour and the reference.
    ASSERT_EQ(style->SetPathStyle(H(bottomRect), &st), kNoErr);
    AIGradientHandle gradient;
    ASSERT_EQ(gradients->NewGradient(&gradient), kNoErr);
    AISwatchListRef list;
    AISwatchRef swatch;
    ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), kNoErr);
    ASSERT_EQ(swatches->InsertNthSwatch(list, -1, &swatch), kNoErr);
    AILayerHandle layer;
    ASSERT_EQ(layers->InsertLayer(nullptr, kPlaceAboveAll, &layer), kNoErr);
    // doc.layers.back() is still Bottom here, since the new layer went above all. The same layer
    // is hidden, renamed and then deleted at the end.
    ASSERT_EQ(layers->SetLayerVisible(ToHandle<AILayerHandle>(doc.layers.back()), false), kNoErr);
    ASSERT_EQ(layers->SetLayerTitle(ToHandle<AILayerHandle>(doc.layers.back()), "B2"), kNoErr);
    ASSERT_EQ(layers->SetCurrentLayer(layer), kNoErr);
    AIRealRect board{0, 50, 50, 0};
    ASInt32 index;
    ASSERT_EQ(artboards->AddArtboard(&board, nullptr, &index), kNoErr);
    ASSERT_EQ(document->SetDocumentRulerUnits(kMillimetersUnits), kNoErr);
    ASSERT_EQ(document->SetDocumentColorModel(kDocRGBColor), kNoErr);
    ASSERT_EQ(document->SetDocumentBleeds(&board), kNoErr);
    AIGradientStop stop{60, 40, Gray(0.25), 0.5};
    ASInt16 stopIndex;
    ASSERT_EQ(gradients->InsertGradientStop(gradient, &stop, &stopIndex), kNoErr);
    ASSERT_EQ(gradients->SetGradientType(gradient, kRadialGradient), kNoErr);
    ASSERT_EQ(custom->DeleteCustomColor(spot), kNoErr); // the stroke turns process
    ASSERT_EQ(layers->DeleteLayer(ToHandle<AILayerHandle>(doc.layers.back())), kNoErr);
    // Even the modified flag is part of what the undo must restore.
    ASSERT_EQ(document->SetDocumentModified(false), kNoErr);
    // Guards the test itself: had the changes left the document equal, the equality after undo
    // would prove nothing.
    ASSERT_FALSE(SameDocument(snapshot, doc));

    ASSERT_EQ(undo->UndoChanges(), kNoErr);
    // The current document is read anew, so the check holds whichever object the host restored.
    Document &after = *host_.documents().current();
    // On failure both documents are printed as JSON, so the difference can be read off the output.
    EXPECT_TRUE(SameDocument(snapshot, after)) << ToJson(snapshot, true).dump(1) << "\n---\n"
                                               << ToJson(after, true).dump(1);
    // A handle survives undo; art made in the transaction is gone.
    EXPECT_TRUE(art->ValidArt(H(first), false));
    EXPECT_FALSE(art->ValidArt(made, true));
    ASInt16 type;
    // Art made during the transaction, duplicates included, has stale handles after the undo.
    EXPECT_EQ(art->GetArtType(copy, &type), kAIStaleHandleError);
    host_.documents().endTransaction();
    // Undo is only allowed inside a transaction; once it has ended, the call is refused.
    EXPECT_EQ(undo->UndoChanges(), kSPBadParameterError); // outside any transaction
}

// An undo costs what the transaction changed: reading art, whatever the call, copies none, and a
// change copies the art it changes once.
TEST_F(HostSuites, ReadingArtInATransactionCopiesNothing)
{
    Document &doc = Sample();
    // Every read below happens inside this one transaction, so any copy made for undo would show
    // in copiesMade.
    host_.documents().beginTransaction();
    // Layer groups are included, so reads of every kind of art are covered.
    for (Id id : {LayerGroup(doc, 0), LayerGroup(doc, 1), bottomRect, pathId, groupId, first, second}) {
        SCOPED_TRACE(id);
        ASInt16 type;
        ASInt32 attributes;
        AIArtHandle related;
        AILayerHandle layer;
        AIRealRect bounds;
        AIPathStyle paint;
        const char *name;
        AIBoolean isDefault;
        EXPECT_EQ(art->GetArtType(H(id), &type), kNoErr);
        EXPECT_EQ(art->GetArtUserAttr(H(id), kArtSelected | kArtLocked | kArtHidden | kArtFullySelected, &attributes), kNoErr);
        EXPECT_EQ(art->GetArtParent(H(id), &related), kNoErr);
        EXPECT_EQ(art->GetArtFirstChild(H(id), &related), kNoErr);
        EXPECT_EQ(art->GetArtSibling(H(id), &related), kNoErr);
        EXPECT_EQ(art->GetLayerOfArt(H(id), &layer), kNoErr);
        EXPECT_EQ(art->GetArtTransformBounds(H(id), nullptr, kWStrokeBounds, &bounds), kNoErr);
        EXPECT_EQ(art->GetArtName(H(id), &name, &isDefault), kNoErr);
        EXPECT_TRUE(art->ValidArt(H(id), true));
        // The result is not checked because layer groups refuse a style read; only the absence of
        // copies matters here.
        style->GetPathStyle(H(id), &paint);
        // Setting what is there already is a read as well.
        EXPECT_EQ(art->SetArtUserAttr(H(id), kArtLocked, attributes & kArtLocked), kNoErr);
    }
    AIArtSet set = nullptr;
    AIArtSpec any{kAnyArtType, 0, 0};
    ASSERT_EQ(sets->NewArtSet(&set), kNoErr);
    ASSERT_EQ(sets->MatchingArtSet(&any, 1, set), kNoErr);
    ASSERT_EQ(sets->DisposeArtSet(&set), kNoErr);
    AIPathStyle current{};
    ASSERT_EQ(style->GetPathStyle(H(first), &current), kNoErr);
    // Storing the style just read is a write of equal content, and it must not copy either.
    ASSERT_EQ(style->SetPathStyle(H(first), &current), kNoErr);
    // copiesMade counts the art copied for undo during this transaction.
    EXPECT_EQ(doc.arts.copiesMade(), 0u);

    // Two changes to the same art in one transaction copy it once, so the count goes to 1 and
    // stays there.
    ASSERT_EQ(blend->SetOpacity(H(first), 0.5), kNoErr);
    ASSERT_EQ(blend->SetOpacity(H(first), 0.25), kNoErr);
    EXPECT_EQ(doc.arts.copiesMade(), 1u);
    host_.documents().endTransaction();
}

TEST_F(HostSuites, EachHostMessageIsOneTransaction)
{
    Sample();
    // The entry-point lambda captures nothing, so what it needs lives in statics set just below.
    static const AIArtSuite *sArt;
    static const AIUndoSuite *sUndo;
    static Id sTarget;
    sArt = art;
    sUndo = undo;
    sTarget = groupId;
    // A plug-in that changes the document, and undoes its changes when the selector says so.
    SPPlugin *plugin = host_.addPlugin(
        [](const char *, const char *selector, void *) -> ASErr {
            AIArtHandle made;
            sArt->NewArt(kPathArt, kPlaceInsideOnTop, ToHandle<AIArtHandle>(sTarget), &made);
            if (std::string(selector) == "fail")
                return sUndo->UndoChanges();
            return kNoErr;
        },
        "Changer.aip");
    SPInterfaceMessage message{};
    // The document as text before any message, to compare whole states.
    std::string before = DocumentText(*host_.documents().current());
    // The send succeeds because the undo inside the message succeeded; the document must be as
    // before.
    ASSERT_EQ(host_.send(plugin, "Test", "fail", &message), kNoErr);
    EXPECT_EQ(DocumentText(*host_.documents().current()), before);
    // An undone message leaves nothing in the history.
    EXPECT_EQ(host_.documents().undoHistoryLength(), 0);

    // The same change kept makes exactly one history entry.
    ASSERT_EQ(host_.send(plugin, "Test", "keep", &message), kNoErr);
    EXPECT_NE(DocumentText(*host_.documents().current()), before);
    EXPECT_EQ(host_.documents().undoHistoryLength(), 1);
}

// A transaction counts in the undo history when it changed the document, whatever the call: a
// setter that stores what is already there, or a change taken back by the undo, leaves the history
// as it was; a real change (the selection too) and the modified flag alone each count.
TEST_F(HostSuites, TheHistoryCountsATransactionOnlyWhenItChangedTheDocument)
{
    Sample();
    AILayerHandle layer = nullptr;
    // Layer 0 is Top, which Sample() makes visible.
    ASSERT_EQ(layers->GetNthLayer(0, &layer), kNoErr);
    const AIArtHandle rect = H(first);
    // Captured once, before any row runs, so "the art's own style again" stores an unchanged
    // style.
    AIPathStyle current{};
    ASSERT_EQ(style->GetPathStyle(rect, &current), kNoErr);
    // Rows run in order and each depends on what earlier rows left. For example, "selecting the
    // selected" follows "selecting", and clearing the modified flag counts once because earlier
    // rows set it, then counts 0 the second time.
    const struct {
        const char *what;
        std::function<void()> change;
        int counted;
    } cases[] = {
        {"the layer made visible again", [&] { layers->SetLayerVisible(layer, true); }, 0},
        {"the layer hidden", [&] { layers->SetLayerVisible(layer, false); }, 1},
        {"the layer's own title again", [&] {
             const char *title = nullptr;
             layers->GetLayerTitle(layer, &title);
             const std::string same = title;
             layers->SetLayerTitle(layer, same.c_str());
         }, 0},
        {"the art's own style again", [&] { style->SetPathStyle(rect, &current); }, 0},
        {"a new fill colour", [&] {
             AIPathStyle changed = current;
             changed.fill.color.kind = kGrayColor;
             changed.fill.color.c.g.gray = 0.25;
             style->SetPathStyle(rect, &changed);
         }, 1},
        {"the opacity it has", [&] { blend->SetOpacity(rect, 1); }, 0},
        {"a new opacity", [&] { blend->SetOpacity(rect, 0.5); }, 1},
        {"unlocking art that is not locked", [&] { art->SetArtUserAttr(rect, kArtLocked, 0); }, 0},
        {"locking", [&] { art->SetArtUserAttr(rect, kArtLocked, kArtLocked); }, 1},
        {"selecting", [&] { art->SetArtUserAttr(rect, kArtSelected, kArtSelected); }, 1},
        {"selecting the selected", [&] { art->SetArtUserAttr(rect, kArtSelected, kArtSelected); }, 0},
        {"a new art, undone", [&] {
             AIArtHandle made = nullptr;
             art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made);
             undo->UndoChanges();
         }, 0},
        {"a new art", [&] {
             AIArtHandle made = nullptr;
             art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made);
         }, 1},
        {"the modified flag cleared", [&] { document->SetDocumentModified(false); }, 1},
        {"the modified flag cleared again", [&] { document->SetDocumentModified(false); }, 0},
    };
    // Each row runs in a transaction of its own; the history must grow by exactly the row's count.
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = host_.documents().undoHistoryLength();
        host_.documents().beginTransaction();
        c.change();
        host_.documents().endTransaction();
        EXPECT_EQ(host_.documents().undoHistoryLength() - before, c.counted);
    }
}

TEST_F(HostSuites, PathSegmentsAndMeasures)
{
    Sample();
    AIArtHandle p = H(second); // (20,20) (20,40) (40,40) (40,20): clockwise
    AIReal area = 0, length = 0;
    // A 20 by 20 square encloses 400, positive for this clockwise order.
    ASSERT_EQ(path->GetPathArea(p, &area), kNoErr);
    EXPECT_NEAR(area, 400, 1e-9);
    // The perimeter is 4 × 20 = 80.
    ASSERT_EQ(path->GetPathLength(p, &length, 1), kNoErr);
    EXPECT_NEAR(length, 80, 1e-9);
    // Reversing the direction flips the sign of the area to -400, which shows the area is signed
    // by orientation.
    ASSERT_EQ(path->ReversePathSegments(p), kNoErr);
    ASSERT_EQ(path->GetPathArea(p, &area), kNoErr);
    EXPECT_NEAR(area, -400, 1e-9);

    AIPathSegment seg[4];
    // Three segments from index 2 would need indices 2 to 4, but the path has only 0 to 3.
    EXPECT_EQ(path->GetPathSegments(p, 2, 3, seg), kAIIndexError);
    ASSERT_EQ(path->GetPathSegments(p, 0, 4, seg), kNoErr);
    // After deleting the first two, the path holds the old segments 2 and 3. Inserting the old 0
    // and 1 at index 2 gives the order 2, 3, 0, 1.
    ASSERT_EQ(path->DeletePathSegments(p, 0, 2), kNoErr);
    ASSERT_EQ(path->InsertPathSegments(p, 2, 2, seg), kNoErr); // at the end: the start rotated by two
    AIPathSegment now[4];
    ASSERT_EQ(path->GetPathSegments(p, 0, 4, now), kNoErr);
    // So the new index 0 is the old index 2, and the new index 2 is the old index 0.
    EXPECT_EQ(now[0].p.h, seg[2].p.h);
    EXPECT_EQ(now[2].p.v, seg[0].p.v);

    AIRealRect bounds;
    // The group's bounds are the union of its rectangles {20,40,40,20} and {50,60,60,50}: left 20
    // and top 60.
    ASSERT_EQ(art->GetArtBounds(H(groupId), &bounds), kNoErr);
    EXPECT_EQ(bounds.left, 20);
    EXPECT_EQ(bounds.top, 60);
}

// Paths reach the store in the platform encoding: the bytes come back exactly, in this run and
// from the file in the next.
TEST_F(HostSuites, PreferenceTextsInThePlatformEncodingComeBackByteForByte)
{
    const std::string macRoman = "/tmp/Caf\x8e/R\x8esum\x8e \xa5 \xff.eps", utf8 = "/tmp/Caf\xc3\xa9.eps";
    // Stored under the same prefix as a UTF-8 value, so both kinds of text sit side by side in one
    // file.
    ASSERT_EQ(prefs->PutStringPreference("Tessaline", "TslEpsFilePath", macRoman.c_str()), kNoErr);
    ASSERT_EQ(prefs->PutStringPreference("Tessaline", "Plain", utf8.c_str()), kNoErr);
    // Zeroed, and large enough for either text with its terminator.
    char text[256] = {};
    ASSERT_EQ(prefs->GetStringPreference("Tessaline", "TslEpsFilePath", text, sizeof text), kNoErr);
    EXPECT_EQ(std::string(text), macRoman);
    ASSERT_EQ(prefs->GetStringPreference("Tessaline", "Plain", text, sizeof text), kNoErr);
    EXPECT_EQ(std::string(text), utf8);
    char small[8] = "keep";
    // Eight bytes cannot hold the longer path, so the read is refused as too long.
    EXPECT_EQ(prefs->GetStringPreference("Tessaline", "TslEpsFilePath", small, sizeof small), kAIPreferenceTooLongError);
    AIReal real = 0;
    // A stored text does not read as a real.
    EXPECT_EQ(prefs->GetRealPreference("Tessaline", "TslEpsFilePath", &real), kAIPreferenceTypeError);
    // A prefix or key that is not UTF-8 names nothing the file can hold.
    EXPECT_EQ(prefs->PutIntegerPreference("Tessaline", "Caf\x8e", 1), kSPBadParameterError);

    // A second store on the same path reads what the puts already wrote to the file.
    host::Preferences reread(host_.options().prefsFile);
    std::string stored;
    ASSERT_NE(reread.find("Tessaline", "TslEpsFilePath"), nullptr);
    // The non-UTF-8 text is not a plain JSON string in the file; TextOf recovers its exact bytes.
    ASSERT_TRUE(host::Preferences::TextOf(*reread.find("Tessaline", "TslEpsFilePath"), stored));
    EXPECT_EQ(stored, macRoman);
    EXPECT_EQ(*reread.find("Tessaline", "Plain"), utf8); // UTF-8 stays a plain JSON text
}

// A store whose key "Level" holds arrays nested so that the file is that many levels deep below
// the store and its prefix.
std::string Nested(int levels)
{
    // For example, Nested(2) gives {"Tessaline": {"Level": [[]]}}, two array levels below the two
    // objects.
    return R"({"Tessaline": {"Level": )" + std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']') + "}}";
}

// A damaged file is reported, kept as it is and never written over: the values in it may be
// mended by hand.
TEST(Preferences, DamagedFileIsReportedAndKept)
{
    // A folder of this process's own: other tests running beside it write their temporaries
    // into the shared temporary folder, and the check at the end looks at every file here.
    const fs::path folder = fs::path(::testing::TempDir()) / ("prefs-damaged-" + std::to_string(::getpid()));
    // Starts from an empty folder, so the check at the end sees only what this test left.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs-damaged.json";
    // Each case is the file's exact text and a phrase the report must contain. Nested(kMaxDepth -
    // 1) already fails, because the two objects around the arrays make kMaxDepth + 1 levels;
    // FileSizeFollowsWhatItHolds shows kMaxDepth - 2 arrays are accepted.
    struct Case {
        std::string text, problem;
    } cases[] = {
        {R"({"Tessaline": 1})", "\"Tessaline\" is not an object of keys"},
        {R"({"Tessaline": {"Level": 2}} {"more": {}})", "parse error"},
        {R"({"Tessaline": {"Level": 2}}x)", "parse error"},
        {R"(["Tessaline"])", "not a JSON object"},
        {R"({"Tessaline": {"Level": )", "parse error"},
        {"", "parse error"},
        // The parser stops at a NUL byte: what follows it must not pass unseen.
        {std::string(R"({"Tessaline": {"Level": 2}})") + '\0' + "junk", "NUL byte"},
        {std::string(R"({"Tessaline": {"Level": 2}})") + '\0', "NUL byte"},
        // Deeper than the bound: at 60,000 levels writing the file back overflowed the stack.
        {Nested(host::Preferences::kMaxDepth - 1), "nested deeper than 64 levels"},
        {Nested(60000), "nested deeper than 64 levels"},
    };
    for (auto &c : cases) {
        // Binary mode with truncation writes exactly the case's bytes, the NUL cases included.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        std::string problem;
        // The problem text comes back through the pointer; the store is built anyway and reports
        // itself damaged.
        host::Preferences store(file, &problem);
        EXPECT_TRUE(store.damaged()) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
        // A damaged store offers no value, even when the text holds one before the damage.
        EXPECT_EQ(store.find("Tessaline", "Level"), nullptr) << c.text;
        // Writes are refused, so the damaged file cannot be replaced.
        EXPECT_FALSE(store.put("Tessaline", "Level", 3)) << c.text;
        std::ifstream in(file, std::ios::binary);
        // The file's bytes must be exactly what was written.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    }
    // A sound file is read, and written back through a temporary that does not stay behind.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << R"({"Tessaline": {"Level": 2}})";
    host::Preferences store(file);
    EXPECT_FALSE(store.damaged());
    // A sound store accepts the write and reports success.
    EXPECT_TRUE(store.put("Tessaline", "Level", 3));
    EXPECT_EQ(*host::Preferences(file).find("Tessaline", "Level"), 3);
    // No file whose name begins with ".plughost-" may be left: the temporary must have been
    // renamed or removed.
    for (auto &entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string().rfind(".plughost-", 0), 0u) << entry.path();
    fs::remove_all(folder);
}

// A folder in the file's place is damaged, not a failure of the host's start.
TEST(Preferences, FolderInPlaceOfTheFileIsDamaged)
{
    // The name ends in .json but it is made a folder, so the store meets a folder where it expects
    // its file.
    const fs::path folder = fs::path(::testing::TempDir()) / "prefs-folder.json";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string problem;
    host::Preferences store(folder, &problem);
    EXPECT_TRUE(store.damaged());
    EXPECT_NE(problem.find("cannot be read"), std::string::npos) << problem;
    EXPECT_FALSE(store.put("Tessaline", "Level", 3));
    // The folder stays and stays empty: the refused write put nothing inside it.
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

// The deepest file the store takes is read and written back, its size linear in the depth (an
// indented dump grows with the square of the depth); a store of plain values is written as it
// always was, a prefix and each key a line.
TEST(Preferences, FileSizeFollowsWhatItHolds)
{
    const fs::path file = fs::path(::testing::TempDir()) / "prefs-deep.json";
    // Two objects around kMaxDepth - 2 arrays make kMaxDepth levels, the deepest file the store
    // accepts.
    const std::string deepest = Nested(host::Preferences::kMaxDepth - 2);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << deepest;
    std::string problem;
    host::Preferences store(file, &problem);
    ASSERT_FALSE(store.damaged()) << problem;
    // Adding a key forces the whole store to be written back.
    ASSERT_TRUE(store.put("Tessaline", "Other", 1));
    // The rewritten file stays within 100 bytes of the original, so it is not indented once per
    // level.
    EXPECT_LT(fs::file_size(file), deepest.size() + 100);
    // A fresh read of the written file holds the same values as the store in memory.
    EXPECT_EQ(host::Preferences(file).all(), store.all());

    fs::remove(file);
    host::Preferences plain(file);
    EXPECT_TRUE(plain.put("Tessaline", "Level", 3));
    EXPECT_TRUE(plain.put("Tessaline", "Path", "/tmp/out.eps"));
    EXPECT_TRUE(plain.put("KorvaneTrace", "Mirror", true));
    // Removing the only key leaves the prefix as an empty object, which the expected text shows.
    EXPECT_TRUE(plain.remove("KorvaneTrace", "Mirror"));
    std::ifstream in(file, std::ios::binary);
    // Prefixes and keys come out sorted, indented by two spaces, with a newline at the end.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "{\n  \"KorvaneTrace\": {},\n  \"Tessaline\": {\n    \"Level\": 3,\n    \"Path\": \"/tmp/out.eps\"\n  }\n}\n");
}

TEST_F(HostSuites, PreferencesNeverStoredReadAsSuccessUnchanged)
{
    ASInt32 number = 7;
    AIReal real = 2.5;
    AIBoolean flag = 1;
    char text[8] = "keep";
    // Each missing key reads as success and leaves its output untouched, so the caller's default
    // stands.
    EXPECT_EQ(prefs->GetIntegerPreference("Tessaline", "Missing", &number), kNoErr);
    EXPECT_EQ(prefs->GetRealPreference("Tessaline", "Missing", &real), kNoErr);
    EXPECT_EQ(prefs->GetBooleanPreference("Tessaline", "Missing", &flag), kNoErr);
    EXPECT_EQ(prefs->GetStringPreference("Tessaline", "Missing", text, sizeof text), kNoErr);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(flag, 1);
    EXPECT_STREQ(text, "keep");

    // Stores are made under two prefixes; the second holds a boolean.
    ASSERT_EQ(prefs->PutIntegerPreference("Tessaline", "Level", 3), kNoErr);
    ASSERT_EQ(prefs->PutRealPreference("Tessaline", "Offset", 2.8346457), kNoErr);
    ASSERT_EQ(prefs->PutStringPreference("Tessaline", "Path", "/a/much/longer/path"), kNoErr);
    ASSERT_EQ(prefs->PutBooleanPreference("KorvaneTrace", "Mirror", true), kNoErr);

    // A text too long for the buffer is refused and leaves the buffer as it was.
    EXPECT_EQ(prefs->GetStringPreference("Tessaline", "Path", text, sizeof text), kAIPreferenceTooLongError);
    EXPECT_STREQ(text, "keep");
    EXPECT_EQ(prefs->GetRealPreference("Tessaline", "Path", &real), kAIPreferenceTypeError);
    // An integer widens to a real; the reverse is refused at 667 and leaves number unchanged.
    EXPECT_EQ(prefs->GetRealPreference("Tessaline", "Level", &real), kNoErr); // an integer reads as a real
    EXPECT_EQ(real, 3);
    EXPECT_EQ(prefs->GetIntegerPreference("Tessaline", "Offset", &number), kAIPreferenceTypeError);
    EXPECT_EQ(number, 7);

    // The file holds the values for the next run.
    host::Preferences reread(host_.options().prefsFile);
    // The file written during the run holds every value stored.
    ASSERT_NE(reread.find("Tessaline", "Offset"), nullptr);
    EXPECT_EQ(reread.find("Tessaline", "Offset")->get<double>(), 2.8346457);
    EXPECT_EQ(*reread.find("KorvaneTrace", "Mirror"), true);
}

TEST(HostPreferences, FileIsWrittenTheSameUnderACommaLocale)
{
    fs::path file = fs::path(::testing::TempDir()) / "comma-prefs.json";
    fs::remove(file);
    // setlocale may overwrite the text it returns on the next call, so the name is copied at once.
    const char *old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    // Without that locale installed, the comma case cannot be set up, so the test is skipped.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/install-deps generates it)";
    {
        // Scoped so the writing store is gone before the file is read back.
        host::Preferences prefs(file);
        prefs.put("Tessaline", "TaperDiameterUpper", 226.77165);
    }
    // Read back still under the comma locale, restored only after, so parsing is checked under it
    // too.
    host::Preferences reread(file);
    std::setlocale(LC_ALL, saved.c_str());
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The number is written with a point, not the locale's comma.
    EXPECT_NE(text.find("226.77165"), std::string::npos) << text;
    ASSERT_NE(reread.find("Tessaline", "TaperDiameterUpper"), nullptr);
    EXPECT_EQ(reread.find("Tessaline", "TaperDiameterUpper")->get<double>(), 226.77165);
}

TEST(HostPreferences, UnwritableFileIsReported)
{
    // The parent folder cannot exist, so every write fails.
    host::Preferences prefs("/proc/no-such-dir/prefs.json");
    EXPECT_FALSE(prefs.put("P", "k", 1));
    // The value refused by the disk stays in memory for the rest of the run.
    ASSERT_NE(prefs.find("P", "k"), nullptr); // kept for this run
}

TEST_F(HostSuites, MenuGroupsItemsAndSubMenus)
{
    // The plug-in's handler does nothing; it only has to own the menu items.
    SPPlugin *plugin = host_.addPlugin([](const char *, const char *, void *) -> ASErr { return kNoErr; }, "M.aip");
    AIMenuItemHandle top, again, other;
    AIPlatformAddMenuItemData data{"Export Document", "Tessaline"};
    ASSERT_EQ(menu->AddMenuItem(plugin, "Tessaline Group", &data, 0, &top), kNoErr);
    AIMenuGroup sub, same, inner;
    // The sub-menu group takes the same name as the item it hangs from.
    ASSERT_EQ(menu->AddMenuGroupAsSubMenu("Tessaline Group", 0, top, &sub), kNoErr);
    ASSERT_EQ(menu->AddMenuGroup("Tessaline Tessaline Group", 0, "Tessaline Group", &inner), kNoErr);
    // Asking again for an existing name, with other options, returns the group already there.
    ASSERT_EQ(menu->AddMenuGroup("Tessaline Tessaline Group", 2, "Tessaline Group", &same), kNoErr);
    EXPECT_EQ(same, inner); // a group that exists is returned
    // A parent group that does not exist is refused, and nothing is added.
    EXPECT_EQ(menu->AddMenuGroup("X", 0, "No Such Group", &same), kAINotFoundError);

    AIPlatformAddMenuItemData item{"Tessaline Tessaline Group", "White and black"};
    ASSERT_EQ(menu->AddMenuItem(plugin, "Tessaline Plyweave", &item, kMenuItemAlwaysEnabled, &again), kNoErr);
    item.itemText = "Settings";
    // Two items may share a name; each gets its own handle.
    ASSERT_EQ(menu->AddMenuItem(plugin, "Tessaline Plyweave", &item, kMenuItemAlwaysEnabled, &other), kNoErr);
    EXPECT_NE(again, other); // the same name, two items
    // findItem counts items of the same name: the second one added is other.
    EXPECT_EQ(host_.menus().findItem("Tessaline Plyweave", 2), other);
    AIPlatformAddMenuItemData missing{"Nowhere", "x"};
    AIMenuItemHandle none;
    // An item whose group is missing is refused, so the count below stays 3.
    EXPECT_EQ(menu->AddMenuItem(plugin, "N", &missing, 0, &none), kAINotFoundError);

    ASInt32 count = 0;
    ASSERT_EQ(menu->CountMenuItems(&count), kNoErr);
    ASSERT_EQ(count, 3);
    const char *name = nullptr;
    // Walking down to index 0 leaves name holding the first item's name, the item added first.
    for (ASInt32 i = count - 1; i >= 0; --i) {
        AIMenuItemHandle h;
        ASSERT_EQ(menu->GetNthMenuItem(i, &h), kNoErr);
        ASSERT_EQ(menu->GetMenuItemName(h, &name), kNoErr);
    }
    EXPECT_STREQ(name, "Tessaline Group");
    SPPluginRef owner = nullptr;
    ASSERT_EQ(menu->GetMenuItemPlugin(other, &owner), kNoErr);
    EXPECT_EQ(owner, plugin);
    ASSERT_EQ(menu->CheckItem(other, true), kNoErr);
    ASSERT_EQ(menu->DisableItem(again), kNoErr);
    // The address of a local variable is no menu item handle.
    EXPECT_EQ(menu->EnableItem(reinterpret_cast<AIMenuItemHandle>(&count)), kAIStaleHandleError);

    std::ostringstream tree;
    // The printed tree shows the nesting, the options, the enabled and checked states and the
    // owning plug-in.
    host_.menus().print(tree);
    EXPECT_NE(tree.str().find("  group \"Export Document\" options 0\n"
                              "    item \"Tessaline Group\" text \"Tessaline\" options 0 enabled plug-in M\n"
                              "      sub-menu\n"
                              "        group \"Tessaline Group\" options 0\n"
                              "        group \"Tessaline Tessaline Group\" options 0\n"
                              "          item \"Tessaline Plyweave\" text \"White and black\" options 2 disabled plug-in M\n"
                              "          item \"Tessaline Plyweave\" text \"Settings\" options 2 enabled checked plug-in M\n"),
              std::string::npos)
        << tree.str();
}

TEST_F(HostSuites, UserQuestionsAreAnsweredFromTheScriptAndJournaled)
{
    SPPlatformFileReference file{};
    // Without a script every question is answered no and each dialog is cancelled.
    EXPECT_FALSE(user->YesNoAlert("Replace?")); // no script: no, and dialogs are cancelled
    EXPECT_EQ(user->PutFileDialog("Save", "eps", "a.eps", nullptr, &file), kAICanceledError);

    // Each list is a queue of answers taken in order, where null cancels that dialog.
    // "cancelAtCheck" makes the second call to Cancel() report true.
    host_.answers().load(nlohmann::json::parse(R"({"yesNo": [true], "putFile": ["/out/x.eps", null],
                                                    "folder": ["/hot"], "cancelAtCheck": 2})"));
    EXPECT_TRUE(user->YesNoAlert("Replace?"));
    ASSERT_EQ(user->PutFileDialog("Save", "eps", "a.eps", nullptr, &file), kNoErr);
    EXPECT_STREQ(file.path, "/out/x.eps");
    // The queue's null cancels the second save dialog.
    EXPECT_EQ(user->PutFileDialog("Save", "eps", "a.eps", nullptr, &file), kAICanceledError);
    ASSERT_EQ(user->GetDirectoryDialog("Hot folder", nullptr, &file), kNoErr);
    EXPECT_STREQ(file.path, "/hot");
    EXPECT_FALSE(user->Cancel());
    EXPECT_TRUE(user->Cancel());
    user->ErrorAlert("Broken");
    user->SetProgressText("Layer (1 / 3) ");

    std::vector<std::string> asked;
    // Each question, alert and progress text is kept as event:kind:text:answer.
    for (auto &e : host_.journal().entries())
        if (e["event"] == "ask" || e["event"] == "alert" || e["event"] == "progress")
            asked.push_back(e["event"].get<std::string>() + ":" + e.value("kind", "") + ":" + e.value("text", nlohmann::json()).dump() +
                            ":" + e.value("answer", nlohmann::json()).dump());
    // Eight events in all: two from the calls before the script, six after it. The calls to
    // Cancel() add none of these kinds.
    EXPECT_EQ(asked.size(), 8u);
    EXPECT_EQ(asked.front(), "ask:yes-no:\"Replace?\":false");
    // The third entry is the first question asked after the script was loaded.
    EXPECT_EQ(asked[2], "ask:yes-no:\"Replace?\":true");
    EXPECT_EQ(asked.back(), "progress::\"Layer (1 / 3) \":null");
}

// A failed file operation of the host is named in the error alert that follows it, once: with
// the file and the reason, beside the plug-in's text as it was. A message alert does not take it;
// a new command forgets it.
TEST_F(HostSuites, AnErrorAlertNamesTheFileOfTheFailureBeforeIt)
{
    Sample();
    // The folder is removed, so writing into it must fail.
    const fs::path missing = fs::path(::testing::TempDir()) / "no-such-folder" / "out.eps";
    fs::remove_all(missing.parent_path());
    SPPlatformFileReference file{};
    std::strcpy(file.path, missing.c_str());
    SPPlugin *plugin = host_.addPlugin([](const char *, const char *, void *) -> ASErr { return kNoErr; }, "A.aip");
    AIPlatformAddMenuItemData data{"Export Document", "Go"};
    AIMenuItemHandle item = nullptr;
    // A menu item lets the test send a command later, which starts a new command.
    ASSERT_EQ(menu->AddMenuItem(plugin, "Tessaline Go", &data, kMenuItemAlwaysEnabled, &item), kNoErr);
    // Each alert is reduced to text|file|reason; an alert without a file shows empty fields.
    auto alerts = [&] {
        std::vector<std::string> seen;
        for (auto &e : host_.journal().entries())
            if (e.value("event", "") == "alert")
                seen.push_back(e.value("text", "") + "|" + e.value("file", "") + "|" + e.value("reason", ""));
        return seen;
    };

    // The write fails with the code the host gives a failed write.
    ASSERT_EQ(document->WriteDocument(&file, "Adobe Illustrator EPSF", false), ASErr(FourCC("Wrte")));
    // A message alert does not take the failure, so the failure is still waiting for the error
    // alert after it.
    user->MessageAlert("Note");
    user->ErrorAlert("Failed (Code: 'Wrte')");
    // The failure is used up by the alert before, so this one names no file.
    user->ErrorAlert("Again");
    ASSERT_EQ(document->WriteDocument(&file, "Adobe Illustrator EPSF", false), ASErr(FourCC("Wrte")));
    // A new command forgets the second failed write, so the next alert names no file.
    ASSERT_EQ(host_.sendMenu(item, kAIMenuGoSelector), kNoErr);
    user->ErrorAlert("After a new command");
    // A path the host's platform encoding lacks a character of (Cyrillic under an English host).
    host_.answers().load(nlohmann::json::parse(R"({"putFile": ["/out/\u041f.eps", "/out/plain.eps"]})"));
    // The first scripted name cannot be written in the host's encoding; the error alert after it
    // names the file and gives the reason.
    ASSERT_EQ(user->PutFileDialog("Save", "eps", "a.eps", nullptr, &file), kNoErr);
    user->ErrorAlert("Unmappable");
    // A name that can be written raises no failure, so the alert after it names nothing.
    ASSERT_EQ(user->PutFileDialog("Save", "eps", "a.eps", nullptr, &file), kNoErr);
    user->ErrorAlert("Plain");
    EXPECT_EQ(alerts(), (std::vector<std::string>{
                            "Note||",
                            "Failed (Code: 'Wrte')|" + missing.string() + "|No such file or directory",
                            "Again||",
                            "After a new command||",
                            "Unmappable|/out/\xd0\x9f.eps|The name cannot be written in the text encoding of the host's "
                            "language (MACINTOSH)",
                            "Plain||",
                        }));
}

TEST_F(HostSuites, InjectedFailureHitsTheNthCallOnly)
{
    Sample();
    // Only the second call to GetArtType is made to fail, with the code given.
    host_.faults().inject(kAIArtSuite, "GetArtType", 2, ASErr(FourCC("BOOM")));
    ASInt16 type = 0;
    EXPECT_EQ(art->GetArtType(H(first), &type), kNoErr);
    // Set to a value GetArtType never yields, so any write by the failed call would show.
    type = -1;
    EXPECT_EQ(art->GetArtType(H(first), &type), ASErr(FourCC("BOOM")));
    EXPECT_EQ(type, -1); // the injected call did nothing
    EXPECT_EQ(art->GetArtType(H(first), &type), kNoErr);
    // The injected call is counted with the other two.
    EXPECT_EQ(host_.faults().calls(kAIArtSuite, "GetArtType"), 3);
}

TEST_F(HostSuites, DocumentListNewActivateClose)
{
    Document &sample = Sample();
    Id sampleId = sample.id;
    // A CMYK document of 300 by 200 in points.
    AINewDocumentPreset preset{"kvnpdf1", kDocCMYKColor, 300, 200, kPointsUnits};
    AIDocumentHandle made;
    ASSERT_EQ(documentList->New(&preset, &made), kNoErr);
    AIDocumentHandle current;
    ASSERT_EQ(document->GetDocument(&current), kNoErr);
    // A new document becomes the current one, so the suites below read it.
    EXPECT_EQ(current, made); // a new document becomes current
    ASInt32 layerCount = 0, boards = 0;
    layers->CountLayers(&layerCount);
    artboards->CountArtboards(&boards);
    EXPECT_EQ(layerCount, 1);
    AIRealRect r;
    // Its first artboard spans the preset's size, so its right is 300 and its top 200.
    ASSERT_EQ(artboards->GetArtboardBounds(0, &r), kNoErr);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.top, 200);

    ASSERT_EQ(documentList->Activate(ToHandle<AIDocumentHandle>(sampleId), true), kNoErr);
    ASSERT_EQ(document->GetDocument(&current), kNoErr);
    EXPECT_EQ(ToId(current), sampleId);
    ASSERT_EQ(documentList->Close(made), kNoErr);
    // A closed document's handle is stale.
    EXPECT_EQ(documentList->Activate(made, true), kAIStaleHandleError);
    ASSERT_EQ(documentList->Close(ToHandle<AIDocumentHandle>(sampleId)), kNoErr);
    // With the last document closed, there is no current document.
    EXPECT_EQ(document->GetDocument(&current), kAINoDocumentError);
}

TEST_F(HostSuites, LayersByTitleAndOrder)
{
    Document &doc = Sample();
    // Set to a non-null value so that a null result proves the call wrote it.
    AILayerHandle found = reinterpret_cast<AILayerHandle>(1);
    // A title that no layer has is not an error: the call succeeds and yields null.
    ASSERT_EQ(layers->GetLayerByTitle(&found, "white1"), kNoErr);
    EXPECT_EQ(found, nullptr);
    AILayerHandle l;
    ASSERT_EQ(layers->InsertLayer(nullptr, kPlaceAboveAll, &l), kNoErr);
    ASSERT_EQ(layers->SetLayerTitle(l, "white1"), kNoErr);
    ASSERT_EQ(layers->GetLayerByTitle(&found, "white1"), kNoErr);
    EXPECT_EQ(found, l);
    AILayerHandle nth;
    ASSERT_EQ(layers->GetNthLayer(0, &nth), kNoErr);
    // Inserted above all, the new layer is layer 0.
    EXPECT_EQ(nth, l);
    AILayerHandle below;
    ASSERT_EQ(layers->InsertLayer(ToHandle<AILayerHandle>(doc.layers.back()), kPlaceBelow, &below), kNoErr);
    // Placed below the last layer, the new layer becomes the last.
    EXPECT_EQ(ToId(below), doc.layers.back());
    AILayerHandle sub;
    ASSERT_EQ(layers->InsertLayer(l, kPlaceInsideOnTop, &sub), kNoErr);
    AILayerHandle child, parent;
    ASSERT_EQ(layers->GetLayerFirstChild(l, &child), kNoErr);
    EXPECT_EQ(child, sub);
    ASSERT_EQ(layers->GetLayerParent(sub, &parent), kNoErr);
    EXPECT_EQ(parent, l);
    ASInt32 count;
    layers->CountLayers(&count);
    // Top, Bottom, white1 and the layer below them; the sub-layer inside white1 does not count.
    EXPECT_EQ(count, 4); // sub-layers are not counted
    // Deleting index 1 three times removes every layer but white1 at index 0.
    for (ASInt32 i = 1; i < count; ++i) {
        AILayerHandle x;
        ASSERT_EQ(layers->GetNthLayer(1, &x), kNoErr);
        ASSERT_EQ(layers->DeleteLayer(x), kNoErr);
    }
    // The only layer left cannot be deleted.
    EXPECT_EQ(layers->DeleteLayer(l), kSPBadParameterError); // the last layer stays
    const char *title;
    // The layer inserted at the bottom was among those deleted.
    EXPECT_EQ(layers->GetLayerTitle(below, &title), kAIStaleHandleError);
}

TEST_F(HostSuites, ColoursSwatchesAndGradients)
{
    Document &doc = Sample();
    AICustomColorHandle spot, found;
    AICustomColor white = SpotCmyk(0.2, 0, 0, 0);
    ASSERT_EQ(custom->NewCustomColor(&white, "RawWhite", &spot), kNoErr);
    // A second custom colour with the same name is refused.
    EXPECT_EQ(custom->NewCustomColor(&white, "RawWhite", &found), kSPBadParameterError);
    ASSERT_EQ(custom->GetCustomColorByName("RawWhite", &found), kNoErr);
    EXPECT_EQ(found, spot);
    EXPECT_EQ(custom->GetCustomColorByName("CutContour", &found), kAINotFoundError);

    AIPathStyle st = Filled(Gray(0));
    st.fill.color.kind = kCustomColor;
    // A 0.5 tint of the spot colour.
    st.fill.color.c.c = {spot, 0.5};
    ASSERT_EQ(style->SetPathStyle(H(second), &st), kNoErr);
    ASSERT_EQ(custom->DeleteCustomColor(spot), kNoErr);
    AIPathStyle now;
    ASSERT_EQ(style->GetPathStyle(H(second), &now), kNoErr);
    ASSERT_EQ(now.fill.color.kind, kFourColor); // the paint keeps its process look
    // The spot's cyan of 0.2 at the 0.5 tint gives 0.1 in the process colour that replaces it.
    EXPECT_DOUBLE_EQ(now.fill.color.c.f.cyan, 0.1);
    // The style still refers to the deleted spot, so storing it again fails.
    EXPECT_EQ(style->SetPathStyle(H(second), &st), kAIStaleHandleError);
    // A group has no paint of its own (it reads as unpainted); a layer's group no style at all.
    ASSERT_EQ(style->GetPathStyle(H(groupId), &now), kNoErr);
    EXPECT_FALSE(now.fillPaint || now.strokePaint);
    EXPECT_EQ(style->GetPathStyle(H(LayerGroup(doc, 0)), &now), kAIBadArtTypeError);

    AIGradientHandle g;
    ASSERT_EQ(gradients->NewGradient(&g), kNoErr);
    AIGradientStop stop{50, 30, Gray(0.5), 1};
    ASInt16 n;
    // The stop goes in at index 1, between the new gradient's two stops.
    ASSERT_EQ(gradients->InsertGradientStop(g, &stop, &n), kNoErr);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(gradients->DeleteGradientStop(g, 1), kNoErr);
    // After the delete two stops remain, and a gradient keeps at least two.
    EXPECT_EQ(gradients->DeleteGradientStop(g, 1), kSPBadParameterError); // two stops stay

    AISwatchListRef list;
    AISwatchRef s;
    // The swatch list of this document, by its handle.
    ASSERT_EQ(swatches->GetSwatchList(ToHandle<AIDocumentHandle>(doc.id), &list), kNoErr);
    ASSERT_EQ(swatches->InsertNthSwatch(list, 0, &s), kNoErr);
    AIColor red = Cmyk(0, 1, 1, 0);
    ASSERT_EQ(swatches->SetAIColor(s, &red), kNoErr);
    ASSERT_EQ(swatches->SetSwatchName(s, "Red"), kNoErr);
    AISwatchRef byName;
    ASSERT_EQ(swatches->GetSwatchByName(list, "Red", &byName), kNoErr);
    EXPECT_EQ(byName, s);
}

// A title or name the host could not write back is refused before anything changes: the document
// stays as it was and still saves, and the menus and panels keep no such text.
TEST_F(HostSuites, TitlesAndNamesThatAreNotUTF8AreRefused)
{
    Document &doc = Sample();
    SPPlugin *plugin = host_.addPlugin([](const char *, const char *, void *) -> ASErr { return kNoErr; }, "M.aip");
    // Acquired here only, because no other test uses panels.
    const auto *panels = Acquire<AIPanelSuite>(host_, kAIPanelSuite, 1004);
    AILayerHandle layer = ToHandle<AILayerHandle>(doc.layers[0]);
    AICustomColor white = SpotCmyk(0, 0, 0, 0);
    AICustomColorHandle spot;
    // Each object created here is the target of one refused call below.
    ASSERT_EQ(custom->NewCustomColor(&white, "White", &spot), kNoErr);
    AIGradientHandle gradient;
    ASSERT_EQ(gradients->NewGradient(&gradient), kNoErr);
    AISwatchListRef list;
    AISwatchRef swatch;
    ASSERT_EQ(swatches->GetSwatchList(ToHandle<AIDocumentHandle>(doc.id), &list), kNoErr);
    ASSERT_EQ(swatches->InsertNthSwatch(list, 0, &swatch), kNoErr);
    AIPlatformAddMenuItemData data{"Export Document", "Tessaline"};
    AIMenuItemHandle item;
    ASSERT_EQ(menu->AddMenuItem(plugin, "Tessaline Group", &data, 0, &item), kNoErr);
    // The snapshot compared at the end, after every refused call.
    const Document before = doc;

    // French in Mac Roman, Japanese in Shift JIS (CP932): the platform encodings of those hosts.
    for (const char *text : {"Masque invers\x8E" "1", "\x83\x7D\x83X\x83N1"}) {
        SCOPED_TRACE(text);
        const AIRealRect bounds{0, 100, 100, 0};
        ASInt32 board;
        AIMenuItemHandle added;
        AIPlatformAddMenuItemData named{"Export Document", text};
        AIPanelRef panel;
        AIDocumentHandle made;
        const AINewDocumentPreset preset{text, kDocCMYKColor, 100, 100, kPointsUnits};
        // A braced list evaluates its elements in order, so every call runs once, in the order
        // listed, before any check.
        const std::pair<const char *, ASErr> calls[] = {
            {"SetLayerTitle", layers->SetLayerTitle(layer, text)},
            {"SetArtName", art->SetArtName(H(first), text)},
            {"SetTag name", tags->SetTag(H(first), text, "value")},
            {"SetTag value", tags->SetTag(H(first), "name", text)},
            {"NewCustomColor", custom->NewCustomColor(&white, text, &spot)},
            {"SetCustomColorName", custom->SetCustomColorName(spot, text)},
            {"SetGradientName", gradients->SetGradientName(gradient, text)},
            {"SetSwatchName", swatches->SetSwatchName(swatch, text)},
            {"AddArtboard", artboards->AddArtboard(&bounds, text, &board)},
            {"New", documentList->New(&preset, &made)},
            {"AddMenuItem name", menu->AddMenuItem(plugin, text, &data, 0, &added)},
            {"AddMenuItem text", menu->AddMenuItem(plugin, "Tessaline Other", &named, 0, &added)},
            {"SetItemText", menu->SetItemText(item, text)},
            {"Create", panels->Create(plugin, "Panel", text, 1, AISize{10, 10}, false, nullptr, nullptr, &panel)},
        };
        // Every call, whatever it sets, must give the same not-UTF-8 error.
        for (auto &[call, result] : calls)
            EXPECT_EQ(result, kAITextNotUTF8Error) << call;
    }
    // The refused New added no document.
    EXPECT_EQ(host_.documents().all().size(), 1u);
    EXPECT_TRUE(SameDocument(before, doc));
    // The refused add and the refused SetItemText left the one item with its old text.
    EXPECT_EQ(host_.menus().items().size(), 1u);
    EXPECT_EQ(host_.menus().items().front().text, "Tessaline");
    EXPECT_EQ(host_.findPanel("Panel"), nullptr);
    const fs::path saved = fs::path(::testing::TempDir()) / "not-utf8-refused.tdoc.json";
    // The document still saves and loads, so no text that cannot be written back got into it.
    EXPECT_NO_THROW(SaveDocument(doc, saved));
    EXPECT_NO_THROW(LoadDocument(saved));
}

TEST_F(HostSuites, RealMath)
{
    AIRealRect a{0, 10, 10, 0}, b{5, 20, 30, 5}, r;
    // The union of {0,10,10,0} and {5,20,30,5} reaches left 0 and top 20.
    math->AIRealRectUnion(&a, &b, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 20);
    // Their overlap starts at left 5, with top 10 from the first rectangle.
    EXPECT_TRUE(math->AIRealRectIntersect(&a, &b, &r));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 10);
    AIRealRect far{100, 110, 110, 100};
    EXPECT_FALSE(math->AIRealRectIntersect(&a, &far, &r));

    AIRealMatrix m;
    math->AIRealMatrixSetScale(&m, 2, 3);
    // The scale applies before the translation, so the point (1,1) maps to (1×2+10, 1×3+20) =
    // (12,23).
    math->AIRealMatrixConcatTranslate(&m, 10, 20);
    AIRealPoint p{1, 1}, q;
    math->AIRealMatrixXformPoint(&m, &p, &q);
    EXPECT_EQ(q.h, 12);
    EXPECT_EQ(q.v, 23);
    ASSERT_EQ(math->AIRealMatrixInvert(&m), kNoErr);
    // The inverse maps (12,23) back to (1,1), to within rounding.
    math->AIRealMatrixXformPoint(&m, &q, &p);
    EXPECT_NEAR(p.h, 1, 1e-12);
    EXPECT_NEAR(p.v, 1, 1e-12);
    // The linear part is all zeros, so the matrix has no inverse.
    AIRealMatrix singular{0, 0, 0, 0, 1, 1};
    EXPECT_EQ(math->AIRealMatrixInvert(&singular), kSPBadParameterError);
    EXPECT_TRUE(math->AIRealPointEqual(&p, &p));
}

TEST(HostURL, WebAddressesGoToTheBrowserAsOneArgument)
{
    fs::path dir = fs::path(::testing::TempDir()) / "host-url";
    fs::create_directories(dir);
    fs::path browser = dir / "browser", seen = dir / "seen";
    fs::remove(seen);
    // The script writes its argument count and its first argument to a temporary name, then
    // renames it. A seen file that exists is therefore complete.
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << ".tmp' && mv '"
                           << seen.string() << ".tmp' '" << seen.string() << "'\n";
    // Owner read, write and execute, so the host can run the script.
    fs::permissions(browser, fs::perms::owner_all);

    host::HostOptions options;
    options.browserCommand = browser.string();
    host::Host h(options);
    auto *url = Acquire<AIURLSuite>(h, kAIURLSuite, 1003);
    EXPECT_TRUE(url->IsBrowserAvailable());
    // Only web addresses are opened; the file and script schemes are refused.
    EXPECT_EQ(url->OpenURL("file:///etc/passwd"), kSPBadParameterError);
    EXPECT_EQ(url->OpenURL("javascript:alert(1)"), kSPBadParameterError);
    // A space and a semicolon must reach the browser inside one argument.
    ASSERT_EQ(url->OpenURL("https://example.com/a b;c"), kNoErr);
    // OpenURL may return before the script has run, so the test waits up to 200 × 10 ms = 2 s.
    for (int i = 0; i < 200 && !fs::exists(seen); ++i)
        usleep(10000);
    std::ifstream in(seen);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One argument, exactly the address that was given.
    EXPECT_EQ(text, "1|https://example.com/a b;c");
}

TEST(HostURL, NoBrowserIsNotFound)
{
    host::HostOptions options;
    options.browserCommand = "/nonexistent/browser";
    host::Host h(options);
    auto *url = Acquire<AIURLSuite>(h, kAIURLSuite, 1003);
    EXPECT_FALSE(url->IsBrowserAvailable());
    // Without a browser, opening is reported as not found, not as a bad address.
    EXPECT_EQ(url->OpenURL("https://example.com"), kAINotFoundError);
}

} // namespace
