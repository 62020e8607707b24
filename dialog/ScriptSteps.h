// The contents of a dialog script (see DialogScript.h), read without a window system: the entries
// for each dialog in turn and every step as the action it takes on which item. Anything in the
// file that is not what a step needs is refused with a reason, never thrown.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "hostapi/ADMTypes.h"

namespace dialogscript {

struct Step {
    enum class Action { notify, setBool, setInt, setFloat, setText };
    ASInt32 item = -1;
    Action action = Action::notify; // "press", and "set" without a value, only notify the item
    bool boolValue = false;
    ASInt32 intValue = 0;
    ADMFloat floatValue = 0;
    std::string text;
};

// The step as written in the script; false with the reason when it cannot be taken.
bool DecodeStep(const nlohmann::json &written, Step &step, std::string &problem);

class Script {
public:
    // Deepest nesting of arrays and objects a script may have.
    static constexpr int kMaxNesting = 64;

    Script() = default;
    // The script file's text; problem tells why it holds no entries when it is not a JSON object.
    static Script Parse(std::string_view text, std::string &problem);

    // The steps of the dialog's next entry, or null when none is left or the entry has no list.
    const nlohmann::json *NextSteps(ASInt32 dialogID);

private:
    nlohmann::json dialogs_ = nlohmann::json::array();
    std::map<ASInt32, std::size_t> used_; // entries of each dialog id taken so far
};

} // namespace dialogscript
