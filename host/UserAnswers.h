// Answers to the questions the host asks the user (yes/no alerts, put-file and folder dialogs,
// the cancel check), taken from the "host" section of a --script file:
//   {"host": {"yesNo": [true, false], "putFile": ["/out/a.eps", null], "folder": ["/out"],
//             "cancelAtCheck": 3}}
// Each list is used up in order; null means the user cancels. With no answer left a yes/no alert
// is answered no and a dialog is cancelled, so a run without a script never blocks.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class UserAnswers {
public:
    // Throws std::runtime_error for a file that cannot be read or a malformed section.
    void loadScript(const std::filesystem::path &file);
    void load(const nlohmann::json &hostSection);

    // The answer and whether it came from the script.
    std::pair<bool, bool> yesNo();
    // A path, or none for a cancel; and whether it came from the script.
    std::pair<std::optional<std::string>, bool> putFile();
    std::pair<std::optional<std::string>, bool> folder();
    // True at the cancelAtCheck-th call of the cancel check and after it.
    bool cancelCheck();

    // The dialog layer reads its own steps from the same file.
    const nlohmann::json &script() const { return script_; }

private:
    std::deque<bool> yesNo_;
    std::deque<std::optional<std::string>> putFile_, folder_;
    int cancelAt_ = 0;
    int checks_ = 0;
    nlohmann::json script_ = nlohmann::json::object();
};

} // namespace host
