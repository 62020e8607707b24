#include "MainWindow.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/minifram.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include "ArtPicking.h"
#include "DocumentView.h"
#include "hostapi/AINotifier.h"

#include <X11/Xlib.h>

namespace host::gui {
namespace {

// Menu item ids: the item's place in the host's list of items, which only ever grows.
constexpr int kFirstItemId = wxID_HIGHEST + 1;
// How far from an outline, in pixels, a click still meets it.
constexpr double kPickReach = 3;

class HostApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The art a row of the layer tree shows.
class ArtNode : public wxTreeItemData {
public:
    explicit ArtNode(model::Id art) : art(art) {}
    model::Id art;
};

class Canvas : public wxPanel {
public:
    Canvas(wxWindow *parent, Host &host, std::function<void(model::Id, bool)> pick) : wxPanel(parent), host_(host)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent &) {
            wxAutoBufferedPaintDC dc(this);
            if (auto *doc = host_.documents().current()) {
                output::LinkProblems problems;
                DrawDocument(*doc, dc, GetClientSize(), &problems);
                for (auto &problem : problems)
                    reportLink(doc->id, problem);
            } else {
                dc.SetBackground(wxBrush(wxColour(160, 160, 160)));
                dc.Clear();
            }
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent &e) {
            Refresh();
            e.Skip();
        });
        Bind(wxEVT_LEFT_DOWN, [this, pick](wxMouseEvent &e) {
            const auto *doc = host_.documents().current();
            const auto fit = doc ? FitArtboards(*doc, GetClientSize()) : std::nullopt;
            if (!fit)
                return;
            pick(ArtAt(*doc, fit->toDocument(e.GetPosition()), kPickReach / fit->scale), e.ShiftDown());
        });
    }

private:
    // A linked file the view cannot draw is told once for each document, after the painting.
    void reportLink(model::Id document, const output::LinkedFileError &problem)
    {
        if (!reported_.insert({document, problem.file}).second)
            return;
        std::string text = problem.what();
        text[0] = 'T'; // "The linked file ... is missing."
        text += ".";
        CallAfter([this, text] {
            host_.journal().write({{"event", "alert"}, {"kind", "error"}, {"text", text}});
            if (auto *dialogs = host_.userDialogs())
                dialogs->alert(UserDialogs::Alert::Error, text);
        });
    }

    Host &host_;
    std::set<std::pair<model::Id, std::string>> reported_;
};

// Each panel is a small floating frame; its content window is what the plug-in fills. Shown, the
// frame fits the content, never smaller than the panel's minimum size.
class FloatingPanels : public PanelWindows {
public:
    explicit FloatingPanels(Host &host) : host_(host) {}

    void *create(_t_AIPanel &panel) override
    {
        // Made with a size of its own: a frame of the default size keeps that size when shown.
        const wxSize minimum(int(panel.minSize.width), int(panel.minSize.height));
        auto *frame = new wxMiniFrame(nullptr, wxID_ANY, wxString::FromUTF8(panel.title), wxDefaultPosition,
                                      minimum,
                                      wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | (panel.resizable ? wxRESIZE_BORDER : 0));
        frame->SetClientSize(minimum);
        auto *content = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), minimum);
        AIPanelRef ref = &panel;
        frame->Bind(wxEVT_CLOSE_WINDOW, [this, ref](wxCloseEvent &e) {
            if (!e.CanVeto() || !host_.isPanel(ref)) {
                e.Skip();
                return;
            }
            e.Veto();
            ref->shown = false;
            static_cast<wxWindow *>(ref->window)->GetParent()->Hide();
            host_.journal().write({{"event", "panel"}, {"id", ref->id}, {"action", "hide"}});
        });
        return content;
    }

    void show(_t_AIPanel &panel, bool show) override
    {
        auto *content = static_cast<wxWindow *>(panel.window);
        auto *frame = content->GetParent();
        if (show && !frame->IsShown()) {
            // The plug-in has sized the content to its view by now.
            const wxSize fitting = Fitting(panel, content);
            frame->SetMinClientSize(fitting);
            if (!panel.resizable)
                frame->SetMaxClientSize(fitting);
            frame->SetClientSize(fitting);
            frame->Show();
            // The window manager may place the window at a size of its own when it maps it.
            frame->SetClientSize(fitting);
            return;
        }
        frame->Show(show);
    }

    void destroy(_t_AIPanel &panel) override
    {
        static_cast<wxWindow *>(panel.window)->GetParent()->Destroy();
        panel.window = nullptr;
    }

private:
    // The content's size, at least the panel's minimum size.
    static wxSize Fitting(const _t_AIPanel &panel, const wxWindow *content)
    {
        return {std::max(int(panel.minSize.width), content->GetSize().x),
                std::max(int(panel.minSize.height), content->GetSize().y)};
    }

    Host &host_;
};

} // namespace

std::unique_ptr<PanelWindows> MakePanelWindows(Host &host)
{
    return std::make_unique<FloatingPanels>(host);
}

bool StartToolkit(int &argc, char **argv, std::string *error)
{
    wxApp::SetInstance(new HostApp);
    if (!wxEntryStart(argc, argv)) {
        *error = "the window system cannot be reached (is DISPLAY set?)";
        return false;
    }
    if (!wxTheApp->CallOnInit()) {
        *error = "the application object did not start";
        return false;
    }
    wxSetAssertHandler([](const wxString &file, int line, const wxString &, const wxString &cond, const wxString &msg) {
        fprintf(stderr, "plughost: toolkit assertion %s:%d %s %s\n", file.utf8_str().data(), line,
                cond.utf8_str().data(), msg.utf8_str().data());
    });
    return true;
}

void StopToolkit()
{
    wxEntryCleanup();
}

std::optional<std::string> MissingDisplay()
{
    const char *name = std::getenv("DISPLAY");
    if (const char *wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
        return std::nullopt;
    if (!name || !*name)
        return "DISPLAY is not set";
    // The probe stays connected for the run: a server that resets when its last client leaves
    // (Xvfb does) would otherwise refuse the plug-ins' toolkit that connects right after.
    static Display *probe = nullptr;
    if (probe)
        return std::nullopt;
    probe = XOpenDisplay(name);
    if (!probe)
        return std::string("the display ") + name + " cannot be opened";
    return std::nullopt;
}

void SilenceToolkitMessages(bool silent)
{
    wxLog::EnableLogging(!silent);
}

int RunWindow(Host &host)
{
    auto *window = new MainWindow(host);
    // Closing the window ends the program although panels are still open.
    window->Bind(wxEVT_CLOSE_WINDOW, [window](wxCloseEvent &) {
        window->Destroy();
        wxTheApp->ExitMainLoop();
    });
    window->Show();
    host.setAppWindow(window->GetHandle());
    int status = wxTheApp->OnRun();
    host.setAppWindow(nullptr);
    return status;
}

MainWindow::MainWindow(Host &host) : wxFrame(nullptr, wxID_ANY, "Plughost", wxDefaultPosition, wxSize(1000, 700)), host_(host)
{
    auto *split = new wxSplitterWindow(this);
    tree_ = new wxTreeCtrl(split, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_MULTIPLE);
    canvas_ = new Canvas(split, host, [this](model::Id art, bool extend) { pick(art, extend); });
    split->SplitVertically(tree_, canvas_, 260);
    split->SetMinimumPaneSize(120);
    // The menus show the items' states as the plug-ins set them before anything is opened.
    host_.updateMenus();
    buildMenus();
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent &e) {
        host_.updateMenus();
        updateItemStates();
        // An item that became checkable needs a check item: rebuilt once the menu has closed.
        if (menusOutOfDate())
            CallAfter([this] { buildMenus(); });
        e.Skip();
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent &e) {
        if (e.GetId() == wxID_EXIT) {
            Close();
            return;
        }
        auto it = items_.find(e.GetId());
        if (it == items_.end())
            return;
        host_.journal().write({{"event", "run"}, {"item", it->second->name}});
        host_.sendMenu(it->second, kAIMenuGoSelector);
        refresh();
    });
    tree_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent &e) {
        int where = 0;
        const wxTreeItemId row = tree_->HitTest(e.GetPosition(), where);
        if (!row.IsOk() || (where & wxTREE_HITTEST_ONITEMBUTTON)) {
            e.Skip(); // the expander, or below the rows
            return;
        }
        auto *node = static_cast<ArtNode *>(tree_->GetItemData(row));
        pick(node ? node->art : model::kNoId, e.ShiftDown());
    });
    refresh();
}

void MainWindow::pick(model::Id art, bool extend)
{
    auto *doc = host_.documents().current();
    if (!doc)
        return;
    SelectByClick(*doc, art, extend);
    host_.broadcast(kAIArtSelectionChangedNotifier);
    refresh();
}

// Adds the groups' items, a separator between groups; false when none of them holds an item.
bool MainWindow::addGroups(wxMenu *menu, const std::vector<_AIMenuGroup *> &groups)
{
    auto &all = host_.menus().items();
    bool any = false;
    for (auto *group : groups) {
        bool groupStarted = false;
        for (std::size_t index = 0; index < all.size(); ++index) {
            const _AIMenuItem &item = all[index];
            if (item.group != group)
                continue;
            if (!groupStarted && any)
                menu->AppendSeparator();
            groupStarted = any = true;
            if (item.text == "-") {
                menu->AppendSeparator();
                continue;
            }
            wxString text = wxString::FromUTF8(item.text.empty() ? item.name : item.text);
            if (!item.subMenu.empty()) {
                auto *sub = new wxMenu;
                addGroups(sub, item.subMenu);
                menu->AppendSubMenu(sub, text);
                continue;
            }
            const int id = kFirstItemId + int(index);
            if (item.checkable)
                menu->AppendCheckItem(id, text);
            else
                menu->Append(id, text);
            items_[id] = const_cast<_AIMenuItem *>(&item);
            shownItems_[&item] = item.checkable;
        }
    }
    return any;
}

void MainWindow::buildMenus()
{
    items_.clear();
    shownItems_.clear();
    auto *bar = new wxMenuBar;
    for (auto &[title, groups] : host_.menus().topMenus()) {
        auto *menu = new wxMenu;
        const bool hasItems = addGroups(menu, groups);
        if (title == "File") {
            if (hasItems)
                menu->AppendSeparator();
            menu->Append(wxID_EXIT, "&Quit\tCtrl+Q");
        } else if (!hasItems) {
            // A menu without items is left out rather than shown as an empty pop-up.
            delete menu;
            continue;
        }
        bar->Append(menu, wxString::FromUTF8(title));
    }
    wxMenuBar *previous = GetMenuBar();
    SetMenuBar(bar);
    delete previous;
    updateItemStates();
}

bool MainWindow::menusOutOfDate() const
{
    std::size_t showable = 0;
    for (auto &item : host_.menus().items()) {
        if (item.text == "-" || !item.subMenu.empty())
            continue;
        ++showable;
        auto shown = shownItems_.find(&item);
        if (shown == shownItems_.end() || shown->second != item.checkable)
            return true;
    }
    return showable != shownItems_.size();
}

void MainWindow::updateItemStates()
{
    for (auto &[id, item] : items_) {
        if (wxMenuItem *entry = GetMenuBar()->FindItem(id)) {
            entry->Enable(item->enabled);
            if (entry->IsCheckable())
                entry->Check(item->checked);
        }
    }
}

void MainWindow::fillTree()
{
    tree_->DeleteAllItems();
    wxTreeItemId root = tree_->AddRoot("document");
    auto *doc = host_.documents().current();
    if (!doc)
        return;
    SetTitle("Plughost - " + wxString::FromUTF8(doc->title));
    std::vector<wxTreeItemId> selected;
    std::function<void(wxTreeItemId, model::Id)> add = [&](wxTreeItemId parent, model::Id id) {
        const model::Art *a = doc->art(id);
        std::string label = a->isLayerGroup ? doc->layer(a->layer)->title
                                            : (a->name.empty() ? model::DefaultArtName(a->type) : a->name);
        if (a->isLayerGroup && !doc->layer(a->layer)->visible)
            label += " (hidden)";
        if (a->attributes & kArtSelected)
            label += " *";
        wxTreeItemId node = tree_->AppendItem(parent, wxString::FromUTF8(label), -1, -1, new ArtNode(id));
        if (!a->isLayerGroup && (a->attributes & kArtSelected))
            selected.push_back(node);
        for (model::Id c : a->children)
            add(node, c);
    };
    for (model::Id l : doc->layers)
        add(root, doc->layerTable.at(l).group);
    tree_->ExpandAll();
    for (auto &node : selected)
        tree_->SelectItem(node);
}

void MainWindow::refresh()
{
    updateItemStates();
    fillTree();
    canvas_->Refresh();
}

} // namespace host::gui
