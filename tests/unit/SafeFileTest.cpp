// Safe writes: any name the file system takes, and the temporaries a killed run left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "host/SafeFile.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string &name)
{
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string Read(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The temporary once was the name with eight bytes more: from 248 bytes on, no name could be
// written at all.
TEST(SafeFile, NamesUpToTheLongestAreWritten)
{
    const fs::path folder = FreshFolder("safe-long-names");
    for (std::size_t length : {5u, 100u, 247u, 248u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".eps";
        const fs::path file = folder / name;
        ASSERT_NO_THROW(host::WriteFileSafely(file, "first")) << length;
        ASSERT_NO_THROW(host::WriteFileSafely(file, "second " + std::to_string(length))) << length;
        EXPECT_EQ(Read(file), "second " + std::to_string(length));
        EXPECT_EQ(Names(folder), std::set<std::string>{name}) << length;
        fs::remove(file);
    }
    // A name longer than the file system takes fails, naming the file and the reason.
    try {
        host::WriteFileSafely(folder / std::string(256, 'n'), "x");
        ADD_FAILURE() << "a 256-byte name was written";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("File name too long"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

// A process that runs until it is killed, holding a lock on the file it is given (when any).
struct LiveProcess {
    pid_t pid = -1;
    explicit LiveProcess(const fs::path &locked = {})
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            if (!locked.empty()) {
                const int fd = open(locked.c_str(), O_RDWR | O_CREAT, 0600);
                if (fd < 0 || flock(fd, LOCK_EX) != 0)
                    _exit(1);
            }
            (void)!write(ready[1], "r", 1);
            for (;;)
                pause();
        }
        char c;
        (void)!read(ready[0], &c, 1);
        close(ready[0]);
        close(ready[1]);
    }
    ~LiveProcess() { end(); }
    void end()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
};

pid_t EndedProcess()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// The next write into a folder removes the temporaries of the host's pattern whose writer no
// longer runs (a killed run), and nothing else: not those of running writers, not one a running
// process holds locked (a writer whose process id this one cannot see), not any other name, not a
// folder or a link of that name.
TEST(SafeFile, StaleTemporariesAreRemovedByTheNextWrite)
{
    const fs::path folder = FreshFolder("safe-stale");
    const fs::path outside = FreshFolder("safe-stale-outside") / "target";
    std::ofstream(outside) << "kept";
    const std::string ended = std::to_string(EndedProcess());
    LiveProcess live;
    ASSERT_GT(live.pid, 0);
    const std::string running = std::to_string(live.pid);
    const std::string lockedName = ".plughost-" + ended + "-L0cked";
    LiveProcess holder(folder / lockedName);
    ASSERT_GT(holder.pid, 0);

    enum Kind { File, Folder, Link };
    const struct Case {
        std::string name;
        Kind kind;
        bool stays;
    } cases[] = {
        {".plughost-" + ended + "-Ab12Cd", File, false},
        {".plughost-" + ended + "-zzzzzz", File, false},
        {".plughost-" + running + "-Ab12Cd", File, true},
        {".plughost-" + std::to_string(getpid()) + "-Ab12Cd", File, true},
        {lockedName, File, true},
        {".plughost-" + ended + "-Ab12C", File, true},
        {".plughost-" + ended + "-Ab12Cd7", File, true},
        {".plughost-" + ended + "-Ab.2Cd", File, true},
        {".plughost-0" + ended + "-Ab12Cd", File, true},
        {".plughost--Ab12Cd", File, true},
        {".plughost-x" + ended + "-Ab12Cd", File, true},
        {"plughost-" + ended + "-Ab12Cd", File, true},
        {".plughost-" + ended + "-Ab12Cd.eps", File, true},
        {".report.eps.Ab12Cd", File, true},
        {".plughost-" + ended + "-Folder", Folder, true},
        {".plughost-" + ended + "-L1nked", Link, true},
    };
    for (const auto &c : cases) {
        const fs::path path = folder / c.name;
        if (c.kind == File && c.name != lockedName)
            std::ofstream(path) << std::string(4096, 't');
        else if (c.kind == Folder)
            fs::create_directory(path);
        else if (c.kind == Link)
            fs::create_symlink(outside, path);
    }
    ASSERT_NO_THROW(host::WriteFileSafely(folder / "out.eps", "new"));
    const std::set<std::string> names = Names(folder);
    for (const auto &c : cases)
        EXPECT_EQ(names.count(c.name), c.stays ? 1u : 0u) << c.name;
    EXPECT_EQ(names.size(), 1 + std::count_if(std::begin(cases), std::end(cases), [](const Case &c) { return c.stays; }));
    EXPECT_EQ(Read(folder / "out.eps"), "new");
    EXPECT_EQ(Read(outside), "kept");

    // Once its writer has ended and let go of the lock, the locked one goes with the next write.
    holder.end();
    ASSERT_NO_THROW(host::WriteFileSafely(folder / "out.eps", "newer"));
    EXPECT_FALSE(fs::exists(folder / lockedName));
    EXPECT_EQ(Names(folder).size(), names.size() - 1);
}

} // namespace
