// Stand-in for the system's per-application user defaults: one JSON file of domain keys, each
// holding a value (here always a dictionary). The file lives under $XDG_CONFIG_HOME (or
// ~/.config); a key is only ever a member name inside the file, never part of a path.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::userdefaults {

class UserDefaults {
public:
    // The application's defaults file: $XDG_CONFIG_HOME/<application>/UserDefaults.json, with
    // ~/.config in place of an unset or relative $XDG_CONFIG_HOME.
    static std::filesystem::path standardFile(const std::string &application);

    explicit UserDefaults(std::filesystem::path file);

    const std::filesystem::path &file() const { return file_; }

    // The dictionary stored under the key, or none when there is none (no file, an unreadable
    // file, or a value that is not a dictionary).
    std::optional<nlohmann::json> dictionaryForKey(const std::string &key) const;

    // Replaces the value under the key; it reaches the file with the next synchronize.
    void setObject(const nlohmann::json &value, const std::string &key);

    // Writes the changed keys into the file, keeping every other key stored there (also those
    // another process wrote since). The file is replaced atomically: a reader sees the old or the
    // new contents, never a part. Returns false when the file could not be written.
    bool synchronize();

private:
    nlohmann::json readFile() const;

    std::filesystem::path file_;
    std::map<std::string, nlohmann::json> changed_;
};

} // namespace platform::userdefaults
