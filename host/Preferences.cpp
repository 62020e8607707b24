#include "Preferences.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "Hex.h"
#include "SafeFile.h"

namespace host {
namespace {

constexpr const char *kBytesKey = "bytes";

// Why the file's content is no preference store, or nothing when it is one. Only a regular file
// is opened: a pipe would block the host until something wrote into it, a device never end.
std::optional<std::string> Damage(const std::filesystem::path &file, nlohmann::json &data)
{
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!ec && !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status))
        return "is no regular file (a pipe, a device or a socket)";
    std::string content;
    try {
        std::ifstream in(file, std::ios::binary);
        in.exceptions(std::ios::badbit);
        content.assign(std::istreambuf_iterator<char>(in), {});
        if (!in && !in.eof())
            return "cannot be read";
    } catch (const std::ios::failure &) {
        // A folder opens but cannot be read; so does a file on a failing disk.
        return "cannot be read";
    }
    // The parser takes a NUL byte for the end of its input, so what follows one would be
    // dropped unseen; no JSON text holds one.
    if (content.find('\0') != std::string::npos)
        return "holds a NUL byte at " + std::to_string(content.find('\0'));
    // The parser keeps its own levels on the heap, but copying and writing a value recurse: the
    // depth is checked as the file is read, and what lies deeper is dropped at once.
    bool tooDeep = false;
    try {
        data = nlohmann::json::parse(content, [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json &) {
            if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start)
                && depth >= Preferences::kMaxDepth)
                tooDeep = true;
            return !tooDeep;
        });
    } catch (const nlohmann::json::exception &e) {
        return std::string(e.what());
    }
    if (tooDeep)
        return "nested deeper than " + std::to_string(Preferences::kMaxDepth) + " levels";
    if (!data.is_object())
        return "not a JSON object";
    for (auto &[prefix, keys] : data.items())
        if (!keys.is_object())
            return "\"" + prefix + "\" is not an object of keys";
    return std::nullopt;
}

// The file's text: a prefix a line and each of its keys a line below it, as an indented dump
// writes them, but every value compact. Indenting by the nesting would make the size grow with
// the square of the depth.
std::string FileText(const nlohmann::json &data)
{
    if (data.empty())
        return "{}\n";
    std::string text = "{\n";
    const char *prefixSeparator = "";
    for (const auto &[prefix, keys] : data.items()) {
        text += prefixSeparator;
        text += "  " + nlohmann::json(prefix).dump() + ": ";
        if (keys.empty()) {
            text += "{}";
        } else {
            text += "{\n";
            const char *keySeparator = "";
            for (const auto &[key, value] : keys.items()) {
                text += keySeparator;
                text += "    " + nlohmann::json(key).dump() + ": " + value.dump();
                keySeparator = ",\n";
            }
            text += "\n  }";
        }
        prefixSeparator = ",\n";
    }
    text += "\n}\n";
    return text;
}

// The file a write replaces: the preference file itself, or the file its links lead to, so that
// a link stays a link and the file it names is the one changed.
std::filesystem::path LinkTarget(const std::filesystem::path &file)
{
    std::filesystem::path at = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)) || ec)
            break;
        const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
        if (ec)
            break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at;
}

// An exclusive lock on the folder of the preference file, held while a change is merged into the
// file: hosts that share it take their turns, and none writes over what another has just written.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path &file)
    {
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_ = -1;
};

} // namespace

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

Preferences::Preferences(std::filesystem::path file, std::string *problem) : file_(std::move(file))
{
    std::error_code ec;
    if (file_.empty() || (!std::filesystem::exists(file_, ec) && !ec))
        return;
    nlohmann::json data;
    if (auto damage = ec ? std::optional<std::string>(ec.message()) : Damage(file_, data)) {
        damaged_ = true;
        if (problem)
            *problem = *damage;
        return;
    }
    data_ = std::move(data);
}

nlohmann::json Preferences::StoredText(const std::string &text)
{
    if (IsUtf8(text))
        return text;
    return {{kBytesKey, HexText(text)}};
}

bool Preferences::TextOf(const nlohmann::json &stored, std::string &text)
{
    if (stored.is_string()) {
        text = stored.get<std::string>();
        return true;
    }
    if (!stored.is_object() || stored.size() != 1 || !stored.contains(kBytesKey) || !stored[kBytesKey].is_string())
        return false;
    const std::string &hex = stored[kBytesKey].get_ref<const std::string &>();
    if (hex.size() % 2)
        return false;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]), low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes += char(high * 16 + low);
    }
    text = std::move(bytes);
    return true;
}

const nlohmann::json *Preferences::find(const std::string &prefix, const std::string &key) const
{
    auto p = data_.find(prefix);
    if (p == data_.end() || !p->is_object())
        return nullptr;
    auto k = p->find(key);
    return k == p->end() ? nullptr : &*k;
}

bool Preferences::put(const std::string &prefix, const std::string &key, nlohmann::json value)
{
    if (!IsUtf8(prefix) || !IsUtf8(key))
        return false;
    return change([&](nlohmann::json &data) {
        data[prefix][key] = value;
        return true;
    });
}

bool Preferences::remove(const std::string &prefix, const std::string &key)
{
    return change([&](nlohmann::json &data) {
        auto p = data.find(prefix);
        return p != data.end() && p->erase(key) != 0;
    });
}

bool Preferences::change(const std::function<bool(nlohmann::json &)> &edit)
{
    if (file_.empty())
        return edit(data_);
    if (damaged_) {
        edit(data_);
        return false;
    }
    try {
        const std::filesystem::path target = LinkTarget(file_);
        std::error_code ec;
        if (target.has_parent_path())
            std::filesystem::create_directories(target.parent_path(), ec);
        FolderLock lock(target);
        // The file as it is now: another host sharing it may have stored its own keys since this
        // one read it. The change goes on top of those, and the store takes them over.
        nlohmann::json data = data_;
        if (std::filesystem::exists(target, ec) || ec) {
            std::optional<std::string> damage = ec ? std::optional<std::string>(ec.message()) : Damage(target, data);
            if (damage) {
                damaged_ = true;
                edit(data_);
                return false;
            }
        }
        if (!edit(data)) {
            data_ = std::move(data);
            return false;
        }
        data_ = data;
        WriteFileSafely(target, FileText(data));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

std::filesystem::path DefaultPreferencesFile()
{
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (xdg && *xdg)
        base = xdg;
    else if (const char *home = std::getenv("HOME"))
        base = std::filesystem::path(home) / ".config";
    else
        base = ".";
    return base / "plughost" / "preferences.json";
}

} // namespace host
