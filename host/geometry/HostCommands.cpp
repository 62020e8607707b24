/*
 * Offers host geometry commands as menu items of one plug-in that the host owns.
 * InstallHostCommands registers the plug-in and adds one item per table entry. When the menu sends
 * its go message, HostCommandsMain finds the entry whose name matches the chosen item and runs it
 * on the current document.
 */
#include "HostCommands.h"

#include <cstring>
#include <functional>

#include "../Host.h"
#include "Envelope.h"
#include "PathOps.h"
#include "hostapi/AIMenu.h"

namespace host::geometry {
namespace {

struct HostCommand {
    const char *name; // the name plug-ins look the item up by
    const char *group;
    const char *text;
    void (*run)(model::Document &doc);
};

const HostCommand kHostCommands[] = {
    {"OffsetPath v22", "Object Utilities", "Outline Stroke", [](model::Document &doc) { OutlineSelectedStrokes(doc); }},
    {"Expand Envelope", "Object Utilities", "Expand Envelope",
     [](model::Document &doc) { ExpandSelectedEnvelopes(doc); }},
};

ASErr HostCommandsMain(const char *caller, const char *selector, void *message)
{
    // Any other caller or selector is not for this plug-in and passes with no error.
    if (std::strcmp(caller, kAIMenuCaller) != 0 || std::strcmp(selector, kAIMenuGoSelector) != 0)
        return kNoErr;
    auto *menu = static_cast<AIMenuMessage *>(message);
    // An item the menu set does not hold is refused before its name is read.
    if (!Host::current().menus().isItem(menu->menuItem))
        return kAIStaleHandleError;
    for (auto &command : kHostCommands)
        if (menu->menuItem->name == command.name) {
            model::Document *doc = Host::current().documents().current();
            if (!doc)
                return kAINoDocumentError;
            command.run(*doc);
            return kNoErr;
        }
    return kSPUnknownMessageError;
}

} // namespace

void InstallHostCommands(Host &host)
{
    SPPlugin *plugin = host.addPlugin(HostCommandsMain, "HostGeometry.aip");
    plugin->name = "Host Geometry";
    for (auto &command : kHostCommands)
        host.menus().addItem(plugin, command.name, command.group, command.text, 0);
}

} // namespace host::geometry
