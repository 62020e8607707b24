/*
 * Builds the plug-in's menu, sends chosen menu items to their commands, and hosts the launcher
 * panel, whose buttons go through the same dispatch. CreateMenu finds or adds the shared submenu
 * item and puts the tools group under it. It stores each new item's handle in a PluginGlobals
 * field through a member pointer and registers for the application-started notifier. goMenu
 * compares the chosen item with those stored handles in kMenuCommands order, and PanelWindowProc
 * either builds a menu message for its own buttons and passes it to goMenu, or calls another
 * plug-in's item by name. The panel and its controller live in g->launcherPanel and sLauncher
 * until DestroyLauncherPanel.
 */
#include "Menus.h"

#include <cstring>
#include <string>

#include "Common/About.h"
#include "LauncherController.h"
#include "Common/PluginMain.h"
#include "PluginGlobals.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"
#include "hostapi/AIContext.h"
#include "hostapi/AIMenu.h"
#include "hostapi/AINotifier.h"
#include "hostapi/AIPanel.h"
#include "hostapi/SPPlugins.h"
#include "hostapi/ai/UnicodeString.h"
#include "tools/PathOperations.h"
#include "tools/PrintOutput.h"

#include <memory>
#include <wx/window.h>

namespace {

// CreateMenu searches the host's items for kSharedItemName and adds the item and kSharedGroup only
// when none matches, so an existing item of that name is reused rather than added twice.
constexpr const char *kSharedItemName = "Tessaline Group";
constexpr const char *kSharedItemText = "Tessaline";
constexpr const char *kSharedParentGroup = "Export Document";
constexpr const char *kSharedGroup = "Tessaline Group";
constexpr const char *kToolsGroup = "Tessaline Tessaline Group";
constexpr const char *kToolPalettesGroup = "Tool Palettes";
constexpr ASErr kNoMenuGroupError = ASErr(FourCC(">MIT"));

// Options for AddMenuItem: kAlwaysEnabled for every tools item, and kWantsUpdate for the launcher
// item, whose check mark updateMenuItem keeps in step with the panel.
constexpr ASInt32 kAlwaysEnabled = 2;
constexpr ASInt32 kWantsUpdate = 1;

using MenuField = AIMenuItemHandle PluginGlobals::*;

// One item to add: its host name, the language tag of its text, and the PluginGlobals field that
// receives its handle, which goMenu and the button tables later match against.
struct ToolsMenuItem {
    const char *name;
    const char *textTag;
    MenuField handle;
};

// The items in the order they are added. The settings item shares its name with the white and
// black layers item: the two are told apart by their handles.
const ToolsMenuItem kToolsMenuItems[] = {
    {"Tessaline About", "<kAboutMenuText>", &PluginGlobals::aboutMenu},
    {"Tessaline Cutline", "<kConvCutlineMenuText>", &PluginGlobals::cutlineMenu},
    {"Tessaline Outline", "<kOutlineOffsetMenuText>", &PluginGlobals::extractFrameMenu},
    {"Tessaline Tessaline Output", "<kTessalineOutputMenuText>", &PluginGlobals::tessalineOutputMenu},
    {"Tessaline Subtract", "<kSubtractMenuText>", &PluginGlobals::subtractMenu},
    {"Tessaline Plyweave", "<kCreateWhiteBlackCaptionn>", &PluginGlobals::plyweaveMenu},
    {"Tessaline Braille", "<kBrailleDlgCaption>", &PluginGlobals::brailleMenu},
    {"Tessaline 2.5D Tsl Output", "<k25DTslOutputCaption>", &PluginGlobals::output25DMenu},
    {"Tessaline Watermark", "<kWatermarkCaption>", &PluginGlobals::watermarkMenu},
    {"Tessaline Taper", "<kTaperCaption>", &PluginGlobals::taperMenu},
    {"Tessaline Plyweave", "<kSettingMenuText>", &PluginGlobals::settingMenu},
};
// Kept apart from kToolsMenuItems because it goes into the host's Tool Palettes group rather than
// the tools group.
constexpr ToolsMenuItem kLauncherMenuItem{"Tessaline Launcher", "<kLauncherDlgCaption>", &PluginGlobals::launcherMenu};

// The launcher panel's controller. CreateLauncherPanel replaces it and DestroyLauncherPanel
// releases it.
std::unique_ptr<TslLauncherController> sLauncher;

// The items of plug-ins outside this one that launcher buttons run.
struct OtherPluginButton {
    int buttonNumber;
    const char *itemName;
};
// PanelWindowProc checks this table before kOwnButtons, and a button number found in neither table
// does nothing.
const OtherPluginButton kOtherPluginButtons[] = {
    {6, "Tessaline Trace"},
    {10, "Tessaline Lamina"},
    {13, "Tessaline Create a Foil"},
    {14, "Tessaline Open a Foil Pattern"},
};

// The menu item each of this plug-in's launcher buttons runs.
struct OwnButton {
    int buttonNumber;
    MenuField item;
};
// Buttons map to handles, not functions, so a press goes through goMenu exactly as a menu choice
// would. For example, button 4 sets tessalineOutputMenu and so runs TessalineEPS.
const OwnButton kOwnButtons[] = {
    {2, &PluginGlobals::cutlineMenu},       {3, &PluginGlobals::extractFrameMenu},
    {4, &PluginGlobals::tessalineOutputMenu}, {5, &PluginGlobals::aboutMenu},
    {7, &PluginGlobals::settingMenu},       {8, &PluginGlobals::subtractMenu},
    {9, &PluginGlobals::plyweaveMenu},      {11, &PluginGlobals::brailleMenu},
    {12, &PluginGlobals::output25DMenu},    {15, &PluginGlobals::taperMenu},
    {16, &PluginGlobals::watermarkMenu},
};

// A command whose code is not in this build says so instead of doing nothing.
void NotBuiltYet(void *)
{
    sADMBasic->MessageAlert(Tag2Msg("<kNotBuiltYetMsg>"));
}

void RunAbout(void *message)
{
    goAbout(message);
}

// Flips the panel between shown and hidden. Before CreateLauncherPanel has set g->launcherPanel it
// does nothing.
void ToggleLauncher(void *)
{
    if (!g->launcherPanel)
        return;
    AIBoolean shown = false;
    sAIPanel->IsShown(g->launcherPanel, &shown);
    sAIPanel->Show(g->launcherPanel, !shown);
}

// Pairs a stored menu handle with the function goMenu runs when that item is chosen.
struct MenuCommand {
    MenuField handle;
    void (*run)(void *message);
};

// The order in which goMenu compares the message's item with the handles.
const MenuCommand kMenuCommands[] = {
    {&PluginGlobals::aboutMenu, RunAbout},
    {&PluginGlobals::cutlineMenu, NotBuiltYet},
    {&PluginGlobals::extractFrameMenu, NotBuiltYet},
    {&PluginGlobals::tessalineOutputMenu, [](void *) { TessalineEPS(); }},
    {&PluginGlobals::settingMenu, NotBuiltYet},
    {&PluginGlobals::plyweaveMenu, NotBuiltYet},
    {&PluginGlobals::brailleMenu, NotBuiltYet},
    {&PluginGlobals::subtractMenu, NotBuiltYet},
    {&PluginGlobals::launcherMenu, ToggleLauncher},
    {&PluginGlobals::output25DMenu, NotBuiltYet},
    {&PluginGlobals::taperMenu, NotBuiltYet},
    {&PluginGlobals::watermarkMenu, NotBuiltYet},
};

// The item's text: the tag's message (platform encoding) as the host's UTF-8 text.
std::string ItemText(const char *tag)
{
    char platform[256];
    CnvStrCpy(platform, tag, sizeof platform);
    ai::UnicodeString text;
    // If the conversion to Unicode fails, the platform text is returned as it is, so every item
    // still gets some text.
    if (ai::UnicodeString::FromPlatform(platform, text) != kNoErr)
        return platform;
    return text.as_UTF8();
}

// Adds one item to the group with the given options and returns its handle. A failing AddMenuItem
// goes to Exception, which ends the caller's Protect block with that code.
AIMenuItemHandle AddItem(const ToolsMenuItem &item, const char *group, ASInt32 options)
{
    const std::string text = ItemText(item.textTag);
    const AIPlatformAddMenuItemData data{group, text.c_str()};
    AIMenuItemHandle handle = nullptr;
    Exception(sAIMenu->AddMenuItem(g->pluginRef, item.name, &data, options, &handle));
    return handle;
}

} // namespace

ASErr CreateMenu(void *)
{
    // Every host call that goes to Exception ends the whole build, and Protect returns its code;
    // items added before the failure stay in place.
    return Protect([&] {
        ASInt32 count = 0;
        Exception(sAIMenu->CountMenuItems(&count));
        AIMenuItemHandle shared = nullptr;
        // Searches from the last item backwards and stops at the first match, so if several items
        // share the name, the one with the highest index is reused.
        for (ASInt32 i = count - 1; i >= 0 && !shared; --i) {
            AIMenuItemHandle item = nullptr;
            Exception(sAIMenu->GetNthMenuItem(i, &item));
            const char *name = nullptr;
            Exception(sAIMenu->GetMenuItemName(item, &name));
            if (name && std::strcmp(name, kSharedItemName) == 0)
                shared = item;
        }
        // Only when no shared item was found: add it under Export Document and turn it into the
        // kSharedGroup submenu. A missing group is raised as kNoMenuGroupError, because the tools
        // group below needs it as its parent.
        if (!shared) {
            const AIPlatformAddMenuItemData data{kSharedParentGroup, kSharedItemText};
            Exception(sAIMenu->AddMenuItem(g->pluginRef, kSharedItemName, &data, 0, &shared));
            AIMenuGroup group = nullptr;
            sAIMenu->AddMenuGroupAsSubMenu(kSharedGroup, 0, shared, &group);
            if (!group)
                Exception(kNoMenuGroupError);
        }
        AIMenuGroup toolsGroup = nullptr;
        // The tools group always goes under kSharedGroup, whether that group was just made or was
        // already there.
        Exception(sAIMenu->AddMenuGroup(kToolsGroup, 0, kSharedGroup, &toolsGroup));

        for (auto &item : kToolsMenuItems) {
            AIMenuItemHandle handle = AddItem(item, kToolsGroup, kAlwaysEnabled);
            sAIMenu->EnableItem(handle);
            // Writes the handle into its PluginGlobals field through the member pointer. goMenu,
            // updateMenuItem and the launcher buttons all read these fields.
            g->*item.handle = handle;
        }
        g->*kLauncherMenuItem.handle = AddItem(kLauncherMenuItem, kToolPalettesGroup, kWantsUpdate);
        Exception(sAINotifier->AddNotifier(g->pluginRef, "notifierName", kAIApplicationStartedNotifier,
                                           &g->appStartedNotifier));
    });
}

// Runs the first command whose stored handle equals the chosen item. A null item, or one that
// matches no handle, does nothing. The result is always kNoErr, whatever the command does.
ASErr goMenu(void *message)
{
    AIMenuItemHandle chosen = static_cast<AIMenuMessage *>(message)->menuItem;
    for (auto &command : kMenuCommands)
        if (chosen && chosen == g->*command.handle) {
            command.run(message);
            break;
        }
    return kNoErr;
}

// Acts only on the launcher item. It sets the check mark when the panel exists and is shown, and
// clears it otherwise.
ASErr updateMenuItem(void *message)
{
    AIMenuItemHandle item = static_cast<AIMenuMessage *>(message)->menuItem;
    if (!item || item != g->launcherMenu)
        return kNoErr;
    AIBoolean shown = false;
    if (g->launcherPanel)
        sAIPanel->IsShown(g->launcherPanel, &shown);
    sAIMenu->CheckItem(item, shown);
    return kNoErr;
}

// Ignores its message and builds the panel; the error code CreateLauncherPanel returns is dropped
// here.
void CreateLauncherDialog(void *)
{
    CreateLauncherPanel();
}

// Builds the panel inside a pushed app context. After Protect returns, the context is popped
// whenever the push produced one, whether or not the build failed.
ASErr CreateLauncherPanel()
{
    AIAppContextHandle context = nullptr;
    ASErr result = Protect([&] {
        // Never released: the panel's buttons call the suites outside host messages.
        acquireSuites(g->basic);
        Exception(sAIContext->PushAppContext(g->pluginRef, &context));
        sSPAccess->AcquirePlugin(g->pluginRef, &g->pluginAccess);
        const std::string title = ItemText("<kLauncherDlgCaption>");
        // The panel starts at 210 by 57 and is resized below to the controller's view when a
        // window exists.
        Exception(sAIPanel->Create(g->pluginRef, "TessalineTools Launcher Dialog", title.c_str(), 1,
                                   AISize{210, 57}, false, nullptr, nullptr, &g->launcherPanel));
        AIPanelPlatformWindow window = nullptr;
        Exception(sAIPanel->GetPlatformWindow(g->launcherPanel, &window));

        SPPlatformFileReference bundle{};
        Exception(sSPPlugins->GetPluginFileReference(g->pluginRef, &bundle));
        // The controller gets the plug-in file's path and replaces any earlier controller held in
        // sLauncher.
        sLauncher = std::make_unique<TslLauncherController>("View", bundle.path);
        // Without a window system the panel has no window; the controller then shows nothing.
        if (auto *panelView = static_cast<wxWindow *>(window)) {
            wxWindow *view = sLauncher->view(panelView);
            panelView->SetSize(view ? view->GetSize() : wxSize(0, 0));
        }
    });
    if (context)
        sAIContext->PopAppContext(context);
    return result;
}

// Runs launcher button buttonNumber as a menu command. The message carries the plug-in's ref,
// basic suite and globals, as a host menu message does.
void PanelWindowProc(int buttonNumber)
{
    AIMenuMessage message{};
    message.d.self = g->pluginRef;
    message.d.basic = g->basic;
    message.d.globals = g;
    AIAppContextHandle context = nullptr;
    // A failed push leaves context null, so the pop below is skipped.
    if (sAIContext->PushAppContext(g->pluginRef, &context) != kNoErr)
        context = nullptr;
    // The context is popped on every way out, a failing command included.
    Protect([&] {
        for (auto &other : kOtherPluginButtons)
            if (other.buttonNumber == buttonNumber) {
                OtherPluginCall(other.itemName, kAIMenuCaller, kAIMenuGoSelector);
                return;
            }
        for (auto &own : kOwnButtons)
            if (own.buttonNumber == buttonNumber) {
                // The handle is read from the globals at press time, so it has to have been set by
                // CreateMenu; a null handle matches nothing in goMenu.
                message.menuItem = g->*own.item;
                goMenu(&message);
                return;
            }
    });
    if (context)
        sAIContext->PopAppContext(context);
}

// Clears g->launcherPanel after destroying the panel, so ToggleLauncher and updateMenuItem then
// treat it as absent. The controller is released last.
void DestroyLauncherPanel()
{
    if (g->launcherPanel) {
        sAIPanel->Destroy(g->launcherPanel);
        g->launcherPanel = nullptr;
    }
    sLauncher.reset();
}
