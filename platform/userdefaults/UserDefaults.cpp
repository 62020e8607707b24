#include "UserDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform::userdefaults {
namespace {

constexpr const char *kFileName = "UserDefaults.json";

std::filesystem::path configHome()
{
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        std::filesystem::path path{xdg};
        if (path.is_absolute())
            return path;
    }
    const char *home = std::getenv("HOME");
    return std::filesystem::path{home != nullptr && *home != '\0' ? home : "/tmp"} / ".config";
}

bool writeAll(int fd, const std::string &text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::filesystem::path UserDefaults::standardFile(const std::string &application)
{
    return configHome() / application / kFileName;
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {}

nlohmann::json UserDefaults::readFile() const
{
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json stored = nlohmann::json::parse(text.str(), nullptr, false);
    if (!stored.is_object())
        return nlohmann::json::object();
    return stored;
}

std::optional<nlohmann::json> UserDefaults::dictionaryForKey(const std::string &key) const
{
    if (const auto found = changed_.find(key); found != changed_.end())
        return found->second.is_object() ? std::optional{found->second} : std::nullopt;
    const nlohmann::json stored = readFile();
    const auto value = stored.find(key);
    if (value == stored.end() || !value->is_object())
        return std::nullopt;
    return *value;
}

void UserDefaults::setObject(const nlohmann::json &value, const std::string &key)
{
    changed_[key] = value;
}

bool UserDefaults::synchronize()
{
    if (changed_.empty())
        return true;
    nlohmann::json stored = readFile();
    for (const auto &[key, value] : changed_)
        stored[key] = value;

    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
        return false;
    // The new contents go into a private file beside the old one, reach the disk, and then take
    // the old one's name in one step.
    std::string temporary = (file_.parent_path() / (file_.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const std::string text = stored.dump(2) + "\n";
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), file_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    changed_.clear();
    return true;
}

} // namespace platform::userdefaults
