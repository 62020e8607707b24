// The system tool runner with real tools: arguments, exit statuses, the output bound, time-outs
// and the tool path.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/process/SystemTool.h"
#include "unit/OutputCheck.h"

using namespace platform::process;
using outputcheck::ScratchDir;

namespace {

// True once the process has ended (gone, or a zombie waiting for its new parent).
bool Ended(const std::string &pid)
{
    // Polls /proc up to 200 times, 10 ms apart, so a process gets about two seconds to end before
    // it counts as still running.
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::ifstream stat("/proc/" + pid + "/stat");
        std::string text;
        // The state letter comes two characters after the last ')', because the command name in
        // parentheses may itself hold spaces or parentheses. A stat file that cannot be read means
        // the process is gone, and "Z" means it has ended but not been reaped.
        if (!std::getline(stat, text) || text.substr(text.rfind(')') + 2, 1) == "Z")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class SystemToolTest : public ::testing::Test {
protected:
    // Clears TSL_TOOL_PATH before and after every test, so a setting made by one test cannot
    // change where another finds its tools.
    void SetUp() override { ::unsetenv("TSL_TOOL_PATH"); }
    void TearDown() override { ::unsetenv("TSL_TOOL_PATH"); }
};

struct RunCase {
    const char *name;
    std::string tool;
    std::vector<std::string> arguments;
    ToolEnd end;
    int code;
    std::string output;
};

TEST_F(SystemToolTest, EndsAndOutputs)
{
    // For the NotStarted cases the expected code is an errno value, not an exit status.
    const RunCase cases[] = {
        {"arguments stay whole and unexpanded", "printf", {"[%s]\\n", "a b", "c'd \"e\"", "$(id) *"},
         ToolEnd::Exited, 0, "[a b]\n[c'd \"e\"]\n[$(id) *]\n"},
        {"non-zero exit keeps its status and output", "sh", {"-c", "printf partial; exit 3"}, ToolEnd::Exited, 3,
         "partial"},
        {"killed by a signal", "sh", {"-c", "kill -TERM $$"}, ToolEnd::Signalled, SIGTERM, ""},
        {"no such tool", "tsl-no-such-tool", {}, ToolEnd::NotStarted, ENOENT, ""},
        {"a path is no tool name", "/bin/sh", {"-c", "echo run"}, ToolEnd::NotStarted, EINVAL, ""},
        {"empty tool name", "", {}, ToolEnd::NotStarted, EINVAL, ""},
    };
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SystemToolRun run = RunSystemTool(c.tool, c.arguments);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.output, c.output);
        EXPECT_FALSE(run.outputTooLong);
        // succeeded() must hold only for a tool that exited with status 0. A signal, a failed
        // start or a non-zero status all count as failure.
        EXPECT_EQ(run.succeeded(), c.end == ToolEnd::Exited && c.code == 0);
    }
}

TEST_F(SystemToolTest, OutputOfMoreThan8191BytesIsEmpty)
{
    const struct {
        std::size_t bytes;
        bool tooLong;
    } cases[] = {{0, false}, {511, false}, {8191, false}, {8192, true}, {1'000'000, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        const auto started = std::chrono::steady_clock::now();
        // head reads /dev/zero, so the output is exactly the requested number of zero bytes.
        const SystemToolRun run = RunSystemTool("head", {"-c", std::to_string(c.bytes), "/dev/zero"});
        EXPECT_EQ(run.outputTooLong, c.tooLong);
        EXPECT_EQ(run.output.size(), c.tooLong ? 0 : c.bytes);
        EXPECT_EQ(run.succeeded(), !c.tooLong);
        // A tool cut off in mid-output ends at once (broken pipe) instead of waiting for a reader.
        EXPECT_NE(run.end, ToolEnd::TimedOut);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

TEST_F(SystemToolTest, HangingToolIsKilledWithWhatItStarted)
{
    ScratchDir scratch;
    const std::string pidFile = (scratch / "sleeper").string();
    SystemToolOptions options;
    options.timeout = std::chrono::milliseconds(300);
    const auto started = std::chrono::steady_clock::now();
    const SystemToolRun run =
        RunSystemTool("sh", {"-c", "echo begun; sleep 30 & echo $! >\"$0\"; wait", pidFile}, options);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(run.end, ToolEnd::TimedOut);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(run.succeeded());

    std::string sleeper;
    std::ifstream(pidFile) >> sleeper;
    ASSERT_FALSE(sleeper.empty());
    // The background sleep must have ended too, which shows the time-out kills what the tool
    // started as well as the shell itself.
    EXPECT_TRUE(Ended(sleeper));
}

TEST_F(SystemToolTest, EndsWhenTheToolEndsThoughAProcessItLeftHoldsTheOutput)
{
    const auto started = std::chrono::steady_clock::now();
    // The background sleep inherits the output pipe and holds it open for 30 seconds, yet the run
    // must return as soon as the shell exits.
    const SystemToolRun run = RunSystemTool("sh", {"-c", "sleep 30 & echo $!"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(run.end, ToolEnd::Exited);
    EXPECT_EQ(run.code, 0);
    // The shell echoed the sleep's pid, which is parsed here and killed at the end so the sleep
    // does not outlive the test.
    const int leftBehind = std::atoi(run.output.c_str());
    ASSERT_GT(leftBehind, 0);
    ::kill(leftBehind, SIGKILL);
}

TEST_F(SystemToolTest, ToolPathPutsTheSettingFirstAndSkipsRelativeFolders)
{
    ScratchDir first, second;
    ::setenv("TSL_TOOL_PATH", (first.path().string() + ":relative/tools::" + second.path().string()).c_str(), 1);
    const auto path = SystemToolPath();
    ASSERT_GE(path.size(), 5u);
    EXPECT_EQ(path[0], first.path());
    EXPECT_EQ(path[1], second.path());
    // After the setting come the libexec folder beside the build's bin folder, then system folders
    // ending with /usr/sbin and /sbin.
    EXPECT_EQ(path[2], std::filesystem::path(TSL_BIN_DIR).parent_path() / "libexec");
    EXPECT_EQ(path[path.size() - 2], "/usr/sbin");
    EXPECT_EQ(path.back(), "/sbin");
    for (const auto &folder : path)
        EXPECT_TRUE(folder.is_absolute()) << folder;

    // A file that is not executable is passed over; an executable one earlier on the path wins.
    std::ofstream(first / "printf") << "#!/bin/sh\necho not run\n";
    // This file lacks execute permission, so the search passes over it.
    EXPECT_NE(FindSystemTool("printf"), first / "printf");
    std::ofstream(second / "printf") << "#!/bin/sh\necho stand-in \"$@\"\n";
    // owner_all makes the script executable. Since second comes before the system folders, it now
    // wins over the real printf.
    std::filesystem::permissions(second / "printf", std::filesystem::perms::owner_all);
    EXPECT_EQ(FindSystemTool("printf"), second / "printf");
    EXPECT_EQ(RunSystemTool("printf", {"one argument"}).output, "stand-in one argument\n");
}

} // namespace
