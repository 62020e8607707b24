/*
 * Serves the menu suite by checking each call's arguments and forwarding the call to the menu
 * registry at Host::current().menus(). Every call that takes an item handle resolves it with
 * FindMenuItem before With or ReadOut touch the _AIMenuItem. That record's plain fields hold the
 * item's enabled, checked, checkable and text state. Names and text come back as c_str() pointers
 * into those records.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "hostapi/AIMenu.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIMenuSuite};

// An unknown plugin, an empty item name or a missing group name gives kSPBadParameterError before
// anything is created. Item text is optional, and a null one is stored as empty. A null from
// addItem becomes kAINotFoundError and leaves *item unset.
ASErr AddMenuItem(SPPluginRef self, const char *itemName, const AIPlatformAddMenuItemData *data, ASInt32 options,
                  AIMenuItemHandle *item)
{
    Host &host = Host::current();
    SPPlugin *plugin = host.findPlugin(self);
    if (!plugin || !itemName || !*itemName || !data || !data->groupName || !item)
        return kSPBadParameterError;
    if (ASErr invalid = CheckUTF8({itemName, data->itemText}))
        return invalid;
    auto *made = host.menus().addItem(plugin, itemName, data->groupName, data->itemText ? data->itemText : "", options);
    if (!made)
        return kAINotFoundError;
    *item = made;
    return kNoErr;
}

ASErr GetMenuItemName(AIMenuItemHandle item, const char **name)
{
    return ReadOut(FindMenuItem(item), name, [&](_AIMenuItem &menuItem) { return menuItem.name.c_str(); });
}

ASErr CountMenuItems(ASInt32 *count)
{
    if (!count)
        return kSPBadParameterError;
    *count = ASInt32(Host::current().menus().items().size());
    return kNoErr;
}

ASErr GetNthMenuItem(ASInt32 n, AIMenuItemHandle *item)
{
    auto &items = Host::current().menus().items();
    if (!item)
        return kSPBadParameterError;
    // Valid indexes run from 0 to size-1: with three items, n = 2 gives the last one and n = 3
    // gives kAIIndexError. The handle is the address of that element of items().
    if (n < 0 || std::size_t(n) >= items.size())
        return kAIIndexError;
    *item = &items[std::size_t(n)];
    return kNoErr;
}

ASErr GetMenuItemPlugin(AIMenuItemHandle item, SPPluginRef *plugin)
{
    return ReadOut(FindMenuItem(item), plugin, [&](_AIMenuItem &menuItem) { return menuItem.plugin; });
}

ASErr AddMenuGroup(const char *groupName, ASInt32 options, const char *nearGroup, AIMenuGroup *group)
{
    // nearGroup must be non-null but may be empty. A null from addGroup becomes kAINotFoundError,
    // while the submenu call below reports kSPBadParameterError.
    if (!groupName || !*groupName || !nearGroup || !group)
        return kSPBadParameterError;
    auto *made = Host::current().menus().addGroup(groupName, options, nearGroup);
    if (!made)
        return kAINotFoundError;
    *group = made;
    return kNoErr;
}

ASErr AddMenuGroupAsSubMenu(const char *groupName, ASInt32 options, AIMenuItemHandle item, AIMenuGroup *group)
{
    if (!groupName || !*groupName || !group)
        return kSPBadParameterError;
    return With(FindMenuItem(item), [&](_AIMenuItem &menuItem) {
        auto *made = Host::current().menus().addSubMenu(groupName, options, &menuItem);
        if (!made)
            return kSPBadParameterError;
        *group = made;
        return kNoErr;
    });
}

ASErr GetMenuGroupName(AIMenuGroup group, const char **name)
{
    return ReadOut(Held(group, Host::current().menus().isGroup(group)), name,
                   [&](_AIMenuGroup &menuGroup) { return menuGroup.name.c_str(); });
}

ASErr EnableItem(AIMenuItemHandle item)
{
    return With(FindMenuItem(item), [&](_AIMenuItem &menuItem) {
        menuItem.enabled = true;
        return kNoErr;
    });
}

ASErr DisableItem(AIMenuItemHandle item)
{
    return With(FindMenuItem(item), [&](_AIMenuItem &menuItem) {
        menuItem.enabled = false;
        return kNoErr;
    });
}

ASErr IsItemEnabled(AIMenuItemHandle item, AIBoolean *enabled)
{
    return ReadOut(FindMenuItem(item), enabled, [&](_AIMenuItem &menuItem) { return menuItem.enabled; });
}

ASErr CheckItem(AIMenuItemHandle item, AIBoolean checked)
{
    return With(FindMenuItem(item), [&](_AIMenuItem &menuItem) {
        // Checking or unchecking both mark the item checkable, and no call here clears that flag.
        menuItem.checked = checked != 0;
        menuItem.checkable = true;
        return kNoErr;
    });
}

ASErr IsItemChecked(AIMenuItemHandle item, AIBoolean *checked)
{
    return ReadOut(FindMenuItem(item), checked, [&](_AIMenuItem &menuItem) { return menuItem.checked; });
}

ASErr GetItemText(AIMenuItemHandle item, const char **text)
{
    // The pointer is the stored string's buffer, so a later SetItemText that assigns a new string
    // can leave it dangling.
    return ReadOut(FindMenuItem(item), text, [&](_AIMenuItem &menuItem) { return menuItem.text.c_str(); });
}

ASErr SetItemText(AIMenuItemHandle item, const char *text)
{
    if (!text)
        return kSPBadParameterError;
    // Text is checked before the handle, so a null or non-UTF-8 text is refused even for an
    // unknown item.
    if (ASErr invalid = CheckUTF8({text}))
        return invalid;
    return With(FindMenuItem(item), [&](_AIMenuItem &menuItem) {
        menuItem.text = text;
        return kNoErr;
    });
}

} // namespace

// Slots are filled by position, so their order must follow the fields of AIMenuSuite.
const AIMenuSuite kAIMenuSuiteTable = {
    TSL_SLOT(AddMenuItem),
    TSL_SLOT(GetMenuItemName),
    TSL_SLOT(CountMenuItems),
    TSL_SLOT(GetNthMenuItem),
    TSL_SLOT(GetMenuItemPlugin),
    TSL_SLOT(AddMenuGroup),
    TSL_SLOT(AddMenuGroupAsSubMenu),
    TSL_SLOT(GetMenuGroupName),
    TSL_SLOT(EnableItem),
    TSL_SLOT(DisableItem),
    TSL_SLOT(IsItemEnabled),
    TSL_SLOT(CheckItem),
    TSL_SLOT(IsItemChecked),
    TSL_SLOT(GetItemText),
    TSL_SLOT(SetItemText),
};

} // namespace host::suites
