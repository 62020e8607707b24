// The bundle's localised string table: <resources>/<language>.lproj/Localizable.json, an object
// of key -> text. The language is the one the launch argument names ("-L:"); without one, "ja"
// when the process's message locale is Japanese, else "en".
#pragma once

#include <filesystem>
#include <map>
#include <string>

class LocalizedStrings {
public:
    LocalizedStrings() = default;
    // Reads the language's table, falling back to English when it has none.
    LocalizedStrings(const std::filesystem::path &resourcesDir, const std::string &language);

    // The text of the key; the key itself when the table has no text for it.
    std::string localizedString(const std::string &key) const;

    // "ja" or "en" from $LC_ALL, $LC_MESSAGES, $LANG (the first one set).
    static std::string preferredLanguage();

private:
    std::map<std::string, std::string> table_;
};
