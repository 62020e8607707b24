// The host's menu tree: top-level menus hold groups, groups hold items, an item may open a
// sub-menu holding groups. The host's own menus and groups come from one table (Menus.cpp).
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "hostapi/AIMenu.h"

struct SPPlugin;

struct _AIMenuGroup {
    std::string name;
    ASInt32 options = 0;
    struct _AIMenuItem *owner = nullptr; // the item whose sub-menu holds the group; none at top level
    int menu = -1;                       // top-level menu index of a host group
};

struct _AIMenuItem {
    std::string name;
    std::string text;
    SPPlugin *plugin = nullptr;
    _AIMenuGroup *group = nullptr;
    ASInt32 options = 0;
    bool enabled = true;
    bool checked = false;
    bool checkable = false; // the plug-in has checked or unchecked it: the window shows a check box
    std::vector<_AIMenuGroup *> subMenu;
};

namespace host {

class Menus {
public:
    Menus();

    _AIMenuGroup *findGroup(const std::string &name);
    bool isGroup(AIMenuGroup group) const;
    bool isItem(AIMenuItemHandle item) const;

    // An existing group of the name is returned as it is; nullptr when nearGroup is unknown.
    _AIMenuGroup *addGroup(const std::string &name, ASInt32 options, const std::string &nearGroup);
    // nullptr when a group of the name exists elsewhere.
    _AIMenuGroup *addSubMenu(const std::string &name, ASInt32 options, _AIMenuItem *item);
    // nullptr for an unknown group.
    _AIMenuItem *addItem(SPPlugin *plugin, const std::string &name, const std::string &group, const std::string &text,
                         ASInt32 options);

    // Items in the order they were added.
    const std::deque<_AIMenuItem> &items() const { return items_; }
    std::deque<_AIMenuItem> &items() { return items_; }
    // The n-th item (1-based) of that name in order of addition, or none.
    _AIMenuItem *findItem(const std::string &name, int occurrence = 1);

    // Items in the order a user sees them (menu, group, item, sub-menu).
    std::vector<_AIMenuItem *> itemsInMenuOrder();
    // The tree as --list-menus prints it.
    void print(std::ostream &out) const;

    struct TopMenu {
        std::string title;
        std::vector<_AIMenuGroup *> groups;
    };
    const std::vector<TopMenu> &topMenus() const { return menus_; }

private:
    std::vector<_AIMenuGroup *> *containerOf(_AIMenuGroup *group);

    std::vector<TopMenu> menus_;
    std::deque<_AIMenuGroup> groups_;
    std::deque<_AIMenuItem> items_;
};

} // namespace host
