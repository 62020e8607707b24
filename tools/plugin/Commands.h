// The tools plug-in's commands. Each command declares in its own file (tools/commands/) one
// descriptor: its menu row, its launcher button, its dialog layouts and pop-up lists, its error and
// caution rows, and the functions that set its settings' defaults and read its stored settings.
// Commands.cpp holds the one list of descriptors, in menu order; the menu builder, the menu
// dispatch, the launcher, the dialog, pop-up, error and caution tables and start-up's defaults and
// preferences are all built from that list.
//
// A new command is its file (or folder) in tools/commands/ with its descriptor, and a line in the
// list in Commands.cpp (with its header's include); a command with settings adds its settings
// struct as a field of PluginGlobals; a command on the launcher also takes a button in
// resources/Launcher/View.xrc and a picture in resources/pictures/Pictures.txt; its texts go into
// each language file (tools/README.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dialog/DialogItemLayout.h"
#include "hostapi/AIMenu.h"

// Where an item goes in the host's menus.
enum class MenuPlace {
    ToolsGroup,   // the plug-in's own group, always enabled
    ToolPalettes, // the host's "Tool Palettes" group; the host asks the item to update itself
};

// One launcher action: the button of that name runs the button number through PanelWindowProc;
// its tool tip is the message of a tag. The number also names the button's picture
// ("launcher-N.png").
struct LauncherAction {
    const char *action; // the button's name in the view; nullptr for a command without a button
    int buttonNumber;
    const char *toolTipProperty;
    const char *toolTipTag;
};

// A pop-up menu of PopupInit: entries are message tags or literal texts, ids 1, 2, 3 ... in order.
struct PopupMenuRow {
    std::int32_t number;
    std::span<const char *const> entries;
};

struct ErrorTableRow {
    std::int64_t code;
    const char *message; // a message tag, or the plain sentence of the missing language file
};

typedef std::int32_t CautionID;
struct CautionTableRow {
    CautionID id;
    const char *message;
};

struct ToolsCommand {
    const char *itemName; // the host's key for the item; two items may share one
    const char *textTag;  // the item's text
    MenuPlace place = MenuPlace::ToolsGroup;
    void (*run)() = nullptr;
    void (*update)(AIMenuItemHandle item) = nullptr; // "AI Update" of a palettes item
    LauncherAction button{};                         // the launcher button that runs the item
    std::span<const DialogTableRow> dialogs{};
    std::span<const PopupMenuRow> popups{};
    std::span<const ErrorTableRow> errors{};     // the messages of the codes only this command raises
    std::span<const CautionTableRow> cautions{}; // the cautions only this command shows
    void (*setDefaults)() = nullptr;     // sets every default of the command's settings
    void (*readPreferences)() = nullptr; // reads the command's stored settings over the defaults
};

// The size of the path buffers of the commands' settings.
constexpr std::size_t kPathSize = 1024;

// Room in the globals block for the item handle of every command.
constexpr std::size_t kMaxToolsCommands = 16;

// The commands in the order the items are added to the menus.
std::span<const ToolsCommand *const> ToolsCommands();
// The command's item handle in the globals block; empty until the menus exist.
AIMenuItemHandle &CommandItem(const ToolsCommand &command);
// The command whose item the handle is; nullptr for an empty handle or another plug-in's item.
const ToolsCommand *CommandOfItem(AIMenuItemHandle item);
// The command that the launcher button runs; nullptr when the button runs none of this plug-in's items.
const ToolsCommand *CommandOfButton(int buttonNumber);
