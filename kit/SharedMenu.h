// The menu tree both plug-ins share: an item in the host's export group that opens a sub-menu
// group, into which each plug-in puts a group of its own. Whichever plug-in starts first makes the
// item and its group; the other finds the item by its name.
#pragma once

#include <string>

inline constexpr const char *kSharedMenuItemName = "Tessaline Group";
inline constexpr const char *kSharedMenuItemText = "Tessaline";
// The sub-menu group of the shared item.
inline constexpr const char *kSharedMenuGroup = "Tessaline Group";
// The tools plug-in's group in the shared tree.
inline constexpr const char *kToolsMenuGroup = "Tessaline Tessaline Group";

// A text tag's message (platform encoding) as the host's UTF-8 text for a menu item or panel
// title, converted by the host's Unicode string; the message as it is when that fails.
std::string ItemText(const char *tag);
