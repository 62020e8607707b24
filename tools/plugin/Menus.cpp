/*
 * Installs the plug-in's menu items and routes host menu messages to them. CreateMenu finds an
 * existing item named kSharedMenuItemName, or adds one together with its submenu group. It then
 * places the tools group inside that group, adds one item per command, records each handle through
 * CommandItem and registers for the application-started notifier. goMenu and updateMenuItem find
 * the command by its handle and run or update it.
 */
#include "Menus.h"

#include <cstring>

#include "Commands.h"
#include "PluginGlobals.h"
#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "kit/SharedMenu.h"
#include "tools/ErrorCodes.h"

namespace {

AIMenuItemHandle AddItem(const ToolsCommand &command, const char *group, ASInt32 options)
{
    // The item text is held in a local string, so its pointer stays valid through AddMenuItem.
    const std::string text = ItemText(command.textTag);
    const AIPlatformAddMenuItemData data{group, text.c_str()};
    AIMenuItemHandle handle = nullptr;
    Exception(sAIMenu->AddMenuItem(g->pluginRef, command.itemName, &data, options, &handle));
    return handle;
}

} // namespace

ASErr CreateMenu(void *)
{
    return Protect([&] {
        ASInt32 count = 0;
        Exception(sAIMenu->CountMenuItems(&count));
        AIMenuItemHandle shared = nullptr;
        // The search runs from the last item back to the first and stops at the first name match.
        // This lets a shared item added earlier be reused rather than duplicated.
        for (ASInt32 i = count - 1; i >= 0 && !shared; --i) {
            AIMenuItemHandle item = nullptr;
            Exception(sAIMenu->GetNthMenuItem(i, &item));
            const char *name = nullptr;
            Exception(sAIMenu->GetMenuItemName(item, &name));
            if (name && std::strcmp(name, kSharedMenuItemName) == 0)
                shared = item;
        }
        if (!shared) {
            const AIPlatformAddMenuItemData data{kAIExportDocumentMenuGroup, kSharedMenuItemText};
            Exception(sAIMenu->AddMenuItem(g->pluginRef, kSharedMenuItemName, &data, 0, &shared));
            AIMenuGroup group = nullptr;
            // The returned error is not checked here. Success is judged only by whether a group
            // came back.
            sAIMenu->AddMenuGroupAsSubMenu(kSharedMenuGroup, 0, shared, &group);
            if (!group)
                Exception(kNoMenuGroupError);
        }
        AIMenuGroup toolsGroup = nullptr;
        Exception(sAIMenu->AddMenuGroup(kToolsMenuGroup, 0, kSharedMenuGroup, &toolsGroup));

        for (const ToolsCommand *command : ToolsCommands()) {
            if (command->place == MenuPlace::ToolsGroup) {
                // Tools-group items are added always enabled and enabled straight away. Palette
                // items ask for update messages instead, which updateMenuItem passes to the
                // command's update.
                AIMenuItemHandle handle = AddItem(*command, kToolsMenuGroup, kMenuItemAlwaysEnabled);
                sAIMenu->EnableItem(handle);
                CommandItem(*command) = handle;
            } else {
                CommandItem(*command) = AddItem(*command, kAIToolPalettesMenuGroup, kMenuItemWantsUpdateOption);
            }
        }
        Exception(sAINotifier->AddNotifier(g->pluginRef, "notifierName", kAIApplicationStartedNotifier,
                                           &g->appStartedNotifier));
    });
}

ASErr goMenu(void *message)
{
    // Items that belong to no command are ignored, and the call still reports kNoErr.
    if (const ToolsCommand *command = CommandOfItem(static_cast<AIMenuMessage *>(message)->menuItem))
        command->run();
    return kNoErr;
}

ASErr updateMenuItem(void *message)
{
    AIMenuItemHandle item = static_cast<AIMenuMessage *>(message)->menuItem;
    if (const ToolsCommand *command = CommandOfItem(item); command && command->update)
        command->update(item);
    return kNoErr;
}
