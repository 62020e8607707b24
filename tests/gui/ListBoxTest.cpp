// List-box, combo-box and menu lists of dialog items driven as a user drives them: real pointer
// clicks and keys on a shown dialog (through the X server's input simulation), the entry notify
// and track procedures they reach, and the picture radio button item. Nothing here reads the
// screen back: after a screen read this X server shows no later window's paint.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include "DialogHarness.h"
#include "DialogTestPlugin.h"
#include "ItemFixture.h"
#include "dialog/MyListCtrl.h"
#include "dialog/WxADMEntry.h"
#include "dialog/WxADMList.h"
#include "dialog/WxADMTracker.h"
#include "dialog/wxBitmapRadioButton.h"
#include "hostapi/ADMBasic.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMList.h"

using namespace dialogtest;

namespace {

// What the entry procedures saw, one record per call.
struct EntryNotification {
    // The entry handed to the notify procedure, compared with Entry(i) to show which row was
    // notified.
    ADMEntryRef entry;
    // What Notifiers().GetItem reports for the notifier, kept as void * so a test can compare it
    // with a list reference as well as an item.
    void *notifierObject;
    // Whether the notifier has the kADMUserChangedNotifier type; a click or key on the shown
    // dialog is expected to give true.
    bool userChanged;
};
// Shared by every test in this file; ListBoxTest::SetUp clears it, and tests on the plain
// ItemsTest fixture clear it themselves before use.
std::vector<EntryNotification> gNotified;

// Installed with Lists().SetNotifyProc; it only records, so the size of gNotified counts the calls
// and its order is their order.
void RecordEntryNotify(ADMEntryRef entry, ADMNotifierRef notifier)
{
    // The notifier object is asked for through Notifiers() during the call, while the notifier
    // reference is still valid.
    gNotified.push_back({entry, reinterpret_cast<void *>(Notifiers().GetItem(notifier)),
                         Notifiers().IsNotifierType(notifier, kADMUserChangedNotifier) != 0});
}

// One record per call of the track procedure, holding what the tracker reported at that moment.
struct EntryTrack {
    ADMEntryRef entry;
    ADMAction action;
    ADMPoint point;
    ADMModifiers modifiers;
};
std::vector<EntryTrack> gTracked;
// Returned by RecordEntryTrack. The tests set it false so the procedure declines an event, which
// keeps the control from acting on it (no selection, no notification), and true so the control
// goes on as usual.
bool gTrackAnswer = true;

ASBoolean RecordEntryTrack(ADMEntryRef entry, ADMTrackerRef tracker)
{
    // The point is left zeroed by the braces here and filled by GetPoint on the next line, since
    // it comes back through an out parameter.
    EntryTrack track{entry, Trackers().GetAction(tracker), {}, Trackers().GetModifiers(tracker)};
    Trackers().GetPoint(tracker, &track.point);
    gTracked.push_back(track);
    return gTrackAnswer;
}

// Lets the toolkit handle what the X server delivered.
void Settle(int milliseconds = 150)
{
    // The predicate never holds, so SpinUntil runs the event loop for the whole time given: a
    // fixed wait rather than a wait for a condition.
    SpinUntil([] { return false; }, milliseconds);
}

// A shown dialog with a list-box item of three entries, "Alpha", "Beta" and "Gamma".
class ListBoxTest : public ItemsTest {
protected:
    // The entries are created before the dialog is shown, and the wait below holds until the rows'
    // window is on screen, so simulated pointer events land on real rows.
    void SetUp() override
    {
        ItemsTest::SetUp();
        gNotified.clear();
        gTracked.clear();
        gTrackAnswer = true;
        // The rectangle is in dialog coordinates; the static label added below sits under it at y
        // 140.
        box_ = Add("ADM List Box Type", 40, {10, 10, 210, 130});
        // A dialog with a single child stretches it over the whole window: a label keeps the
        // list box at its own size.
        Items().SetText(Add("ADM Text Static Type", 39, {10, 140, 210, 160}), "Entries");
        // Entries get indices 0, 1 and 2 in creation order; Entry(i) and Row(i) depend on that.
        list_ = Items().GetList(box_);
        for (const char *text : {"Alpha", "Beta", "Gamma"})
            Entries().SetText(Entries().Create(list_), text);
        Dialogs().Show(dialog_, true);
        ASSERT_TRUE(SpinUntil([this] { return Rows()->IsShownOnScreen(); }));
        // Lets the first layout and paint finish so Row() reports final bounds.
        Settle();
    }
    void TearDown() override
    {
        // Hidden before the base fixture tears down the dialog, so no item is shown while it is
        // destroyed.
        Dialogs().Show(dialog_, false);
        ItemsTest::TearDown();
    }

    // Only valid because box_ is a list-box item, whose control is a MyListCtrl.
    MyListCtrl *Box() const { return static_cast<MyListCtrl *>(ControlOf(box_)); }
    // Rows are hit and measured in this inner window, not in the outer composite control, so all
    // points below are its client coordinates.
    wxWindow *Rows() const { return Box()->GetMainWindowOfCompositeControl(); }
    ADMEntryRef Entry(int index) const { return Lists().IndexEntry(list_, index); }
    // Entry bounds come in the rows' window coordinates. wxRect built from two corners counts both
    // of them, so a row with top 0 and bottom 15 gets height 16.
    wxRect Row(int index) const
    {
        ADMRect bounds{};
        Entries().GetBoundsRect(Entry(index), &bounds);
        return wxRect(wxPoint(bounds.left, bounds.top), wxPoint(bounds.right, bounds.bottom));
    }
    // The pointer moved onto the point of the rows' window, as a user moves the mouse.
    void MoveTo(wxPoint point)
    {
        // wxUIActionSimulator works in screen coordinates, hence ClientToScreen on the rows'
        // window; the shorter wait is enough for a move.
        mouse_.MouseMove(Rows()->ClientToScreen(point));
        Settle(60);
    }
    // Moves first so the press and release happen at the point, not wherever the pointer was left.
    void ClickAt(wxPoint point, int button = wxMOUSE_BTN_LEFT)
    {
        MoveTo(point);
        mouse_.MouseClick(button);
        Settle();
    }
    // Aims 20 pixels in from the row's left edge and at its middle: a row at y 16 with height 16
    // is clicked at (left + 20, 24).
    void ClickRow(int index) { ClickAt(Row(index).GetLeftTop() + wxPoint(20, Row(index).height / 2)); }

    // Set in SetUp; each test's dialog holds its own list-box item.
    ADMItemRef box_ = nullptr;
    ADMListRef list_ = nullptr;
    // One simulator is reused for all of a test's moves and clicks.
    wxUIActionSimulator mouse_;
};

TEST_F(ListBoxTest, AClickOnARowSelectsItAndNotifiesItsEntry)
{
    Lists().SetNotifyProc(list_, RecordEntryNotify);
    // A single click is expected to give exactly one notification, not one for the press and one
    // for the release.
    ClickRow(1);
    ASSERT_EQ(gNotified.size(), 1u);
    EXPECT_EQ(gNotified[0].entry, Entry(1));
    EXPECT_EQ(gNotified[0].notifierObject, reinterpret_cast<void *>(list_)) << "the notifier's object is the list";
    EXPECT_TRUE(gNotified[0].userChanged);
    EXPECT_EQ(Lists().GetActiveEntry(list_), Entry(1));
    EXPECT_TRUE(Entries().IsSelected(Entry(1)));
    EXPECT_EQ(Lists().NumberOfSelectedEntries(list_), 1);

    // The second click moves the single selection, so row 1 stops being active.
    ClickRow(2);
    ASSERT_EQ(gNotified.size(), 2u);
    EXPECT_EQ(gNotified[1].entry, Entry(2));
    EXPECT_FALSE(Entries().IsActive(Entry(1))) << "single selection";
}

TEST_F(ListBoxTest, TheArrowKeysMoveTheSelectionAndNotify)
{
    Lists().SetNotifyProc(list_, RecordEntryNotify);
    // This click counts as the first notification and gives the rows keyboard focus, so the key
    // below reaches the list.
    ClickRow(0);
    // Down from row 0 selects row 1, which is the second record.
    wxUIActionSimulator().Char(WXK_DOWN);
    Settle();
    ASSERT_EQ(gNotified.size(), 2u);
    EXPECT_EQ(gNotified[1].entry, Entry(1));
    EXPECT_EQ(Lists().GetActiveEntry(list_), Entry(1));
}

TEST_F(ListBoxTest, WithoutANotifyProcedureTheSelectionStillChanges)
{
    // No notify procedure is installed, so the selection comes from the control alone and nothing
    // is recorded.
    ClickRow(2);
    EXPECT_EQ(Lists().GetActiveEntry(list_), Entry(2));
    EXPECT_TRUE(gNotified.empty());
}

TEST_F(ListBoxTest, SendNotifyOfTheItemReachesTheSelectedEntry)
{
    Lists().SetNotifyProc(list_, RecordEntryNotify);
    // With no entry selected the item has no entry to pass the notification to.
    Items().SendNotify(box_, nullptr);
    EXPECT_TRUE(gNotified.empty()) << "nothing selected: no entry to notify";
    Entries().Select(Entry(2), true);
    // Cleared after Select so only the call made by SendNotify is counted, whatever Select itself
    // may have reported.
    gNotified.clear();
    Items().SendNotify(box_, nullptr);
    ASSERT_EQ(gNotified.size(), 1u);
    EXPECT_EQ(gNotified[0].entry, Entry(2));
}

TEST_F(ListBoxTest, ATrackProcedureThatDeclinesKeepsTheRowUnselected)
{
    Lists().SetNotifyProc(list_, RecordEntryNotify);
    Lists().SetTrackProc(list_, RecordEntryTrack);
    // Declining means the control never sees the press, so row 1 stays unselected and nothing is
    // notified.
    gTrackAnswer = false;
    const wxRect row = Row(1);
    // Four pixels below the row's top: if row 1 starts at y 17, the press is reported at v 21 and
    // the release at v 4.
    ClickAt(row.GetLeftTop() + wxPoint(20, 4));
    ASSERT_EQ(gTracked.size(), 2u) << "the press and the release";
    EXPECT_EQ(gTracked[0].entry, Entry(1));
    EXPECT_EQ(gTracked[0].action, kADMButtonDownAction);
    // 20 is expected because the row starts at the rows' window's left edge.
    EXPECT_EQ(gTracked[0].point.h, 20);
    EXPECT_EQ(gTracked[0].point.v, row.y + 4) << "a press is in the control's coordinates";
    EXPECT_EQ(gTracked[0].modifiers & kADMLeftButtonModifier, kADMLeftButtonModifier);
    EXPECT_EQ(gTracked[1].entry, Entry(1)) << "the release goes to the captured entry";
    EXPECT_EQ(gTracked[1].action, kADMButtonUpAction);
    EXPECT_EQ(gTracked[1].point.v, 4) << "measured from the captured row's top";
    EXPECT_EQ(Lists().GetActiveEntry(list_), nullptr);
    EXPECT_TRUE(gNotified.empty());

    gTrackAnswer = true;
    // Same row, now with an accepting track procedure: one selection and one notification.
    ClickRow(1);
    EXPECT_EQ(Lists().GetActiveEntry(list_), Entry(1)) << "accepted: the control selects";
    EXPECT_EQ(gNotified.size(), 1u);
}

TEST_F(ListBoxTest, TheMaskChoosesWhatIsTrackedAndTheRestIsConsumed)
{
    Lists().SetTrackProc(list_, RecordEntryTrack);
    // The default mask tracks every event but plain moves.
    MoveTo(Row(0).GetLeftTop() + wxPoint(30, 3));
    MoveTo(Row(2).GetLeftTop() + wxPoint(30, 3));
    EXPECT_TRUE(gTracked.empty());
    // A left click is two tracked events (press and release) and the right click two more, so the
    // right button's events are at indices 2 and 3.
    ClickRow(0);
    ClickAt(Row(2).GetLeftTop() + wxPoint(20, 2), wxMOUSE_BTN_RIGHT);
    ASSERT_EQ(gTracked.size(), 4u);
    EXPECT_EQ(gTracked[2].action, kADMRightButtonDownAction);
    EXPECT_EQ(gTracked[2].entry, Entry(2));
    EXPECT_EQ(gTracked[3].action, kADMRightButtonUpAction);

    gTracked.clear();
    // Selects row 0 first so the final check can show that a later press changed nothing.
    ClickRow(0);
    ASSERT_EQ(Lists().GetActiveEntry(list_), Entry(0));
    gTracked.clear();
    // Replaces the whole mask with these two bits; the checks below expect plain moves and left
    // releases to be tracked but left presses not.
    Lists().SetMask(list_, 0x00020000 | 0x00040000);
    MoveTo(Row(1).GetLeftTop() + wxPoint(25, 3));
    ASSERT_FALSE(gTracked.empty()) << "plain moves now";
    EXPECT_EQ(gTracked.back().action, kADMMouseMovedAction);
    EXPECT_EQ(gTracked.back().entry, Entry(1));
    MoveTo(Row(2).GetLeftTop() + wxPoint(25, 3));
    gTracked.clear();
    gTrackAnswer = false; // the release too stays away from the control
    // Clicks where the pointer already is, over row 2.
    mouse_.MouseClick();
    Settle();
    ASSERT_EQ(gTracked.size(), 1u) << "the press is no longer chosen";
    EXPECT_EQ(gTracked[0].action, kADMButtonUpAction);
    EXPECT_EQ(Lists().GetActiveEntry(list_), Entry(0)) << "an unchosen press is consumed: no new selection";
}

TEST_F(ListBoxTest, APressBelowTheLastRowReachesNoEntry)
{
    Lists().SetTrackProc(list_, RecordEntryTrack);
    // Twenty pixels below the last row's bottom edge lies no entry, so the track procedure is
    // never called.
    ClickAt(wxPoint(20, Row(2).GetBottom() + 20));
    EXPECT_TRUE(gTracked.empty());
}

TEST_F(ListBoxTest, ADragGoesToTheEntryThePressFound)
{
    Lists().SetTrackProc(list_, RecordEntryTrack);
    // Declined so the control does not act on the press; only the track procedure's records are
    // checked.
    gTrackAnswer = false;
    MoveTo(Row(0).GetLeftTop() + wxPoint(20, 5));
    mouse_.MouseDown();
    // The button is held while the pointer moves, so the moves arrive as drags.
    Settle(60);
    MoveTo(Row(2).GetLeftTop() + wxPoint(20, 5));
    mouse_.MouseUp();
    Settle();
    // Press, at least one drag and the release; the number of drag events depends on how the move
    // is delivered.
    ASSERT_GE(gTracked.size(), 3u);
    EXPECT_EQ(gTracked.front().action, kADMButtonDownAction);
    for (std::size_t i = 1; i < gTracked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gTracked[i].entry, Entry(0)) << "drags and the release follow the captured entry";
    }
    EXPECT_EQ(gTracked[1].action, kADMMouseDragAction);
    EXPECT_EQ(gTracked.back().action, kADMButtonUpAction);
    // The release is measured from the captured row 0's top, not from row 2: with row 0 at y 0 and
    // row 2 at y 34 the expected v is 39.
    EXPECT_EQ(gTracked.back().point.v, Row(2).y + 5 - Row(0).y);
}

TEST_F(ListBoxTest, TheCapturedEntryIsClearedWhenItGoes)
{
    Lists().SetTrackProc(list_, RecordEntryTrack);
    gTrackAnswer = false;
    MoveTo(Row(1).GetLeftTop() + wxPoint(20, 5));
    mouse_.MouseDown();
    Settle();
    // The wrapper behind the list reference, read to check which entry holds the capture.
    WxADMList *list = WxADMList::FromRef(list_);
    ASSERT_EQ(list->CapturedEntry(), WxADMEntry::FromRef(Entry(1)));
    // The plug-in removes the entry while the button is held (as a track procedure may).
    Lists().RemoveEntry(list_, 1);
    // The capture is dropped as the entry goes, so the release cannot reach a removed entry.
    EXPECT_EQ(list->CapturedEntry(), nullptr);
    gTracked.clear();
    mouse_.MouseUp();
    Settle();
    // The release finds the row now under the pointer ("Gamma", moved up) instead.
    ASSERT_EQ(gTracked.size(), 1u);
    // Entry(1) now names "Gamma", the row under the pointer at release.
    EXPECT_EQ(gTracked[0].entry, Entry(1));
    EXPECT_EQ(gTracked[0].action, kADMButtonUpAction);
    char text[16] = {};
    Entries().GetText(gTracked[0].entry, text, sizeof text);
    EXPECT_STREQ(text, "Gamma");
}

TEST_F(ListBoxTest, EachListHasItsOwnCapturedEntry)
{
    // A second list box beside the first; the dialog is already shown, so the Settle below lets it
    // appear and lay out.
    ADMItemRef other = Add("ADM List Box Type", 41, {220, 10, 420, 130});
    ADMListRef otherList = Items().GetList(other);
    Entries().SetText(Entries().Create(otherList), "Other");
    Lists().SetTrackProc(list_, RecordEntryTrack);
    Lists().SetTrackProc(otherList, RecordEntryTrack);
    Settle();
    // Gives the first list a capture on row 2 before the other list is clicked.
    ClickRow(2);
    auto *otherRows = static_cast<MyListCtrl *>(ControlOf(other))->GetMainWindowOfCompositeControl();
    ASSERT_TRUE(SpinUntil([&] { return otherRows->IsShownOnScreen(); }));
    ADMRect bounds{};
    Entries().GetBoundsRect(Lists().IndexEntry(otherList, 0), &bounds);
    // The entry's top is in the other list's row-window coordinates, so that window converts it to
    // screen.
    mouse_.MouseMove(otherRows->ClientToScreen(wxPoint(20, bounds.top + 3)));
    Settle(60);
    mouse_.MouseClick();
    Settle();
    // Clicking the other list leaves the first list's captured entry as it was.
    EXPECT_EQ(WxADMList::FromRef(list_)->CapturedEntry(), WxADMEntry::FromRef(Entry(2)));
    EXPECT_EQ(WxADMList::FromRef(otherList)->CapturedEntry(), WxADMEntry::FromRef(Lists().IndexEntry(otherList, 0)));
}

TEST_F(ListBoxTest, AKeyUpIsTrackedWithTheEntryUnderThePointer)
{
    Lists().SetTrackProc(list_, RecordEntryTrack);
    // Selects row 0 and gives the list focus; the records of this click are then cleared.
    ClickRow(0);
    gTracked.clear();
    MoveTo(Row(2).GetLeftTop() + wxPoint(30, 4));
    // The key goes to the focused list while the pointer rests over row 2.
    wxUIActionSimulator().Char(WXK_DOWN);
    Settle();
    ASSERT_EQ(gTracked.size(), 1u);
    EXPECT_EQ(gTracked[0].entry, Entry(2));
    EXPECT_EQ(gTracked[0].action, kADMDummyAction);
    // The key's record is expected to carry no modifier bits.
    EXPECT_EQ(gTracked[0].modifiers, 0);
    // Row 0 was selected and Down moved to row 1, so the tracked key did not stop the key.
    EXPECT_EQ(Lists().GetActiveEntry(list_), Entry(1)) << "the key went on to the control";

    gTracked.clear();
    // Clearing only the top bit of the default mask is expected to stop the key from being
    // tracked.
    Lists().SetMask(list_, kDefaultListMask & ~0x80000000u);
    wxUIActionSimulator().Char(WXK_DOWN);
    Settle();
    EXPECT_TRUE(gTracked.empty());
}

TEST_F(ListBoxTest, RowPicturesComeFromTheDrawProcedure)
{
    // Static because the draw procedure is a capture-free lambda converted to a function pointer;
    // reset here since statics survive between runs in one process.
    static int draws = 0;
    draws = 0;
    Lists().SetDrawProc(list_, [](ADMEntryRef entry, ADMDrawerRef drawer) {
        ++draws;
        Entries().DefaultDraw(entry, drawer);
    });
    Box()->Refresh();
    // One draw per row is expected before the pictures are read.
    ASSERT_TRUE(SpinUntil([] { return draws >= 3; }));
    // Row i shows picture i of the list's images, which holds the entry's text.
    wxImageList *pictures = Box()->GetImageList(wxIMAGE_LIST_SMALL);
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(pictures->GetImageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        wxListItem shown;
        shown.SetId(i);
        // The picture is read from column 1 of each row.
        shown.SetColumn(1);
        shown.SetMask(wxLIST_MASK_IMAGE);
        ASSERT_TRUE(Box()->GetItem(shown));
        EXPECT_EQ(shown.GetImage(), i);
        const wxImage image = pictures->GetBitmap(i).ConvertToImage();
        // Counts pixels with all channels below 100 in the leftmost 60 columns (or the image's
        // width if narrower).
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < std::min(image.GetWidth(), 60); ++x)
                dark += image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
        EXPECT_GT(dark, 5) << "the entry's text drawn";
        // The dark count must stay under half the scanned area: for a 16-pixel-high picture, under
        // 480 of 960 pixels.
        EXPECT_LT(dark, 60 * image.GetHeight() / 2) << "on the list's background";
    }
}

// A pop-up list item's combo box: the user's choice notifies the chosen entry; a track
// procedure gets the entry the combo shows.
TEST_F(ItemsTest, ComboChoiceNotifiesTheChosenEntryAndTrackingSeesTheShownEntry)
{
    // This test uses the plain ItemsTest fixture, so it resets the globals that ListBoxTest::SetUp
    // would otherwise reset.
    gNotified.clear();
    gTracked.clear();
    gTrackAnswer = true;
    ADMItemRef popup = Add("ADM Popup List Type", 42, {10, 10, 160, 40});
    ADMListRef list = Items().GetList(popup);
    for (const char *text : {"mm", "cm", "inch"})
        Entries().SetText(Entries().Create(list), text);
    Lists().SetNotifyProc(list, RecordEntryNotify);
    Lists().SetNotifyProc(list, RecordEntryNotify); // connected once: one call per choice
    auto *combo = static_cast<wxComboBox *>(ControlOf(popup));
    // What the toolkit does when the user picks "cm" from the open combo.
    combo->SetSelection(1);
    wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
    chosen.SetEventObject(combo);
    chosen.SetInt(1);
    combo->HandleWindowEvent(chosen);
    ASSERT_EQ(gNotified.size(), 1u);
    EXPECT_EQ(gNotified[0].entry, Lists().IndexEntry(list, 1));
    EXPECT_EQ(gNotified[0].notifierObject, reinterpret_cast<void *>(list));

    Lists().SetTrackProc(list, RecordEntryTrack);
    // The entry passed to the track procedure is the one the combo shows (index 1 from the choice
    // above), not the one under the point.
    SendMouse(combo, wxEVT_LEFT_DOWN, {5, 5});
    ASSERT_EQ(gTracked.size(), 1u);
    EXPECT_EQ(gTracked[0].entry, Lists().IndexEntry(list, 1));
    EXPECT_EQ(gTracked[0].action, kADMButtonDownAction);
    SendMouse(combo, wxEVT_MOTION, {6, 6});
    EXPECT_EQ(gTracked.size(), 1u) << "plain moves are not in the default mask";

    // Adds one bit to the default mask; the checks below expect it to add plain moves.
    Lists().SetMask(list, kDefaultListMask | 0x00020000);
    SendMouse(combo, wxEVT_MOTION, {7, 7});
    ASSERT_EQ(gTracked.size(), 2u) << "the new mask connects plain moves";
    EXPECT_EQ(gTracked[1].action, kADMMouseMovedAction);

    // With nothing shown, the check below expects no track call.
    combo->SetSelection(wxNOT_FOUND);
    gTracked.clear();
    EXPECT_TRUE(SendMouse(combo, wxEVT_LEFT_DOWN, {5, 5})) << "no shown entry: the combo still opens";
    EXPECT_TRUE(gTracked.empty());
}

TEST_F(ItemsTest, AMenuChoiceCallsNoEntryNotifyProcedure)
{
    gNotified.clear();
    ADMListRef menu = nullptr;
    // The menu is a list made by the host, not an item of the dialog; DestroyMenu at the end
    // releases it.
    ASSERT_EQ(Basic().CreateMenu(&menu), kNoErr);
    for (const char *text : {"One", "Two", "Three"})
        Entries().SetText(Entries().Create(menu), text);
    Lists().SetNotifyProc(menu, RecordEntryNotify);
    Lists().SetTrackProc(menu, RecordEntryTrack); // ignored for a menu
    Dialogs().Show(dialog_, true);
    bool chosen = false;
    // The keys are scheduled before DisplayMenu is called so they arrive while the menu is up: two
    // Downs then Return pick an entry.
    PostStepAfter(400, [&] {
        wxUIActionSimulator keys;
        keys.Char(WXK_DOWN);
        keys.Char(WXK_DOWN);
        keys.Char(WXK_RETURN);
        chosen = true;
    });
    EXPECT_EQ(Basic().DisplayMenu(menu, dialog_, ADMPoint{10, 10}), kNoErr);
    // Waits for the step to have run even if DisplayMenu has already returned.
    SpinUntil([&] { return chosen; });
    EXPECT_NE(Lists().GetActiveEntry(menu), nullptr) << "an entry was chosen";
    EXPECT_TRUE(gNotified.empty());
    EXPECT_EQ(Basic().DestroyMenu(menu), kNoErr);
    Dialogs().Show(dialog_, false);
}

// The picture radio button item clicked with the pointer: selected, notified, painted with its
// selected picture in the filled frame; a second click keeps it selected and notifies again.
TEST_F(ItemsTest, PictureRadioButtonItemClickedByTheUser)
{
    // Statics for the same reason as the draw procedure above: the notify lambda captures nothing.
    static int notified = 0;
    static bool valueDuringCall = false;
    notified = 0;
    // A bundle with the selected picture: a 20 × 20 red square.
    const std::filesystem::path bundle = std::filesystem::temp_directory_path() /
                                         ("radio-bundle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bundle / "Contents" / "Resources");
    wxImage red(20, 20);
    red.SetRGB(wxRect(0, 0, 20, 20), 255, 0, 0);
    // Named 18 to match SetSelectedPictureID(radio, 18) below.
    ASSERT_TRUE(red.SaveFile((bundle / "Contents" / "Resources" / "18.png").string(), wxBITMAP_TYPE_PNG));
    SetBundlePath(bundle.string());

    // A 31 × 31 item, so (15, 15) is its centre and (2, 15) lies in its frame.
    ADMItemRef radio = Add("ADM Picture Radio Button Type", 43, {20, 20, 51, 51});
    // The second button forms the group, so clicking the first is a real choice between two.
    Add("ADM Picture Radio Button Type", 44, {60, 20, 91, 51}); // the group's other choice
    Items().SetSelectedPictureID(radio, 18);
    Items().SetNotifyProc(radio, [](ADMItemRef item, ADMNotifierRef) {
        ++notified;
        valueDuringCall = Items().GetBooleanValue(item) != 0;
    });
    Dialogs().Show(dialog_, true);
    wxWindow *control = ControlOf(radio);
    ASSERT_TRUE(SpinUntil([&] { return control->IsShownOnScreen(); }));
    Settle();
    wxUIActionSimulator mouse;
    // Pointer at the control's centre.
    mouse.MouseMove(control->ClientToScreen(wxPoint(15, 15)));
    Settle(60);
    mouse.MouseClick();
    ASSERT_TRUE(SpinUntil([] { return notified == 1; }));
    EXPECT_TRUE(valueDuringCall) << "selected before the notification";
    EXPECT_TRUE(Items().GetBooleanValue(radio));
    // What the control paints now (a screen read here would stop later windows from reaching
    // the screen of this X server).
    auto *button = static_cast<wxBitmapRadioButton *>(control);
    // The same 31 × 31 size as the item, so pixel positions match the control's client area.
    wxBitmap shot(31, 31);
    {
        wxMemoryDC dc(shot);
        // The dialog's colour is set as background so anything the painter clears looks as it
        // would in the dialog.
        dc.SetBackground(wxBrush(control->GetParent()->GetBackgroundColour()));
        button->PaintOn(dc, button->GetClientSize());
    }
    const wxImage image = shot.ConvertToImage();
    EXPECT_EQ(wxColour(image.GetRed(15, 15), image.GetGreen(15, 15), image.GetBlue(15, 15)), wxColour(255, 0, 0))
        << "the selected picture, centred";
    EXPECT_EQ(wxColour(image.GetRed(2, 15), image.GetGreen(2, 15), image.GetBlue(2, 15)), wxColour(128, 128, 128))
        << "the frame filled";

    // Clicks again at the same place without moving the pointer.
    mouse.MouseClick();
    ASSERT_TRUE(SpinUntil([] { return notified == 2; }));
    EXPECT_TRUE(Items().GetBooleanValue(radio)) << "a click never unselects";
    Dialogs().Show(dialog_, false);
    // Removed after the dialog is hidden so the picture file outlives any paint.
    std::filesystem::remove_all(bundle);
}

} // namespace
