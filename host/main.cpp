// plughost: the stand-in host program. Loads the plug-ins of a folder, starts them, carries out
// the actions named on the command line and shuts the plug-ins down again.
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Host.h"
#include "HostCommands.h"
#include "gui/MainWindow.h"
#include "gui/Translations.h"
#include "model/DocumentJson.h"
#include "platform/launch/ApplicationLauncher.h"

namespace {

void Usage()
{
    std::cerr << "usage: plughost [--plugins DIR] [--host-version N] [--ui-locale LOCALE] [--prefs FILE]\n"
                 "                [--journal FILE] [--script FILE] [--open FILE] [--run ITEM]... [--save FILE]\n"
                 "                [--list-menus] [--gui] [--shutdown]\n"
                 "  --plugins DIR       plug-ins folder (default: the AI<version> folder beside bin/)\n"
                 "  --host-version N    host major version the plug-ins see (default 25)\n"
                 "  --ui-locale LOCALE  the host's user-interface locale (default en_US)\n"
                 "  --prefs FILE        preferences file (default $XDG_CONFIG_HOME/plughost/preferences.json)\n"
                 "  --journal FILE      write every message and question as JSON lines\n"
                 "  --script FILE       answers for the host's alerts and file dialogs, and dialog steps\n"
                 "  --open FILE         open a document (.tdoc.json) after start-up\n"
                 "  --run ITEM          choose a menu item by name (\"NAME#2\": the second item of that\n"
                 "                      name); repeatable, run in the order given\n"
                 "  --save FILE         save the current document after the items have run\n"
                 "  --list-menus        print the plug-ins and the menu tree after the items have run\n"
                 "  --gui               show the document and the menus in a window until it is closed\n"
                 "  --shutdown          quit right after start-up and the actions; otherwise the host\n"
                 "                      runs until its standard input closes\n";
}

std::filesystem::path DefaultPluginsDir(const char *argv0, int hostVersion)
{
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec)
        exe = argv0;
    return exe.parent_path().parent_path() / "plugins" / ("AI" + std::to_string(hostVersion));
}

void ListPlugins(host::Host &host)
{
    std::cout << "plug-ins (" << host.plugins().size() << "):\n";
    for (auto &p : host.plugins())
        std::cout << "  " << p->bundleName << "  name \"" << p->name << "\""
                  << (p->started ? "" : "  (not started)") << '\n';
}

// "NAME" or "NAME#N": the N-th item of that name in order of addition.
AIMenuItemHandle FindMenuItem(host::Host &host, const std::string &spec)
{
    std::string name = spec;
    int occurrence = 1;
    auto hash = spec.rfind('#');
    if (hash != std::string::npos && hash + 1 < spec.size() &&
        spec.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
        name = spec.substr(0, hash);
        occurrence = std::atoi(spec.c_str() + hash + 1);
    }
    return host.menus().findItem(name, occurrence);
}

// The texts of the error alerts journaled from entry `from` on.
std::vector<std::string> ErrorAlertsSince(host::Host &host, std::size_t from)
{
    std::vector<std::string> texts;
    const auto &entries = host.journal().entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (entries[i].value("event", "") == "alert" && entries[i].value("kind", "") == "error") {
            std::string text = entries[i].value("text", "");
            // The file and the reason the host's alert shows under the plug-in's text.
            if (entries[i].contains("file"))
                text += " (" + entries[i].value("file", "") + ": " + entries[i].value("reason", "") + ")";
            texts.push_back(text);
        }
    return texts;
}

// Chooses the item as a user would: the host updates its menus first; a disabled item does nothing.
// False when the item cannot be chosen, answers an error, or shows an error alert.
bool RunMenuItem(host::Host &host, const std::string &spec)
{
    AIMenuItemHandle item = FindMenuItem(host, spec);
    if (!item) {
        std::cerr << "plughost: no menu item \"" << spec << "\"\n";
        return false;
    }
    host.updateMenus();
    if (!item->enabled) {
        std::cerr << "plughost: menu item \"" << spec << "\" is disabled\n";
        return false;
    }
    host.journal().write({{"event", "run"}, {"item", item->name}});
    const std::size_t from = host.journal().entries().size();
    ASErr result = host.sendMenu(item, kAIMenuGoSelector);
    if (result != kNoErr)
        std::cerr << "plughost: menu item \"" << spec << "\" answered " << host::CodeToJson(result).dump() << '\n';
    const auto alerts = ErrorAlertsSince(host, from);
    for (auto &text : alerts)
        std::cerr << "plughost: menu item \"" << spec << "\" reported an error: " << text << '\n';
    return result == kNoErr && alerts.empty();
}

// A whole decimal number in range, or nothing.
std::optional<int> WholeNumber(const char *text)
{
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return int(value);
}

} // namespace

int main(int argc, char **argv)
{
    host::HostOptions options;
    bool pluginsGiven = false, prefsGiven = false, listMenus = false, quitAfterActions = false, gui = false;
    std::filesystem::path openFile, saveFile, scriptFile;
    std::vector<std::string> runItems;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char * {
            if (i + 1 >= argc) {
                std::cerr << "plughost: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--plugins") {
            options.pluginsDir = value();
            pluginsGiven = true;
        } else if (arg == "--host-version") {
            options.hostVersion = WholeNumber(value()).value_or(0);
        } else if (arg == "--ui-locale") {
            options.uiLocale = value();
        } else if (arg == "--prefs") {
            options.prefsFile = value();
            prefsGiven = true;
        } else if (arg == "--script") {
            scriptFile = value();
        } else if (arg == "--open") {
            openFile = value();
        } else if (arg == "--save") {
            saveFile = value();
        } else if (arg == "--run") {
            runItems.emplace_back(value());
        } else if (arg == "--journal") {
            options.journalFile = value();
        } else if (arg == "--list-menus") {
            listMenus = true;
        } else if (arg == "--gui") {
            gui = true;
        } else if (arg == "--shutdown") {
            quitAfterActions = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "plughost: unknown option " << arg << '\n';
            Usage();
            return 2;
        }
    }
    if (options.hostVersion <= 0) {
        std::cerr << "plughost: --host-version needs a positive number\n";
        return 2;
    }
    if (!pluginsGiven)
        options.pluginsDir = DefaultPluginsDir(argv[0], options.hostVersion);
    if (!prefsGiven)
        options.prefsFile = host::DefaultPreferencesFile();

    // A real host runs in the user's locale; the plug-ins switch to "C" themselves.
    std::setlocale(LC_ALL, "");
    // A run without a window has no desktop: the applications the plug-ins open (the information
    // client at start-up) end with it rather than stay behind on a display that goes with it.
    if (!gui)
        setenv(kLaunchWithHostVariable, "1", 1);
    // Nothing the host or the plug-ins show draws with OpenGL: without it the toolkit's start
    // loads no GL driver, which was more than half of the work and of the memory of a run's
    // start-up (bench/README.md). A setting of the user's own is kept.
    setenv("GDK_GL", "disable", 0);

    std::unique_ptr<host::Host> made;
    try {
        made = std::make_unique<host::Host>(options);
    } catch (const std::exception &e) {
        std::cerr << "plughost: " << e.what() << '\n';
        return 2;
    }
    host::Host &host = *made;
    int status = 0;
    if (!host.preferencesProblem().empty()) {
        std::cerr << "plughost: the preference file " << options.prefsFile.string()
                  << " is damaged (" << host.preferencesProblem()
                  << "); it is kept as it is, and no preference is saved in this run\n";
        status = 1;
    }
    if (!scriptFile.empty()) {
        try {
            host.answers().loadScript(scriptFile);
        } catch (const std::exception &e) {
            std::cerr << "plughost: " << e.what() << '\n';
            return 2;
        }
        // The plug-ins' dialog layers read their dialog steps from the same file.
        setenv("PLUGHOST_SCRIPT", std::filesystem::absolute(scriptFile).c_str(), 1);
    }
    // The toolkit starts before the plug-ins, so that their dialog layer finds it running.
    std::unique_ptr<host::PanelWindows> panelWindows;
    std::unique_ptr<host::UserDialogs> userDialogs;
    if (gui) {
        std::string problem;
        if (!host::gui::StartToolkit(argc, argv, &problem)) {
            std::cerr << "plughost: --gui: " << problem << '\n';
            return 2;
        }
        host::gui::UseTranslations(host.options().uiLocale);
        panelWindows = host::gui::MakePanelWindows(host);
        host.setPanelWindows(panelWindows.get());
        userDialogs = host::gui::MakeUserDialogs();
        host.setUserDialogs(userDialogs.get());
    }
    host::InstallHostCommands(host);
    for (auto &problem : host.loadPluginsFolder()) {
        std::cerr << "plughost: " << problem << '\n';
        status = 1;
    }
    // Without a display plug-ins that start the toolkit cannot start: the host says so in one
    // line of its own rather than let the toolkit's message stand and list menus without them.
    const auto missingDisplay = gui ? std::nullopt : host::gui::MissingDisplay();
    host::gui::SilenceToolkitMessages(missingDisplay.has_value());
    const auto failed = host.startupAll();
    host::gui::SilenceToolkitMessages(false);

    for (SPPlugin *plugin : failed) {
        if (missingDisplay)
            std::cerr << "plughost: " << plugin->bundleName << " did not start: its windows need a display, and "
                      << *missingDisplay << " (run plughost on a desktop, or under xvfb-run)\n";
        else
            std::cerr << "plughost: " << plugin->bundleName << " did not start\n";
        status = 1;
    }
    if (!openFile.empty()) {
        try {
            host.openDocument(openFile);
        } catch (const std::exception &e) {
            std::cerr << "plughost: " << e.what() << '\n';
            status = 1;
        }
    }
    for (auto &item : runItems)
        if (!RunMenuItem(host, item))
            status = 1;

    if (listMenus) {
        ListPlugins(host);
        host.updateMenus();
        host.menus().print(std::cout);
    }

    if (!saveFile.empty()) {
        if (auto *doc = host.documents().current()) {
            try {
                host::model::SaveDocument(*doc, saveFile);
                host.journal().write({{"event", "save"}, {"path", saveFile.string()}});
            } catch (const std::exception &e) {
                std::cerr << "plughost: " << e.what() << '\n';
                status = 1;
            }
        } else {
            std::cerr << "plughost: --save: no document is open\n";
            status = 1;
        }
    }

    if (gui && !quitAfterActions) {
        host::gui::RunWindow(host);
    } else if (!quitAfterActions) {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    }
    host.shutdownAll();
    host.setPanelWindows(nullptr);
    host.setUserDialogs(nullptr);
    if (gui)
        host::gui::StopToolkit();
    if (host.journal().failed()) {
        std::cerr << "plughost: the journal " << options.journalFile.string() << " could not be written completely\n";
        status = 1;
    }
    host.documents().leaveForExit();
    return status;
}
