// The application launcher starts a bundle's program with its one argument and leaves no child
// behind: the program is not this process's child, so it never stays a zombie. For a host that
// asks for it (a run without a desktop) the program ends when the host ends.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>

#include "platform/launch/ApplicationLauncher.h"

namespace fs = std::filesystem;

namespace {

class Launch : public ::testing::Test {
protected:
    // NAME.app whose program writes its argument (and the hidden flag) to a file.
    fs::path MakeBundle(const std::string &name, bool executable)
    {
        const fs::path bundle = dir_ / (name + ".app");
        fs::create_directories(bundle / "Contents" / "Linux");
        const fs::path program = bundle / "Contents" / "Linux" / name;
        std::ofstream(program) << "#!/bin/sh\nprintf '%s %s' \"$1\" \"${TSL_LAUNCH_HIDDEN:-0}\" > \"$0.out.tmp\"\n"
                                  "mv \"$0.out.tmp\" \"$0.out\"\n";
        fs::permissions(program, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return bundle;
    }

    static std::string WaitForOutput(const fs::path &file)
    {
        for (int i = 0; i < 500 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static bool HasChildren()
    {
        return !(waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD);
    }

    fs::path dir_ = fs::path(::testing::TempDir()) / ("launch-" + std::to_string(getpid()));
};

TEST_F(Launch, StartsTheProgramWithItsArgumentAndKeepsNoChild)
{
    const fs::path bundle = MakeBundle("Newsvane", true);
    ASSERT_EQ(OpenApplication({bundle.string(), "-P:3002\t-L:en", true}), kNoErr);
    EXPECT_FALSE(HasChildren()); // no zombie, and nothing left to reap
    EXPECT_EQ(WaitForOutput(bundle / "Contents/Linux/Newsvane.out"), "-P:3002\t-L:en 1");
    ASSERT_EQ(OpenApplication({bundle.string(), "again", false}), kNoErr);
    EXPECT_FALSE(HasChildren());
}

TEST_F(Launch, AProgramThatCannotRunIsAFailureAndLeavesNoChild)
{
    EXPECT_EQ(OpenApplication({MakeBundle("Locked", false).string(), "x", false}), kLaunchFailedError);
    EXPECT_EQ(OpenApplication({(dir_ / "Missing.app").string(), "x", false}), kFileNotFoundError);
    EXPECT_FALSE(HasChildren());
}

// Whether the process is there and not a zombie.
bool Running(pid_t pid)
{
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat(std::istreambuf_iterator<char>(statFile), {});
    const auto nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] != 'Z';
}

// A host process that asks for its applications to end with it starts one that would run for a
// minute, and ends; the application ends with it. Without the request it outlives the host.
TEST_F(Launch, ApplicationsEndWithAHostThatAsksForIt)
{
    const fs::path bundle = dir_ / "Sleeper.app";
    fs::create_directories(bundle / "Contents" / "Linux");
    const fs::path program = bundle / "Contents" / "Linux" / "Sleeper";
    std::ofstream(program) << "#!/bin/sh\necho $$ > \"$0.$1.tmp\"\nmv \"$0.$1.tmp\" \"$0.$1\"\nexec sleep 60\n";
    fs::permissions(program, fs::perms::owner_all);
    for (const bool withHost : {true, false}) {
        SCOPED_TRACE(withHost ? "ends with the host" : "outlives the host");
        const std::string name = withHost ? "with" : "without";
        const pid_t host = fork();
        if (host == 0) {
            if (withHost)
                setenv(kLaunchWithHostVariable, "1", 1);
            else
                unsetenv(kLaunchWithHostVariable);
            const bool started = OpenApplication({bundle.string(), name, false}) == kNoErr;
            for (int i = 0; i < 500 && !fs::exists(program.string() + "." + name); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            _exit(started ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(host, &status, 0), host);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream pidFile(program.string() + "." + name);
        pid_t application = 0;
        ASSERT_TRUE(pidFile >> application);
        for (int i = 0; withHost && i < 300 && Running(application); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(Running(application), !withHost);
        if (Running(application))
            kill(application, SIGKILL);
    }
}

TEST_F(Launch, AHostThatAsksForItKeepsNoChildOfAProgramThatCannotRun)
{
    setenv(kLaunchWithHostVariable, "1", 1);
    EXPECT_EQ(OpenApplication({MakeBundle("Locked", false).string(), "x", false}), kLaunchFailedError);
    unsetenv(kLaunchWithHostVariable);
    EXPECT_FALSE(HasChildren());
}

} // namespace
