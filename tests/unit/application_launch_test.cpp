// The application launcher starts a bundle's program with its one argument and leaves no child
// behind: the program is not this process's child, so it never stays a zombie.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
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

} // namespace
