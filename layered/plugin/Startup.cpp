// The layered-output plug-in's side of the frame's hooks: start-up, message routing and shut-down.
#include "Menus.h"
#include "PluginGlobals.h"
#include "Messages.h"
#include "dialog/WxApplication.h"
#include "dialog/WxWrapper.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/Profile.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIRuntime.h"

const std::size_t kPluginGlobalsSize = sizeof(PluginGlobals);
const DialogLayerEntry kDialogLayer{AcquireWxSuite, ExitWxApplication};

namespace {

constexpr float kNewestRefusedHostVersion = 15.0f;

// The plug-in's own fields are undefined in a new block: clear what the message routing and the
// command look at before anything can fail.
void ClearOwnFields()
{
    g->laminaItem = nullptr;
    g->appStartedNotifier = nullptr;
    g->pluginAccess = nullptr;
    g->previewDialog = nullptr;
    g->viewRectMade = 0;
    g->viewRectPath = nullptr;
    g->lightOffPreview = g->lightOnPreview = nullptr;
    g->lightOn = g->mirror = 0;
    g->outputType = 0;
    g->pdfOutputType = 0;
    g->dialogParent = nullptr;
    g->dialogScale = 1.0;
    g->savedLocale[0] = '\0';
}

} // namespace

ASErr pluginStartup(void *message)
{
    ClearOwnFields();
    return Protect(
        [&] {
            g->basic = static_cast<SPMessageData *>(message)->basic;
            g->pluginRef = static_cast<SPMessageData *>(message)->self;
            ASInt32 major = 0;
            sAIRuntime->GetAppMajorVersion(&major);
            g->hostMajorVersion = float(major);
            if (g->hostMajorVersion <= kNewestRefusedHostVersion)
                Exception(kUserCanceled);

            Exception(StartWxApplication());
            g->dialogScale = 1.0;
            KeepStartupLocale();
            Exception(LoadLanguage());
            Exception(addMenu(message));
            addNotifiers(message);
        },
        [](ASErr code) {
            if (code != kUserCanceled)
                ErrorAlert(code);
        });
}

ASErr handlePluginCaller(const char *caller, const char *selector, void *message)
{
    SPBasicSuite *basic = static_cast<SPMessageData *>(message)->basic;
    if (basic->IsEqual(caller, kAIMenuCaller)) {
        if (basic->IsEqual(selector, kAIMenuGoSelector))
            return goMenuItem(message);
        if (basic->IsEqual(selector, kAIMenuUpdateSelector))
            return updateMenuItem(message);
    } else if (basic->IsEqual(caller, kAINotifierCaller) && basic->IsEqual(selector, kAINotifySelector)) {
        return goNotifier(message);
    }
    return kNoErr;
}

// The frame tells the toolkit to exit after it has freed the globals block.
void pluginShutdown(void *)
{
    // The access taken at application start kept the plug-in loaded for the other plug-in's
    // launcher; it goes with the plug-in.
    if (g && g->pluginAccess && sSPAccess) {
        sSPAccess->ReleasePlugin(g->pluginAccess);
        g->pluginAccess = nullptr;
    }
}

ASErr reloadPluginSuiteFunctions(void *)
{
    return kNoErr;
}

void unloadPluginSuiteFunctions(void *)
{
}
