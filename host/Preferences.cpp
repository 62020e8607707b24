#include "Preferences.h"

#include <cstdlib>
#include <fstream>

namespace host {

Preferences::Preferences(std::filesystem::path file, std::string *problem) : file_(std::move(file))
{
    if (file_.empty() || !std::filesystem::exists(file_))
        return;
    std::ifstream in(file_);
    try {
        nlohmann::json j;
        in >> j;
        if (j.is_object())
            data_ = std::move(j);
        else if (problem)
            *problem = "not a JSON object";
    } catch (const nlohmann::json::exception &e) {
        if (problem)
            *problem = e.what();
    }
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
    data_[prefix][key] = std::move(value);
    return save();
}

bool Preferences::remove(const std::string &prefix, const std::string &key)
{
    auto p = data_.find(prefix);
    if (p == data_.end() || !p->erase(key))
        return false;
    return save();
}

bool Preferences::save() const
{
    if (file_.empty())
        return true;
    std::error_code ec;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), ec);
    auto temporary = file_;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out || !(out << data_.dump(2) << '\n') || !out.flush())
            return false;
    }
    std::filesystem::rename(temporary, file_, ec);
    return !ec;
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
