#include "Menus.h"

#include <cstring>

#include "Commands.h"
#include "PluginGlobals.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "hostapi/ai/UnicodeString.h"
#include "tools/ErrorCodes.h"

namespace {

constexpr const char *kSharedItemName = "Tessaline Group";
constexpr const char *kSharedItemText = "Tessaline";
constexpr const char *kSharedParentGroup = "Export Document";
constexpr const char *kSharedGroup = "Tessaline Group";
constexpr const char *kToolsGroup = "Tessaline Tessaline Group";
constexpr const char *kToolPalettesGroup = "Tool Palettes";

AIMenuItemHandle AddItem(const ToolsCommand &command, const char *group, ASInt32 options)
{
    const std::string text = ItemText(command.textTag);
    const AIPlatformAddMenuItemData data{group, text.c_str()};
    AIMenuItemHandle handle = nullptr;
    Exception(sAIMenu->AddMenuItem(g->pluginRef, command.itemName, &data, options, &handle));
    return handle;
}

} // namespace

std::string ItemText(const char *tag)
{
    char platform[256];
    CnvStrCpy(platform, tag, sizeof platform);
    ai::UnicodeString text;
    if (ai::UnicodeString::FromPlatform(platform, text) != kNoErr)
        return platform;
    return text.as_UTF8();
}

ASErr CreateMenu(void *)
{
    return Protect([&] {
        ASInt32 count = 0;
        Exception(sAIMenu->CountMenuItems(&count));
        AIMenuItemHandle shared = nullptr;
        for (ASInt32 i = count - 1; i >= 0 && !shared; --i) {
            AIMenuItemHandle item = nullptr;
            Exception(sAIMenu->GetNthMenuItem(i, &item));
            const char *name = nullptr;
            Exception(sAIMenu->GetMenuItemName(item, &name));
            if (name && std::strcmp(name, kSharedItemName) == 0)
                shared = item;
        }
        if (!shared) {
            const AIPlatformAddMenuItemData data{kSharedParentGroup, kSharedItemText};
            Exception(sAIMenu->AddMenuItem(g->pluginRef, kSharedItemName, &data, 0, &shared));
            AIMenuGroup group = nullptr;
            sAIMenu->AddMenuGroupAsSubMenu(kSharedGroup, 0, shared, &group);
            if (!group)
                Exception(kNoMenuGroupError);
        }
        AIMenuGroup toolsGroup = nullptr;
        Exception(sAIMenu->AddMenuGroup(kToolsGroup, 0, kSharedGroup, &toolsGroup));

        for (const ToolsCommand &command : ToolsCommands()) {
            if (command.place == MenuPlace::ToolsGroup) {
                AIMenuItemHandle handle = AddItem(command, kToolsGroup, kMenuItemAlwaysEnabled);
                sAIMenu->EnableItem(handle);
                CommandItem(command) = handle;
            } else {
                CommandItem(command) = AddItem(command, kToolPalettesGroup, kMenuItemWantsUpdateOption);
            }
        }
        Exception(sAINotifier->AddNotifier(g->pluginRef, "notifierName", kAIApplicationStartedNotifier,
                                           &g->appStartedNotifier));
    });
}

ASErr goMenu(void *message)
{
    if (const ToolsCommand *command = CommandOfItem(static_cast<AIMenuMessage *>(message)->menuItem))
        command->run(message);
    return kNoErr;
}

ASErr updateMenuItem(void *message)
{
    AIMenuItemHandle item = static_cast<AIMenuMessage *>(message)->menuItem;
    if (const ToolsCommand *command = CommandOfItem(item); command && command->update)
        command->update(item);
    return kNoErr;
}
