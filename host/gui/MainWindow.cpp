#include "MainWindow.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/minifram.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include "DocumentView.h"

namespace host::gui {
namespace {

class HostApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

class Canvas : public wxPanel {
public:
    Canvas(wxWindow *parent, Host &host) : wxPanel(parent), host_(host)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent &) {
            wxAutoBufferedPaintDC dc(this);
            if (auto *doc = host_.documents().current()) {
                DrawDocument(*doc, dc, GetClientSize());
            } else {
                dc.SetBackground(wxBrush(wxColour(160, 160, 160)));
                dc.Clear();
            }
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent &e) {
            Refresh();
            e.Skip();
        });
    }

private:
    Host &host_;
};

// Each panel is a small floating frame; its content window is what the plug-in fills.
class FloatingPanels : public PanelWindows {
public:
    explicit FloatingPanels(Host &host) : host_(host) {}

    void *create(_t_AIPanel &panel) override
    {
        auto *frame = new wxMiniFrame(nullptr, wxID_ANY, wxString::FromUTF8(panel.title), wxDefaultPosition,
                                      wxDefaultSize,
                                      wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | (panel.resizable ? wxRESIZE_BORDER : 0));
        auto *content = new wxPanel(frame);
        frame->SetClientSize(int(panel.minSize.width), int(panel.minSize.height));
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
        static_cast<wxWindow *>(panel.window)->GetParent()->Show(show);
    }

    void destroy(_t_AIPanel &panel) override
    {
        static_cast<wxWindow *>(panel.window)->GetParent()->Destroy();
        panel.window = nullptr;
    }

private:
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

int RunWindow(Host &host)
{
    auto *window = new MainWindow(host);
    window->Show();
    host.setAppWindow(window->GetHandle());
    int status = wxTheApp->OnRun();
    host.setAppWindow(nullptr);
    return status;
}

MainWindow::MainWindow(Host &host) : wxFrame(nullptr, wxID_ANY, "Plughost", wxDefaultPosition, wxSize(1000, 700)), host_(host)
{
    auto *split = new wxSplitterWindow(this);
    tree_ = new wxTreeCtrl(split, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    canvas_ = new Canvas(split, host);
    split->SplitVertically(tree_, canvas_, 260);
    split->SetMinimumPaneSize(120);
    buildMenus();
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent &e) {
        host_.updateMenus();
        updateItemStates();
        e.Skip();
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent &e) {
        auto it = items_.find(e.GetId());
        if (it == items_.end())
            return;
        host_.journal().write({{"event", "run"}, {"item", it->second->name}});
        host_.sendMenu(it->second, kAIMenuGoSelector);
        refresh();
    });
    refresh();
}

void MainWindow::addGroups(wxMenu *menu, const std::vector<_AIMenuGroup *> &groups)
{
    bool first = true;
    for (auto *group : groups) {
        bool any = false;
        for (auto &item : host_.menus().items()) {
            if (item.group != group)
                continue;
            if (!any && !first)
                menu->AppendSeparator();
            any = true;
            if (item.text == "-") {
                menu->AppendSeparator();
                continue;
            }
            wxString text = wxString::FromUTF8(item.text.empty() ? item.name : item.text);
            int id = wxWindow::NewControlId();
            if (!item.subMenu.empty()) {
                auto *sub = new wxMenu;
                addGroups(sub, item.subMenu);
                menu->AppendSubMenu(sub, text);
                continue;
            }
            menu->AppendCheckItem(id, text);
            items_[id] = const_cast<_AIMenuItem *>(&item);
        }
        first = first && !any;
    }
}

void MainWindow::buildMenus()
{
    auto *bar = new wxMenuBar;
    for (auto &[title, groups] : host_.menus().topMenus()) {
        auto *menu = new wxMenu;
        addGroups(menu, groups);
        bar->Append(menu, wxString::FromUTF8(title));
    }
    SetMenuBar(bar);
}

void MainWindow::updateItemStates()
{
    for (auto &[id, item] : items_) {
        if (wxMenuItem *entry = GetMenuBar()->FindItem(id)) {
            entry->Enable(item->enabled);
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
    std::function<void(wxTreeItemId, model::Id)> add = [&](wxTreeItemId parent, model::Id id) {
        const model::Art *a = doc->art(id);
        std::string label = a->isLayerGroup ? doc->layer(a->layer)->title
                                            : (a->name.empty() ? model::DefaultArtName(a->type) : a->name);
        if (a->isLayerGroup && !doc->layer(a->layer)->visible)
            label += " (hidden)";
        if (a->attributes & kArtSelected)
            label += " *";
        wxTreeItemId node = tree_->AppendItem(parent, wxString::FromUTF8(label));
        for (model::Id c : a->children)
            add(node, c);
    };
    for (model::Id l : doc->layers)
        add(root, doc->layerTable.at(l).group);
    tree_->ExpandAll();
}

void MainWindow::refresh()
{
    updateItemStates();
    fillTree();
    canvas_->Refresh();
}

} // namespace host::gui
