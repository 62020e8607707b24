// The dialog script reader on any text: it never throws; every entry of every dialog the script
// names is taken in turn and each of its steps is decoded or refused with a reason, and written
// out as the run's report does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "dialog/ScriptSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::string problem;
    dialogscript::Script script = dialogscript::Script::Parse(text, problem);
    // The dialog ids to open: those the text names, read the way the entries are matched.
    std::set<ASInt32> ids = {0, 1, 16050};
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (problem.empty() && document.is_object() && document.contains("dialogs") && document["dialogs"].is_array())
        for (const auto &entry : document["dialogs"])
            if (entry.is_object() && entry.contains("dialog") && entry["dialog"].is_number_integer())
                ids.insert(ASInt32(entry["dialog"].get<std::int64_t>()));
    for (const ASInt32 id : ids)
        while (const nlohmann::json *steps = script.NextSteps(id))
            for (const nlohmann::json &written : *steps) {
                dialogscript::Step step;
                std::string reason;
                if (!dialogscript::DecodeStep(written, step, reason) && reason.empty())
                    std::abort(); // a refusal always says why
                (void)written.dump();
            }
    return 0;
}
