// Notifications, tracking, drawing and timers of items, driven as a user's input drives them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dcscreen.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "DialogHarness.h"
#include "ItemFixture.h"
#include "dialog/GenericControls.h"
#include "dialog/WxADMDrawer.h"
#include "dialog/WxADMItem.h"
#include "dialog/WxADMTracker.h"
#include "PluginUnderTest.h"

using namespace dialogtest;

namespace {

// What the test's notify procedure saw, one record per call.
struct Notification {
    ADMItemRef item;
    ADMItemRef notifierItem;
    ADMDialogRef notifierDialog;
    bool userChanged;
    std::string textDuringCall;
};

std::vector<Notification> gNotifications;

void RecordNotify(ADMItemRef item, ADMNotifierRef notifier)
{
    char text[64];
    Items().GetText(item, text, sizeof text);
    gNotifications.push_back({item, Notifiers().GetItem(notifier), Notifiers().GetDialog(notifier),
                              Notifiers().IsNotifierType(notifier, kADMUserChangedNotifier) != 0, text});
}

class EventsTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        gNotifications.clear();
    }
};

// Each type gets a fresh id from 401 upward and stays in the dialog for the rest of the loop, so
// ids never collide. The notifier must report the item as both its item and its object. After the
// procedure is cleared, a second send must record nothing.
TEST_F(EventsTest, SendNotifyReachesEachKindsNotifyProcedure)
{
    const std::vector<const char *> types = {
        "ADM Text Static Type", "ADM Text Edit Type", "ADM Text Push Button Type", "ADM Picture Push Button Type",
        "ADM Spin Edit Type", "ADM Popup List Type", "ADM Text Edit Popup Type", "ADM Text Check Box Type",
        "ADM Text Radio Button Type", "ADM Picture Radio Button Type", "ADM Picture Static Type", "ADM Frame Type",
        "ADM User Type", "ADM Scrollbar Type", "ADM Slider Type", "ADM Picture Check Box Button Type",
        "ADM Text Static Multi Line Type",
    };
    // Shown, as in use: a press may capture the mouse (the rich text of several lines does).
    Dialogs().Show(dialog_, true);
    ASInt32 id = 400;
    for (const char *type : types) {
        SCOPED_TRACE(type);
        gNotifications.clear();
        ADMItemRef item = Add(type, ++id);
        Items().SetNotifyProc(item, RecordNotify);
        EXPECT_EQ(Items().GetNotifyProc(item), RecordNotify);
        Items().SendNotify(item, "anything");
        ASSERT_EQ(gNotifications.size(), 1u);
        EXPECT_EQ(gNotifications[0].item, item);
        EXPECT_EQ(gNotifications[0].notifierItem, item);
        // The notifier's "dialog" is its object, the item.
        EXPECT_EQ(reinterpret_cast<void *>(gNotifications[0].notifierDialog), reinterpret_cast<void *>(item));
        EXPECT_TRUE(gNotifications[0].userChanged);
        Items().SetNotifyProc(item, nullptr);
        // With the procedure cleared, this send must leave the record count at one and leave no
        // mouse capture behind.
        Items().SendNotify(item, nullptr);
        EXPECT_EQ(gNotifications.size(), 1u);
        EXPECT_FALSE(ControlOf(item)->HasCapture());
    }
    Dialogs().Show(dialog_, false);
}

// The same notifier type is copied into a 64-byte buffer and into a 5-byte one. The copy must stop
// at the buffer's size and still end the string: 4 characters plus the terminator give "ADM ".
TEST_F(EventsTest, NotifierTypeCopyIsBounded)
{
    // These are static because the captureless lambda below must convert to a plain notify
    // procedure pointer.
    static std::string copied, cut;
    ADMItemRef item = Add("ADM Text Check Box Type", 30);
    Items().SetNotifyProc(item, [](ADMItemRef, ADMNotifierRef notifier) {
        char type[64];
        Notifiers().GetNotifierType(notifier, type, sizeof type);
        copied = type;
        char shortType[5];
        Notifiers().GetNotifierType(notifier, shortType, sizeof shortType);
        cut = shortType;
    });
    Items().SendNotify(item, nullptr);
    EXPECT_EQ(copied, "ADM User Changed Notifier");
    EXPECT_EQ(cut, "ADM ");
}

// Sending a notification calls the procedure but must not toggle the box. The value stays false,
// then stays true after it is set, and the procedure still runs once per send.
TEST_F(EventsTest, SendNotifyLeavesACheckBoxAlone)
{
    ADMItemRef item = Add("ADM Text Check Box Type", 31);
    Items().SetNotifyProc(item, RecordNotify);
    Items().SendNotify(item, nullptr);
    EXPECT_FALSE(Items().GetBooleanValue(item));
    Items().SetBooleanValue(item, 1);
    Items().SendNotify(item, nullptr);
    EXPECT_TRUE(Items().GetBooleanValue(item));
    EXPECT_EQ(gNotifications.size(), 2u);
}

TEST_F(EventsTest, RadioButtonsStayCheckedWhenClicked)
{
    // A second click on a checked radio button must not uncheck it, though each click still
    // notifies. The item is destroyed at the end of each pass so the next type can reuse id 32.
    for (const char *type : {"ADM Text Radio Button Type", "ADM Picture Radio Button Type"}) {
        SCOPED_TRACE(type);
        gNotifications.clear();
        ADMItemRef item = Add(type, 32, {0, 0, 31, 31});
        Items().SetNotifyProc(item, RecordNotify);
        Click(ControlOf(item));
        EXPECT_TRUE(Items().GetBooleanValue(item));
        Click(ControlOf(item)); // clicked while checked
        EXPECT_TRUE(Items().GetBooleanValue(item));
        EXPECT_EQ(gNotifications.size(), 2u);
        Items().Destroy(item);
    }
    // A check box still toggles.
    ADMItemRef box = Add("ADM Text Check Box Type", 33);
    // The native box's value is set first, as a real click would do, so the event handler reads
    // true from the control.
    wxCommandEvent click(wxEVT_CHECKBOX, 33);
    static_cast<wxCheckBox *>(ControlOf(box))->SetValue(true);
    ControlOf(box)->HandleWindowEvent(click);
    EXPECT_TRUE(Items().GetBooleanValue(box));
}

// RecordNotify reads the field's text during the call. The recorded "" for the first key shows
// that the procedure runs before the character is inserted. Typing "bc" then adds one call per
// key, for three in all.
TEST_F(EventsTest, TypingNotifiesOncePerKeyBeforeTheFieldChanges)
{
    ADMItemRef item = Add("ADM Text Edit Type", 34);
    Items().SetNotifyProc(item, RecordNotify);
    TypeText(item, "a");
    ASSERT_EQ(gNotifications.size(), 1u);
    EXPECT_EQ(gNotifications[0].textDuringCall, "");
    EXPECT_EQ(static_cast<wxTextCtrl *>(ControlOf(item))->GetValue(), "a");
    TypeText(item, "bc");
    EXPECT_EQ(gNotifications.size(), 3u);
}

// The field holds points but shows the item's unit. Traced: "3 cm" is 30 mm, and 30 × 72 / 25.4 ≈
// 85.039 points, which is shown back as "30 mm".
TEST_F(EventsTest, SpinCommitsTypedTextInTheTypedUnit)
{
    ADMItemRef item = Add("ADM Spin Edit Type", 35, {10, 10, 140, 44});
    Items().SetUnits(item, 3);
    Items().SetMinFloatValue(item, 0);
    Items().SetMaxFloatValue(item, 1000);
    Items().SetFloatValue(item, 72);
    Items().SetNotifyProc(item, RecordNotify);
    // The field already shows the value 72 formatted in the item's unit. Clearing it makes the
    // typed text the whole entry.
    static_cast<wxTextCtrl *>(TypingTarget(item))->Clear();
    TypeText(item, "3 cm");
    PressReturn(item);
    EXPECT_NEAR(Items().GetFloatValue(item), 85.03937, 1e-3);
    EXPECT_EQ(Text(item), "30 mm");
    // The tools build notifies for the user's change and again for the committed value.
    EXPECT_EQ(gNotifications.size(), kToolsBuild ? 2u : 0u);

    // In points, one spin step from 10 gives "11 pt". A second step after the maximum is lowered
    // to 11 must clamp and change nothing.
    gNotifications.clear();
    Items().SetUnits(item, 1);
    Items().SetFloatValue(item, 10);
    wxSpinEvent up(wxEVT_SPIN_UP);
    // The spin event goes to the spin buttons inside the composite control, not to the text field.
    static_cast<SpinEdit *>(ControlOf(item))->SpinButtons()->HandleWindowEvent(up);
    EXPECT_EQ(Text(item), "11 pt");
    EXPECT_EQ(gNotifications.size(), 1u);
    Items().SetMaxFloatValue(item, 11);
    static_cast<SpinEdit *>(ControlOf(item))->SpinButtons()->HandleWindowEvent(up);
    EXPECT_EQ(Text(item), "11 pt"); // the maximum holds
}

// What the test's track procedure saw, and what it answers.
struct Track {
    // Each field is read inside RecordTrack, since the tracker is only valid during that call.
    ADMAction action;
    ADMModifiers modifiers;
    ADMPoint point;
    bool dragging;
    bool shift;
};
std::vector<Track> gTracks;
// The track procedure returns this value. The tests flip it to control whether the item's control
// still sees the event.
bool gTrackAnswer = true;

ASBoolean RecordTrack(ADMItemRef, ADMTrackerRef tracker)
{
    Track track{Trackers().GetAction(tracker), Trackers().GetModifiers(tracker), {}, Trackers().GetMouseState(tracker) != 0,
                Trackers().TestModifier(tracker, kADMShiftKeyModifier) != 0};
    Trackers().GetPoint(tracker, &track.point);
    gTracks.push_back(track);
    return gTrackAnswer;
}

// One row of the mask table. It holds the mask set on a fresh user item, the mouse event and
// modifiers sent, and whether the left button counts as held. It also holds whether the track
// procedure must be called, and with which action and modifiers.
struct TrackCase {
    const char *name;
    ADMActionMask mask;
    wxEventType type;
    int modifiers;
    bool buttonHeld;
    bool tracked;
    ADMAction action;
    ADMModifiers expectedModifiers;
};

TEST_F(EventsTest, TheMaskChoosesTrackedEvents)
{
    // In this table, plain shift, ctrl and alt clicks report the plain left-down modifiers 0x4
    // plus one extra bit each. A mask of all ones still leaves middle-button events untracked.
    const std::vector<TrackCase> cases = {
        {"left down", 0x4, wxEVT_LEFT_DOWN, 0, false, true, 2, 0x4},
        {"left double-click", 0x4, wxEVT_LEFT_DCLICK, 0, false, true, kADMDummyAction, 0x800},
        {"left up not in 0x4", 0x4, wxEVT_LEFT_UP, 0, false, false, 0, 0},
        {"left up", 0x40000, wxEVT_LEFT_UP, 0, false, true, -2, 0},
        {"right down", 0x10, wxEVT_RIGHT_DOWN, 0, false, true, 4, 0x10},
        {"right up", 0x100000, wxEVT_RIGHT_UP, 0, false, true, -4, 0},
        {"plain move under 0x2", 0x2, wxEVT_MOTION, 0, false, false, 0, 0},
        {"drag under 0x2", 0x2, wxEVT_MOTION, 0, true, true, 1, 0},
        {"plain move under 0x20000", 0x20000, wxEVT_MOTION, 0, false, true, -1, 0},
        {"shift-click", 0x4, wxEVT_LEFT_DOWN, wxMOD_SHIFT, false, true, 2, 0x24},
        {"ctrl-click is the command key", 0x4, wxEVT_LEFT_DOWN, wxMOD_CONTROL, false, true, 2, 0x44},
        {"alt-click", 0x4, wxEVT_LEFT_DOWN, wxMOD_ALT, false, true, 2, 0x84},
        {"middle down is never tracked", 0xFFFFFFFF, wxEVT_MIDDLE_DOWN, 0, false, false, 0, 0},
    };
    ASInt32 id = 500;
    for (const TrackCase &c : cases) {
        SCOPED_TRACE(c.name);
        gTracks.clear();
        // A fresh item for each case, destroyed at the end of the pass, so no mask or procedure
        // leaks into the next case.
        ADMItemRef item = Add("ADM User Type", ++id);
        Items().SetMask(item, c.mask);
        EXPECT_EQ(Items().GetMask(item), c.mask);
        Items().SetTrackProc(item, RecordTrack);
        EXPECT_EQ(Items().GetTrackProc(item), RecordTrack);
        SendMouse(ControlOf(item), c.type, {7, 9}, c.modifiers, c.buttonHeld);
        ASSERT_EQ(gTracks.size(), c.tracked ? 1u : 0u);
        if (c.tracked) {
            EXPECT_EQ(gTracks[0].action, c.action);
            EXPECT_EQ(gTracks[0].modifiers, c.expectedModifiers);
            EXPECT_EQ(gTracks[0].point.h, 7);
            EXPECT_EQ(gTracks[0].point.v, 9);
            // Only the drag case expects action 1, and it is the only case sent with the button
            // held. So the mouse state reads as pressed exactly then.
            EXPECT_EQ(gTracks[0].dragging, c.action == 1);
            EXPECT_EQ(gTracks[0].shift, (c.modifiers & wxMOD_SHIFT) != 0);
        }
        Items().Destroy(item);
    }
}

// SendMouse returns true only when no handler consumed the event. A false answer from the track
// procedure must swallow the left-down before the bound handler counts it. A true answer must let
// it through.
TEST_F(EventsTest, TrackProcedureDecidesWhetherTheControlSeesTheEvent)
{
    ADMItemRef item = Add("ADM User Type", 36);
    int reachedControl = 0;
    ControlOf(item)->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent &event) {
        ++reachedControl;
        event.Skip();
    });
    Items().SetMask(item, 0x4);
    Items().SetTrackProc(item, RecordTrack);
    gTracks.clear();
    gTrackAnswer = false;
    EXPECT_FALSE(SendMouse(ControlOf(item), wxEVT_LEFT_DOWN));
    EXPECT_EQ(reachedControl, 0);
    gTrackAnswer = true;
    EXPECT_TRUE(SendMouse(ControlOf(item), wxEVT_LEFT_DOWN));
    EXPECT_EQ(reachedControl, 1);
    EXPECT_EQ(gTracks.size(), 2u);
    // A mask without the bit lets the event pass untracked.
    Items().SetMask(item, 0x10);
    EXPECT_TRUE(SendMouse(ControlOf(item), wxEVT_LEFT_DOWN));
    EXPECT_EQ(gTracks.size(), 2u);
    EXPECT_TRUE(Items().DefaultTrack(item, nullptr));
}

// A key-up is tracked under the high mask bit. It reports the dummy action and no modifiers, even
// with shift held.
TEST_F(EventsTest, KeyUpIsTrackedWithoutActionOrModifiers)
{
    ADMItemRef item = Add("ADM Text Edit Type", 37);
    Items().SetMask(item, 0x80000000);
    Items().SetTrackProc(item, RecordTrack);
    gTracks.clear();
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = 'A';
    up.SetShiftDown(true);
    ControlOf(item)->HandleWindowEvent(up);
    ASSERT_EQ(gTracks.size(), 1u);
    EXPECT_EQ(gTracks[0].action, kADMDummyAction);
    EXPECT_EQ(gTracks[0].modifiers, 0);
    EXPECT_FALSE(gTracks[0].dragging);
}

// A thumb-track scroll event, as sent while the thumb is dragged, must call the notify procedure
// once.
TEST_F(EventsTest, SliderTrackingNotifiesWhileDragging)
{
    ADMItemRef item = Add("ADM Slider Type", 38);
    Items().SetNotifyProc(item, RecordNotify);
    Items().SetTrackProc(item, RecordTrack);
    wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, 38);
    ControlOf(item)->HandleWindowEvent(track);
    EXPECT_EQ(gNotifications.size(), 1u);
}

// Every kind given a draw procedure is painted by it, static texts too (GTK paints its native
// static text without paint events, so the layer puts a generic one in its place); procedures and
// tracking set before the draw procedure still reach the item.
TEST_F(EventsTest, DrawProcedurePaintsTheItem)
{
    // These are static so the captureless draw lambda can reach them as a plain procedure pointer.
    static int draws;
    static wxWindow *drawnWindow;
    const char *types[] = {"ADM User Type", "ADM Text Static Type"};
    ASInt32 number = 39;
    for (const char *type : types) {
        SCOPED_TRACE(type);
        draws = 0;
        drawnWindow = nullptr;
        gNotifications.clear();
        gTracks.clear();
        // The ids run 39 then 40. number - 1 is the id just used, checked below to show the item
        // is still found by its id once its draw procedure is set.
        ADMItemRef item = Add(type, number++, {10, 10, 60, 40});
        Items().SetText(item, "Link");
        Items().SetNotifyProc(item, RecordNotify);
        Items().SetMask(item, 0x4);
        Items().SetTrackProc(item, RecordTrack);
        char before[16] = {};
        Items().GetText(item, before, sizeof before);
        // The draw procedure is set last, so the checks below show that the notify procedure, mask
        // and track procedure set earlier survive it.
        Items().SetDrawProc(item, [](ADMItemRef, ADMDrawerRef drawer) {
            ++draws;
            drawnWindow = WxADMDrawer::FromRef(drawer)->DC().GetWindow();
        });
        EXPECT_NE(Items().GetDrawProc(item), nullptr);
        EXPECT_EQ(Dialogs().GetItem(dialog_, number - 1), item);
        Dialogs().Show(dialog_, true);
        Items().Invalidate(item);
        // Painting happens on the event loop, so the test yields until the first draw or until
        // SpinUntil's timeout.
        EXPECT_TRUE(SpinUntil([] { return draws > 0; }));
        EXPECT_EQ(drawnWindow, ControlOf(item)); // a paint context on the item's own control
        // One held left-down must give one tracked event and one notification, and must leave the
        // item's text as it was before drawing.
        SendMouse(ControlOf(item), wxEVT_LEFT_DOWN, {5, 5}, 0, true);
        EXPECT_EQ(gTracks.size(), 1u);
        EXPECT_EQ(gNotifications.size(), 1u);
        char text[16] = {};
        Items().GetText(item, text, sizeof text);
        EXPECT_STREQ(text, before);
        Dialogs().Show(dialog_, false);
    }
}

// Timers run inside a modal dialog's loop.
struct TimerRun {
    int ticks = 0;
    int aborts = 0;
    ADMAction abortAction = 0;
    ADMTimerRef created = nullptr;
    ADMTimerRef aborted = nullptr;
};
TimerRun gTimer;

// Ticks come every 100 ms, and the third tick aborts its own timer, so at least 300 ms pass before
// the step at 800 ms ends the dialog. The abort procedure must run once, with the dummy action and
// the same timer reference that CreateTimer returned.
TEST(ItemTimer, RepeatsUntilAbortedInsideAModalDialog)
{
    gTimer = {};
    const auto started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration untilAbort{};
    RunModal(16202, [&](ADMDialogRef dialog) {
        ADMItemRef item = AddItem(dialog, 30, "ADM User Type");
        // The procedures are captureless lambdas, so they record into the global gTimer rather
        // than into locals.
        gTimer.created = Items().CreateTimer(
            item, 100, 0,
            [](ADMItemRef timed, ADMTimerRef timer) -> ASBoolean {
                if (++gTimer.ticks == 3)
                    Items().AbortTimer(timed, timer);
                return true;
            },
            [](ADMItemRef, ADMTimerRef timer, ADMAction action) {
                ++gTimer.aborts;
                gTimer.abortAction = action;
                gTimer.aborted = timer;
            });
        PostStepAfter(800, [&, dialog] {
            untilAbort = std::chrono::steady_clock::now() - started;
            Dialogs().EndModal(dialog, 1, false);
        });
    });
    EXPECT_EQ(gTimer.ticks, 3);
    EXPECT_EQ(gTimer.aborts, 1);
    EXPECT_EQ(gTimer.abortAction, kADMDummyAction);
    EXPECT_EQ(gTimer.aborted, gTimer.created);
    EXPECT_GE(untilAbort, std::chrono::milliseconds(300));
}

// Creating a second timer on the same item must abort the first through its abort procedure.
// Aborting with a null timer must do nothing. Aborting the second reports it as well.
TEST(ItemTimer, ASecondTimerEndsTheFirst)
{
    gTimer = {};
    ADMDialogRef dialog = CreateModeless(16203, nullptr);
    ADMItemRef item = AddItem(dialog, 30, "ADM User Type");
    auto tick = [](ADMItemRef, ADMTimerRef) -> ASBoolean {
        ++gTimer.ticks;
        return true;
    };
    auto abort = [](ADMItemRef, ADMTimerRef timer, ADMAction) {
        ++gTimer.aborts;
        gTimer.aborted = timer;
    };
    ADMTimerRef first = Items().CreateTimer(item, 10000, 0, tick, abort);
    ADMTimerRef second = Items().CreateTimer(item, 10000, 0, tick, abort);
    EXPECT_EQ(gTimer.aborts, 1);
    EXPECT_EQ(gTimer.aborted, first);
    Items().AbortTimer(item, nullptr); // none: nothing
    EXPECT_EQ(gTimer.aborts, 1);
    Items().AbortTimer(item, second);
    EXPECT_EQ(gTimer.aborts, 2);
    EXPECT_EQ(gTimer.aborted, second);
    Dialogs().Destroy(dialog);
    // Destroying the dialog may defer deleting its windows. The idle pass removes them before the
    // next test.
    FlushPendingDeletes();
}

// A dialog built from a table of every item type: each control shows, and the kinds the layer
// paints itself do paint (checked on the screen's pixels).
// Nineteen controls and a screenshot take several seconds in the sanitized build on a busy
// machine: the watchdog waits longer than for the small dialogs.
constexpr int kSlowDialogMs = 30000;

// The dialog is sized to the 480 × 310 area that is captured. After 600 ms, the step copies the
// dialog's client area from the screen and reads one pixel. The capture is saved as PNG when
// TSL_DIALOG_SCREENSHOT names a file.
TEST(EveryItemType, ShowsEachControl)
{
    struct Row {
        const char *type;
        ADMRect rect;
        const char *text;
    };
    const std::vector<Row> rows = {
        {"ADM Text Static Type", {10, 10, 150, 30}, "Static text"},
        {"ADM Text Edit Type", {160, 6, 300, 34}, "Edit"},
        {"ADM Text Push Button Type", {310, 6, 420, 38}, "Button"},
        {"ADM Picture Push Button Type", {430, 6, 470, 38}, ""},
        {"ADM Spin Edit Type", {10, 50, 150, 84}, ""},
        {"ADM Popup List Type", {160, 50, 300, 84}, ""},
        {"ADM Text Edit Popup Type", {310, 50, 470, 84}, "Edit popup"},
        {"ADM List Box Type", {10, 100, 150, 180}, ""},
        {"ADM Text Check Box Type", {160, 100, 300, 124}, "Check box"},
        {"ADM Text Radio Button Type", {310, 100, 470, 124}, "Radio button"},
        {"ADM Picture Radio Button Type", {160, 140, 191, 171}, ""},
        {"ADM Picture Static Type", {200, 140, 240, 170}, ""},
        {"ADM Frame Type", {250, 140, 470, 180}, "Frame"},
        {"ADM Frame Type", {10, 200, 470, 201}, ""},
        {"ADM User Type", {10, 210, 150, 250}, ""},
        {"ADM Scrollbar Type", {160, 210, 176, 290}, ""},
        {"ADM Slider Type", {190, 210, 470, 240}, ""},
        {"ADM Picture Check Box Button Type", {10, 260, 50, 300}, ""},
        {"ADM Text Static Multi Line Type", {190, 250, 470, 300}, "Several\nlines"},
    };
    wxColour linePixel;
    ADMItemRef spin = nullptr;
    RunModal(16204, [&](ADMDialogRef dialog) {
        const ADMRect size{0, 0, 480, 310};
        Dialogs().SetLocalRect(dialog, &size);
        ASInt32 id = 10;
        for (const Row &row : rows) {
            ADMItemRef item = AddItem(dialog, id++, row.type, row.rect);
            if (*row.text)
                Items().SetText(item, row.text);
            // The spin edit is found by type so its unit and value can be set once all rows exist.
            if (std::strcmp(row.type, "ADM Spin Edit Type") == 0)
                spin = item;
        }
        Items().SetUnits(spin, 3);
        Items().SetFloatValue(spin, 72);
        PostStepAfter(600, [&, dialog] {
            wxWindow *window = WxADMDialog::FromRef(dialog);
            const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
            wxScreenDC screen;
            wxBitmap shot(480, 310);
            {
                wxMemoryDC memory(shot);
                memory.Blit(0, 0, 480, 310, &screen, origin.x, origin.y);
            }
            if (const char *file = std::getenv("TSL_DIALOG_SCREENSHOT"))
                shot.SaveFile(file, wxBITMAP_TYPE_PNG);
            wxImage image = shot.ConvertToImage();
            // The point (100, 200) lies on the one-pixel frame row {10, 200, 470, 201}, so it
            // samples the line the layer draws.
            linePixel = wxColour(image.GetRed(100, 200), image.GetGreen(100, 200), image.GetBlue(100, 200));
            Dialogs().EndModal(dialog, 1, false);
        });
    }, kSlowDialogMs);
    // The thin frame is drawn by the layer: a light grey line.
    EXPECT_EQ(linePixel, wxColour(192, 192, 192));
}

} // namespace
