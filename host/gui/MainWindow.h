// The host's window: the layer tree beside the drawn document, under a menu bar made from the
// host's menu tree. Choosing an item sends "AI Go" to its plug-in; opening a menu first sends
// "AI Update" to the items that asked for it. Clicking art in the tree or the view selects it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
// The toolkit's alerts and file and folder choosers; the caller hands them to the host with
// setUserDialogs.
std::unique_ptr<UserDialogs> MakeUserDialogs();
// Runs the window until the user closes it or quits; floating panels do not keep it running.
int RunWindow(Host &host);
void StopToolkit();
// Why no display can be reached, or none when one can.
std::optional<std::string> MissingDisplay();
// While on, the toolkit prints none of its own messages: the host reports the cause itself.
void SilenceToolkitMessages(bool silent);

class MainWindow : public wxFrame {
public:
    explicit MainWindow(Host &host);
    // Shows the current state of the document and the menus.
    void refresh();
    // A person's click on art (none: on nothing); extend is the Shift key.
    void pick(model::Id art, bool extend);

private:
    void buildMenus();
    bool menusOutOfDate() const;
    bool addGroups(wxMenu *menu, const std::vector<_AIMenuGroup *> &groups);
    void updateItemStates();
    void fillTree();

    Host &host_;
    wxTreeCtrl *tree_;
    wxWindow *canvas_;
    std::map<int, AIMenuItemHandle> items_;
    // The items the menu bar shows, each with whether it shows a check box.
    std::map<const _AIMenuItem *, bool> shownItems_;
};

} // namespace host::gui
