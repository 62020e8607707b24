// Dialogs of the dialog suite under Xvfb: how a modal run closes, the locale around it, the
// dialog's own data and rectangles, items by number, destruction per build, paint and destroy
// procedures, and the application object.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include "DialogHarness.h"
#include "dialog/ProcessLocale.h"
#include "dialog/WxADMDrawer.h"
#include "dialog/WxADMItem.h"
#include "dialog/WxApplication.h"
#include "frame/Globals.h"
#include "frame/Exceptions.h"
#include "PluginUnderTest.h"

using namespace dialogtest;

namespace {

// The window id every dialog here is created with; plus one marks the second dialog when two must
// be told apart.
constexpr ASInt32 kDialogID = 16100;

// Formats 1.5 under the current numeric locale, so the decimal separator shows which locale was in
// force: "1,5" under the kept locale and "1.5" under "C".
std::string FormatOneAndAHalf()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return text;
}

void AddItems(ADMDialogRef dialog, std::initializer_list<ASInt32> itemIDs)
{
    for (ASInt32 id : itemIDs)
        AddButtonItem(dialog, id);
}

// One way to end a modal run, with the result it must give.
struct CloseCase {
    const char *name;
    std::vector<ASInt32> items;
    ASInt32 defaultItem; // set by the init procedure; 0: left to the dialog
    // Run as a step posted by the init procedure, so it acts inside the modal loop.
    std::function<void(ADMDialogRef)> act;
    ASInt32 expected;
};

TEST(ModalDialog, ClosesWithTheItemOfTheAction)
{
    // Escape gives 2 only when there is an item 2, while the close box gives 2 either way. The
    // toolkit's OK and cancel codes map to 1 and 2. Once item 3 is the default, pressing item 1
    // leaves the dialog open.
    const std::vector<CloseCase> cases = {
        {"item 1", {1, 2}, 0, [](ADMDialogRef d) { PressItem(d, 1); }, 1},
        {"item 2", {1, 2}, 0, [](ADMDialogRef d) { PressItem(d, 2); }, 2},
        {"Escape with item 2", {1, 2}, 0, [](ADMDialogRef d) { PressEscape(d); }, 2},
        {"Escape without item 2 does nothing", {1}, 0,
         [](ADMDialogRef d) {
             PressEscape(d);
             EXPECT_NE(ActiveModalDialog(), nullptr);
             PressItem(d, 1);
         },
         1},
        {"WxEndModal with 7", {1, 2}, 0, [](ADMDialogRef d) { Dialogs().EndModal(d, 7, false); }, 7},
        {"window close", {1, 2}, 0, [](ADMDialogRef d) { CloseWindow(d); }, 2},
        {"window close without item 2", {1}, 0, [](ADMDialogRef d) { CloseWindow(d); }, 2},
        {"toolkit OK code", {1, 2}, 0, [](ADMDialogRef d) { Dialogs().EndModal(d, kADMToolkitOkResult, false); }, 1},
        {"toolkit cancel code", {1, 2}, 0,
         [](ADMDialogRef d) { Dialogs().EndModal(d, kADMToolkitCancelResult, false); }, 2},
        {"default item 3 from the init procedure", {1, 2, 3}, 3, [](ADMDialogRef d) { PressItem(d, 3); }, 3},
        {"item 1 is no default once 3 is", {1, 2, 3}, 3,
         [](ADMDialogRef d) {
             PressItem(d, 1);
             EXPECT_NE(ActiveModalDialog(), nullptr);
             PressItem(d, 3);
         },
         3},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASInt32 result = RunModal(kDialogID, [&](ADMDialogRef dialog) {
            for (ASInt32 id : c.items)
                AddButtonItem(dialog, id);
            if (c.defaultItem)
                Dialogs().SetDefaultItemID(dialog, c.defaultItem);
            // Posted so that it runs once the modal loop goes idle, after the init procedure has
            // returned.
            PostStep([&c, dialog] { c.act(dialog); });
        });
        EXPECT_EQ(result, c.expected);
        // Deletes the finished dialog before the next case creates another one with the same
        // number.
        FlushPendingDeletes();
    }
}

TEST(ModalDialog, DefaultAndCancelItems)
{
    RunModal(kDialogID, [](ADMDialogRef dialog) {
        AddItems(dialog, {1, 2, 4});
        // Before the run neither number is set.
        EXPECT_EQ(Dialogs().GetDefaultItemID(dialog), -1);
        EXPECT_EQ(Dialogs().GetCancelItemID(dialog), -1);
        // No item 9 yet: no default window, though 9 is the affirmative number.
        Dialogs().SetDefaultItemID(dialog, 9);
        EXPECT_EQ(Dialogs().GetDefaultItemID(dialog), -1);
        Dialogs().SetCancelItemID(dialog, 4);
        PostStep([dialog] {
            // The init procedure left no default window, so item 1 became the default.
            EXPECT_EQ(Dialogs().GetDefaultItemID(dialog), 1);
            // The cancel number set during init is still in place.
            EXPECT_EQ(Dialogs().GetCancelItemID(dialog), 4);
            PressItem(dialog, 4);
        });
    });
    FlushPendingDeletes();
    ASInt32 result = RunModal(kDialogID, [](ADMDialogRef dialog) {
        AddItems(dialog, {1, 2, 4});
        Dialogs().SetCancelItemID(dialog, 4);
        // Escape ends the run with the cancel item, here 4, rather than with item 2.
        PostStep([dialog] { PressEscape(dialog); });
    });
    EXPECT_EQ(result, 4);
    FlushPendingDeletes();
}

TEST(ModalDialog, EndModalOutsideAModalRunDoesNothing)
{
    // A dialog that exists without a modal loop, so that EndModal can be called on it.
    ADMDialogRef modeless = CreateModeless(kDialogID, nullptr);
    ASSERT_NE(modeless, nullptr);
    Dialogs().EndModal(modeless, 3, false); // the assert handler fails the test on a toolkit assert
    // A null dialog is accepted as well.
    Dialogs().EndModal(nullptr, 3, false);
    Dialogs().Destroy(modeless);
    FlushPendingDeletes();

    ASInt32 result = RunModal(kDialogID, [](ADMDialogRef dialog) {
        PostStep([dialog] {
            // Only the first EndModal counts: the second, with 8, leaves the result at 7.
            Dialogs().EndModal(dialog, 7, false);
            Dialogs().EndModal(dialog, 8, false);
        });
    });
    EXPECT_EQ(result, 7);
    FlushPendingDeletes();
}

TEST(ModalDialog, RunsInTheKeptLocaleAndRestoresThePrevious)
{
    // The harness keeps the process in the "C" locale between tests.
    ASSERT_EQ(CurrentProcessLocale(), "C");
    std::string inInit, inLoop;
    std::string localeInLoop;
    RunModal(kDialogID, [&](ADMDialogRef dialog) {
        inInit = FormatOneAndAHalf();
        AddItems(dialog, {1, 2});
        PostStep([&, dialog] {
            inLoop = FormatOneAndAHalf();
            localeInLoop = CurrentProcessLocale();
            PressItem(dialog, 1);
        });
    });
    // Both the init procedure and the steps in the loop run under the kept locale. The run puts
    // "C" back afterwards, so formatting reads "1.5" again.
    EXPECT_EQ(inInit, "1,5");
    EXPECT_EQ(inLoop, "1,5");
    EXPECT_EQ(localeInLoop, kKeptLocale);
    EXPECT_EQ(CurrentProcessLocale(), "C");
    EXPECT_EQ(FormatOneAndAHalf(), "1.5");
    FlushPendingDeletes();
}

TEST(ModalDialog, RestoresALongCompositeLocaleWhole)
{
    // Setting the categories to different locales makes setlocale report a composite string that
    // names each of them.
    ASSERT_NE(std::setlocale(LC_ALL, "en_US.UTF-8"), nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    ASSERT_NE(std::setlocale(LC_TIME, "ja_JP.UTF-8"), nullptr);
    const std::string composite = CurrentProcessLocale();
    // Fails unless the string is longer than 255 characters, so the restore is really tested with
    // a name that long.
    ASSERT_GT(composite.size(), 255u) << composite;

    RunModal(kDialogID, [](ADMDialogRef dialog) {
        EXPECT_EQ(CurrentProcessLocale(), kKeptLocale);
        PostStep([dialog] { Dialogs().EndModal(dialog, 1, false); });
    });
    // The run gives back the whole composite string, with every category as it was.
    EXPECT_EQ(CurrentProcessLocale(), composite);
    // Back to "C" for the tests that follow.
    std::setlocale(LC_ALL, "C");
    FlushPendingDeletes();
}

TEST(ModalDialog, ARaiseInTheInitProcedureStillDestroysAndRestores)
{
    // An error code built from four characters; it is only compared with what Protect returns.
    constexpr ASErr kInitFailed = ASErr(FourCC("Init"));
    wxWeakRef<wxWindow> dialogWindow;
    bool destroyed = false;
    // Protect returns the code of the exception raised inside it.
    ASErr code = Protect([&] {
        RunModal(kDialogID, [&](ADMDialogRef dialog) {
            dialogWindow = WxADMDialog::FromRef(dialog);
            Dialogs().SetUserData(dialog, &destroyed);
            // Reaches the flag through the user data, because a procedure passed as a function
            // pointer cannot capture it.
            Dialogs().SetDestroyProc(dialog, [](ADMDialogRef d) {
                *static_cast<bool *>(Dialogs().GetUserData(d)) = true;
            });
            // Raised after the destroy procedure is set, so the checks below show that a failing
            // init procedure still gets its dialog destroyed.
            Exception(kInitFailed);
        });
    });
    EXPECT_EQ(code, kInitFailed);
    EXPECT_EQ(CurrentProcessLocale(), "C");
    FlushPendingDeletes();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(dialogWindow);
}

TEST(ModalDialog, ItemLifetimeAfterTheRun)
{
    // Weak references; they are cleared when the toolkit deletes the windows, which shows when
    // each one goes.
    wxWeakRef<wxWindow> control, dialogWindow;
    RunModal(kDialogID, [&](ADMDialogRef dialog) {
        control = WxADMItem::FromRef(AddButtonItem(dialog, 1))->Control();
        AddButtonItem(dialog, 2);
        dialogWindow = WxADMDialog::FromRef(dialog);
        PostStep([dialog] { PressItem(dialog, 1); });
    });
    if constexpr (kLayeredBuild) {
        // Deleted as soon as the run ends.
        EXPECT_FALSE(control);
        EXPECT_FALSE(dialogWindow);
    } else {
        // Hidden now, deleted when the toolkit next deletes pending windows.
        ASSERT_TRUE(dialogWindow);
        EXPECT_FALSE(dialogWindow->IsShown());
        EXPECT_TRUE(control);
        FlushPendingDeletes();
        EXPECT_FALSE(control);
        EXPECT_FALSE(dialogWindow);
    }
}

// What the destroy procedure saw when it ran.
struct DestroySeen {
    int calls = 0;
    bool sawItem = false;
    ASInt32 dialogID = 0;
};

void RecordDestroy(ADMDialogRef dialog)
{
    // The record comes from the dialog's user data, which is set before the procedure.
    auto *seen = static_cast<DestroySeen *>(Dialogs().GetUserData(dialog));
    ++seen->calls;
    // True only if item 1 still exists while the procedure runs.
    seen->sawItem = Dialogs().GetItem(dialog, 1) != nullptr;
    seen->dialogID = WxADMDialog::FromRef(dialog)->GetId();
}

TEST(DialogDestroyProc, SeesTheDialogWithItsItemsOnce)
{
    DestroySeen modal;
    RunModal(kDialogID, [&](ADMDialogRef dialog) {
        AddItems(dialog, {1, 2});
        Dialogs().SetUserData(dialog, &modal);
        Dialogs().SetDestroyProc(dialog, RecordDestroy);
        EXPECT_EQ(Dialogs().GetDestroyProc(dialog), &RecordDestroy);
        PostStep([dialog] { PressItem(dialog, 2); });
    });
    FlushPendingDeletes();
    // Called exactly once, with item 1 still in the dialog and with the dialog's own number.
    EXPECT_EQ(modal.calls, 1);
    EXPECT_TRUE(modal.sawItem);
    EXPECT_EQ(modal.dialogID, kDialogID);

    DestroySeen modeless;
    // Numbered kDialogID plus one, so its record cannot be mistaken for the modal dialog's.
    ADMDialogRef dialog = CreateModeless(kDialogID + 1, [](ADMDialogRef d) { AddButtonItem(d, 1); });
    Dialogs().SetUserData(dialog, &modeless);
    Dialogs().SetDestroyProc(dialog, RecordDestroy);
    Dialogs().Destroy(dialog);
    FlushPendingDeletes();
    EXPECT_EQ(modeless.calls, 1);
    EXPECT_TRUE(modeless.sawItem);
    EXPECT_EQ(modeless.dialogID, kDialogID + 1);
}

struct PaintSeen {
    int calls = 0;
    bool drawerHasContext = false;
    ADMDialogRef dialog = nullptr;
};

void RecordPaint(ADMDialogRef dialog, ADMDrawerRef drawer)
{
    auto *seen = static_cast<PaintSeen *>(Dialogs().GetUserData(dialog));
    ++seen->calls;
    seen->dialog = dialog;
    // True only when a drawer is given and its device context is usable.
    seen->drawerHasContext = drawer && WxADMDrawer::FromRef(drawer)->DC().IsOk();
}

TEST(DialogDrawProc, RunsOnPaintWithADrawer)
{
    PaintSeen seen;
    ADMDialogRef shown = nullptr;
    // Paint events arrive once the window is mapped; look again until one did.
    std::function<void()> poll = [&] {
        if (!ActiveModalDialog())
            return; // the watchdog ended the run
        if (seen.calls > 0)
            PressItem(shown, 1);
        else
            PostStepAfter(20, poll);
    };
    ASInt32 result = RunModal(kDialogID, [&](ADMDialogRef dialog) {
        shown = dialog;
        AddItems(dialog, {1, 2});
        Dialogs().SetUserData(dialog, &seen);
        Dialogs().SetDrawProc(dialog, RecordPaint);
        EXPECT_EQ(Dialogs().GetDrawProc(dialog), &RecordPaint);
        // Asks for the whole dialog to be repainted, and for that to happen now.
        PostStep([dialog] {
            Dialogs().Invalidate(dialog);
            Dialogs().Update(dialog);
        });
        // The first poll is posted with a delay; each later poll posts the next one 20
        // milliseconds after itself until a paint has been recorded.
        PostStepAfter(20, poll);
    });
    EXPECT_EQ(result, 1);
    EXPECT_GT(seen.calls, 0);
    EXPECT_EQ(seen.dialog, shown);
    // The procedure received the dialog being shown, and its drawer had a usable context.
    EXPECT_TRUE(seen.drawerHasContext);
    FlushPendingDeletes();
}

TEST(Dialog, IsATopLevelWindowWithTheArgumentsOfItsCreation)
{
    int userData = 0;
    auto *pluginRef = reinterpret_cast<SPPluginRef>(&userData);
    // The user data's address also serves as the plug-in reference, so both can be read back. The
    // name given becomes neither the window's name nor its title.
    ADMDialogRef dialog = Dialogs().Create(pluginRef, "ignored", kDialogID, 3, nullptr, &userData);
    ASSERT_NE(dialog, nullptr);
    WxADMDialog *window = WxADMDialog::FromRef(dialog);
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_EQ(window->GetId(), kDialogID);
    EXPECT_EQ(window->GetName(), "dialog");
    EXPECT_EQ(window->GetTitle(), "");
    // Neither resizable nor given a close box.
    EXPECT_EQ(window->GetWindowStyleFlag() & (wxRESIZE_BORDER | wxCLOSE_BOX), 0);
    EXPECT_EQ(Dialogs().GetUserData(dialog), &userData);
    EXPECT_EQ(Dialogs().GetPluginRef(dialog), pluginRef);
    // No dialog timer is made without a procedure, and DefaultDraw accepts a null drawer.
    EXPECT_EQ(Dialogs().CreateTimer(dialog, 10, 0, nullptr, nullptr), nullptr);
    Dialogs().DefaultDraw(dialog, nullptr);

    // The title is taken as UTF-8 and kept as such.
    Dialogs().SetText(dialog, "Gr\xc3\xb6\xc3\x9f" "e");
    EXPECT_EQ(window->GetTitle().utf8_string(), "Gr\xc3\xb6\xc3\x9f" "e");

    // Created hidden; Show switches visibility both ways.
    EXPECT_FALSE(Dialogs().IsVisible(dialog));
    Dialogs().Show(dialog, true);
    EXPECT_TRUE(Dialogs().IsVisible(dialog));
    Dialogs().Show(dialog, false);
    EXPECT_FALSE(Dialogs().IsVisible(dialog));

    // Item numbers 1 and 2 were made default and cancel items, though there are no items.
    EXPECT_EQ(Dialogs().GetDefaultItemID(dialog), -1);
    EXPECT_EQ(Dialogs().GetCancelItemID(dialog), 2);
    Dialogs().Destroy(dialog);
    FlushPendingDeletes();
}

TEST(Dialog, RectanglesRoundTrip)
{
    ADMDialogRef dialog = CreateModeless(kDialogID, nullptr);
    ASSERT_NE(dialog, nullptr);
    Dialogs().Show(dialog, true);

    const ADMRect bounds{10, 20, 310, 220};
    Dialogs().SetBoundsRect(dialog, &bounds);
    ADMRect got{};
    Dialogs().GetBoundsRect(dialog, &got);
    // Dialog bounds come back with right and bottom exactly as they were given.
    EXPECT_EQ(std::vector<int>({got.left, got.top, got.right, got.bottom}), std::vector<int>({10, 20, 310, 220}));

    const ADMRect local{5, 5, 205, 105};
    Dialogs().SetLocalRect(dialog, &local);
    Dialogs().GetLocalRect(dialog, &got);
    // Setting the local rectangle sizes the dialog to 200 by 100 and reports it from 0, 0.
    EXPECT_EQ(std::vector<int>({got.left, got.top, got.right, got.bottom}), std::vector<int>({0, 0, 200, 100}));

    Dialogs().Move(dialog, 40, 50);
    Dialogs().Size(dialog, 250, 120);
    Dialogs().GetBoundsRect(dialog, &got);
    // Move sets the corner and Size sets the extent, so the bounds become 40, 50, 40 plus 250
    // which is 290, and 50 plus 120 which is 170.
    EXPECT_EQ(std::vector<int>({got.left, got.top, got.right, got.bottom}), std::vector<int>({40, 50, 290, 170}));

    Dialogs().Destroy(dialog);
    FlushPendingDeletes();
}

TEST(Dialog, GetItemByNumber)
{
    ADMDialogRef dialog = CreateModeless(kDialogID, nullptr);
    ADMItemRef first = AddButtonItem(dialog, 5);
    // Two items can share a number; GetItem gives the one created first.
    ADMItemRef second = AddButtonItem(dialog, 5);
    ADMItemRef other = AddButtonItem(dialog, 6);
    ASSERT_NE(first, second);
    EXPECT_EQ(Dialogs().GetItem(dialog, 5), first);
    EXPECT_EQ(Dialogs().GetItem(dialog, 6), other);
    EXPECT_EQ(Dialogs().GetItem(dialog, kDialogID), nullptr); // the dialog is not its own item
    EXPECT_EQ(Dialogs().GetItem(dialog, 7), nullptr);
    EXPECT_EQ(Dialogs().GetItem(nullptr, 5), nullptr);
    // Creating through the dialog is the item suite's creation.
    const ADMRect rect{0, 0, 10, 10};
    ADMItemRef created = Dialogs().CreateItem(dialog, 8, "ADM Text Push Button Type", &rect, nullptr, nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Dialogs().GetItem(dialog, 8), created);
    // An unknown type gives no item through the dialog as well.
    EXPECT_EQ(Dialogs().CreateItem(dialog, 9, "ADM No Such Type", &rect, nullptr, nullptr), nullptr);
    Dialogs().Destroy(dialog);
    FlushPendingDeletes();
}

TEST(Dialog, CreateBuildsInTheKeptLocaleOnlyInTheLayeredBuild)
{
    std::string inInit;
    // The init procedure records how 1.5 formats while Create runs it.
    ADMDialogRef dialog = CreateModeless(kDialogID, [&](ADMDialogRef) { inInit = FormatOneAndAHalf(); });
    ASSERT_NE(dialog, nullptr);
    // Only the layered build switches to the kept locale for creation; both builds leave "C" in
    // force afterwards.
    EXPECT_EQ(inInit, kLayeredBuild ? "1,5" : "1.5");
    EXPECT_EQ(CurrentProcessLocale(), "C");
    Dialogs().Destroy(dialog);
    FlushPendingDeletes();
}

} // namespace

namespace {

TEST(Application, StartsOnceKeepsTheLocaleAndRegistersImageHandlersOnce)
{
    // The harness started the toolkit with this program's application class.
    ASSERT_NE(dynamic_cast<WxWidgetsApp *>(wxTheApp), nullptr);
    EXPECT_NE(wxImage::FindHandler(wxBITMAP_TYPE_PNG), nullptr);
    // Counted so the test can show that starting again registers no second set of handlers.
    const std::size_t handlers = wxImage::GetHandlers().GetCount();
    wxApp *app = wxTheApp;

    // Starting again returns success and keeps the same application object, and running OnInit
    // again adds no handlers.
    EXPECT_EQ(StartWxApplication(), kNoErr);
    EXPECT_TRUE(wxTheApp->OnInit());
    EXPECT_EQ(wxTheApp, app);
    EXPECT_EQ(wxImage::GetHandlers().GetCount(), handlers);
    // The globals hold no dialog parent, a scale of 1, and the kept locale as the saved one.
    EXPECT_EQ(Frame().dialogParent, nullptr);
    EXPECT_EQ(Frame().dialogScale, 1.0);
    EXPECT_EQ(KeptLocale(), kKeptLocale);
    EXPECT_STREQ(Frame().savedLocale, kKeptLocale);
}

} // namespace
