#include "Commands.h"

#include <iterator>

#include "About.h"
#include "Launcher.h"
#include "PluginGlobals.h"
#include "tools/commands/Braille.h"
#include "tools/commands/ExtractFrame.h"
#include "tools/commands/Output25D.h"
#include "tools/commands/PrintOutput.h"
#include "tools/commands/Settings.h"
#include "tools/commands/Subtract.h"
#include "tools/commands/Taper.h"
#include "tools/commands/Watermark.h"
#include "tools/commands/WhiteBlackLayers.h"

namespace {

// The one list of the plug-in's commands, in the order of their menu items. The settings item
// shares its item name with the white and black layers item: the two are told apart by their
// handles. The launcher item comes last, after the plug-in's own group is complete.
const ToolsCommand *const kToolsCommands[] = {
    &kAboutCommand,
    &kConvertCutlineCommand,
    &kExtractFrameCommand,
    &kPrintOutputCommand,
    &kSubtractCommand,
    &kWhiteBlackLayersCommand,
    &kBrailleCommand,
    &kOutput25DCommand,
    &kWatermarkCommand,
    &kTaperCommand,
    &kSettingsCommand,
    &kLauncherCommand,
};
static_assert(std::size(kToolsCommands) <= kMaxToolsCommands, "the globals block holds a handle per command");

} // namespace

std::span<const ToolsCommand *const> ToolsCommands()
{
    return kToolsCommands;
}

AIMenuItemHandle &CommandItem(const ToolsCommand &command)
{
    for (std::size_t n = 0; n < std::size(kToolsCommands); ++n)
        if (kToolsCommands[n] == &command)
            return g->commandItems[n];
    // Every descriptor reaches the plug-in through the list; one outside it has no item.
    static AIMenuItemHandle none;
    none = nullptr;
    return none;
}

const ToolsCommand *CommandOfItem(AIMenuItemHandle item)
{
    // Every command has an item of its own, so at most one matches and the order of the search
    // cannot change which command a message runs.
    for (std::size_t n = 0; n < std::size(kToolsCommands); ++n)
        if (item && item == g->commandItems[n])
            return kToolsCommands[n];
    return nullptr;
}

const ToolsCommand *CommandOfButton(int buttonNumber)
{
    for (const ToolsCommand *command : kToolsCommands)
        if (command->button.buttonNumber != 0 && command->button.buttonNumber == buttonNumber)
            return command;
    return nullptr;
}
