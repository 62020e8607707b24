#include "WxApplication.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <wx/image.h>
#include <wx/log.h>

#include "ProcessLocale.h"
#include "frame/Globals.h"

namespace {

std::string gKeptLocale;

// What this plug-in's dialog layer did at start: nothing yet, started or joined an application
// object that a dialog layer started (and counted itself on it), or joined a foreign one.
enum class AppUse { none, counted, foreign };
AppUse gAppUse = AppUse::none;

// The number of dialog layers using an application object that one of them started, kept on the
// object itself as its client data: the plug-ins share no symbols, only the toolkit.
std::intptr_t AppUsers()
{
    return wxTheApp ? reinterpret_cast<std::intptr_t>(wxTheApp->GetClientData()) : 0;
}

void SetAppUsers(std::intptr_t users)
{
    wxTheApp->SetClientData(reinterpret_cast<void *>(users));
}

void RegisterImageHandlersOnce()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
}

void AssertToStandardError(const wxString &file, int line, const wxString &function, const wxString &condition,
                           const wxString &message)
{
    std::fprintf(stderr, "wx assert %s:%d in %s: %s %s\n", static_cast<const char *>(file.utf8_str()), line,
                 static_cast<const char *>(function.utf8_str()), static_cast<const char *>(condition.utf8_str()),
                 static_cast<const char *>(message.utf8_str()));
}

} // namespace

WxWidgetsApp::~WxWidgetsApp() = default;

bool WxWidgetsApp::OnInit()
{
    Frame().dialogParent = nullptr;
    RegisterImageHandlersOnce();
    return true;
}

ASErr StartWxApplication()
{
    Frame().dialogScale = 1.0;
    if (gAppUse != AppUse::none)
        return kNoErr;
    if (wxTheApp) {
        Frame().dialogParent = nullptr;
        RegisterImageHandlersOnce();
        if (std::intptr_t users = AppUsers()) {
            SetAppUsers(users + 1);
            gAppUse = AppUse::counted;
        } else {
            gAppUse = AppUse::foreign;
        }
        return kNoErr;
    }

    wxSetAssertHandler(AssertToStandardError);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // The instance must be set before the toolkit starts: GTK styles need it at the first dialog.
    auto *app = new WxWidgetsApp;
    wxApp::SetInstance(app);
    int argc = 0;
    char *argv[] = {nullptr};
    if (!wxEntryStart(argc, argv)) {
        // The toolkit has deleted the application object and cleared the instance.
        wxApp::SetInstance(nullptr);
        return kWxNoDisplayError;
    }
    app->OnInit();
    SetAppUsers(1);
    gAppUse = AppUse::counted;
    return kNoErr;
}

void ExitWxApplication()
{
    if (gAppUse == AppUse::counted && wxTheApp) {
        std::intptr_t users = AppUsers() - 1;
        SetAppUsers(users);
        if (users == 0)
            wxTheApp->OnExit();
    }
    gAppUse = AppUse::none;
}

void KeepStartupLocale()
{
    gKeptLocale = CurrentProcessLocale();
    std::snprintf(Frame().savedLocale, sizeof Frame().savedLocale, "%s", gKeptLocale.c_str());
    std::setlocale(LC_ALL, "C");
}

const std::string &KeptLocale()
{
    return gKeptLocale;
}
