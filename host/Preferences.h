// The host's preference store: one JSON file, {"prefix": {"key": value}}, a prefix a line and
// each of its keys a line below it, every value compact. Every change is written
// at once (to a temporary file renamed over the old one), so a crash loses nothing. Hosts may
// share the file: a change is made to the file as it is at that moment (read again under a lock
// on its folder), so that the keys another host stored meanwhile stay, and the store takes them
// over. A preference file that is a symbolic link is written through it: the file it leads to is
// replaced, the link stays. Without a file the store lives in memory only.
//
// Texts are kept byte for byte: a text that is UTF-8 is stored as a JSON string, any other (a
// path in the platform encoding) as {"bytes": "<hexadecimal>"}.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class Preferences {
public:
    // The deepest nesting of objects and arrays a file may have (the store itself counts as one);
    // a deeper file is damaged. Values are copied and written recursively, so this keeps a
    // hostile file from exhausting the stack.
    static constexpr int kMaxDepth = 64;

    // Reads the file when it exists. A file that cannot be read (a folder), is not JSON, holds
    // more than one value or bytes after it (a NUL byte among them), is nested deeper than
    // kMaxDepth, or is not an object of objects is damaged: problem says why, the store starts empty
    // and never writes over the file (every change then fails), so that nothing in it is lost.
    explicit Preferences(std::filesystem::path file = {}, std::string *problem = nullptr);

    const nlohmann::json *find(const std::string &prefix, const std::string &key) const;
    // False when the file cannot be written (the value is kept in memory all the same).
    bool put(const std::string &prefix, const std::string &key, nlohmann::json value);
    bool remove(const std::string &prefix, const std::string &key);

    // A text as the store holds it, and back; false from TextOf for a value that is no text.
    static nlohmann::json StoredText(const std::string &text);
    static bool TextOf(const nlohmann::json &stored, std::string &text);

    const std::filesystem::path &file() const { return file_; }
    const nlohmann::json &all() const { return data_; }
    bool damaged() const { return damaged_; }

private:
    // Applies the edit to the store as the file holds it now and writes the file, under a lock;
    // false when the edit changed nothing or the file cannot be written.
    bool change(const std::function<bool(nlohmann::json &)> &edit);

    std::filesystem::path file_;
    nlohmann::json data_ = nlohmann::json::object();
    bool damaged_ = false;
};

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view text);

// $XDG_CONFIG_HOME/plughost/preferences.json, or ~/.config/... when that is not set.
std::filesystem::path DefaultPreferencesFile();

} // namespace host
