/*
 * Reads the script file named by PLUGHOST_SCRIPT once, on first need, and replays each modal
 * dialog's next entry of steps through the item suite, as a user would. ScheduleScriptedSteps
 * posts a callback that runs once the modal loop runs. In it, each step is decoded, applied to its
 * item by its kind of value, reported on standard error and followed by a notify; a bad step or a
 * missing item is reported and skipped. A dialog still modal afterwards is closed, and ended with
 * its cancel item if closing does not end it.
 */
#include "DialogScript.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "ItemSuite.h"
#include "ScriptSteps.h"
#include "WxADMDialog.h"
#include "WxADMItem.h"

namespace {

using nlohmann::json;

dialogscript::Script &TheScript()
{
    // The flag is set before the read, so a file that fails to read or parse is reported once and
    // never retried; the script then stays as Parse returned it.
    static bool loaded = false;
    static dialogscript::Script script;
    if (!loaded) {
        loaded = true;
        if (const char *file = std::getenv("PLUGHOST_SCRIPT"); file && *file) {
            std::ifstream in(file, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            std::string problem;
            script = dialogscript::Script::Parse(text, problem);
            if (!problem.empty())
                std::fprintf(stderr, "dialog script %s: %s\n", file, problem.c_str());
        }
    }
    return script;
}

// Reads the variable afresh on each call, so a run without a script never loads or parses
// anything.
bool ScriptInForce()
{
    const char *file = std::getenv("PLUGHOST_SCRIPT");
    return file && *file;
}

void Report(ASInt32 dialogID, const std::string &what)
{
    std::fprintf(stderr, "dialog %d: %s\n", int(dialogID), what.c_str());
}

void RunStep(WxADMDialog &dialog, ASInt32 dialogID, const json &written)
{
    dialogscript::Step step;
    std::string problem;
    // A step that does not decode is reported with its JSON text and skipped; the remaining steps
    // still run.
    if (!dialogscript::DecodeStep(written, step, problem)) {
        Report(dialogID, "bad step " + written.dump() + ": " + problem);
        return;
    }
    WxADMItem *found = dialog.ADM_GetItem(step.item);
    if (!found) {
        Report(dialogID, "no item " + std::to_string(step.item) + " for step " + written.dump());
        return;
    }
    ADMItemRef item = found->ToRef();
    using Action = dialogscript::Step::Action;
    // Action::notify sets no value: a press is only the notify that follows every step.
    switch (step.action) {
    case Action::setBool: itemsuite::WxSetBooleanValue(item, step.boolValue); break;
    case Action::setInt: itemsuite::WxSetIntValue(item, step.intValue); break;
    case Action::setFloat: itemsuite::WxSetFloatValue(item, step.floatValue); break;
    case Action::setText: itemsuite::WxSetText(item, step.text.c_str()); break;
    case Action::notify: break;
    }
    Report(dialogID, written.dump());
    itemsuite::WxSendNotify(item, nullptr);
}

} // namespace

void ScheduleScriptedSteps(WxADMDialog &dialog, ASInt32 dialogID)
{
    if (!ScriptInForce())
        return;
    const json *steps = TheScript().NextSteps(dialogID);
    wxWindowID windowId = dialog.GetId();
    // Steps points into the static script, so it outlives the callback; windowId is the dialog's
    // id as it was when the callback was posted.
    dialog.CallAfter([&dialog, dialogID, steps, windowId] {
        if (steps)
            for (const json &step : *steps) {
                // A step can end the dialog, for example by pressing its default item, so later
                // steps stop once it is no longer modal.
                if (!dialog.IsModal())
                    break;
                RunStep(dialog, dialogID, step);
            }
        else
            Report(dialogID, "no scripted steps");
        if (dialog.IsModal() && dialog.GetId() == windowId) {
            Report(dialogID, "still open after its steps: cancelled");
            // As by its close box: the cancel item is pressed, so the plug-in's cancel runs.
            dialog.Close();
            // Close can leave the dialog modal when nothing ends it; the cancel item then ends it
            // directly.
            if (dialog.IsModal())
                dialog.ADM_EndModal(dialog.ADM_GetCancelItemID());
        }
    });
}
