// One run of the client: its resources, settings, user defaults, service access, controller,
// delegate and window, wired as the application bundle describes them. main() makes one from the
// process; tests make one with their own paths, alert and opener.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/weakref.h>

#include "KwfController.h"
#include "KwfInternetAccess.h"
#include "KwfMainWindow.h"
#include "KwfOnlineInfoAppDelegate.h"
#include "LocalizedStrings.h"

struct NewsvaneOptions {
    std::vector<std::string> arguments; // after the program path
    std::filesystem::path resourcesDir;
    std::filesystem::path settingsFile;
    std::filesystem::path defaultsFile;
    std::string language;           // of the localised strings when the launch names none
    AlertPanel alert;               // none: a modal alert box
    WebAddressOpener openWebAddress; // none: the desktop's default browser
    std::function<void()> quit;     // none: the application's main loop ends
};

class NewsvaneSession {
public:
    explicit NewsvaneSession(NewsvaneOptions options);
    ~NewsvaneSession();

    // The bundle's resources folder: Contents/Resources beside the executable's Contents/Linux.
    static std::filesystem::path bundleResourcesDir();
    // The options of the running process.
    static NewsvaneOptions processOptions(int argc, char **argv);

    // Makes the window and runs the delegate's launch; false when the client is to quit at once.
    bool launch();

    KwfMainWindow *window() const { return window_.get(); }
    KwfController &controller() { return *controller_; }
    KwfOnlineInfoAppDelegate &delegate() { return delegate_; }

private:
    NewsvaneOptions options_;
    LocalizedStrings strings_;
    platform::userdefaults::UserDefaults defaults_;
    std::unique_ptr<KwfInternetAccess> access_;
    std::unique_ptr<KwfController> controller_;
    KwfOnlineInfoAppDelegate delegate_;
    wxWeakRef<KwfMainWindow> window_;
};
