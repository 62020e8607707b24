// Stand-in for the system's per-application user defaults: one JSON file of domain keys, each
// holding a value (here always a dictionary). The file lives under $XDG_CONFIG_HOME (or
// ~/.config); a key is only ever a member name inside the file, never part of a path.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::userdefaults {

class UserDefaults {
public:
    // Takes one line for each problem with the file that the application's log should show.
    using Log = std::function<void(const std::string &line)>;

    // The deepest nesting of objects and arrays a file may have; a deeper file is damaged. Values
    // are copied and written recursively, so this keeps a hostile file from exhausting the stack.
    static constexpr int kMaxDepth = 64;

    // The application's defaults file: $XDG_CONFIG_HOME/<application>/UserDefaults.json, with
    // ~/.config in place of an unset or relative $XDG_CONFIG_HOME.
    static std::filesystem::path standardFile(const std::string &application);

    explicit UserDefaults(std::filesystem::path file, Log log = {});

    const std::filesystem::path &file() const { return file_; }

    // The dictionary stored under the key, or none when there is none (no file, a damaged file,
    // or a value that is not a dictionary). A file is damaged when it cannot be read, is not one
    // JSON object, or is nested deeper than kMaxDepth; it then reads as empty (and is logged).
    std::optional<nlohmann::json> dictionaryForKey(const std::string &key) const;

    // Replaces the value under the key; it reaches the file with the next synchronize.
    void setObject(const nlohmann::json &value, const std::string &key);

    // Writes the changed keys into the file, keeping every other key stored there (also those
    // another process wrote since). The file is replaced atomically: a reader sees the old or the
    // new contents, never a part. A damaged file is kept under a second name beside it
    // (UserDefaults.json.damaged, then .damaged-2 ...) before the new contents, only the changed
    // keys, take its name; when it cannot be kept so, nothing is written. Each key is one line of
    // compact JSON, so the file's size follows its contents whatever their nesting. Returns false
    // when the file could not be written.
    bool synchronize();

private:
    struct Stored {
        nlohmann::json values = nlohmann::json::object();
        std::string damage; // why the file is damaged; empty when it is sound or absent
    };
    Stored readFile() const;
    void log(const std::string &line) const;

    std::filesystem::path file_;
    Log log_;
    std::map<std::string, nlohmann::json> changed_;
};

} // namespace platform::userdefaults
