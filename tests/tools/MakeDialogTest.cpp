// The layout builder against a recording dialog layer: items as the tables say, bounds fitted to
// scripted text sizes, the dialog centred on the workspace, pop-up lists filled and selected.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMList.h"
#include "tools/plugin/About.h"
#include "tools/plugin/PopupInit.h"
#include "tools/plugin/PluginGlobals.h"

// Concrete bodies for the dialog layer's opaque types, so each fake suite function can store and
// read state through the refs it is given.
struct _ADMEntry {
    std::string text;
    ASInt32 id = 0;
    bool selected = false;
};
struct _ADMList {
    // Entries are held by unique_ptr, so the refs handed out stay valid as the vector grows.
    std::vector<std::unique_ptr<_ADMEntry>> entries;
};
struct _ADMItem {
    ASInt32 id = 0;
    std::string type;
    ADMRect bounds{};
    std::string text;
    ADMJustify justify = 0;
    ADMFont font = 0;
    ASInt32 picture = 0;
    struct _ADMDialog *dialog = nullptr;
    _ADMList list;
    // Destroy only sets this flag: the item stays in the dialog's vector but GetItem no longer
    // finds it.
    bool destroyed = false;
};
struct _ADMDialog {
    std::string title;
    ADMRect bounds{};
    std::vector<std::unique_ptr<_ADMItem>> items;
};

namespace {

// Text sizes the fake layer reports: width per character, one line height.
int gCharWidth = 6;
constexpr int kLineHeight = 16;
// 1588 x 1168 wide and high, so its centre is (794, 584).
const ADMRect kWorkspace{0, 0, 1588, 1168};

ADMRect Shifted(ADMRect r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Zero-initialised tables: any slot not filled in by InstallFakeLayer stays null.
ADMDialogSuite gDialogs{};
ADMItemSuite gItems{};
ADMBasicSuite gBasic{};
ADMListSuite gLists{};
ADMEntrySuite gEntries{};

// Fills the suite tables with lambdas that act on the structs above and points the global suite
// pointers at them; this must run before MakeDialog.
void InstallFakeLayer()
{
    gDialogs.SetText = [](ADMDialogRef d, const char *t) { d->title = t; };
    gDialogs.SetDrawProc = [](ADMDialogRef, ADMDialogDrawProc) {};
    // Keeps the dialog's current left and top and takes only the width and height of r.
    gDialogs.SetLocalRect = [](ADMDialogRef d, const ADMRect *r) {
        d->bounds.right = d->bounds.left + (r->right - r->left);
        d->bounds.bottom = d->bounds.top + (r->bottom - r->top);
    };
    gDialogs.GetBoundsRect = [](ADMDialogRef d, ADMRect *r) { *r = d->bounds; };
    gDialogs.SetBoundsRect = [](ADMDialogRef d, const ADMRect *r) { d->bounds = *r; };
    // The init proc and user data are ignored; the type is kept as a string so tests can compare
    // it.
    gDialogs.CreateItem = [](ADMDialogRef d, ASInt32 id, ADMItemType type, const ADMRect *r, ADMItemInitProc,
                             ADMUserData) -> ADMItemRef {
        auto item = std::make_unique<_ADMItem>();
        item->id = id;
        item->type = type;
        item->bounds = *r;
        item->dialog = d;
        d->items.push_back(std::move(item));
        return d->items.back().get();
    };
    // Returns the first live item with the id, or nullptr; tests use this to see that the
    // measuring item was destroyed.
    gDialogs.GetItem = [](ADMDialogRef d, ASInt32 id) -> ADMItemRef {
        for (auto &item : d->items)
            if (item->id == id && !item->destroyed)
                return item.get();
        return nullptr;
    };
    gItems.SetBoundsRect = [](ADMItemRef i, const ADMRect *r) { i->bounds = *r; };
    gItems.GetBoundsRect = [](ADMItemRef i, ADMRect *r) { *r = i->bounds; };
    gItems.SetText = [](ADMItemRef i, const char *t) { i->text = t; };
    // Copies at most n bytes and then forces a terminator in the last byte, so n must be at least
    // 1.
    gItems.GetText = [](ADMItemRef i, char *t, ASInt32 n) {
        std::strncpy(t, i->text.c_str(), std::size_t(n));
        t[n - 1] = '\0';
    };
    gItems.SetJustify = [](ADMItemRef i, ADMJustify j) { i->justify = j; };
    gItems.GetJustify = [](ADMItemRef i) { return i->justify; };
    gItems.SetFont = [](ADMItemRef i, ADMFont f) { i->font = f; };
    // Best size is the character count times gCharWidth by a fixed 16 in height; for example, 10
    // characters at width 6 give 60 x 16.
    gItems.GetBestSize = [](ADMItemRef i, ADMPoint *size) {
        *size = {ASInt32(i->text.size()) * gCharWidth, kLineHeight};
    };
    gItems.GetDialog = [](ADMItemRef i) { return i->dialog; };
    gItems.Destroy = [](ADMItemRef i) { i->destroyed = true; };
    gItems.SetPictureID = [](ADMItemRef i, ASInt32 p) { i->picture = p; };
    gItems.SetSelectedPictureID = [](ADMItemRef, ASInt32) {};
    gItems.SetDisabledPictureID = [](ADMItemRef, ASInt32) {};
    gItems.SetTipString = [](ADMItemRef, const char *) {};
    gItems.SetItemStyle = [](ADMItemRef, ADMItemStyle) {};
    gItems.GetList = [](ADMItemRef i) -> ADMListRef { return &i->list; };
    gBasic.GetWorkspaceBounds = [](ADMRect *r) -> ASBoolean {
        *r = kWorkspace;
        return true;
    };
    gLists.NumberOfEntries = [](ADMListRef l) { return ASInt32(l->entries.size()); };
    gLists.RemoveEntry = [](ADMListRef l, ASInt32 index) { l->entries.erase(l->entries.begin() + index); };
    gLists.IndexEntry = [](ADMListRef l, ASInt32 index) { return l->entries[std::size_t(index)].get(); };
    gEntries.Create = [](ADMListRef l) -> ADMEntryRef {
        l->entries.push_back(std::make_unique<_ADMEntry>());
        return l->entries.back().get();
    };
    gEntries.SetID = [](ADMEntryRef e, ASInt32 id) { e->id = id; };
    gEntries.SetText = [](ADMEntryRef e, const char *t) { e->text = t; };
    gEntries.GetText = [](ADMEntryRef e, char *t, ASInt32 n) {
        std::strncpy(t, e->text.c_str(), std::size_t(n));
    };
    gEntries.Select = [](ADMEntryRef e, ASBoolean s) { e->selected = s; };
    // From here on the code under test reaches the fake layer through these global pointers.
    sADMDialog = &gDialogs;
    sADMItem = &gItems;
    sADMBasic = &gBasic;
    sADMList = &gLists;
    sADMEntry = &gEntries;
}

class MakeDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zeroes only the FrameGlobals base part of globals_, then sets the dialog scale to 1.
        std::memset(static_cast<FrameGlobals *>(&globals_), 0, sizeof(FrameGlobals));
        globals_.dialogScale = 1.0;
        g = &globals_;
        // Undoes any width a previous test set.
        gCharWidth = 6;
        InstallFakeLayer();
    }
    void TearDown() override { g = nullptr; }

    // Looks up a live item of dialog_ through the fake GetItem.
    _ADMItem &Item(ASInt32 id)
    {
        auto *item = gDialogs.GetItem(&dialog_, id);
        EXPECT_NE(item, nullptr) << "item " << id;
        return *item;
    }

    PluginGlobals globals_{};
    _ADMDialog dialog_;
};

TEST_F(MakeDialogTest, TheAboutBoxIsCentredOnTheWorkspaceWithItsItemsInTableOrder)
{
    MakeDialog(&dialog_, kAboutLayout);
    EXPECT_EQ(dialog_.title, "<kAboutDlgCaption>");
    // A 500 x 250 dialog centred on (794, 584) gets its top-left corner at (544, 459).
    const ADMRect expected = Shifted({0, 0, 500, 250}, 794 - 250, 584 - 125);
    EXPECT_EQ(dialog_.bounds.left, expected.left);
    EXPECT_EQ(dialog_.bounds.top, expected.top);
    EXPECT_EQ(dialog_.bounds.right - dialog_.bounds.left, 500);
    EXPECT_EQ(dialog_.bounds.bottom - dialog_.bounds.top, 250);
    std::vector<ASInt32> order;
    for (auto &item : dialog_.items)
        if (!item->destroyed)
            order.push_back(item->id);
    // Items are created in the layout table's order, not in id order.
    EXPECT_EQ(order, (std::vector<ASInt32>{1, 2, 5, 6, 3, 4}));
    EXPECT_EQ(Item(4).type, "ADM Text Check Box Type");
    EXPECT_EQ(Item(2).text, "Korvane TessalineTools Ver");
}

TEST_F(MakeDialogTest, StaticTextsAreFittedByTheirJustification)
{
    gCharWidth = 2;
    MakeDialog(&dialog_, kExtractFrameLayout);
    // Item 7: right-justified at (5, 20) 85 wide: narrowed from the left, right edge kept.
    const int width7 = int(std::strlen("<kExtractFrameOffsetText>")) * 2;
    EXPECT_EQ(Item(7).bounds.right, 90);
    EXPECT_EQ(Item(7).bounds.left, 90 - width7);
    EXPECT_EQ(Item(7).font, 0);
}

TEST_F(MakeDialogTest, CentredTextsShrinkOnBothSidesAndFlaggedOnesKeepTheirWidth)
{
    gCharWidth = 4;
    MakeDialog(&dialog_, kAboutLayout);
    // Item 6: centred at (20, 89) 460 wide: shrinks equally on both sides.
    const int text6 = int(Item(6).text.size()) * 4;
    // Half the space left over is taken off each side, using integer division.
    const int d = (460 - text6) / 2;
    EXPECT_EQ(Item(6).bounds.left, 20 + d);
    EXPECT_EQ(Item(6).bounds.right, 480 - d);
    // Item 2 keeps its width (layout flag), whatever its text.
    EXPECT_EQ(Item(2).bounds.left, 100);
    EXPECT_EQ(Item(2).bounds.right, 300);
}

TEST_F(MakeDialogTest, ATooLongStaticTextGetsTheSmallFontAndMovesDown)
{
    // The text width 500 exceeds the 85-wide item; it gets font 2, its top moves from 20 to 22,
    // and its left stays at 5.
    gCharWidth = 20; // "<kExtractFrameOffsetText>" is 500 wide: more than one 85-wide line
    MakeDialog(&dialog_, kExtractFrameLayout);
    EXPECT_EQ(Item(7).font, 2);
    EXPECT_EQ(Item(7).bounds.top, 22);
    EXPECT_EQ(Item(7).bounds.left, 5);
}

TEST_F(MakeDialogTest, CheckBoxesNarrowToTheirTextButPushButtonsKeepTheirWidth)
{
    gCharWidth = 2;
    MakeDialog(&dialog_, kExtractFrameLayout);
    // 29 characters at width 2 make 58, so the right edge is expected at 40 + 58 + 20 = 118.
    const int text = int(std::strlen("<kExtractFrameInsideCheckBox>")) * 2;
    EXPECT_EQ(Item(5).bounds.left, 40);
    EXPECT_EQ(Item(5).bounds.right, 40 + text + 20);
    // The push button keeps its layout width whatever its text.
    EXPECT_EQ(Item(1).bounds.right, 320);
    // The measuring item is gone again.
    EXPECT_EQ(gDialogs.GetItem(&dialog_, 0x7FFFFFFF), nullptr);
}

TEST_F(MakeDialogTest, APushButtonTooNarrowForItsTextGetsTheSmallFont)
{
    // Watermark item 31 (68 x 22) adds 40 to its text: room is 22 / 12 x 68.
    gCharWidth = 4;
    MakeDialog(&dialog_, kWatermarkLayout);
    // The tag has 24 characters: 24 x 4 + 40 = 136, which is more than 22 / 12 x 68 (about 124.7),
    // so font 2 is expected.
    const int needed = int(std::strlen("<kWatermarkBrowseButton>")) * 4 + 40;
    EXPECT_EQ(Item(31).font, needed > 22.0 / 12.0 * 68 ? 2 : 0);
    EXPECT_EQ(Item(31).bounds.right - Item(31).bounds.left, 68);
}

TEST_F(MakeDialogTest, ScaleAndUnknownLayouts)
{
    const ADMRect scaled = ScaleRect({10, 20, 110, 41}, 1.5);
    EXPECT_EQ(scaled.left, 15);
    EXPECT_EQ(scaled.top, 30);
    EXPECT_EQ(scaled.right, 165);
    EXPECT_EQ(scaled.bottom, 61); // height 21 * 1.5 = 31.5, truncated
    // An unknown layout id raises a failure, which Protect turns into kToolsUnknownErr.
    EXPECT_EQ(Protect([&] { MakeDialog(&dialog_, 99); }), kToolsUnknownErr);
}

TEST_F(MakeDialogTest, PopupInitFillsTheListAndSelectsTheMatchingEntry)
{
    MakeDialog(&dialog_, kExtractFrameLayout);
    // Fills item 4 from kJoinTypeMenu with three entries, ids 1 to 3, and selects the one whose
    // text matches.
    ASSERT_EQ(PopupInit(&dialog_, 4, "<kRoundJoinType>", kJoinTypeMenu, true), kNoErr);
    auto &entries = Item(4).list.entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->id, 1);
    EXPECT_EQ(entries[2]->id, 3);
    EXPECT_FALSE(entries[0]->selected);
    EXPECT_TRUE(entries[1]->selected);
    // Filling again replaces the entries.
    ASSERT_EQ(PopupInit(&dialog_, 4, "<kBevelJoinType>", kJoinTypeMenu, true), kNoErr);
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[2]->selected);
    // Menu id 171 fails with kToolsUnknownErr.
    EXPECT_EQ(PopupInit(&dialog_, 4, "1", 171, true), kToolsUnknownErr);
}

} // namespace
