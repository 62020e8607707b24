// The tools plug-in's side of the frame's hooks: start-up, message routing and shut-down.
#include <algorithm>
#include <clocale>
#include <cstring>

#include "Launcher.h"
#include "Menus.h"
#include "Messages.h"
#include "PluginGlobals.h"
#include "Preferences.h"
#include "About.h"
#include "dialog/WxApplication.h"
#include "dialog/WxWrapper.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/Profile.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPanel.h"
#include "hostapi/AIPreference.h"
#include "hostapi/AIRuntime.h"
#include "platform/system/SystemVersion.h"
#include "tools/ErrorCodes.h"

// Both constants sit outside the anonymous namespace so other files can name them. kDialogLayer is
// what the profile's dialogLayer points at, and it pairs AcquireWxSuite with the same
// ExitWxApplication call that pluginShutdown makes.
const std::size_t kPluginGlobalsSize = sizeof(PluginGlobals);
const DialogLayerEntry kDialogLayer{AcquireWxSuite, ExitWxApplication};

namespace {

// Compared with the host's major version after it is converted to float. For example, a major
// version of 13 gives 13.0f < 14.0f, so start-up raises kToolsUserCanceledErr, which the error
// handler never alerts on, and the plug-in stops quietly.
constexpr float kOldestHostVersion = 14.0f;

// Whether the toolkit was started by this plug-in's start-up, so shut-down after a start-up that
// failed earlier leaves it alone.
bool sToolkitStarted = false;

// The plug-in's own fields are undefined in a new block: clear what shut-down and the message
// routing look at before anything can fail.
void ClearOwnFields()
{
    // Every menu command slot starts null, as do both notifier handles below; handlePluginCaller
    // compares incoming notifiers against those handles.
    std::fill(std::begin(g->commandItems), std::end(g->commandItems), nullptr);
    g->appStartedNotifier = g->documentOpenedNotifier = nullptr;
    g->launcherPanel = nullptr;
    g->pluginAccess = nullptr;
    g->onlineInfo = 0;
    g->launchHidden = 0;
    g->staticTextJustify = 0;
    g->dialogParent = nullptr;
    // 1.0 is the neutral scale, and start-up sets it again once the toolkit is running.
    g->dialogScale = 1.0;
    // Clearing only the first byte is enough to make the buffer an empty C string.
    g->savedLocale[0] = '\0';
}

} // namespace

// Returns 2 only when GestaltSystemVersion succeeds and reports at least 0x1000. A failed call or
// a smaller value gives 1.
std::int16_t GetOSEnvironment()
{
    std::int32_t version = 0;
    if (GestaltSystemVersion(&version) == kNoErr && version >= 0x1000)
        return 2;
    return 1;
}

// ClearOwnFields runs before Protect, so the fields are in a known state even if the very first
// step fails. The second lambda raises an alert for any code it receives except
// kToolsUserCanceledErr.
ASErr pluginStartup(void *message)
{
    ClearOwnFields();
    return Protect(
        [&] {
            // The plug-in reference is stored first because AddNotifier at the end of start-up
            // registers under it.
            g->pluginRef = static_cast<SPMessageData *>(message)->self;
            g->osKind = GetOSEnvironment();
            ASInt32 major = 0, minor = 0;
            // The return codes are ignored, so a failed read leaves 0. That makes hostMajorVersion
            // 0.0f, which is below kOldestHostVersion and ends start-up.
            sAIRuntime->GetAppMajorVersion(&major);
            sAIRuntime->GetAppMinorVersion(&minor);
            g->hostMajorVersion = float(major);
            g->hostMinorVersion = float(minor);
            if (g->hostMajorVersion < kOldestHostVersion)
                Exception(kToolsUserCanceledErr);

            // The language loads before the toolkit starts. sToolkitStarted is set only after
            // StartWxApplication succeeds, so a failure up to this point makes shut-down skip
            // ExitWxApplication.
            Exception(LoadLanguage());
            Exception(StartWxApplication());
            sToolkitStarted = true;
            g->dialogScale = 1.0;
            KeepStartupLocale();

            Exception(CreateMenu(message));
            // InitGlobal must come before GetPreference: a key that was never stored leaves its
            // field untouched, so the field has to hold its default already. The chosen language
            // name is then written back to the store.
            InitGlobal();
            GetPreference();
            PutStringPreference("Language", g->languageName);
            // The document-opened notifier is registered last, and its handle goes into the field
            // that handlePluginCaller compares against.
            Exception(sAINotifier->AddNotifier(g->pluginRef, "Tessaline Open Document", kAIDocumentOpenedNotifier,
                                               &g->documentOpenedNotifier));
        },
        [](ASErr code) {
            if (code != kToolsUserCanceledErr)
                ErrorAlert(code);
        });
}

// Menu update and go messages go to the menu code, and notifier messages are matched by handle.
// Any other caller or selector is ignored, and every path returns kNoErr.
ASErr handlePluginCaller(const char *caller, const char *selector, void *message)
{
    SPBasicSuite *basic = static_cast<SPMessageData *>(message)->basic;
    if (basic->IsEqual(caller, kAIMenuCaller)) {
        if (basic->IsEqual(selector, kAIMenuUpdateSelector))
            updateMenuItem(message);
        else if (basic->IsEqual(selector, kAIMenuGoSelector))
            goMenu(message);
    } else if (basic->IsEqual(caller, kAINotifierCaller) && basic->IsEqual(selector, kAINotifySelector)) {
        auto *notification = static_cast<AINotifierMessage *>(message);
        if (notification->notifier == g->appStartedNotifier) {
            CreateLauncherDialog(message);
            // launchHidden is 1 only while CallOnlineInfo(1) runs, and both paths leave it at 0
            // afterwards.
            g->launchHidden = 0;
            if (g->onlineInfo) {
                g->launchHidden = 1;
                CallOnlineInfo(1);
                g->launchHidden = 0;
            }
        }
        // Only the first document-opened notification reaches the plug-in.
        if (notification->notifier == g->documentOpenedNotifier)
            sAINotifier->SetNotifierActive(g->documentOpenedNotifier, false);
    }
    return kNoErr;
}

// The launcher panel is destroyed before the toolkit exits. Clearing the flag means a repeated
// shut-down does not call ExitWxApplication twice.
void pluginShutdown(void *)
{
    DestroyLauncherPanel();
    if (sToolkitStarted) {
        ExitWxApplication();
        sToolkitStarted = false;
    }
}

// Nothing needs reacquiring here, so the reload reports success; the unload hook below likewise
// does nothing.
ASErr reloadPluginSuiteFunctions(void *)
{
    return kNoErr;
}

void unloadPluginSuiteFunctions(void *)
{
}
