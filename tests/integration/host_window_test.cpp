// plughost --gui as a person uses it, on a display with a window manager: the program runs on its
// own and is driven from outside with key presses (xdotool), as a person's keyboard would.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include <nlohmann/json.hpp>

extern char **environ;

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(TSL_SOURCE_DIR) / "tests/fixtures/every-kind.tdoc.json";
constexpr int kWaitSeconds = 30;

class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The information client is not started at application start.
        std::ofstream(dir_ / "prefs.json") << R"({"Tessaline": {"OnlineInfoCheck": false}})";
    }

    void TearDown() override
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void Start(std::vector<std::string> arguments)
    {
        std::vector<std::string> all = {TSL_BIN_DIR "/plughost", "--gui", "--prefs", (dir_ / "prefs.json").string(),
                                        "--journal", journal_.string(), "--open", kFixture.string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (auto &a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    }

    // Waits for the window whose title matches the pattern, activates it and presses the keys.
    static void Keys(const std::string &title, const std::string &keys)
    {
        const std::string command = "timeout " + std::to_string(kWaitSeconds) + " xdotool search --sync --onlyvisible --name '" +
                                    title + "' windowactivate --sync " + keys + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The exit status, or -1 when the program is still running after the wait.
    int Exit()
    {
        for (int i = 0; i < kWaitSeconds * 20; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

    std::vector<nlohmann::json> Events(const std::string &event) const
    {
        std::vector<nlohmann::json> found;
        std::ifstream in(journal_);
        std::string line;
        while (std::getline(in, line))
            if (auto entry = nlohmann::json::parse(line); entry.value("event", "") == event)
                found.push_back(entry);
        return found;
    }

    std::size_t Shutdowns() const
    {
        std::size_t n = 0;
        for (auto &m : Events("message"))
            n += m.value("selector", "") == "Shutdown";
        return n;
    }

    fs::path dir_ = fs::path(::testing::TempDir()) /
                    (std::string("window-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path journal_ = dir_ / "journal.jsonl";
    pid_t pid_ = -1;
};

// A command's message shows as an alert that Return closes; closing the window by its close box
// ends the program, with the launcher panel open, after the plug-ins have shut down.
TEST_F(Window, AnAlertIsShownAndTheWindowsCloseEndsTheProgram)
{
    Start({"--plugins", TSL_PLUGINS_DIR "/AI25", "--run", "Tessaline Launcher", "--run", "Tessaline Cutline"});
    Keys("^Plughost$", "key Return");
    Keys("^Plughost - ", "key alt+F4");
    EXPECT_EQ(Exit(), 0);
    auto alerts = Events("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]["text"], "This command is not available in this build yet.");
    bool shown = false, destroyed = false;
    for (auto &panel : Events("panel")) {
        shown = shown || panel["action"] == "show";
        destroyed = destroyed || panel["action"] == "destroy";
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Shutdowns(), 2u); // both plug-ins
}

// The save dialog and the yes/no alert wait for the person: a typed path and Return answer them;
// File > Quit's Ctrl+Q ends the program.
TEST_F(Window, TheSaveDialogAndTheQuestionTakeThePersonsAnswers)
{
    const fs::path chosen = dir_ / "chosen.eps";
    Start({"--plugins", TSL_TEST_PLUGINS_DIR "/hostmenu", "--run", "Host Test Ask"});
    Keys("^Save the square$", "key ctrl+a type --delay 20 '" + chosen.string() + "'");
    Keys("^Save the square$", "key Return");
    Keys("^Plughost$", "key Return");
    Keys("^Plughost - ", "key ctrl+q");
    EXPECT_EQ(Exit(), 0);
    auto asked = Events("ask");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["kind"], "put-file");
    EXPECT_EQ(asked[0]["defaultName"], "square.eps");
    EXPECT_EQ(asked[0]["answer"], chosen.string());
    EXPECT_EQ(asked[0]["scripted"], false);
    EXPECT_EQ(asked[1]["kind"], "yes-no");
    EXPECT_EQ(asked[1]["answer"], true);
    EXPECT_EQ(Shutdowns(), 1u);
}

} // namespace
