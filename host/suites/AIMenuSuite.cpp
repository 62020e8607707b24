#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "hostapi/AIMenu.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Menu Suite"};

#define TSL_ITEM(item)                                                                                                 \
    if (!Host::current().menus().isItem(item))                                                                         \
        return kAIStaleHandleError;

ASErr AddMenuItem(SPPluginRef self, const char *itemName, const AIPlatformAddMenuItemData *data, ASInt32 options,
                  AIMenuItemHandle *item)
{
    Host &host = Host::current();
    SPPlugin *plugin = host.findPlugin(self);
    if (!plugin || !itemName || !*itemName || !data || !data->groupName || !item)
        return kSPBadParameterError;
    auto *made = host.menus().addItem(plugin, itemName, data->groupName, data->itemText ? data->itemText : "", options);
    if (!made)
        return kAINotFoundError;
    *item = made;
    return kNoErr;
}

ASErr GetMenuItemName(AIMenuItemHandle item, const char **name)
{
    if (!name)
        return kSPBadParameterError;
    TSL_ITEM(item)
    *name = item->name.c_str();
    return kNoErr;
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
    if (n < 0 || std::size_t(n) >= items.size())
        return kAIIndexError;
    *item = &items[std::size_t(n)];
    return kNoErr;
}

ASErr GetMenuItemPlugin(AIMenuItemHandle item, SPPluginRef *plugin)
{
    if (!plugin)
        return kSPBadParameterError;
    TSL_ITEM(item)
    *plugin = item->plugin;
    return kNoErr;
}

ASErr AddMenuGroup(const char *groupName, ASInt32 options, const char *nearGroup, AIMenuGroup *group)
{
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
    TSL_ITEM(item)
    auto *made = Host::current().menus().addSubMenu(groupName, options, item);
    if (!made)
        return kSPBadParameterError;
    *group = made;
    return kNoErr;
}

ASErr GetMenuGroupName(AIMenuGroup group, const char **name)
{
    if (!name)
        return kSPBadParameterError;
    if (!Host::current().menus().isGroup(group))
        return kAIStaleHandleError;
    *name = group->name.c_str();
    return kNoErr;
}

ASErr EnableItem(AIMenuItemHandle item)
{
    TSL_ITEM(item)
    item->enabled = true;
    return kNoErr;
}

ASErr DisableItem(AIMenuItemHandle item)
{
    TSL_ITEM(item)
    item->enabled = false;
    return kNoErr;
}

ASErr IsItemEnabled(AIMenuItemHandle item, AIBoolean *enabled)
{
    if (!enabled)
        return kSPBadParameterError;
    TSL_ITEM(item)
    *enabled = item->enabled;
    return kNoErr;
}

ASErr CheckItem(AIMenuItemHandle item, AIBoolean checked)
{
    TSL_ITEM(item)
    item->checked = checked != 0;
    item->checkable = true;
    return kNoErr;
}

ASErr IsItemChecked(AIMenuItemHandle item, AIBoolean *checked)
{
    if (!checked)
        return kSPBadParameterError;
    TSL_ITEM(item)
    *checked = item->checked;
    return kNoErr;
}

ASErr GetItemText(AIMenuItemHandle item, const char **text)
{
    if (!text)
        return kSPBadParameterError;
    TSL_ITEM(item)
    *text = item->text.c_str();
    return kNoErr;
}

ASErr SetItemText(AIMenuItemHandle item, const char *text)
{
    if (!text)
        return kSPBadParameterError;
    TSL_ITEM(item)
    item->text = text;
    return kNoErr;
}

#undef TSL_ITEM

} // namespace

const AIMenuSuite kAIMenuSuiteTable = {
    TSL_SLOT(AddMenuItem),   TSL_SLOT(GetMenuItemName), TSL_SLOT(CountMenuItems),        TSL_SLOT(GetNthMenuItem),
    TSL_SLOT(GetMenuItemPlugin), TSL_SLOT(AddMenuGroup), TSL_SLOT(AddMenuGroupAsSubMenu), TSL_SLOT(GetMenuGroupName),
    TSL_SLOT(EnableItem),    TSL_SLOT(DisableItem),     TSL_SLOT(IsItemEnabled),         TSL_SLOT(CheckItem),
    TSL_SLOT(IsItemChecked), TSL_SLOT(GetItemText),     TSL_SLOT(SetItemText),
};

} // namespace host::suites
