// plughost: the stand-in host program. Loads the plug-ins of a folder, starts them, carries out
// the actions named on the command line and shuts the plug-ins down again.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "Host.h"

namespace {

void Usage()
{
    std::cerr << "usage: plughost [--plugins DIR] [--host-version N] [--ui-locale LOCALE] [--prefs FILE]\n"
                 "                [--journal FILE] [--list-menus] [--shutdown]\n"
                 "  --plugins DIR       plug-ins folder (default: the AI<version> folder beside bin/)\n"
                 "  --host-version N    host major version the plug-ins see (default 25)\n"
                 "  --ui-locale LOCALE  the host's user-interface locale (default en_US)\n"
                 "  --prefs FILE        preferences file\n"
                 "  --journal FILE      write every message and question as JSON lines\n"
                 "  --list-menus        print the plug-ins and the menu tree after start-up\n"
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

} // namespace

int main(int argc, char **argv)
{
    host::HostOptions options;
    bool pluginsGiven = false, listMenus = false, quitAfterActions = false;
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
            options.hostVersion = std::atoi(value());
        } else if (arg == "--ui-locale") {
            options.uiLocale = value();
        } else if (arg == "--prefs") {
            options.prefsFile = value();
        } else if (arg == "--journal") {
            options.journalFile = value();
        } else if (arg == "--list-menus") {
            listMenus = true;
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

    // A real host runs in the user's locale; the plug-ins switch to "C" themselves.
    std::setlocale(LC_ALL, "");

    host::Host host(options);
    host.loadPluginsFolder();
    host.startupAll();

    if (listMenus)
        ListPlugins(host);

    if (!quitAfterActions) {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    }
    host.shutdownAll();
    return 0;
}
