/*
 * Finds a tool on a search path and runs it with posix_spawn, collecting its standard output.
 * RunSystemTool resolves the name through FindSystemTool over SystemToolPath. It opens a
 * close-on-exec pipe and spawns the tool into a process group of its own, with the pipe as
 * standard output. It then polls the pipe and a pidfd until the tool ends or the deadline passes.
 * FileDescriptor closes each descriptor on every return path, and the final wait status becomes an
 * exit code or a signal number.
 */
#include "SystemTool.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// glibc 2.36's header declares pidfd_open without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

extern char **environ;

namespace platform::process {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Only absolute entries are kept, so empty entries from doubled colons and relative ones are
// dropped: "/a::rel:/b" adds /a and /b.
void AppendEntries(std::vector<fs::path> &path, const char *list)
{
    std::string_view rest(list);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const fs::path entry(rest.substr(0, colon));
        if (entry.is_absolute())
            path.push_back(entry);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
}

// Goes two levels up from the running executable: /opt/x/bin/prog gives /opt/x/libexec. An
// unreadable link gives an empty path, which the caller skips.
fs::path HelperFolder()
{
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program.parent_path().parent_path() / "libexec";
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() { close(); }
    int get() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

struct Spawned {
    pid_t pid = -1;
    int error = 0;
};

Spawned Spawn(const fs::path &program, const std::string &tool, const std::vector<std::string> &arguments,
              int outputFd)
{
    std::vector<std::string> argvStrings;
    argvStrings.reserve(arguments.size() + 1);
    argvStrings.push_back(tool);
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (auto &argument : argvStrings)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The dup2 copy has no close-on-exec flag, so the write end survives into the tool while the
    // original descriptor closes at exec.
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);

    // A group of its own, so a time-out ends whatever the tool started; default handling of a
    // broken pipe, so a tool whose output was cut off does not keep running.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, brokenPipe;
    sigemptyset(&none);
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &brokenPipe);
    // Group 0 makes the child's pid the group ID, which is why kill(-pid) reaches the tool and its
    // descendants.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    Spawned spawned;
    spawned.error = posix_spawn(&spawned.pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

// Reads what is in the pipe now; false at the end of the output or when it grew past the limit.
bool ReadAvailable(int fd, SystemToolRun &run, std::size_t limit)
{
    // The limit is checked before appending: with a limit of 8191 and 8000 bytes held, a 200-byte
    // piece would make 8200, so the output is cleared. The function returns true only on EAGAIN,
    // meaning nothing more for now; end of pipe, overflow or an error return false.
    char piece[4096];
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got > 0) {
            if (run.output.size() + std::size_t(got) > limit) {
                run.outputTooLong = true;
                run.output.clear();
                return false;
            }
            run.output.append(piece, std::size_t(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 && errno == EAGAIN;
    }
}

bool IsToolName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

int Reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

// The first folder that holds the name wins in FindSystemTool, so TSL_TOOL_PATH entries shadow the
// helper folder and PATH.
std::vector<fs::path> SystemToolPath()
{
    std::vector<fs::path> path;
    if (const char *tools = std::getenv("TSL_TOOL_PATH"))
        AppendEntries(path, tools);
    if (fs::path helpers = HelperFolder(); !helpers.empty())
        path.push_back(std::move(helpers));
    const char *system = std::getenv("PATH");
    AppendEntries(path, system ? system : "/usr/bin:/bin");
    AppendEntries(path, "/usr/sbin:/sbin");
    return path;
}

std::optional<fs::path> FindSystemTool(const std::string &name)
{
    if (!IsToolName(name))
        return std::nullopt;
    for (const fs::path &folder : SystemToolPath()) {
        fs::path candidate = folder / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

SystemToolRun RunSystemTool(const std::string &tool, const std::vector<std::string> &arguments,
                            const SystemToolOptions &options)
{
    SystemToolRun run;
    const auto program = FindSystemTool(tool);
    if (!program) {
        run.code = IsToolName(tool) ? ENOENT : EINVAL;
        return run;
    }

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        run.code = errno;
        return run;
    }
    FileDescriptor output(ends[0]), toolEnd(ends[1]);
    ::fcntl(output.get(), F_SETFL, ::fcntl(output.get(), F_GETFL) | O_NONBLOCK);

    const Clock::time_point deadline = Clock::now() + options.timeout;
    const Spawned spawned = Spawn(*program, tool, arguments, toolEnd.get());
    // The parent closes its copy of the write end; while it held it, the pipe could never report
    // its end.
    toolEnd.close();
    if (spawned.error != 0) {
        run.code = spawned.error;
        return run;
    }
    // A tool that cannot be watched is ended at once rather than waited for without a bound.
    FileDescriptor exited(pidfd_open(spawned.pid, 0));
    // Without a pidfd the tool's end cannot be polled, so its group is killed and reaped, and the
    // run stays NotStarted with errno as the code.
    if (!exited.open()) {
        run.code = errno;
        ::kill(-spawned.pid, SIGKILL);
        Reap(spawned.pid);
        return run;
    }

    // Read until the tool has ended, not until the pipe's end: a process it left behind may hold
    // the pipe open. Output past the limit closes the pipe; the wait for the end goes on.
    bool ended = false;
    while (!ended) {
        // The wait is rounded up to whole milliseconds, so a deadline 0.3 ms away still polls for
        // 1 ms. Each poll is capped at 60 s and the wait is recomputed on every turn.
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) {
            ::kill(-spawned.pid, SIGKILL);
            Reap(spawned.pid);
            run.end = ToolEnd::TimedOut;
            run.output.clear();
            return run;
        }
        pollfd watched[2] = {{exited.get(), POLLIN, 0}, {output.get(), POLLIN, 0}};
        // Once the pipe is closed, only the pidfd is polled, so a descendant holding the pipe open
        // cannot keep the loop busy.
        const int ready = ::poll(watched, output.open() ? 2 : 1, int(std::min<long long>(remaining.count(), 60000)));
        if (ready < 0 && errno != EINTR) {
            // The run cannot be watched any more: end it rather than wait without a bound.
            ::kill(-spawned.pid, SIGKILL);
            break;
        }
        // On the turn the pidfd reports the end, the pipe is read once more, so output written
        // just before the exit is kept.
        ended = watched[0].revents != 0;
        if (output.open() && (watched[1].revents != 0 || ended)
            && !ReadAvailable(output.get(), run, options.outputLimit))
            output.close();
    }

    // The tool has ended or been killed by now, so this wait returns promptly; a tool killed after
    // a poll failure is reported as Signalled.
    const int status = Reap(spawned.pid);
    if (WIFEXITED(status)) {
        run.end = ToolEnd::Exited;
        run.code = WEXITSTATUS(status);
    } else {
        run.end = ToolEnd::Signalled;
        run.code = WTERMSIG(status);
    }
    return run;
}

} // namespace platform::process
