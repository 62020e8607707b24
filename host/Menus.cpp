/*
 * Builds and queries the host's menu tree. The constructor lays out the top menus and their groups
 * from kHostMenus, and addGroup, addSubMenu and addItem extend the tree. Groups and items live in
 * deques and are referred to everywhere by raw pointer; these stay valid because this code only
 * appends at the back. Groups hold no list of their items, so itemsInMenuOrder and print find a
 * group's items by scanning every item, which keeps the order of addition within each group.
 */
#include "Menus.h"

#include <algorithm>
#include <functional>

#include "HostTexts.h"
#include "Plugin.h"

namespace host {
namespace {

struct HostMenu {
    const char *title;
    std::vector<const char *> groups;
};

// The host's own menus and the groups plug-ins put their items into.
const HostMenu kHostMenus[] = {
    {N_("File"), {"Open Document", "Save Document", kAIExportDocumentMenuGroup, "Document Utilities"}},
    {N_("Edit"), {"Edit Undo", "Edit Clipboard", "Preferences"}},
    {N_("Object"), {"Object Attributes", kAIObjectUtilitiesMenuGroup}},
    {N_("Window"), {kAIToolPalettesMenuGroup, "Window Utilities"}},
    {N_("Help"), {"Help Menu"}},
};

} // namespace

Menus::Menus()
{
    for (auto &menu : kHostMenus) {
        TopMenu top{menu.title, {}};
        for (auto *name : menu.groups) {
            // Each host group records the index of its top menu, which equals the position that
            // menu takes when it is pushed below.
            groups_.push_back({name, 0, nullptr, int(menus_.size())});
            // The address taken right after push_back stays valid, because appending to a deque
            // leaves earlier elements in place.
            top.groups.push_back(&groups_.back());
        }
        menus_.push_back(top);
    }
}

_AIMenuGroup *Menus::findGroup(const std::string &name)
{
    for (auto &g : groups_)
        if (g.name == name)
            return &g;
    return nullptr;
}

bool Menus::isGroup(AIMenuGroup group) const
{
    for (auto &g : groups_)
        if (&g == group)
            return true;
    return false;
}

bool Menus::isItem(AIMenuItemHandle item) const
{
    for (auto &i : items_)
        if (&i == item)
            return true;
    return false;
}

// A group inside a sub-menu lives in its owner item's list, and a top-level group is searched for
// in the menus' lists. The result is null when neither holds it.
std::vector<_AIMenuGroup *> *Menus::containerOf(_AIMenuGroup *group)
{
    if (group->owner)
        return &group->owner->subMenu;
    for (auto &menu : menus_)
        if (std::find(menu.groups.begin(), menu.groups.end(), group) != menu.groups.end())
            return &menu.groups;
    return nullptr;
}

_AIMenuGroup *Menus::addGroup(const std::string &name, ASInt32 options, const std::string &nearGroup)
{
    // A duplicate name returns the existing group unchanged, whatever options or neighbour were
    // asked for.
    if (auto *existing = findGroup(name))
        return existing;
    _AIMenuGroup *near = findGroup(nearGroup);
    if (!near)
        return nullptr;
    auto *container = containerOf(near);
    // The new group takes the neighbour's owner and menu index, so it belongs to the same
    // container.
    groups_.push_back({name, options, near->owner, near->menu});
    auto at = std::find(container->begin(), container->end(), near);
    // The group is inserted just after its neighbour: adding B near A in [A, C] gives [A, B, C].
    container->insert(at + 1, &groups_.back());
    return &groups_.back();
}

_AIMenuGroup *Menus::addSubMenu(const std::string &name, ASInt32 options, _AIMenuItem *item)
{
    // A second request for the same item returns its first group, whatever name was asked for.
    if (!item->subMenu.empty())
        return item->subMenu.front();
    // A name already used anywhere in the tree is refused, so findGroup keeps finding a single
    // group per name.
    if (findGroup(name))
        return nullptr;
    // A menu index of -1 marks a group held by a sub-menu rather than by a top menu.
    groups_.push_back({name, options, item, -1});
    item->subMenu.push_back(&groups_.back());
    return &groups_.back();
}

_AIMenuItem *Menus::addItem(SPPlugin *plugin, const std::string &name, const std::string &group, const std::string &text,
                            ASInt32 options)
{
    _AIMenuGroup *g = findGroup(group);
    if (!g)
        return nullptr;
    _AIMenuItem item;
    item.name = name;
    item.text = text;
    item.plugin = plugin;
    item.group = g;
    item.options = options;
    items_.push_back(std::move(item));
    return &items_.back();
}

_AIMenuItem *Menus::findItem(const std::string &name, int occurrence)
{
    for (auto &i : items_)
        if (i.name == name && --occurrence == 0)
            return &i;
    return nullptr;
}

std::vector<_AIMenuItem *> Menus::itemsInMenuOrder()
{
    std::vector<_AIMenuItem *> order;
    // The walk is depth first: each item is followed at once by its sub-menu's items, before the
    // group's next item.
    std::function<void(const std::vector<_AIMenuGroup *> &)> visit = [&](const std::vector<_AIMenuGroup *> &groups) {
        for (auto *g : groups)
            for (auto &i : items_)
                if (i.group == g) {
                    order.push_back(&i);
                    visit(i.subMenu);
                }
    };
    for (auto &menu : menus_)
        visit(menu.groups);
    return order;
}

void Menus::print(std::ostream &out) const
{
    std::function<void(const std::vector<_AIMenuGroup *> &, int)> groups = [&](const std::vector<_AIMenuGroup *> &list,
                                                                               int depth) {
        std::string indent(std::size_t(depth) * 2, ' ');
        for (auto *g : list) {
            out << indent << "group \"" << g->name << "\" options " << g->options << '\n';
            for (auto &i : items_) {
                if (i.group != g)
                    continue;
                out << indent << "  item \"" << i.name << "\" text \"" << i.text << "\" options " << i.options
                    << (i.enabled ? " enabled" : " disabled") << (i.checked ? " checked" : "") << " plug-in "
                    << (i.plugin ? i.plugin->bundleName : std::string("host")) << '\n';
                if (!i.subMenu.empty()) {
                    out << indent << "    sub-menu\n";
                    // Depth plus 3 indents sub-menu groups by six spaces, which places them past
                    // the item line and the "sub-menu" label.
                    groups(i.subMenu, depth + 3);
                }
            }
        }
    };
    for (auto &menu : menus_) {
        out << "menu \"" << menu.title << "\"\n";
        groups(menu.groups, 1);
    }
}

} // namespace host
