// The Newsvane program of the bundle, started as the tools plug-in starts it, against a loopback
// service, under Xvfb: the window appears, and closing it through the window system stores the list.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "InfoclientTestSupport.h"
#include "platform/userdefaults/UserDefaults.h"

extern char **environ;

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

const char *const kProgram = TSL_NEWSVANE_APP "/Contents/Linux/Newsvane";
const char *const kKey = "TessalinePlugin:AI25:ENGLISH";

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
        std::vector<std::string> environment = {"NEWSVANE_SETTINGS=" + (dir_.path() / "Settings.json").string(),
            "XDG_CONFIG_HOME=" + (dir_.path() / "config").string(), "LANG=en_US.UTF-8", "no_proxy=127.0.0.1"};
        for (char **variable = environ; *variable != nullptr; ++variable) {
            const std::string text{*variable};
            // The sanitizers' settings go along, so a sanitized build checks the program as it checks the tests.
            for (const char *kept : {"DISPLAY=", "XAUTHORITY=", "HOME=", "PATH=", "ASAN_OPTIONS=", "UBSAN_OPTIONS=", "LSAN_OPTIONS="})
                if (text.rfind(kept, 0) == 0)
                    environment.push_back(text);
        }
        std::vector<char *> envp;
        for (std::string &text : environment)
            envp.push_back(text.data());
        envp.push_back(nullptr);
        std::string program = kProgram;
        std::string arg = argument;
        char *argv[] = {program.data(), arg.data(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, kProgram, nullptr, nullptr, argv, envp.data()), 0);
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

} // namespace
