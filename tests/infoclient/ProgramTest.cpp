// The Newsvane program of the bundle, started as the tools plug-in starts it, against a loopback
// service, under Xvfb: the window appears, and closing it through the window system stores the list.
// And the host's run without a window, which starts the client at start-up: nothing of it is left
// behind and nothing stray is printed.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "InfoclientTestSupport.h"
#include "platform/userdefaults/UserDefaults.h"

extern char **environ;

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

const char *const kProgram = TSL_NEWSVANE_APP "/Contents/Linux/Newsvane";
const char *const kKey = "TessalinePlugin:AI25:ENGLISH";

// The environment of a program a test starts: its own variables, the test's PATH and the test's
// variables named. The sanitizers' settings go along, so a sanitized build checks the program as
// it checks the tests.
class ChildEnvironment {
public:
    ChildEnvironment(std::vector<std::string> variables, std::initializer_list<const char *> inherited)
        : variables_(std::move(variables))
    {
        for (char **variable = environ; *variable != nullptr; ++variable) {
            const std::string text{*variable};
            for (const char *kept : {"PATH=", "ASAN_OPTIONS=", "UBSAN_OPTIONS=", "LSAN_OPTIONS="})
                if (text.rfind(kept, 0) == 0)
                    variables_.push_back(text);
            for (const char *kept : inherited)
                if (text.rfind(kept, 0) == 0)
                    variables_.push_back(text);
        }
        for (std::string &text : variables_)
            pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
    }
    char **envp() { return pointers_.data(); }

private:
    std::vector<std::string> variables_;
    std::vector<char *> pointers_;
};

class Display {
public:
    Display() : display_(XOpenDisplay(nullptr)) {}
    ~Display()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    ::Display *get() const { return display_; }

    // A mapped window of the process with the title, or 0. Other tests may show windows with the
    // same title on the same display.
    Window findWindow(const std::string &title, pid_t pid) const
    {
        return search(DefaultRootWindow(display_), title, pid, 0);
    }

    void sendDelete(Window window) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

private:
    pid_t windowPid(Window window) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                &type, &format, &count, &after, &data) == Success && data != nullptr) {
            if (format == 32 && count == 1)
                pid = static_cast<pid_t>(*reinterpret_cast<unsigned long *>(data));
            XFree(data);
        }
        return pid;
    }

    Window search(Window window, const std::string &title, pid_t pid, int depth) const
    {
        XTextProperty name{};
        if (XGetWMName(display_, window, &name) != 0 && name.value != nullptr) {
            const std::string text(reinterpret_cast<const char *>(name.value), name.nitems);
            XFree(name.value);
            XWindowAttributes attributes{};
            if (text == title && windowPid(window) == pid && XGetWindowAttributes(display_, window, &attributes) != 0
                && attributes.map_state == IsViewable)
                return window;
        }
        if (depth >= 3)
            return 0;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count && found == 0; ++i)
                found = search(children[i], title, pid, depth + 1);
            XFree(children);
        }
        return found;
    }

    ::Display *display_;
};

class Program : public testing::Test {
protected:
    Program() : server_([this](const infotest::HttpRequest &) { return reply_; })
    {
        infotest::writeSettings(dir_.path() / "Settings.json", server_.port());
        reply_.body = infotest::itemsReply({
            {"Version 1.18 released", "The new version brings taper presets.", "https://example.test/v118", "20240301"},
            {"Maintenance", "The service pauses on Sunday.", "https://example.test/maint", "20240215"},
        });
    }

    std::filesystem::path defaultsFile() const { return dir_.path() / "config" / "Newsvane" / "UserDefaults.json"; }

    json stored() const
    {
        return platform::userdefaults::UserDefaults(defaultsFile()).dictionaryForKey(kKey).value_or(json{});
    }

    void storeList(const json &list)
    {
        platform::userdefaults::UserDefaults defaults(defaultsFile());
        defaults.setObject(list, kKey);
        ASSERT_TRUE(defaults.synchronize());
    }

    pid_t start(const std::string &argument)
    {
        ChildEnvironment environment({"NEWSVANE_SETTINGS=" + (dir_.path() / "Settings.json").string(),
                                         "XDG_CONFIG_HOME=" + (dir_.path() / "config").string(), "LANG=en_US.UTF-8",
                                         "no_proxy=127.0.0.1"},
            {"DISPLAY=", "XAUTHORITY=", "HOME="});
        std::string program = kProgram;
        std::string arg = argument;
        char *argv[] = {program.data(), arg.data(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, kProgram, nullptr, nullptr, argv, environment.envp()), 0);
        return pid;
    }

    // The exit status, or -1 after killing the program when it did not end in time.
    static int waitForExit(pid_t pid, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(50ms);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }

    infotest::TempDir dir_;
    infotest::HttpReply reply_;
    infotest::LoopbackSoapServer server_;
};

TEST_F(Program, ShowsTheItemsAndStoresTheListWhenTheWindowIsClosed)
{
    const Display display;
    ASSERT_NE(display.get(), nullptr) << "no display: run under xvfb-run";
    storeList({{"prefVersion", 1}, {"count", 1}, {"checked_0", true}, {"date_0", "2024-02-15"},
        {"title_0", "Maintenance"}, {"contents_0", ""}, {"url_0", ""}});

    const pid_t pid = start("-P:3002\t-S:TessalinePlugin:AI25:ENGLISH\t-V:1.18.0.0\t-L:en");
    Window window = 0;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (window == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        window = display.findWindow("Online Information", pid);
    }
    if (window == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "the window did not appear";
    }
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(infotest::checkRequest(server_.requests()[0]).problem, "");
    EXPECT_EQ(stored()["count"], 1);

    std::this_thread::sleep_for(300ms);
    display.sendDelete(window);
    EXPECT_EQ(waitForExit(pid, 20s), 0);
    const json list = stored();
    EXPECT_EQ(list["count"], 2);
    EXPECT_EQ(list["title_0"], "Version 1.18 released");
    EXPECT_EQ(list["checked_0"], false);
    EXPECT_EQ(list["title_1"], "Maintenance");
    EXPECT_EQ(list["checked_1"], true);
}

TEST_F(Program, NewOnlyWithNothingUnreadEndsSilently)
{
    const json allRead = {{"prefVersion", 1}, {"count", 2}, {"checked_0", true}, {"date_0", "2024-03-01"},
        {"title_0", "Version 1.18 released"}, {"checked_1", true}, {"date_1", "2024-02-15"}, {"title_1", "Maintenance"}};
    storeList(allRead);
    const pid_t pid = start("-N\t-P:3002\t-S:TessalinePlugin:AI25:ENGLISH\t-V:1.18.0.0\t-L:en");
    EXPECT_NE(waitForExit(pid, 20s), -1);
    EXPECT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(stored(), allRead);
}

// The running processes (not zombies) of the program whose environment holds the variable with
// the value.
std::vector<pid_t> processesWith(const std::string &program, const std::string &variable)
{
    std::vector<pid_t> found;
    const std::filesystem::path executable = std::filesystem::weakly_canonical(program);
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path() / "exe", error) != executable)
            continue;
        std::ifstream environment(entry.path() / "environ", std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(environment), {});
        if (text.rfind(variable + '\0', 0) != 0 && text.find('\0' + variable + '\0') == std::string::npos)
            continue;
        std::ifstream statFile(entry.path() / "stat");
        const std::string stat(std::istreambuf_iterator<char>(statFile), {});
        const auto nameEnd = stat.rfind(')');
        if (nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] != 'Z')
            found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<pid_t> leftBehind; // the run's clients still there a second after xvfb-run had returned
};

// `xvfb-run -a plughost --list-menus` with the host's default settings and the bundles of the
// build, in a home of its own: the tools plug-in starts the information client at start-up.
HostRun runHeadlessHost(const infotest::TempDir &dir, const std::vector<std::string> &extraEnvironment)
{
    const std::string home = "HOME=" + dir.path().string();
    const std::string config = "XDG_CONFIG_HOME=" + (dir.path() / "config").string();
    std::vector<std::string> variables = {home, config, "LANG=en_US.UTF-8",
        "TSL_LAUNCH_JOURNAL=" + (dir.path() / "launches.jsonl").string(), "no_proxy=127.0.0.1"};
    variables.insert(variables.end(), extraEnvironment.begin(), extraEnvironment.end());
    ChildEnvironment environment(std::move(variables), {});

    int out[2], err[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::string xvfbRun = "xvfb-run", all = "-a", plughost = TSL_BIN_DIR "/plughost", listMenus = "--list-menus";
    char *argv[] = {xvfbRun.data(), all.data(), plughost.data(), listMenus.data(), nullptr};
    pid_t pid = 0;
    HostRun run;
    EXPECT_EQ(posix_spawnp(&pid, "xvfb-run", &actions, nullptr, argv, environment.envp()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);

    // The pipes close when the last process holding them ends: a client left behind keeps them
    // open, and what it prints after the run still arrives.
    auto deadline = std::chrono::steady_clock::now() + 120s;
    pollfd pipes[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string *texts[] = {&run.out, &run.err};
    int open = 2;
    while ((open > 0 || run.status < 0) && std::chrono::steady_clock::now() < deadline) {
        if (run.status < 0) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                // A client ended with the host may take a moment to go.
                for (int i = 0; i < 20; ++i) {
                    run.leftBehind = processesWith(kProgram, config);
                    if (run.leftBehind.empty())
                        break;
                    std::this_thread::sleep_for(50ms);
                }
                deadline = std::min(deadline, std::chrono::steady_clock::now() + 15s);
            }
        }
        if (open == 0) {
            std::this_thread::sleep_for(20ms);
            continue;
        }
        if (::poll(pipes, 2, 50) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0)
                continue;
            char chunk[4096];
            const ssize_t got = ::read(pipes[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                texts[i]->append(chunk, static_cast<std::size_t>(got));
            } else {
                ::close(pipes[i].fd);
                pipes[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd &pipe : pipes)
        if (pipe.fd >= 0)
            ::close(pipe.fd);
    if (run.status < 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    for (const pid_t left : processesWith(kProgram, config))
        ::kill(left, SIGKILL);
    return run;
}

// With the default settings the host starts the client hidden and new-only at start-up. The launch
// is real and journaled, and when the run ends the client has ended with it: nothing stays on a
// display that is gone, and nothing is printed on standard error (the client once printed
// "Unable to initialize GTK+" after every run). A client still waiting for its service ends too.
TEST(HeadlessHost, LeavesNoClientBehindAndPrintsNothingStray)
{
    const infotest::LoopbackSoapServer silent([](const infotest::HttpRequest &) {
        infotest::HttpReply reply;
        reply.neverAnswer = true;
        return reply;
    });
    const struct {
        const char *name;
        bool service; // a configured service that never answers, else the shipped settings
    } cases[] = {{"no service configured", false}, {"a service that never answers", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const infotest::TempDir dir;
        std::vector<std::string> environment;
        if (c.service) {
            infotest::writeSettings(dir.path() / "Settings.json", silent.port(), 60);
            environment.push_back("NEWSVANE_SETTINGS=" + (dir.path() / "Settings.json").string());
        }
        const HostRun run = runHeadlessHost(dir, environment);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find("Tessaline"), std::string::npos) << run.out;
        EXPECT_EQ(run.leftBehind, std::vector<pid_t>{});

        std::ifstream journal(dir.path() / "launches.jsonl");
        std::vector<json> launches;
        for (std::string line; std::getline(journal, line);)
            launches.push_back(json::parse(line));
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0]["argument"], std::string{"-N\t-P:3002\t-S:"} + kKey + "\t-V:1.18.0.0\t-L:en");
        EXPECT_EQ(launches[0]["hidden"], true);
        EXPECT_EQ(launches[0]["result"], 0);
        EXPECT_TRUE(std::filesystem::path(launches[0]["application"].get<std::string>()).filename() == "Newsvane.app");
    }
}

} // namespace
