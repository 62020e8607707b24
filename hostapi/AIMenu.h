// AI Menu: the host's menu tree and the message a plug-in receives for its menu items. Menus hold
// groups, groups hold items, and an item may open a sub-menu, which holds groups in turn.
#pragma once

#include "SPMessage.h"

inline constexpr char kAIMenuSuite[] = "AI Menu Suite";

typedef struct _AIMenuItem *AIMenuItemHandle;
typedef struct _AIMenuGroup *AIMenuGroup;

constexpr const char *kAIMenuCaller = "AI Menu";
constexpr const char *kAIMenuGoSelector = "AI Go";         // the user chose the item
constexpr const char *kAIMenuUpdateSelector = "AI Update"; // the host is about to show the item

// The host's menu groups that plug-ins put their items into, among others.
inline constexpr const char *kAIExportDocumentMenuGroup = "Export Document";
inline constexpr const char *kAIObjectUtilitiesMenuGroup = "Object Utilities";
inline constexpr const char *kAIToolPalettesMenuGroup = "Tool Palettes";

// The name of the host's own menu item that outlines the strokes of the selected paths; a plug-in
// runs it by sending its owner the menu message.
inline constexpr const char *kAIOutlineStrokeMenuItem = "OffsetPath v22";

typedef struct AIMenuMessage {
    SPMessageData d;
    AIMenuItemHandle menuItem;
} AIMenuMessage;

// Item options.
enum AIMenuItemOption : ASInt32 {
    kMenuItemWantsUpdateOption = 0x1, // the host sends "AI Update" before it shows the item
    kMenuItemAlwaysEnabled = 0x2,     // the item stays enabled whatever the document state
};

typedef struct AIPlatformAddMenuItemData {
    const char *groupName; // the group the item goes into
    const char *itemText;  // the text shown (UTF-8); "-" makes a separator
} AIPlatformAddMenuItemData;

typedef struct AIMenuSuite {
    // A new item at the end of the group. Item names need not be unique: every call gives a new
    // handle. 'NFND' for an unknown group, 'Parm' for an unknown plug-in or empty name.
    ASErr (*AddMenuItem)(SPPluginRef plugin, const char *itemName, const AIPlatformAddMenuItemData *data,
                         ASInt32 options, AIMenuItemHandle *item);
    // The item's name (its key), valid as long as the item. 'STAL' for an unknown item.
    ASErr (*GetMenuItemName)(AIMenuItemHandle item, const char **name);
    // Every item of the tree, in the order they were added.
    ASErr (*CountMenuItems)(ASInt32 *count);
    ASErr (*GetNthMenuItem)(ASInt32 n, AIMenuItemHandle *item);
    // The plug-in that added the item.
    ASErr (*GetMenuItemPlugin)(AIMenuItemHandle item, SPPluginRef *plugin);
    // A new group placed right after nearGroup in nearGroup's menu. Adding a group that exists
    // returns the existing group. 'NFND' for an unknown nearGroup.
    ASErr (*AddMenuGroup)(const char *groupName, ASInt32 options, const char *nearGroup, AIMenuGroup *group);
    // Makes the item open a sub-menu whose first group is groupName. An item that has a sub-menu
    // already returns that group.
    ASErr (*AddMenuGroupAsSubMenu)(const char *groupName, ASInt32 options, AIMenuItemHandle item,
                                   AIMenuGroup *group);
    ASErr (*GetMenuGroupName)(AIMenuGroup group, const char **name);
    ASErr (*EnableItem)(AIMenuItemHandle item);
    ASErr (*DisableItem)(AIMenuItemHandle item);
    ASErr (*IsItemEnabled)(AIMenuItemHandle item, AIBoolean *enabled);
    ASErr (*CheckItem)(AIMenuItemHandle item, AIBoolean checked);
    ASErr (*IsItemChecked)(AIMenuItemHandle item, AIBoolean *checked);
    // The text shown (UTF-8).
    ASErr (*GetItemText)(AIMenuItemHandle item, const char **text);
    ASErr (*SetItemText)(AIMenuItemHandle item, const char *text);
} AIMenuSuite;
