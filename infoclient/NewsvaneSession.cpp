/*
 * Builds one client run: fills absent callbacks with an alert box, the default browser and a
 * main-loop exit, and wires the service access into the controller's environment. launch then
 * makes the window and runs the delegate's start.
 */
#include "NewsvaneSession.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "kvws/ServiceSettings.h"
#include "kvws/SystemLog.h"

namespace {

constexpr const char *kApplicationName = "Newsvane";

void showAlertPanel(const std::string &title, const std::string &message)
{
    wxMessageDialog alert(nullptr, wxString::FromUTF8(message), wxString::FromUTF8(title), wxOK);
    alert.ShowModal();
}

void openInDefaultBrowser(const std::string &address) { wxLaunchDefaultBrowser(wxString::FromUTF8(address)); }

} // namespace

// When the link cannot be read the path is empty, so the result is the relative path Resources.
std::filesystem::path NewsvaneSession::bundleResourcesDir()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return executable.parent_path().parent_path() / "Resources";
}

NewsvaneOptions NewsvaneSession::processOptions(int argc, char **argv)
{
    NewsvaneOptions options;
    for (int i = 1; i < argc; ++i)
        options.arguments.emplace_back(argv[i]);
    options.resourcesDir = bundleResourcesDir();
    options.settingsFile = kvws::settingsFile(options.resourcesDir);
    options.defaultsFile = platform::userdefaults::UserDefaults::standardFile(kApplicationName);
    options.language = LocalizedStrings::preferredLanguage();
    return options;
}

// Members are built in declaration order, so strings_ and defaults_ read options_ after it has
// been moved in. A language named in the launch arguments wins over the environment's.
NewsvaneSession::NewsvaneSession(NewsvaneOptions options)
    : options_(std::move(options)),
      strings_(options_.resourcesDir, KwfController::launchLanguage(options_.arguments).value_or(options_.language)),
      defaults_(options_.defaultsFile, [](const std::string &line) { kvws::systemLog("Newsvane: " + line); })
{
    if (!options_.alert)
        options_.alert = showAlertPanel;
    if (!options_.openWebAddress)
        options_.openWebAddress = openInDefaultBrowser;
    if (!options_.quit)
        options_.quit = [] { wxTheApp->ExitMainLoop(); };

    // Made after the alert default is filled in, so the service access always gets an alert.
    access_ = std::make_unique<KwfInternetAccess>(kvws::loadServiceSettings(options_.settingsFile), strings_, options_.alert);
    KwfEnvironment environment;
    environment.arguments = options_.arguments;
    environment.defaults = &defaults_;
    environment.strings = &strings_;
    environment.alert = options_.alert;
    // access_ is declared before controller_ and so destroyed after it, which keeps this raw
    // pointer valid for as long as the controller lives.
    environment.information = [access = access_.get()](const std::string &product, const std::string &version,
                                  const std::string &locale, bool silent, InfoList &items) {
        return access->getInformationWithProductID(product, version, locale, silent, items);
    };
    environment.openWebAddress = options_.openWebAddress;
    controller_ = std::make_unique<KwfController>(std::move(environment));
}

NewsvaneSession::~NewsvaneSession()
{
    // The weak reference is cleared when the window is destroyed elsewhere, so only a window that
    // is still alive is deleted, and before the controller and delegate go.
    if (window_)
        delete window_.get();
}

bool NewsvaneSession::launch()
{
    auto *window = new KwfMainWindow(*controller_, delegate_, strings_, options_.quit);
    window_ = window;
    controller_->awakeFromNib();
    delegate_.applicationDidFinishLaunching();
    // Destroy lets wxWidgets delete the window later, at idle time, rather than at once.
    if (delegate_.isError()) {
        window->Destroy();
        return false;
    }
    return true;
}
