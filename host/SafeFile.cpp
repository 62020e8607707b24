#include "SafeFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

[[noreturn]] void Fail(const std::filesystem::path &file, int error)
{
    throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(error));
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The temporary file: open for writing, removed again unless it was renamed over the target.
class Temporary {
public:
    explicit Temporary(const std::filesystem::path &file)
    {
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        path_ = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0)
            Fail(file, errno);
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    ~Temporary()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            unlink(path_.c_str());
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
    int fd_ = -1;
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
