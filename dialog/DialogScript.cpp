#include "DialogScript.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "ItemSuite.h"
#include "WxADMDialog.h"
#include "WxADMItem.h"

namespace {

using nlohmann::json;

struct Script {
    bool loaded = false;
    json dialogs = json::array();
    std::map<ASInt32, std::size_t> used; // entries of each dialog id taken so far
};

Script &TheScript()
{
    static Script script;
    if (!script.loaded) {
        script.loaded = true;
        if (const char *file = std::getenv("PLUGHOST_SCRIPT"); file && *file) {
            std::ifstream in(file);
            json document = json::parse(in, nullptr, false);
            if (document.is_object() && document.contains("dialogs") && document["dialogs"].is_array())
                script.dialogs = document["dialogs"];
            else if (!document.is_object())
                std::fprintf(stderr, "dialog script %s: not a JSON object\n", file);
        }
    }
    return script;
}

bool ScriptInForce()
{
    const char *file = std::getenv("PLUGHOST_SCRIPT");
    return file && *file;
}

// The steps of the next entry for the dialog, or null when none is left.
const json *NextEntry(ASInt32 dialogID)
{
    Script &script = TheScript();
    std::size_t skip = script.used[dialogID]++;
    for (const json &entry : script.dialogs)
        if (entry.is_object() && entry.value("dialog", -1) == dialogID && skip-- == 0)
            return entry.contains("steps") && entry["steps"].is_array() ? &entry["steps"] : nullptr;
    return nullptr;
}

void Report(ASInt32 dialogID, const std::string &what)
{
    std::fprintf(stderr, "dialog %d: %s\n", int(dialogID), what.c_str());
}

void RunStep(WxADMDialog &dialog, ASInt32 dialogID, const json &step)
{
    const ASInt32 number = step.value("set", step.value("press", -1));
    WxADMItem *found = dialog.ADM_GetItem(number);
    if (!found) {
        Report(dialogID, "no item " + std::to_string(number) + " for step " + step.dump());
        return;
    }
    ADMItemRef item = found->ToRef();
    if (step.contains("set")) {
        if (step.contains("bool"))
            itemsuite::WxSetBooleanValue(item, step["bool"].get<bool>());
        else if (step.contains("int"))
            itemsuite::WxSetIntValue(item, step["int"].get<ASInt32>());
        else if (step.contains("float"))
            itemsuite::WxSetFloatValue(item, step["float"].get<ADMFloat>());
        else if (step.contains("text"))
            itemsuite::WxSetText(item, step["text"].get<std::string>().c_str());
    }
    Report(dialogID, step.dump());
    itemsuite::WxSendNotify(item, nullptr);
}

} // namespace

void ScheduleScriptedSteps(WxADMDialog &dialog, ASInt32 dialogID)
{
    if (!ScriptInForce())
        return;
    const json *steps = NextEntry(dialogID);
    wxWindowID windowId = dialog.GetId();
    dialog.CallAfter([&dialog, dialogID, steps, windowId] {
        if (steps)
            for (const json &step : *steps) {
                if (!dialog.IsModal())
                    break;
                try {
                    RunStep(dialog, dialogID, step);
                } catch (const json::exception &e) {
                    Report(dialogID, std::string("bad step ") + step.dump() + ": " + e.what());
                }
            }
        else
            Report(dialogID, "no scripted steps");
        if (dialog.IsModal() && dialog.GetId() == windowId) {
            Report(dialogID, "still open after its steps: cancelled");
            dialog.ADM_EndModal(dialog.ADM_GetCancelItemID());
        }
    });
}
