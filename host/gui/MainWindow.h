// The host's window: the layer tree beside the drawn document, under a menu bar made from the
// host's menu tree and the host's own items (open, save as, close, undo, about plug-ins), over a
// status bar that says what the last command wrote. Choosing an item sends "AI Go" to its plug-in
// (a busy cursor shows while it works); opening a menu first sends "AI Update" to the items that
// asked for it. Clicking art in the tree or the view selects it.
#pragma once

#include <filesystem>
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
// The window an alert or chooser belongs to and is centred on: the modal dialog that is open (the
// last one opened), else the host's window while it is shown, else none.
wxWindow *AlertParent();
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

    // The host's own menu items: File > Open, Save As and Close, Edit > Undo.
    void openDocument(const std::filesystem::path &file);
    bool saveDocumentAs(const std::filesystem::path &file);
    void closeDocument();
    void undo();
    // What Edit > Undo takes back in the current document; empty when nothing.
    wxString undoLabel() const;

private:
    // A change a command made to a document, and the document as it was before.
    struct UndoStep {
        wxString label;
        model::Document before;
    };

    void buildMenus();
    bool menusOutOfDate() const;
    void addGroups(wxMenu *menu, const std::vector<_AIMenuGroup *> &groups);
    void addHostItems(wxMenu *menu, const std::string &title);
    void updateItemStates();
    void fillTree();
    void onMenu(wxCommandEvent &event);
    void runItem(const _AIMenuItem &item);
    void askToOpen();
    bool askToSaveAs();
    // Takes note of what changed in the open documents since the last look; a change that the
    // host's undo history counts becomes an undo step with the label. True when anything changed.
    bool noteChanges(const wxString &label);
    // Says in the status bar what the host did since the journal entry: the files its writers
    // wrote, or that the work failed or was cancelled; for a command (named by the label) also
    // whether it changed the document.
    void report(std::size_t firstEntry, const wxString &label, bool changed);
    void showError(const std::string &text);

    Host &host_;
    wxTreeCtrl *tree_;
    wxWindow *canvas_;
    std::map<int, AIMenuItemHandle> items_;
    std::map<int, SPPlugin *> aboutItems_;
    // The items the menu bar shows, each with whether it shows a check box.
    std::map<const _AIMenuItem *, bool> shownItems_;
    // Each open document as the window last saw it, and its undo steps, the last one last.
    std::map<model::Id, model::Document> known_;
    std::map<model::Id, std::vector<UndoStep>> undo_;
    int knownHistory_ = 0;
    std::size_t reportedEntries_ = 0;
};

} // namespace host::gui
