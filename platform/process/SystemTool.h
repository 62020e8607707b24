// Running a system tool and reading what it prints, as the system's command-line tools are run:
// directly, with an argument vector, never through a shell.
//
// The tool is a bare name looked up on the tool path (SystemToolPath). It is started with
// posix_spawn in a process group of its own, standard input from /dev/null, standard output
// through a pipe, standard error left to the caller's; each argument reaches the tool as one
// argument, whatever spaces or quotes it holds. The run waits for the tool to end, at most for
// the time-out; a tool still running then is killed with its whole process group and reaped.
//
// Output is bounded: a tool that prints more than the limit gives an empty output with
// outputTooLong set, and the pipe is closed so that the tool cannot block on it.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::process {

// The most output bytes a run returns: a piece that would make the output 8192 bytes or longer
// ends the reading with an empty output.
inline constexpr std::size_t kToolOutputLimit = 8191;

struct SystemToolOptions {
    std::chrono::milliseconds timeout{30000};
    std::size_t outputLimit = kToolOutputLimit;
};

enum class ToolEnd {
    Exited,     // ended by itself; code is its exit status
    Signalled,  // ended by a signal; code is the signal number
    TimedOut,   // still running at the time-out; killed with its process group and reaped
    NotStarted, // not run; code is the errno (ENOENT: no such tool on the tool path, EINVAL:
                // a name that is no bare tool name or arguments the caller refused)
};

struct SystemToolRun {
    ToolEnd end = ToolEnd::NotStarted;
    int code = 0;
    bool outputTooLong = false; // it printed more than the limit; output is then empty
    std::string output;         // its standard output

    // Exited with status 0 and printed no more than the limit.
    bool succeeded() const { return end == ToolEnd::Exited && code == 0 && !outputTooLong; }
};

// The folders searched for a tool, in order: the entries of the setting TSL_TOOL_PATH
// (colon-separated; tests put their stand-in tools here), the project's helper folder
// (libexec/ beside the folder of the running program), the entries of PATH (or /usr/bin:/bin
// when unset), then /usr/sbin and /sbin. Relative entries are skipped.
std::vector<std::filesystem::path> SystemToolPath();

// The first executable file of that name on the tool path; none for a name holding a slash.
std::optional<std::filesystem::path> FindSystemTool(const std::string &name);

// Runs the tool with the arguments (argument 0 is the tool's name) and returns how it ended and
// what it printed.
SystemToolRun RunSystemTool(const std::string &tool, const std::vector<std::string> &arguments,
                            const SystemToolOptions &options = {});

} // namespace platform::process
