// The launcher panel: a host panel whose content is the view of a view controller. The controller
// loads the view "View" from the plug-in's own bundle (Contents/Resources/View.xrc), turns each
// button into its action and gives it its tool tip.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "Commands.h"
#include "hostapi/AIMenu.h"

class wxWindow;
class wxXmlResource;

// The launcher item: shows and hides the panel.
extern const ToolsCommand kLauncherCommand;

// Every action of the view, in the order of the button numbers: the buttons of the commands and
// those that run other plug-ins' items.
std::span<const LauncherAction> LauncherActions();

class TslLauncherController {
public:
    // As a view controller's initialiser: only keeps the view's name and the bundle.
    TslLauncherController(std::string nibName, std::filesystem::path bundle);
    ~TslLauncherController();

    // The view, loaded into the parent on first use; none when the bundle has no such view.
    wxWindow *view(wxWindow *parent);
    // The tool tip of an action (UTF-8), by its property name.
    static std::string toolTip(const char *property);

private:
    std::string nibName_;
    std::filesystem::path bundle_;
    std::unique_ptr<wxXmlResource> resources_;
    wxWindow *view_ = nullptr;
};

void CreateLauncherDialog(void *notifierMessage);
ASErr CreateLauncherPanel();
// Runs a launcher button's command: its menu item's, or another plug-in's item by name.
void PanelWindowProc(int buttonNumber);
// Ends the launcher panel and its view controller.
void DestroyLauncherPanel();
// The launcher item's command: shows the panel when it is hidden, hides it when it is shown.
void ToggleLauncher();
// The launcher item's check mark follows whether the panel is shown.
void UpdateLauncherItem(AIMenuItemHandle item);
