// The stand-in host: loads plug-ins, serves them its suites and sends them messages.
// One Host exists at a time; the suites' C entry points reach it through Host::current().
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BlockAllocator.h"
#include "Documents.h"
#include "Faults.h"
#include "Journal.h"
#include "Menus.h"
#include "Preferences.h"
#include "UserAnswers.h"
#include "UserDialogs.h"
#include "Plugin.h"
#include "SuiteRegistry.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPanel.h"
#include "hostapi/SPBasic.h"

struct _AINotifier {
    SPPlugin *plugin;
    std::string name;
    std::string type;
    bool active = true;
};

struct _t_AIPanel {
    SPPlugin *plugin;
    std::string id, title;
    ASInt32 stateCount;
    AISize minSize;
    bool resizable;
    void *userData;
    bool shown = false;
    void *window = nullptr; // the window holding the panel's content, when the host has windows
};

namespace host {

// Windows for panels, provided by the host's window system when it runs (see gui/).
class PanelWindows {
public:
    virtual ~PanelWindows() = default;
    // The window that holds the panel's content; created hidden.
    virtual void *create(_t_AIPanel &panel) = 0;
    virtual void show(_t_AIPanel &panel, bool show) = 0;
    virtual void destroy(_t_AIPanel &panel) = 0;
};

struct HostOptions {
    std::filesystem::path pluginsDir; // empty: no folder is scanned
    int hostVersion = 25;
    int hostMinorVersion = 0;
    std::string uiLocale = "en_US";
    std::filesystem::path prefsFile;  // empty: preferences live in memory only
    std::string browserCommand = "xdg-open"; // gets web addresses (URL suite); empty: none
    std::filesystem::path journalFile; // empty: the journal is kept in memory only
};

class Host {
public:
    // Throws std::runtime_error when the journal file cannot be written.
    explicit Host(HostOptions options);
    ~Host();
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    static Host &current();

    const HostOptions &options() const { return options_; }
    SuiteRegistry &registry() { return registry_; }
    BlockAllocator &blocks() { return blocks_; }
    Journal &journal() { return journal_; }
    SPBasicSuite *basicSuite();

    // Loads every bundle folder ("*.aip") of the plug-ins folder, in name order. Bundles that do
    // not load are reported in the journal and skipped. Answers what went wrong, one text per
    // problem (a folder that cannot be read, each bundle that did not load).
    std::vector<std::string> loadPluginsFolder();
    // A plug-in whose entry point is linked into the calling program (tests).
    SPPlugin *addPlugin(PluginMainProc entry, const std::filesystem::path &bundle);
    const std::vector<std::unique_ptr<SPPlugin>> &plugins() const { return plugins_; }
    SPPlugin *findPlugin(SPPluginRef ref) const;

    // Sends one message: fills the common data, stores the globals pointer back afterwards and
    // journals caller, selector, plug-in and result.
    ASErr send(SPPlugin *plugin, const char *caller, const char *selector, void *message);
    // The plug-in whose message is being delivered, or none.
    SPPlugin *currentPlugin() const { return delivering_.empty() ? nullptr : delivering_.back(); }

    // "SP Interface"/"Startup" to every plug-in, then the application-started notification; the
    // plug-ins whose start-up failed.
    std::vector<SPPlugin *> startupAll();
    // "SP Interface"/"Shutdown" to every started plug-in, in reverse load order.
    void shutdownAll();
    ASErr startup(SPPlugin *plugin);
    ASErr shutdown(SPPlugin *plugin);
    ASErr about(SPPlugin *plugin);
    ASErr unload(SPPlugin *plugin);
    ASErr reload(SPPlugin *plugin);

    // Notifiers.
    AINotifierHandle addNotifier(SPPlugin *plugin, const std::string &name, const std::string &type);
    bool isNotifier(AINotifierHandle handle) const;
    // Sends "AI Notifier" to every active notifier of the type, in registration order.
    void broadcast(const std::string &type, void *notifyData = nullptr);

    // Journals a call of a suite slot the host does not offer.
    void notImplemented(const char *suite, const char *slot);

    // The document model, menus, preferences and the user's answers.
    Documents &documents() { return documents_; }
    Menus &menus() { return menus_; }
    Preferences &preferences() { return preferences_; }
    // Why the preference file is damaged (it is then kept as it is), or empty.
    const std::string &preferencesProblem() const { return preferencesProblem_; }
    UserAnswers &answers() { return answers_; }
    Faults &faults() { return faults_; }

    // Opens a document file, makes it current and broadcasts the document-opened notification.
    // Throws std::runtime_error (model::DocumentFormatError for a bad file).
    model::Document &openDocument(const std::filesystem::path &file);

    // "AI Menu" with the selector to the item's plug-in; 'STAL' for an unknown item, 'Parm' for
    // a host item without a plug-in.
    ASErr sendMenu(AIMenuItemHandle item, const char *selector);
    // "AI Update" to every item that asked for it (before the host shows its menus).
    void updateMenus();

    // Application contexts: code of a plug-in that runs outside a host message.
    int pushContext(SPPlugin *plugin);
    bool popContext(int depth);

    // Panels.
    AIPanelRef addPanel(_t_AIPanel panel);
    bool isPanel(AIPanelRef panel) const;
    bool destroyPanel(AIPanelRef panel);
    _t_AIPanel *findPanel(const std::string &id);
    // Panel windows, when the host has a window system.
    PanelWindows *panelWindows() const { return panelWindows_; }
    void setPanelWindows(PanelWindows *windows) { panelWindows_ = windows; }
    // The person's alerts and choosers, when the host has a window system; none: the script answers.
    UserDialogs *userDialogs() const { return userDialogs_; }
    void setUserDialogs(UserDialogs *dialogs) { userDialogs_ = dialogs; }
    // The host's main window when it runs with one.
    void *appWindow() const { return appWindow_; }
    void setAppWindow(void *window) { appWindow_ = window; }

private:
    void registerSuites();

    HostOptions options_;
    Journal journal_;
    SuiteRegistry registry_;
    BlockAllocator blocks_;
    std::vector<std::unique_ptr<SPPlugin>> plugins_;
    std::vector<SPPlugin *> delivering_;
    std::deque<_AINotifier> notifiers_;
    Documents documents_;
    Menus menus_;
    Preferences preferences_;
    std::string preferencesProblem_;
    UserAnswers answers_;
    Faults faults_;
    std::vector<SPPlugin *> contexts_;
    std::deque<_t_AIPanel> panels_;
    std::vector<AIPanelRef> livePanels_;
    void *appWindow_ = nullptr;
    PanelWindows *panelWindows_ = nullptr;
    UserDialogs *userDialogs_ = nullptr;
};

} // namespace host
