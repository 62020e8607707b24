#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIURLSuite};

// The browser command found on PATH (or given as a path), or empty.
std::string FindBrowser()
{
    const std::string &command = Host::current().options().browserCommand;
    if (command.empty())
        return {};
    if (command.find('/') != std::string::npos)
        return access(command.c_str(), X_OK) == 0 ? command : std::string();
    const char *path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        auto colon = dirs.find(':');
        std::string candidate = std::string(dirs.substr(0, colon)) + "/" + command;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    return {};
}

AIBoolean IsBrowserAvailable()
{
    return !FindBrowser().empty();
}

ASErr OpenURL(const char *url)
{
    if (!url)
        return kSPBadParameterError;
    std::string address(url);
    // Only web addresses reach the browser: a file or script address from a text item must not
    // start anything else.
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0)
        return kSPBadParameterError;
    Host &host = Host::current();
    std::string browser = FindBrowser();
    host.journal().write({{"event", "open-url"}, {"url", address}, {"browser", browser}});
    if (browser.empty())
        return kAINotFoundError;
    // The address is one argument of the browser; no shell sees it. The browser runs as a
    // grandchild, so the host neither waits for it nor leaves a zombie behind.
    char *argv[] = {browser.data(), address.data(), nullptr};
    pid_t child = fork();
    if (child < 0)
        return kAINotFoundError;
    if (child == 0) {
        if (fork() == 0) {
            execv(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return kNoErr;
}

} // namespace

const AIURLSuite kAIURLSuiteTable = {
    TSL_SLOT(IsBrowserAvailable),
    TSL_SLOT(OpenURL),
};

} // namespace host::suites
