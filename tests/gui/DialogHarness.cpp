#include "DialogHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <memory>
#include <thread>

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/timer.h>

#include "DialogTestPlugin.h"
#include "dialog/WxADMItem.h"
#include "dialog/WxApplication.h"
#include "frame/Hooks.h"

namespace dialogtest {
namespace {

const ADMDialogSuite *gDialogs = nullptr;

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
        ASSERT_NE(std::setlocale(LC_ALL, kKeptLocale), nullptr) << kKeptLocale << " is not generated here";
        ASSERT_EQ(StartWxApplication(), kNoErr) << "no display: run the GUI tests under xvfb-run";
        KeepStartupLocale();
        wxSetAssertHandler(FailOnAssert);
        delete wxLog::SetActiveTarget(new wxLogStderr);
        ASSERT_EQ(AcquireWxSuite(kADMDialogSuite, kADMDialogSuiteVersion, reinterpret_cast<const void **>(&gDialogs)),
                  kNoErr);
        ASSERT_NE(gDialogs, nullptr);
    }
};

[[maybe_unused]] testing::Environment *const gEnvironment =
    testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

struct InitScript {
    const std::function<void(ADMDialogRef)> &init;
};

ASErr ScriptedInit(ADMDialogRef dialog)
{
    auto *script = static_cast<InitScript *>(Dialogs().GetUserData(dialog));
    if (script->init)
        script->init(dialog);
    return kNoErr;
}

class Watchdog : public wxTimer {
public:
    explicit Watchdog(int milliseconds) { StartOnce(milliseconds); }
    void Notify() override
    {
        if (WxADMDialog *dialog = ActiveModalDialog()) {
            ADD_FAILURE() << "watchdog: modal dialog " << dialog->GetId() << " still running";
            dialog->EndModal(kWatchdogResult);
        }
    }
};

class OneShot : public wxTimer {
public:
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

ASInt32 RunModal(ASInt32 dialogID, const std::function<void(ADMDialogRef)> &init, int timeoutMs)
{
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
    auto *button = new wxButton(WxADMDialog::FromRef(dialog), itemID, wxString::Format("Item %d", itemID));
    return (new WxADMItem(button))->ToRef();
}

void FlushPendingDeletes()
{
    wxTheApp->ProcessIdle();
}

bool SpinUntil(const std::function<bool()> &done, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

} // namespace dialogtest
