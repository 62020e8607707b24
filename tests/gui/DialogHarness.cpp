/*
 * Gives the GUI tests shared access to the dialog layer and drives it as a user would. A global
 * environment starts the toolkit, turns toolkit asserts into test failures and fetches each suite
 * once. The accessors such as Items() then dereference those suites, so they assume that setup
 * succeeded. RunModal and CreateModeless pass an init script through the dialog's user data, and a
 * watchdog ends a modal dialog that runs too long. PostStepAfter, SendMouse, TypeText and
 * PressReturn send events inside the event loop, and SpinUntil and FlushPendingDeletes yield to
 * that loop.
 */
#include "DialogHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <memory>
#include <thread>

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/timer.h>

#include "DialogTestPlugin.h"
#include "dialog/GenericControls.h"
#include "dialog/WxADMItem.h"
#include "dialog/WxApplication.h"
#include "dialog/WxWrapper.h"

namespace dialogtest {
namespace {

const ADMDialogSuite *gDialogs = nullptr;
const ADMItemSuite *gItems = nullptr;
const ADMNotifierSuite *gNotifiers = nullptr;
const ADMTrackerSuite *gTrackers = nullptr;
const ADMBasicSuite *gBasic = nullptr;
const ADMListSuite *gLists = nullptr;
const ADMEntrySuite *gEntries = nullptr;
const ADMDrawerSuite *gDrawers = nullptr;
const ADMImageSuite *gImages = nullptr;
const ADMHostSuite *gHostFacts = nullptr;

template <class Suite>
void Acquire(const char *name, ASInt32 version, const Suite *&suite)
{
    ASSERT_EQ(AcquireWxSuite(name, version, reinterpret_cast<const void **>(&suite)), kNoErr);
    ASSERT_NE(suite, nullptr) << name;
}

// Each toolkit assert becomes a non-fatal test failure, which names the file, line, function and
// condition, and the test keeps running.
void FailOnAssert(const wxString &file, int line, const wxString &function, const wxString &condition,
                  const wxString &message)
{
    ADD_FAILURE() << "toolkit assert at " << file.utf8_string() << ":" << line << " in " << function.utf8_string()
                  << ": " << condition.utf8_string() << " " << message.utf8_string();
}

class ToolkitEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        SetUpGlobals();
        // The locale is set before the toolkit starts, and KeepStartupLocale runs after start.
        ASSERT_NE(std::setlocale(LC_ALL, kKeptLocale), nullptr) << kKeptLocale << " is not generated here";
        ASSERT_EQ(StartWxApplication(), kNoErr) << "no display: run the GUI tests under xvfb-run";
        KeepStartupLocale();
        wxSetAssertHandler(FailOnAssert);
        // The previous log target returned by SetActiveTarget is deleted here, and log output now
        // goes to stderr.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        Acquire(kADMDialogSuite, kADMDialogSuiteVersion, gDialogs);
        Acquire(kADMItemSuite, kADMItemSuiteVersion, gItems);
        Acquire(kADMNotifierSuite, kADMNotifierSuiteVersion, gNotifiers);
        Acquire(kADMTrackerSuite, kADMTrackerSuiteVersion, gTrackers);
        Acquire(kADMBasicSuite, kADMBasicSuiteVersion, gBasic);
        Acquire(kADMListSuite, kADMListSuiteVersion, gLists);
        Acquire(kADMEntrySuite, kADMEntrySuiteVersion, gEntries);
        Acquire(kADMDrawerSuite, kADMDrawerSuiteVersion, gDrawers);
        Acquire(kADMImageSuite, kADMImageSuiteVersion, gImages);
        Acquire(kADMHostSuite, kADMHostSuiteVersion, gHostFacts);
    }
};

// Registered during static initialisation, so the environment's SetUp runs before any test. The
// test framework owns the environment once it is added.
[[maybe_unused]] testing::Environment *const gEnvironment =
    testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

struct InitScript {
    // Holds a reference to the caller's init function, so the script must not outlive the call
    // that built it.
    const std::function<void(ADMDialogRef)> &init;
};

ASErr ScriptedInit(ADMDialogRef dialog)
{
    // User data holds the InitScript that RunModal or CreateModeless passed in. An empty function
    // is skipped.
    auto *script = static_cast<InitScript *>(Dialogs().GetUserData(dialog));
    if (script->init)
        script->init(dialog);
    return kNoErr;
}

class Watchdog : public wxTimer {
public:
    // The timer starts on construction and fires once. Destroying the watchdog when RunModal
    // returns stops it.
    explicit Watchdog(int milliseconds) { StartOnce(milliseconds); }
    void Notify() override
    {
        if (WxADMDialog *dialog = ActiveModalDialog()) {
            ADD_FAILURE() << "watchdog: modal dialog " << dialog->GetId() << " still running";
            // The dialog ends with kWatchdogResult, so the test fails instead of hanging.
            dialog->EndModal(kWatchdogResult);
        }
    }
};

class OneShot : public wxTimer {
public:
    // Created with new by PostStepAfter, the timer owns itself and frees itself after its single
    // run.
    OneShot(int milliseconds, std::function<void()> step) : step_(std::move(step)) { StartOnce(milliseconds); }
    void Notify() override
    {
        step_();
        // The timer's own handler is still on the stack: delete it once the loop is idle again.
        wxTheApp->CallAfter([this] { delete this; });
    }

private:
    std::function<void()> step_;
};

} // namespace

const ADMDialogSuite &Dialogs()
{
    return *gDialogs;
}

const ADMItemSuite &Items()
{
    return *gItems;
}

const ADMNotifierSuite &Notifiers()
{
    return *gNotifiers;
}

const ADMTrackerSuite &Trackers()
{
    return *gTrackers;
}

const ADMBasicSuite &Basic()
{
    return *gBasic;
}

const ADMListSuite &Lists()
{
    return *gLists;
}

const ADMEntrySuite &Entries()
{
    return *gEntries;
}

const ADMDrawerSuite &Draw()
{
    return *gDrawers;
}

const ADMImageSuite &Images()
{
    return *gImages;
}

const ADMHostSuite &HostFacts()
{
    return *gHostFacts;
}

ASInt32 RunModal(ASInt32 dialogID, const std::function<void(ADMDialogRef)> &init, int timeoutMs)
{
    // Both the script and the watchdog live on this stack frame for the whole modal loop, so
    // ScriptedInit and Notify can use them at any time during it.
    InitScript script{init};
    Watchdog watchdog(timeoutMs);
    return Dialogs().Modal(nullptr, "", dialogID, 0, ScriptedInit, &script);
}

ADMDialogRef CreateModeless(ASInt32 dialogID, const std::function<void(ADMDialogRef)> &init)
{
    InitScript script{init};
    ADMDialogRef dialog = Dialogs().Create(nullptr, "", dialogID, 0, ScriptedInit, &script);
    // The script lives only for this call.
    if (dialog)
        Dialogs().SetUserData(dialog, nullptr);
    return dialog;
}

void PostStep(std::function<void()> step)
{
    wxTheApp->CallAfter(std::move(step));
}

void PostStepAfter(int milliseconds, std::function<void()> step)
{
    new OneShot(milliseconds, std::move(step));
}

WxADMDialog *ActiveModalDialog()
{
    // Returns the first top-level dialog of the layer's type that is running modally, or null when
    // there is none.
    for (wxWindow *window : wxTopLevelWindows)
        if (auto *dialog = dynamic_cast<WxADMDialog *>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

void PressItem(ADMDialogRef dialog, ASInt32 itemID)
{
    ADMItemRef item = Dialogs().GetItem(dialog, itemID);
    ASSERT_NE(item, nullptr) << "no item " << itemID;
    wxWindow *control = WxADMItem::FromRef(item)->Control();
    wxCommandEvent click(wxEVT_BUTTON, control->GetId());
    click.SetEventObject(control);
    control->HandleWindowEvent(click);
}

void PressEscape(ADMDialogRef dialog)
{
    wxWindow *window = WxADMDialog::FromRef(dialog);
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(window);
    window->HandleWindowEvent(key);
}

void CloseWindow(ADMDialogRef dialog)
{
    WxADMDialog::FromRef(dialog)->Close();
}

ADMItemRef AddButtonItem(ADMDialogRef dialog, ASInt32 itemID)
{
    ADMItemRef item = AddItem(dialog, itemID, "ADM Text Push Button Type", {10, 10, 90, 40});
    Items().SetText(item, wxString::Format("Item %d", itemID).utf8_str());
    return item;
}

ADMItemRef AddItem(ADMDialogRef dialog, ASInt32 itemID, const char *typeName, ADMRect rect)
{
    ADMItemRef item = Items().Create(dialog, itemID, typeName, &rect, nullptr, nullptr);
    EXPECT_NE(item, nullptr) << typeName;
    return item;
}

wxWindow *ControlOf(ADMItemRef item)
{
    return WxADMItem::FromRef(item)->Control();
}

wxWindow *TypingTarget(ADMItemRef item)
{
    wxWindow *control = ControlOf(item);
    if (auto *spin = dynamic_cast<SpinEdit *>(control))
        return spin->TextField();
    return control;
}

void TypeText(ADMItemRef item, const std::string &text)
{
    wxWindow *target = TypingTarget(item);
    for (wxUniChar ch : wxString::FromUTF8(text)) {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_uniChar = ch;
        // Only characters below 128 get a key code, and the rest carry only the Unicode value.
        down.m_keyCode = ch < 128 ? static_cast<int>(ch) : WXK_NONE;
        down.SetEventObject(target);
        wxKeyEvent character(down);
        character.SetEventType(wxEVT_CHAR);
        wxKeyEvent up(down);
        up.SetEventType(wxEVT_KEY_UP);
        target->HandleWindowEvent(down);
        // When no handler consumes the character event, a text control inserts the character
        // itself, as a native key press would.
        if (!target->HandleWindowEvent(character))
            if (auto *text = dynamic_cast<wxTextCtrl *>(target))
                text->EmulateKeyPress(character);
        target->HandleWindowEvent(up);
    }
}

void PressReturn(ADMItemRef item)
{
    wxWindow *target = TypingTarget(item);
    wxKeyEvent character(wxEVT_CHAR);
    // The character event is followed by a text-enter command that carries the field's current
    // value. Because of the cast, the typing target must be a text control.
    character.m_keyCode = WXK_RETURN;
    character.m_uniChar = WXK_RETURN;
    character.SetEventObject(target);
    target->HandleWindowEvent(character);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, target->GetId());
    enter.SetEventObject(target);
    enter.SetString(static_cast<wxTextCtrl *>(target)->GetValue());
    target->HandleWindowEvent(enter);
}

bool SendMouse(wxWindow *control, wxEventType type, wxPoint point, int modifiers, bool leftButtonHeld)
{
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    // Ctrl sets both the control and raw-control flags, so the event reports ctrl however the
    // control reads it.
    event.SetRawControlDown(modifiers & wxMOD_CONTROL);
    event.SetAltDown(modifiers & wxMOD_ALT);
    // The left button reads as held for a left-down or double-click, and for any event when
    // leftButtonHeld is true.
    event.SetLeftDown(leftButtonHeld || type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK);
    event.SetEventObject(control);
    event.SetId(control->GetId());
    // Returns true when no handler consumed the event, meaning the event went on past the item's
    // handlers.
    return !control->HandleWindowEvent(event);
}

void Click(wxWindow *control)
{
    SendMouse(control, wxEVT_LEFT_DOWN);
    SendMouse(control, wxEVT_LEFT_UP);
}

void FlushPendingDeletes()
{
    // Runs one idle pass, where the toolkit deletes windows whose destruction was deferred.
    wxTheApp->ProcessIdle();
}

bool SpinUntil(const std::function<bool()> &done, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Yields to pending events with 5 ms sleeps until done() holds or the deadline passes. The
    // result is the last done() check, so a condition met at the deadline still counts.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

} // namespace dialogtest
