/*
 * Turns a dialog script's JSON text into per-dialog step lists, and each written step into a Step.
 * Parse checks nesting on the raw text before the JSON library reads it, then keeps only the
 * "dialogs" array. NextSteps hands out one matching entry per call, counted per dialog id.
 * DecodeStep checks one step, and WholeNumber bounds item numbers and integer values to 32 bits.
 */
#include "ScriptSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dialogscript {
namespace {

using nlohmann::json;

// A JSON number that is a whole number within the 32-bit range.
bool WholeNumber(const json &value, ASInt32 &out)
{
    // Each JSON number kind is checked on its own: unsigned values need only the upper bound,
    // signed ones both bounds, and floats must also be whole.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<ASInt32>::max()))
            return false;
        out = ASInt32(value.get<std::uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        if (number < std::numeric_limits<ASInt32>::min() || number > std::numeric_limits<ASInt32>::max())
            return false;
        out = ASInt32(number);
        return true;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The negated test also refuses NaN, since every comparison with it is false; 3.0 passes
        // and becomes 3, while 3.5 fails.
        if (!(number >= std::numeric_limits<ASInt32>::min() && number <= std::numeric_limits<ASInt32>::max())
            || number != std::trunc(number))
            return false;
        out = ASInt32(number);
        return true;
    }
    return false;
}

// The deepest nesting of arrays and objects in a JSON text, counted outside strings; the count
// stops once it passes the limit.
int NestingDepth(std::string_view text, int limit)
{
    // Brackets inside strings are skipped; a backslash makes the next character inert, so an
    // escaped quote does not end the string.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Stopping early bounds the scan; the result is then limit + 1, and the caller refuses
            // the script.
            if (deepest > limit)
                break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

bool DecodeStep(const json &written, Step &step, std::string &problem)
{
    // Reset first, so a refused step never keeps the values of an earlier one.
    step = Step{};
    if (!written.is_object()) {
        problem = "a step is an object";
        return false;
    }
    const bool sets = written.contains("set");
    const char *itemKey = sets ? "set" : "press";
    const auto item = written.find(itemKey);
    if (item == written.end()) {
        problem = "a step names an item with \"set\" or \"press\"";
        return false;
    }
    if (!WholeNumber(*item, step.item)) {
        problem = std::string("\"") + itemKey + "\" is an item number";
        return false;
    }
    if (!sets)
        return true;
    // Value keys are tried in the order bool, int, float, text; only the first one present is
    // read.
    if (const auto value = written.find("bool"); value != written.end()) {
        if (!value->is_boolean()) {
            problem = "\"bool\" is true or false";
            return false;
        }
        step.action = Step::Action::setBool;
        step.boolValue = value->get<bool>();
    } else if (const auto value = written.find("int"); value != written.end()) {
        if (!WholeNumber(*value, step.intValue)) {
            problem = "\"int\" is a whole number in the 32-bit range";
            return false;
        }
        step.action = Step::Action::setInt;
    } else if (const auto value = written.find("float"); value != written.end()) {
        // A non-number becomes NaN, so the single range test below rejects it too, as it does
        // infinities and values beyond ADMFloat.
        const double number = value->is_number() ? value->get<double>() : NAN;
        if (!(std::fabs(number) <= std::numeric_limits<ADMFloat>::max())) {
            problem = "\"float\" is a number in the range of the item's values";
            return false;
        }
        step.action = Step::Action::setFloat;
        step.floatValue = ADMFloat(number);
    } else if (const auto value = written.find("text"); value != written.end()) {
        if (!value->is_string()) {
            problem = "\"text\" is a text";
            return false;
        }
        step.action = Step::Action::setText;
        step.text = value->get<std::string>();
    }
    return true;
}

Script Script::Parse(std::string_view text, std::string &problem)
{
    Script script;
    // Steps are reported as written, which walks them recursively: a script nested beyond any use
    // is refused before it is read.
    if (NestingDepth(text, kMaxNesting) > kMaxNesting) {
        problem = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return script;
    }
    // Parsing without exceptions gives a discarded value for bad JSON, which is not an object and
    // so is refused below.
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object()) {
        problem = "not a JSON object";
        return script;
    }
    // A missing or non-array "dialogs" leaves the empty array: the script is accepted but has no
    // entries.
    if (const auto dialogs = document.find("dialogs"); dialogs != document.end() && dialogs->is_array())
        script.dialogs_ = *dialogs;
    return script;
}

const json *Script::NextSteps(ASInt32 dialogID)
{
    // The counter advances on every call, even when nothing matches, so the n-th call for an id
    // gets that id's n-th entry: with entries for dialogs 5, 7, 5, the second call for 5 returns
    // the third entry.
    std::size_t skip = used_[dialogID]++;
    for (const json &entry : dialogs_) {
        if (!entry.is_object())
            continue;
        const auto dialog = entry.find("dialog");
        ASInt32 id = 0;
        // skip-- is reached only for entries of this id, so entries of other dialogs never use up
        // the count.
        if (dialog == entry.end() || !WholeNumber(*dialog, id) || id != dialogID || skip-- != 0)
            continue;
        const auto steps = entry.find("steps");
        return steps != entry.end() && steps->is_array() ? &*steps : nullptr;
    }
    return nullptr;
}

} // namespace dialogscript
