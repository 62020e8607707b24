#include "UserDefaults.h"

#include <cerrno>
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
constexpr int kMaxKeptDamagedFiles = 100;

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

// One member a line, each value in compact JSON: indenting by the nesting would make the size
// grow with the square of the depth.
std::string fileText(const nlohmann::json &values)
{
    std::string text = "{";
    const char *separator = "\n";
    for (const auto &[key, value] : values.items()) {
        text += separator;
        text += nlohmann::json(key).dump() + ":" + value.dump();
        separator = ",\n";
    }
    text += values.empty() ? "}\n" : "\n}\n";
    return text;
}

// A second name for the damaged file beside it that no file has yet (an earlier damaged file
// keeps its own), or none. The file keeps its own name until the new contents replace it.
std::optional<std::filesystem::path> keepDamagedFile(const std::filesystem::path &file)
{
    for (int n = 1; n <= kMaxKeptDamagedFiles; ++n) {
        std::filesystem::path kept = file;
        kept += n == 1 ? std::string{".damaged"} : ".damaged-" + std::to_string(n);
        if (::link(file.c_str(), kept.c_str()) == 0)
            return kept;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path UserDefaults::standardFile(const std::string &application)
{
    return configHome() / application / kFileName;
}

UserDefaults::UserDefaults(std::filesystem::path file, Log log) : file_(std::move(file)), log_(std::move(log)) {}

void UserDefaults::log(const std::string &line) const
{
    if (log_)
        log_(line);
}

UserDefaults::Stored UserDefaults::readFile() const
{
    std::error_code error;
    if (!std::filesystem::exists(file_, error) && !error)
        return {};
    std::ifstream in(file_, std::ios::binary);
    if (error || !in)
        return {nlohmann::json::object(), "it cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    // The parser itself keeps its levels on the heap; the depth is checked as it goes, and what
    // lies deeper is dropped at once.
    bool tooDeep = false;
    nlohmann::json stored = nlohmann::json::parse(
        text.str(),
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json &) {
            if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start)
                && depth >= kMaxDepth)
                tooDeep = true;
            return !tooDeep;
        },
        false);
    if (tooDeep)
        return {nlohmann::json::object(), "it is nested deeper than " + std::to_string(kMaxDepth) + " levels"};
    if (stored.is_discarded())
        return {nlohmann::json::object(), "it is not JSON"};
    if (!stored.is_object())
        return {nlohmann::json::object(), "it is not a JSON object"};
    return {std::move(stored), {}};
}

std::optional<nlohmann::json> UserDefaults::dictionaryForKey(const std::string &key) const
{
    if (const auto found = changed_.find(key); found != changed_.end())
        return found->second.is_object() ? std::optional{found->second} : std::nullopt;
    const Stored stored = readFile();
    if (!stored.damage.empty()) {
        log("the user defaults file " + file_.string() + " is damaged (" + stored.damage + "); it is read as empty");
        return std::nullopt;
    }
    const auto value = stored.values.find(key);
    if (value == stored.values.end() || !value->is_object())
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
    Stored stored = readFile();
    for (const auto &[key, value] : changed_)
        stored.values[key] = value;
    std::string text;
    try {
        text = fileText(stored.values);
    } catch (const nlohmann::json::exception &e) {
        log("the user defaults could not be written to " + file_.string() + ": " + e.what());
        return false;
    }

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
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The keys of a damaged file may still be mended by hand: it is kept, never written over.
    if (!stored.damage.empty()) {
        const auto kept = keepDamagedFile(file_);
        if (!kept) {
            log("the user defaults file " + file_.string() + " is damaged (" + stored.damage
                + ") and cannot be kept under another name; it is left as it is and nothing is stored");
            ::unlink(temporary.c_str());
            return false;
        }
        log("the user defaults file " + file_.string() + " is damaged (" + stored.damage + "); it is kept as "
            + kept->string() + " and a new file holds only the keys of this run");
    }
    if (std::rename(temporary.c_str(), file_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    changed_.clear();
    return true;
}

} // namespace platform::userdefaults
