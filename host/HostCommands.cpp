/*
 * Registers the host's geometry commands as menu items owned by an internal plug-in, and runs them
 * when that plug-in receives the menu "go" message. InstallHostCommands adds the plug-in with
 * HostCommandsMain as its entry point, then adds one item for each row of kHostCommands.
 * HostCommandsMain finds the item named in the message, matches its name against the table and
 * runs that row's function on the current document.
 */
#include "HostCommands.h"

#include <cstring>

#include "Host.h"
#include "HostTexts.h"
#include "geometry/Envelope.h"
#include "geometry/PathOps.h"
#include "hostapi/AIMenu.h"
#include "suites/ModelAccess.h"

namespace host {
namespace {

void RunOutlineStroke(model::Document &doc)
{
    std::size_t operands = geometry::OutlineSelectedStrokes(doc);
    suites::JournalGeometry("outline stroke",
                            {{"operands", operands}, {"results", geometry::SelectedOperands(doc).size()}});
}

void RunExpandEnvelope(model::Document &doc)
{
    suites::JournalGeometry("expand envelope", {{"results", geometry::ExpandSelectedEnvelopes(doc)}});
}

struct HostCommand {
    const char *name; // the name plug-ins look the item up by
    const char *group;
    const char *text;
    void (*run)(model::Document &doc);
};

const HostCommand kHostCommands[] = {
    {kAIOutlineStrokeMenuItem, kAIObjectUtilitiesMenuGroup, N_("Outline Stroke"), RunOutlineStroke},
    {"Expand Envelope", kAIObjectUtilitiesMenuGroup, N_("Expand Envelope"), RunExpandEnvelope},
};

ASErr HostCommandsMain(const char *caller, const char *selector, void *message)
{
    // Any other caller or selector is acknowledged with kNoErr and otherwise ignored.
    if (std::strcmp(caller, kAIMenuCaller) != 0 || std::strcmp(selector, kAIMenuGoSelector) != 0)
        return kNoErr;
    auto *menu = static_cast<AIMenuMessage *>(message);
    return suites::With(suites::FindMenuItem(menu->menuItem), [](_AIMenuItem &item) {
        for (auto &command : kHostCommands)
            if (item.name == command.name)
                return suites::With(suites::FindCurrentDocument(), [&](model::Document &doc) {
                    command.run(doc);
                    return kNoErr;
                });
        // Reached when the item's name matches no row of the table. When several rows share a
        // name, the first one runs.
        return kSPUnknownMessageError;
    });
}

} // namespace

void InstallHostCommands(Host &host)
{
    SPPlugin *plugin = host.addPlugin(HostCommandsMain, "HostGeometry.aip");
    plugin->name = "Host Geometry";
    // Each row becomes one item owned by the internal plug-in. Its name is the key
    // HostCommandsMain matches against later.
    for (auto &command : kHostCommands)
        host.menus().addItem(plugin, command.name, command.group, command.text, 0);
}

bool IsHostCommands(const SPPlugin &plugin)
{
    // The plug-in is recognised by its entry function, not by its name or bundle.
    return plugin.entry == HostCommandsMain;
}

} // namespace host
