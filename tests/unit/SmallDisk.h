// A small full disk for tests of what happens when a write runs out of space: a child process
// gets a mount namespace of its own in which a folder is a tmpfs of a few kilobytes (or, for a
// write into a read-only folder, a read-only mount of the folder). Nothing outside the child sees
// the mount, and it goes away with the child.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace smalldisk {

namespace detail {

inline bool WriteProcFile(const char *file, const std::string &text)
{
    std::ofstream out(file);
    return bool(out << text << std::flush);
}

// Makes the calling process the owner of a new mount namespace (through a user namespace when
// it is not root).
inline bool OwnMounts()
{
    if (geteuid() == 0)
        return unshare(CLONE_NEWNS) == 0;
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    return WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace detail

constexpr int kCannotMount = 77;

// Runs body in a child whose own mounts mount() has changed (false: it could not). The child's
// exit status is body's answer; nothing when the system cannot make the mount.
inline std::optional<int> RunWithMounts(const std::function<bool()> &mount, const std::function<int()> &body)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (!detail::OwnMounts() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !mount())
            _exit(kCannotMount);
        const int status = body();
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    if (WEXITSTATUS(status) == kCannotMount)
        return std::nullopt;
    return WEXITSTATUS(status);
}

// Runs body in a child in which folder (which must exist) is an empty tmpfs of the given size.
inline std::optional<int> RunWithSmallDisk(const std::filesystem::path &folder, std::size_t bytes,
                                           const std::function<int()> &body)
{
    return RunWithMounts(
        [&] { return mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0; },
        body);
}

// Runs body in a child in which folder (which must exist) is read-only, even for root: a
// read-only mount of the folder on itself.
inline std::optional<int> RunWithReadOnlyFolder(const std::filesystem::path &folder, const std::function<int()> &body)
{
    return RunWithMounts(
        [&] {
            return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                   mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        },
        body);
}

} // namespace smalldisk
