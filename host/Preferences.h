// The host's preference store: one JSON file, {"prefix": {"key": value}}. Every change is written
// at once (to a temporary file renamed over the old one), so a crash loses nothing. Without a
// file the store lives in memory only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class Preferences {
public:
    // Reads the file when it exists; an unreadable file is reported and the store starts empty.
    explicit Preferences(std::filesystem::path file = {}, std::string *problem = nullptr);

    const nlohmann::json *find(const std::string &prefix, const std::string &key) const;
    // False when the file cannot be written (the value is kept in memory all the same).
    bool put(const std::string &prefix, const std::string &key, nlohmann::json value);
    bool remove(const std::string &prefix, const std::string &key);

    const std::filesystem::path &file() const { return file_; }
    const nlohmann::json &all() const { return data_; }

private:
    bool save() const;

    std::filesystem::path file_;
    nlohmann::json data_ = nlohmann::json::object();
};

// $XDG_CONFIG_HOME/plughost/preferences.json, or ~/.config/... when that is not set.
std::filesystem::path DefaultPreferencesFile();

} // namespace host
