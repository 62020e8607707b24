#include "ApplicationLauncher.h"

#include <filesystem>
#include <fstream>
#include <spawn.h>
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
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return kLaunchFailedError;
    return kNoErr;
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
