/*
 * Adds the plug-in's entries to a submenu that it shares with another plug-in. addMenu builds the
 * shared item, its submenu and the kSharedGroups groups only when no item named
 * kSharedMenuItemName exists yet; it then always adds the trace group and its item, keeping the
 * handle in g->laminaItem. goMenuItem passes a pick of that item to OutlineTool. The
 * application-started notifier leads goNotifier to acquire the suites and take an access
 * reference, which shut-down releases.
 */
#include "Menus.h"

#include <cstring>

#include "PluginGlobals.h"
#include "Common/PluginMain.h"
#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIContext.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "hostapi/SPAccess.h"
#include "kit/SharedMenu.h"
#include "layered/ErrorCodes.h"
#include "layered/commands/OutlineTool.h"

namespace {

constexpr const char *kTraceGroup = "Tessaline Trace Group";
constexpr const char *kLaminaItem = "Tessaline Lamina";
constexpr const char *kSeparatorName = "Tessaline Dummy Menu";

// The shared tree's groups in menu order; whichever plug-in starts first creates them.
constexpr const char *kSharedGroups[] = {
    "Tessaline About Group",  "Tessaline Plot Group",     "Tessaline Setup Group",
    "Tessaline Filter Group", "Tessaline Tombo Group",    "Tessaline Weed Group",
    "Tessaline Shadow Group", "Tessaline FilePlot Group", kToolsMenuGroup,
};

// Walks the menu items from last to first and returns the first one with the shared item's name,
// or null if none has it; a null name is skipped.
AIMenuItemHandle FindSharedItem()
{
    ASInt32 count = 0;
    Exception(sAIMenu->CountMenuItems(&count));
    for (ASInt32 i = count - 1; i >= 0; --i) {
        AIMenuItemHandle item = nullptr;
        Exception(sAIMenu->GetNthMenuItem(i, &item));
        const char *name = nullptr;
        Exception(sAIMenu->GetMenuItemName(item, &name));
        if (name && std::strcmp(name, kSharedMenuItemName) == 0)
            return item;
    }
    return nullptr;
}

} // namespace

ASErr AddMenuGroup(SPPluginRef plugin, const char *groupName)
{
    return Protect([&] {
        AIMenuGroup group = nullptr;
        Exception(sAIMenu->AddMenuGroup(groupName, 0, kSharedMenuGroup, &group));
        // Each group gets one item with the text "-" under kSeparatorName, so every group called
        // adds another item of that same name.
        const AIPlatformAddMenuItemData separator{groupName, "-"};
        AIMenuItemHandle item = nullptr;
        Exception(sAIMenu->AddMenuItem(plugin, kSeparatorName, &separator, 0, &item));
    });
}

ASErr addMenu(void *)
{
    return Protect([&] {
        // When the other plug-in has already built the tree, only the trace group below is added,
        // so the groups are not made a second time.
        if (!FindSharedItem()) {
            const AIPlatformAddMenuItemData data{kAIExportDocumentMenuGroup, kSharedMenuItemText};
            AIMenuItemHandle shared = nullptr;
            Exception(sAIMenu->AddMenuItem(g->pluginRef, kSharedMenuItemName, &data, 0, &shared));
            AIMenuGroup group = nullptr;
            Exception(sAIMenu->AddMenuGroupAsSubMenu(kSharedMenuGroup, 0, shared, &group));
            // A call that succeeds but yields no group is still treated as a failure, with
            // kNoMenuGroupError.
            if (!group)
                Exception(kNoMenuGroupError);
            for (const char *name : kSharedGroups)
                Exception(AddMenuGroup(g->pluginRef, name));
        }
        AIMenuGroup trace = nullptr;
        Exception(sAIMenu->AddMenuGroup(kTraceGroup, kMenuItemAlwaysEnabled, kSharedMenuGroup, &trace));
        const std::string text = ItemText("<kPlyweeveDlgCaption>");
        const AIPlatformAddMenuItemData data{kTraceGroup, text.c_str()};
        Exception(sAIMenu->AddMenuItem(g->pluginRef, kLaminaItem, &data, kMenuItemAlwaysEnabled, &g->laminaItem));
        sAIMenu->EnableItem(g->laminaItem);
    });
}

ASErr goMenuItem(void *message)
{
    // A null g->laminaItem, as start-up leaves it, never matches, so OutlineTool runs only for the
    // created item.
    if (g->laminaItem && static_cast<AIMenuMessage *>(message)->menuItem == g->laminaItem)
        OutlineTool(message);
    return kNoErr;
}

ASErr updateMenuItem(void *)
{
    return kNoErr;
}

void addNotifiers(void *)
{
    sAINotifier->AddNotifier(g->pluginRef, "notifierName", kAIApplicationStartedNotifier, &g->appStartedNotifier);
    AINotifierHandle selectionChanged = nullptr;
    sAINotifier->AddNotifier(g->pluginRef, "notifierName", kAIArtSelectionChangedNotifier, &selectionChanged);
}

ASErr goNotifier(void *message)
{
    auto *notification = static_cast<AINotifierMessage *>(message);
    if (!g->appStartedNotifier || notification->notifier != g->appStartedNotifier)
        return kNoErr;
    // From application start on the suites stay acquired between messages, as the tools
    // plug-in's launcher needs of the other plug-in's item too.
    AIAppContextHandle context = nullptr;
    // If the context cannot be pushed, the suites are still acquired, and nothing is popped
    // afterwards.
    if (sAIContext->PushAppContext(g->pluginRef, &context) != kNoErr)
        context = nullptr;
    acquireSuites(notification->d.basic);
    // The reference kept in g->pluginAccess keeps the plug-in loaded until pluginShutdown releases
    // it.
    sSPAccess->AcquirePlugin(g->pluginRef, &g->pluginAccess);
    if (context)
        sAIContext->PopAppContext(context);
    return kNoErr;
}
