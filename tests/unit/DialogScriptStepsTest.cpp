// The dialog script read without a window system: which entry each opening of a dialog takes,
// and every step decoded into its action or refused with a reason.
#include <gtest/gtest.h>

#include <string>

#include "dialog/ScriptSteps.h"

namespace {

using dialogscript::Script;
using dialogscript::Step;
using nlohmann::json;

// Each case pairs a written step with the action and item DecodeStep must produce. A "set" with no
// value key decodes to notify, like "press". An "int" of 3.0 is accepted because it is a whole
// number. The last case checks that the largest item number and the smallest int value both
// survive decoding.
TEST(DialogScriptSteps, StepsDecodeToTheirActions)
{
    const struct {
        const char *written;
        Step::Action action;
        ASInt32 item;
    } cases[] = {
        {R"({"press": 1})", Step::Action::notify, 1},
        {R"({"set": 4})", Step::Action::notify, 4},
        {R"({"set": 4, "bool": false})", Step::Action::setBool, 4},
        {R"({"set": 5, "int": -7})", Step::Action::setInt, 5},
        {R"({"set": 5, "int": 3.0})", Step::Action::setInt, 5},
        {R"({"set": 6, "float": 12.5})", Step::Action::setFloat, 6},
        {R"({"set": 7, "text": "3 mm"})", Step::Action::setText, 7},
        {R"({"set": 2147483647, "int": -2147483648})", Step::Action::setInt, 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        Step step;
        std::string problem;
        // The problem text is streamed only when decoding fails, so a refused case shows
        // DecodeStep's own reason in the output.
        ASSERT_TRUE(dialogscript::DecodeStep(json::parse(c.written), step, problem)) << problem;
        EXPECT_EQ(step.action, c.action);
        EXPECT_EQ(step.item, c.item);
    }
    // The decoded values are checked here because the table records only action and item. One Step
    // and one problem string are reused across these decodes, so each expectation looks only at
    // the field the latest decode set.
    Step step;
    std::string problem;
    ASSERT_TRUE(dialogscript::DecodeStep(json::parse(R"({"set": 5, "int": -7})"), step, problem));
    EXPECT_EQ(step.intValue, -7);
    ASSERT_TRUE(dialogscript::DecodeStep(json::parse(R"({"set": 6, "float": 12.5})"), step, problem));
    // 12.5 is exactly representable as a float, so exact equality is safe here.
    EXPECT_EQ(step.floatValue, 12.5f);
    ASSERT_TRUE(dialogscript::DecodeStep(json::parse(R"({"set": 7, "text": "3 mm"})"), step, problem));
    EXPECT_EQ(step.text, "3 mm");
    ASSERT_TRUE(dialogscript::DecodeStep(json::parse(R"({"set": 4, "bool": true})"), step, problem));
    EXPECT_TRUE(step.boolValue);
}

// Each case names the exact reason DecodeStep must leave in problem. An item number that is
// fractional or too large gets the "set" reason. An "int" that is fractional, huge, or 2147483648
// (one past the largest value accepted above) gets the 32-bit reason.
TEST(DialogScriptSteps, StepsThatCannotBeTakenAreRefused)
{
    const struct {
        const char *written;
        const char *problem;
    } cases[] = {
        {R"(3)", "a step is an object"},
        {R"({"click": 1})", "a step names an item with \"set\" or \"press\""},
        {R"({"press": "1"})", "\"press\" is an item number"},
        {R"({"set": 1.5})", "\"set\" is an item number"},
        {R"({"set": 4294967296})", "\"set\" is an item number"},
        {R"({"set": 1, "bool": 1})", "\"bool\" is true or false"},
        {R"({"set": 1, "int": 2147483648})", "\"int\" is a whole number in the 32-bit range"},
        {R"({"set": 1, "int": 1e300})", "\"int\" is a whole number in the 32-bit range"},
        {R"({"set": 1, "int": 0.5})", "\"int\" is a whole number in the 32-bit range"},
        {R"({"set": 1, "float": 1e300})", "\"float\" is a number in the range of the item's values"},
        {R"({"set": 1, "float": "2"})", "\"float\" is a number in the range of the item's values"},
        {R"({"set": 1, "text": 2})", "\"text\" is a text"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        Step step;
        std::string problem;
        // Only the reason is compared; what step holds after a refusal is not checked.
        EXPECT_FALSE(dialogscript::DecodeStep(json::parse(c.written), step, problem));
        EXPECT_EQ(problem, c.problem);
    }
}

// Openings take entries in list order per dialog number. The entry whose "dialog" is the string
// "10" and the bare 7 never match dialog 10, so its second opening skips them and reaches the last
// entry.
TEST(DialogScriptSteps, EachOpeningTakesTheNextEntryOfItsDialog)
{
    std::string problem;
    Script script = Script::Parse(R"({"dialogs": [
        {"dialog": 10, "steps": [{"press": 1}]},
        {"dialog": "10", "steps": []},
        7,
        {"dialog": 20},
        {"dialog": 10, "steps": [{"press": 2}, {"press": 3}]}
    ]})", problem);
    // Malformed entries inside "dialogs" do not set a problem; only whole-script failures do.
    EXPECT_EQ(problem, "");
    const json *first = script.NextSteps(10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), 1u);
    // Taking dialog 20's entry in between does not move dialog 10's position.
    EXPECT_EQ(script.NextSteps(20), nullptr); // an entry without a list of steps
    const json *second = script.NextSteps(10);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size(), 2u);
    // Once a dialog's entries are used up, further openings give nullptr rather than starting
    // over.
    EXPECT_EQ(script.NextSteps(10), nullptr); // none left
    EXPECT_EQ(script.NextSteps(30), nullptr);
}

TEST(DialogScriptSteps, ScriptsThatAreNotObjectsOrTooDeepHoldNoEntries)
{
    // The 100 nested arrays inside the step, plus the enclosing objects and arrays, go past the
    // 64-level limit Parse enforces.
    const std::string deep = "{\"dialogs\": [{\"dialog\": 1, \"steps\": [{\"press\": 1, \"x\": "
        + std::string(100, '[') + std::string(100, ']') + "}]}]}";
    const struct {
        std::string text;
        const char *problem;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"dialogs\": ", "not a JSON object"},
        {"", "not a JSON object"},
        {deep, "nested deeper than 64 levels"},
        {"{\"dialogs\": 5}", ""},
        {"{\"x\": \"[[[[\"}", ""}, // brackets in a text are no nesting
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string problem;
        // Every case, failed or not, yields a script with no entries for dialog 1. A "dialogs"
        // that is not a list, or no "dialogs" at all, parses with an empty problem yet still holds
        // nothing.
        Script script = Script::Parse(c.text, problem);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(script.NextSteps(1), nullptr);
    }
}

} // namespace
