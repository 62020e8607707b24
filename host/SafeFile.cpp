#include "SafeFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

constexpr std::string_view kTemporaryPrefix = ".plughost-";
constexpr std::size_t kRandomLength = 6;

[[noreturn]] void Fail(const std::filesystem::path &file, int error)
{
    throw FileWriteError(file, std::strerror(error));
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The process id a temporary's name was made by, or 0 when the name is not the host's pattern.
pid_t WriterOf(std::string_view name)
{
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix)
        return 0;
    name.remove_prefix(kTemporaryPrefix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 10 || name.size() - dash - 1 != kRandomLength)
        return 0;
    long long pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9')
            return 0;
        pid = pid * 10 + (c - '0');
    }
    if (name[0] == '0' || pid <= 0 || pid > 0x7FFFFFFF)
        return 0;
    for (char c : name.substr(dash + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return 0;
    return pid_t(pid);
}

bool Running(pid_t pid)
{
    return kill(pid, 0) == 0 || errno != ESRCH;
}

// Removes the temporaries in folder whose writer no longer runs: a regular file of the host's
// pattern (never a link), only when no one holds its lock.
void RemoveStaleTemporaries(const std::filesystem::path &folder)
{
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = dirfd(dir);
    while (const dirent *entry = readdir(dir)) {
        const pid_t writer = WriterOf(entry->d_name);
        if (writer == 0 || Running(writer))
            continue;
        const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    closedir(dir);
}

// The temporary file: open for writing and locked, removed again unless it was renamed over the
// target. Stale temporaries in the folder are removed first.
class Temporary {
public:
    explicit Temporary(const std::filesystem::path &file)
    {
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        RemoveStaleTemporaries(folder);
        path_ = (folder / (std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            const int error = errno;
            path_.clear();
            Fail(file, error);
        }
        // The name alone says the writer runs; the lock says so too where process ids are not
        // the cleaner's (another container writing into the same folder). It is held through a
        // second descriptor until the rename, after the file itself is closed.
        flock(fd_, LOCK_EX | LOCK_NB);
        lock_ = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    ~Temporary()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            unlink(path_.c_str());
        if (lock_ >= 0)
            ::close(lock_);
    }

    int fd() const { return fd_; }
    const std::string &path() const { return path_; }
    // Closes the file; false (errno set) when the last writes failed.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void kept() { path_.clear(); }

private:
    std::string path_;
    int fd_ = -1, lock_ = -1;
};

} // namespace

void WriteFileSafely(const std::filesystem::path &file, std::string_view bytes)
{
    Temporary temporary(file);
    struct stat existing {};
    const mode_t mode = stat(file.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
    if (fchmod(temporary.fd(), mode) != 0)
        Fail(file, errno);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(temporary.fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(file, n < 0 ? errno : EIO);
        done += std::size_t(n);
    }
    if (fsync(temporary.fd()) != 0)
        Fail(file, errno);
    if (!temporary.close())
        Fail(file, errno);
    if (std::rename(temporary.path().c_str(), file.c_str()) != 0)
        Fail(file, errno);
    temporary.kept();
}

} // namespace host
