// The tools plug-in's command table: a row per menu item, read by the menu builder, the menu
// dispatch, the launcher and start-up. A new command is a row here beside its own source file;
// its dialog, globals, preferences and launcher button take rows of their own (tools/README.md).
#pragma once

#include <cstddef>
#include <span>

#include "hostapi/AIMenu.h"

// Where an item goes in the host's menus.
enum class MenuPlace {
    ToolsGroup,   // the plug-in's own group, always enabled
    ToolPalettes, // the host's "Tool Palettes" group; the host asks the item to update itself
};

struct ToolsCommand {
    const char *itemName; // the host's key for the item; two items may share one
    const char *textTag;  // the item's text
    MenuPlace place;
    int launcherButton; // the launcher button that runs the item; 0 for none
    void (*run)(void *menuMessage);
    void (*update)(AIMenuItemHandle item) = nullptr; // "AI Update" of a palettes item
};

// Room in the globals block for the item handle of every row.
constexpr std::size_t kMaxToolsCommands = 16;

// The rows in the order the items are added to the menus.
std::span<const ToolsCommand> ToolsCommands();
// The row's item handle in the globals block; empty until the menus exist.
AIMenuItemHandle &CommandItem(const ToolsCommand &command);
// The row whose item the handle is; nullptr for an empty handle or another plug-in's item.
const ToolsCommand *CommandOfItem(AIMenuItemHandle item);
// The row that the launcher button runs; nullptr when the button runs none of this plug-in's items.
const ToolsCommand *CommandOfButton(int buttonNumber);
