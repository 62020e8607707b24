#include "ApplicationLauncher.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

extern char **environ;

namespace {

namespace fs = std::filesystem;

fs::path ExecutableOf(const fs::path &bundle)
{
    return bundle / "Contents" / "Linux" / bundle.stem();
}

void Journal(const LaunchRequest &request, ASErr result)
{
    const char *file = std::getenv("TSL_LAUNCH_JOURNAL");
    if (!file || !*file)
        return;
    std::ofstream out(file, std::ios::app);
    out << nlohmann::json{{"application", request.application},
                          {"argument", request.argument},
                          {"hidden", request.hidden},
                          {"result", result}}
               .dump()
        << '\n';
}

// Waits for the exec report on the pipe: nothing before it closes means the program runs.
bool ExecSucceeded(int report)
{
    int execError = 0;
    ssize_t got = 0;
    while ((got = read(report, &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(report);
    return got == 0;
}

// Starts the program as a child of a short-lived intermediate process, which this process reaps
// at once: the application is then nobody's child here and never stays behind as a zombie, as an
// application the system's launch service opens is not the launcher's child. A pipe that closes
// on exec tells whether the program started. Between fork and exec only async-signal-safe calls
// are made, since the toolkit runs threads.
ASErr StartDetached(const char *program, char *const argv[], char *const envp[])
{
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0)
        return kLaunchFailedError;
    const pid_t intermediate = fork();
    if (intermediate == 0) {
        close(started[0]);
        const pid_t application = vfork();
        if (application == 0) {
            execve(program, argv, envp);
            const int error = errno;
            (void)!write(started[1], &error, sizeof error);
            _exit(127);
        }
        _exit(application < 0 ? 1 : 0);
    }
    close(started[1]);
    if (intermediate < 0) {
        close(started[0]);
        return kLaunchFailedError;
    }
    int status = 0;
    while (waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
    }
    const bool executed = ExecSucceeded(started[0]);
    const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return forked && executed ? kNoErr : kLaunchFailedError;
}

// Applications started for a host that they end with, until they are reaped.
std::vector<pid_t> &ChildApplications()
{
    static std::vector<pid_t> children;
    return children;
}

void ReapEndedApplications()
{
    auto &children = ChildApplications();
    std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

// Starts the program as this process's own child, which the system ends (SIGTERM) when the thread
// that started it ends: the host's main thread, where the plug-ins run. An ended application stays
// a zombie until the next launch or the host's end.
ASErr StartWithHost(const char *program, char *const argv[], char *const envp[])
{
    ReapEndedApplications();
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0)
        return kLaunchFailedError;
    const pid_t host = getpid();
    const pid_t application = fork();
    if (application == 0) {
        close(started[0]);
        // A host that ended before the request took hold has no one left to show the application to.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && getppid() == host)
            execve(program, argv, envp);
        const int error = errno;
        (void)!write(started[1], &error, sizeof error);
        _exit(127);
    }
    close(started[1]);
    if (application < 0) {
        close(started[0]);
        return kLaunchFailedError;
    }
    if (!ExecSucceeded(started[0])) {
        while (waitpid(application, nullptr, 0) < 0 && errno == EINTR) {
        }
        return kLaunchFailedError;
    }
    ChildApplications().push_back(application);
    return kNoErr;
}

ASErr Spawn(const LaunchRequest &request)
{
    const fs::path executable = ExecutableOf(request.application);
    std::error_code ec;
    if (!fs::is_regular_file(executable, ec))
        return kFileNotFoundError;

    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e)
        if (std::string_view(*e).rfind("TSL_LAUNCH_HIDDEN=", 0) != 0)
            environment.emplace_back(*e);
    if (request.hidden)
        environment.emplace_back("TSL_LAUNCH_HIDDEN=1");
    std::vector<char *> envp;
    for (auto &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string program = executable.string(), argument = request.argument;
    char *argv[] = {program.data(), argument.data(), nullptr};
    const char *withHost = std::getenv(kLaunchWithHostVariable);
    if (withHost && std::string_view(withHost) == "1")
        return StartWithHost(program.c_str(), argv, envp.data());
    return StartDetached(program.c_str(), argv, envp.data());
}

Launcher &CurrentLauncher()
{
    static Launcher launcher = Spawn;
    return launcher;
}

} // namespace

ASErr CheckApplicationPath(const std::string &application)
{
    std::error_code ec;
    return fs::is_directory(application, ec) ? kNoErr : kFileNotFoundError;
}

ASErr OpenApplication(const LaunchRequest &request)
{
    ASErr result = CurrentLauncher()(request);
    Journal(request, result);
    return result;
}

Launcher SetLauncher(Launcher launcher)
{
    Launcher previous = CurrentLauncher();
    CurrentLauncher() = launcher ? std::move(launcher) : Launcher(Spawn);
    return previous;
}
