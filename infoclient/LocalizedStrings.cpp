/*
 * Loads one language's key-to-text table from the bundle's resources, falling back to English, and
 * answers each lookup with the key itself when the table has no text for it.
 */
#include "LocalizedStrings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

constexpr const char *kDefaultLanguage = "en";

// Parses without exceptions, so bad JSON becomes a discarded value and fails the object check.
// Non-string values are skipped, and a failed read leaves the table untouched.
bool readTable(const std::filesystem::path &file, std::map<std::string, std::string> &table)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object())
        return false;
    for (const auto &[key, value] : json.items())
        if (value.is_string())
            table[key] = value.get<std::string>();
    return true;
}

std::filesystem::path tableFile(const std::filesystem::path &resourcesDir, const std::string &language)
{
    return resourcesDir / (language + ".lproj") / "Localizable.json";
}

} // namespace

LocalizedStrings::LocalizedStrings(const std::filesystem::path &resourcesDir, const std::string &language)
{
    if (!readTable(tableFile(resourcesDir, language), table_))
        readTable(tableFile(resourcesDir, kDefaultLanguage), table_);
}

std::string LocalizedStrings::localizedString(const std::string &key) const
{
    const auto found = table_.find(key);
    return found != table_.end() ? found->second : key;
}

std::string LocalizedStrings::preferredLanguage()
{
    // The first non-empty variable decides alone: LC_ALL=C with LANG=ja_JP.UTF-8 gives "en",
    // because only a value starting with "ja" gives Japanese.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(name);
        if (value == nullptr || *value == '\0')
            continue;
        return std::string{value}.rfind("ja", 0) == 0 ? "ja" : kDefaultLanguage;
    }
    return kDefaultLanguage;
}
