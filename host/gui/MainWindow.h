// The host's window: the layer tree beside the drawn document, under a menu bar made from the
// host's menu tree. Choosing an item sends "AI Go" to its plug-in; opening a menu first sends
// "AI Update" to the items that asked for it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <wx/frame.h>

#include "host/Host.h"

class wxTreeCtrl;
class wxMenu;

namespace host::gui {

// Makes the host's application object the toolkit's instance and starts the toolkit; false (and
// why) when there is no display. Must run before the plug-ins start, so their dialog layer finds
// the application object running.
bool StartToolkit(int &argc, char **argv, std::string *error);
// Floating windows for plug-in panels (a panel's close box hides it); the caller keeps them and
// hands them to the host with setPanelWindows.
std::unique_ptr<PanelWindows> MakePanelWindows(Host &host);
// Runs the window until the user closes it.
int RunWindow(Host &host);
void StopToolkit();

class MainWindow : public wxFrame {
public:
    explicit MainWindow(Host &host);
    // Shows the current state of the document and the menus.
    void refresh();

private:
    void buildMenus();
    void addGroups(wxMenu *menu, const std::vector<_AIMenuGroup *> &groups);
    void updateItemStates();
    void fillTree();

    Host &host_;
    wxTreeCtrl *tree_;
    wxWindow *canvas_;
    std::map<int, AIMenuItemHandle> items_;
};

} // namespace host::gui
