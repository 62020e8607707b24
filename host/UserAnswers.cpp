/*
 * Parses the host section of a script into queues of answers and pops one answer for each question
 * asked. loadScript keeps the whole parsed object for script() and hands its host section to load.
 * Each accessor returns its answer with true while its queue has entries, and a default with false
 * once the queue is empty. The cancel check counts calls instead of using a queue.
 */
#include "UserAnswers.h"

#include <fstream>
#include <stdexcept>

namespace host {
namespace {

// A missing key gives an empty queue, a null entry stands for a cancel, and any other type throws.
std::deque<std::optional<std::string>> Paths(const nlohmann::json &section, const char *key)
{
    std::deque<std::optional<std::string>> out;
    auto it = section.find(key);
    if (it == section.end())
        return out;
    if (!it->is_array())
        throw std::runtime_error(std::string("script: host.") + key + " must be a list");
    for (auto &v : *it) {
        if (v.is_null())
            out.push_back(std::nullopt);
        else if (v.is_string())
            out.push_back(v.get<std::string>());
        else
            throw std::runtime_error(std::string("script: host.") + key + " holds paths or null");
    }
    return out;
}

} // namespace

void UserAnswers::loadScript(const std::filesystem::path &file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read script " + file.string());
    try {
        in >> script_;
    } catch (const nlohmann::json::exception &e) {
        throw std::runtime_error("script " + file.string() + ": " + e.what());
    }
    if (!script_.is_object())
        throw std::runtime_error("script " + file.string() + ": not a JSON object");
    // A script without a host section is accepted, and every answer stays empty.
    if (script_.contains("host"))
        load(script_["host"]);
}

void UserAnswers::load(const nlohmann::json &section)
{
    if (!section.is_object())
        throw std::runtime_error("script: host must be an object");
    if (auto it = section.find("yesNo"); it != section.end()) {
        if (!it->is_array())
            throw std::runtime_error("script: host.yesNo must be a list");
        for (auto &v : *it) {
            if (!v.is_boolean())
                throw std::runtime_error("script: host.yesNo holds true or false");
            // yesNo answers are appended to any already queued, while putFile and folder below are
            // replaced on each load, even when their key is missing.
            yesNo_.push_back(v.get<bool>());
        }
    }
    putFile_ = Paths(section, "putFile");
    folder_ = Paths(section, "folder");
    if (auto it = section.find("cancelAtCheck"); it != section.end()) {
        if (!it->is_number_integer())
            throw std::runtime_error("script: host.cancelAtCheck must be a whole number");
        // Zero or a negative value means the cancel check never fires.
        cancelAt_ = it->get<int>();
    }
}

std::pair<bool, bool> UserAnswers::yesNo()
{
    if (yesNo_.empty())
        return {false, false};
    bool answer = yesNo_.front();
    yesNo_.pop_front();
    return {answer, true};
}

std::pair<std::optional<std::string>, bool> UserAnswers::putFile()
{
    if (putFile_.empty())
        return {std::nullopt, false};
    auto answer = putFile_.front();
    putFile_.pop_front();
    return {answer, true};
}

std::pair<std::optional<std::string>, bool> UserAnswers::folder()
{
    if (folder_.empty())
        return {std::nullopt, false};
    auto answer = folder_.front();
    folder_.pop_front();
    return {answer, true};
}

bool UserAnswers::cancelCheck()
{
    ++checks_;
    // Counting starts at one: with cancelAtCheck 3, the first two calls return false and the third
    // and later calls return true.
    return cancelAt_ > 0 && checks_ >= cancelAt_;
}

} // namespace host
