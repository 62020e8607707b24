// The launcher panel's view controller. It loads the view "View" from the plug-in's own bundle
// (Contents/Resources/View.xrc), turns each button into its action and gives it its tool tip.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class wxWindow;
class wxXmlResource;

// One launcher action: the button of that name runs the button number through PanelWindowProc;
// its tool tip is the message of a tag.
struct LauncherAction {
    const char *action;      // the button's name in the view
    int buttonNumber;
    const char *toolTipProperty;
    const char *toolTipTag;
};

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

// The fifteen actions, in the view's order.
const LauncherAction *LauncherActions(std::size_t *count);
