#include "MainWindow.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/minifram.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "ArtPicking.h"
#include "DocumentView.h"
#include "Translations.h"
#include "host/HostCommands.h"
#include "host/SafeFile.h"
#include "host/model/DocumentJson.h"
#include "hostapi/AINotifier.h"

#include <X11/Xlib.h>

namespace host::gui {
namespace {

// Menu item ids: the item's place in the host's list of items, which only ever grows; the about
// items of the plug-ins after them.
constexpr int kFirstItemId = wxID_HIGHEST + 1;
constexpr int kFirstAboutId = 0x7000; // item ids stay below 0x7fff
// The window's size when the display has room for it; the layer tree's width beside the view, and
// the least either is given.
const wxSize kWindowSize(1000, 700);
constexpr int kTreeWidth = 260, kMinimumPane = 120;
// Undo steps kept per document.
constexpr std::size_t kUndoSteps = 50;

// The choosers' filter of documents.
wxString DocumentFilter()
{
    return Tr("Documents") + " (*.tdoc.json)|*.tdoc.json|" + Tr("All files") + "|*";
}

// The busy cursor while a command works; put away while one of the command's dialogs is shown,
// since that waits for the person.
class BusyWhileWorking : public wxEventFilter {
public:
    BusyWhileWorking()
    {
        wxEvtHandler::AddFilter(this);
        wxBeginBusyCursor();
    }
    ~BusyWhileWorking() override
    {
        wxEvtHandler::RemoveFilter(this);
        if (dialogs_ == 0)
            wxEndBusyCursor();
    }
    BusyWhileWorking(const BusyWhileWorking &) = delete;
    BusyWhileWorking &operator=(const BusyWhileWorking &) = delete;

    int FilterEvent(wxEvent &event) override
    {
        if (event.GetEventType() == wxEVT_SHOW && wxDynamicCast(event.GetEventObject(), wxDialog)) {
            if (static_cast<wxShowEvent &>(event).IsShown()) {
                if (dialogs_++ == 0)
                    wxEndBusyCursor();
            } else if (dialogs_ > 0 && --dialogs_ == 0) {
                wxBeginBusyCursor();
            }
        }
        return Event_Skip;
    }

private:
    int dialogs_ = 0;
};

// Whether the document differs from the copy: its content (told by its revision) or the fields a
// save sets.
bool Differs(const model::Document &before, const model::Document &now)
{
    return now.revision != before.revision || now.modified != before.modified || now.title != before.title ||
           now.path != before.path || now.fileFormat != before.fileFormat;
}

// The item's text as the menu shows it: the plug-in's own, and the host's commands in the
// user-interface language.
wxString ItemText(const _AIMenuItem &item)
{
    const std::string &text = item.text.empty() ? item.name : item.text;
    return item.plugin && IsHostCommands(*item.plugin) ? Tr(text.c_str()) : wxString::FromUTF8(text);
}

// The item's text as the status bar names it: without the ellipsis of an item that asks more.
wxString ItemLabel(const _AIMenuItem &item)
{
    wxString label = ItemText(item);
    for (const wxString &ellipsis : {wxString("..."), wxString::FromUTF8("\u2026")})
        if (label.EndsWith(ellipsis, &label))
            break;
    return label;
}

// "a.eps, b.eps in /out": the files' names in their folder (the first file's).
wxString FileList(const std::vector<std::string> &files)
{
    wxString names;
    for (auto &file : files)
        names += (names.empty() ? "" : ", ") + wxString::FromUTF8(std::filesystem::path(file).filename().string());
    // TRANSLATORS: the names of the files written, then their folder.
    return Tr("%s in %s", {names, wxString::FromUTF8(std::filesystem::path(files.front()).parent_path().string())});
}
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
    // On the display, whole: at its own size where there is room, and asking to be centred (a
    // window manager may place it elsewhere, on the display all the same, as it fits).
    const wxRect area = wxDisplay(window).GetClientArea();
    const wxSize size(std::min(kWindowSize.x, area.width), std::min(kWindowSize.y, area.height));
    const wxRect place(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y);
    window->SetSize(place);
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

MainWindow::MainWindow(Host &host) : wxFrame(nullptr, wxID_ANY, "Plughost", wxDefaultPosition, kWindowSize), host_(host)
{
    auto *split = new wxSplitterWindow(this);
    tree_ = new wxTreeCtrl(split, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_MULTIPLE);
    canvas_ = new Canvas(split, host, [this](model::Id art, bool extend) { pick(art, extend); });
    split->SplitVertically(tree_, canvas_, kTreeWidth);
    split->SetMinimumPaneSize(kMinimumPane);
    // The toolkit sizes the window in steps as it shows it, and a step narrower than the tree
    // moves the sash to the minimum: the tree keeps its width while the window is wide enough for
    // it, until the person moves the sash.
    auto moved = std::make_shared<bool>(false);
    split->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, [moved](wxSplitterEvent &e) {
        *moved = true;
        e.Skip();
    });
    split->Bind(wxEVT_SIZE, [split, moved](wxSizeEvent &e) {
        e.Skip();
        if (!*moved && e.GetSize().x >= kTreeWidth + 2 * kMinimumPane)
            split->CallAfter([split, moved] {
                if (!*moved && split->GetSashPosition() != kTreeWidth)
                    split->SetSashPosition(kTreeWidth);
            });
    });
    CreateStatusBar();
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
    Bind(wxEVT_MENU, &MainWindow::onMenu, this);
    // What changed outside the window's own items (a launcher button's command, an undo the
    // window did not see) is noted and shown once no host message runs.
    Bind(wxEVT_IDLE, [this](wxIdleEvent &e) {
        e.Skip();
        if (host_.documents().inTransaction() || host_.currentPlugin())
            return;
        const std::size_t from = reportedEntries_;
        if (noteChanges("")) {
            report(from, "", false);
            refresh();
        } else if (host_.journal().entries().size() > from) {
            report(from, "", false);
        }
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
    knownHistory_ = host_.documents().undoHistoryLength();
    noteChanges("");
    reportedEntries_ = host_.journal().entries().size();
    refresh();
}

void MainWindow::onMenu(wxCommandEvent &e)
{
    switch (e.GetId()) {
    case wxID_EXIT:
        Close();
        return;
    case wxID_OPEN:
        askToOpen();
        return;
    case wxID_SAVEAS:
        askToSaveAs();
        return;
    case wxID_CLOSE:
        closeDocument();
        return;
    case wxID_UNDO:
        undo();
        return;
    default:
        break;
    }
    if (auto about = aboutItems_.find(e.GetId()); about != aboutItems_.end()) {
        const std::size_t from = host_.journal().entries().size();
        host_.about(about->second);
        report(from, "", false);
        return;
    }
    if (auto it = items_.find(e.GetId()); it != items_.end())
        runItem(*it->second);
}

void MainWindow::runItem(const _AIMenuItem &item)
{
    const wxString label = ItemLabel(item);
    host_.journal().write({{"event", "run"}, {"item", item.name}});
    const std::size_t from = host_.journal().entries().size();
    {
        BusyWhileWorking busy;
        host_.sendMenu(const_cast<_AIMenuItem *>(&item), kAIMenuGoSelector);
    }
    const bool changed = noteChanges(label);
    report(from, label, changed);
    refresh();
}

bool MainWindow::noteChanges(const wxString &label)
{
    auto &documents = host_.documents();
    const bool counted = documents.undoHistoryLength() != knownHistory_;
    knownHistory_ = documents.undoHistoryLength();
    bool changed = false;
    std::set<model::Id> open;
    for (const model::Document &doc : documents.all()) {
        open.insert(doc.id);
        auto known = known_.find(doc.id);
        if (known == known_.end()) {
            known_.emplace(doc.id, doc);
            changed = true;
            continue;
        }
        if (!Differs(known->second, doc))
            continue;
        changed = true;
        if (counted) {
            auto &steps = undo_[doc.id];
            steps.push_back({label, std::move(known->second)});
            if (steps.size() > kUndoSteps)
                steps.erase(steps.begin());
        }
        known->second = doc;
    }
    for (auto it = known_.begin(); it != known_.end();)
        if (!open.count(it->first)) {
            undo_.erase(it->first);
            it = known_.erase(it);
            changed = true;
        } else {
            ++it;
        }
    return changed;
}

void MainWindow::report(std::size_t firstEntry, const wxString &label, bool changed)
{
    const auto &entries = host_.journal().entries();
    reportedEntries_ = entries.size();
    std::vector<std::string> written;
    std::string failure;
    bool cancelled = false;
    for (std::size_t i = firstEntry; i < entries.size(); ++i) {
        const auto &entry = entries[i];
        const std::string event = entry.value("event", "");
        if (entry.contains("write")) {
            if (entry.value("result", nlohmann::json(-1)) == 0)
                written.push_back(entry["write"].get<std::string>());
            else if (failure.empty())
                failure = "cannot write " + entry["write"].get<std::string>();
        } else if (event == "alert" && entry.value("kind", "") == "error" && failure.empty()) {
            failure = entry.value("text", "");
        } else if (event == "cancel" || (event == "ask" && entry.value("kind", "") != "yes-no" &&
                                         entry.contains("answer") && entry["answer"].is_null())) {
            cancelled = true;
        }
    }
    // TRANSLATORS: who did the work the status bar tells of: the host program itself, or the
    // menu command of that name in quotes; it is the first "%s" of the texts below.
    const wxString who = label.empty() ? Tr("The host") : Tr("\u201C%s\u201D", {label});
    wxString text;
    if (!failure.empty())
        text = Tr("%s failed: %s", {who, wxString::FromUTF8(failure)});
    else if (!written.empty())
        text = Tr("%s wrote %s", {who, FileList(written)});
    else if (cancelled)
        text = Tr("%s was cancelled", {who});
    else if (label.empty())
        return; // nothing to tell about work outside a command of the window
    else
        text = changed ? Tr("%s changed the document", {who}) : Tr("%s left the document as it was", {who});
    SetStatusText(text);
}

void MainWindow::showError(const std::string &text)
{
    host_.journal().write({{"event", "alert"}, {"kind", "error"}, {"text", text}});
    if (auto *dialogs = host_.userDialogs())
        dialogs->alert(UserDialogs::Alert::Error, text);
    reportedEntries_ = host_.journal().entries().size();
    SetStatusText(wxString::FromUTF8(text));
}

void MainWindow::askToOpen()
{
    wxFileDialog chooser(this, Tr("Open"), wxEmptyString, wxEmptyString, DocumentFilter(),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() == wxID_OK)
        openDocument(chooser.GetPath().utf8_string());
}

void MainWindow::openDocument(const std::filesystem::path &file)
{
    try {
        host_.openDocument(file);
    } catch (const std::exception &e) {
        host_.journal().write({{"event", "open"}, {"path", file.string()}, {"error", e.what()}});
        showError(Tr("The document %s cannot be opened: %s",
                     {wxString::FromUTF8(file.string()), wxString::FromUTF8(e.what())})
                      .utf8_string());
        return;
    }
    noteChanges("");
    SetStatusText(Tr("Opened %s", {wxString::FromUTF8(file.string())}));
    refresh();
}

bool MainWindow::askToSaveAs()
{
    const model::Document *doc = host_.documents().current();
    if (!doc)
        return false;
    const std::filesystem::path path = doc->path;
    wxFileDialog chooser(this, Tr("Save As"), wxString::FromUTF8(path.parent_path().string()),
                         wxString::FromUTF8(path.empty() ? doc->title + ".tdoc.json" : path.filename().string()),
                         DocumentFilter(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return chooser.ShowModal() == wxID_OK && saveDocumentAs(chooser.GetPath().utf8_string());
}

bool MainWindow::saveDocumentAs(const std::filesystem::path &file)
{
    model::Document *doc = host_.documents().current();
    if (!doc)
        return false;
    try {
        model::SaveDocument(*doc, file);
    } catch (const FileWriteError &e) {
        showError(Tr("cannot write %s: %s",
                     {wxString::FromUTF8(e.file), wxString::FromUTF8(Shown(e.reason, kSystemCatalog))})
                      .utf8_string());
        return false;
    } catch (const std::exception &e) {
        showError(e.what());
        return false;
    }
    host_.journal().write({{"event", "save"}, {"path", file.string()}});
    noteChanges("");
    SetStatusText(Tr("Saved %s", {wxString::FromUTF8(file.string())}));
    refresh();
    return true;
}

void MainWindow::closeDocument()
{
    const model::Document *doc = host_.documents().current();
    if (!doc)
        return;
    if (doc->modified) {
        wxMessageDialog ask(this,
                            Tr("Save the changes to \u201C%s\u201D before closing?", {wxString::FromUTF8(doc->title)}),
                            "Plughost", wxYES_NO | wxCANCEL | wxICON_QUESTION);
        ask.SetYesNoCancelLabels(Tr("&Save"), Tr("Do&n't Save"), Tr("Cancel"));
        const int answer = ask.ShowModal();
        if (answer == wxID_CANCEL)
            return;
        if (answer == wxID_YES) {
            if (!(doc->path.empty() ? askToSaveAs() : saveDocumentAs(doc->path)))
                return;
        }
    }
    const std::string title = doc->title;
    host_.documents().close(doc->id);
    host_.journal().write({{"event", "close-document"}, {"title", title}});
    noteChanges("");
    SetStatusText(Tr("Closed %s", {wxString::FromUTF8(title)}));
    refresh();
}

wxString MainWindow::undoLabel() const
{
    const model::Document *doc = const_cast<Host &>(host_).documents().current();
    if (!doc)
        return {};
    auto steps = undo_.find(doc->id);
    if (steps == undo_.end() || steps->second.empty())
        return {};
    return steps->second.back().label.empty() ? Tr("the last change") : steps->second.back().label;
}

void MainWindow::undo()
{
    model::Document *doc = host_.documents().current();
    if (!doc)
        return;
    auto steps = undo_.find(doc->id);
    if (steps == undo_.end() || steps->second.empty())
        return;
    const wxString label = undoLabel();
    *doc = std::move(steps->second.back().before);
    steps->second.pop_back();
    known_.insert_or_assign(doc->id, *doc);
    host_.journal().write({{"event", "undo"}, {"document", doc->title}, {"step", label.utf8_string()}});
    host_.broadcast(kAIArtSelectionChangedNotifier);
    reportedEntries_ = host_.journal().entries().size();
    SetStatusText(Tr("Undid %s", {label}));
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

// Adds the groups' items with a separator between groups, and the plug-ins' separator items; a
// separator only between two items, never two in a row nor at an end (a group without items, or
// a group of separators, shows nothing).
void MainWindow::addGroups(wxMenu *menu, const std::vector<_AIMenuGroup *> &groups)
{
    auto &all = host_.menus().items();
    bool separate = false;
    auto append = [&](auto &&add) {
        if (separate && menu->GetMenuItemCount() > 0)
            menu->AppendSeparator();
        separate = false;
        add();
    };
    for (auto *group : groups) {
        separate = true;
        for (std::size_t index = 0; index < all.size(); ++index) {
            const _AIMenuItem &item = all[index];
            if (item.group != group)
                continue;
            if (item.text == "-") {
                separate = true;
                continue;
            }
            wxString text = ItemText(item);
            if (!item.subMenu.empty()) {
                auto *sub = new wxMenu;
                addGroups(sub, item.subMenu);
                append([&] { menu->AppendSubMenu(sub, text); });
                continue;
            }
            const int id = kFirstItemId + int(index);
            append([&] {
                if (item.checkable)
                    menu->AppendCheckItem(id, text);
                else
                    menu->Append(id, text);
            });
            items_[id] = const_cast<_AIMenuItem *>(&item);
            shownItems_[&item] = item.checkable;
        }
    }
}

// The host's own items of a menu, before the plug-ins' items.
void MainWindow::addHostItems(wxMenu *menu, const std::string &title)
{
    if (title == "File") {
        menu->Append(wxID_OPEN, Tr("&Open...") + "\tCtrl+O");
        menu->Append(wxID_SAVEAS, Tr("Save &As...") + "\tCtrl+Shift+S");
        menu->Append(wxID_CLOSE, Tr("&Close") + "\tCtrl+W");
    } else if (title == "Edit") {
        menu->Append(wxID_UNDO, Tr("&Undo") + "\tCtrl+Z");
    } else if (title == "Help") {
        auto *plugins = new wxMenu;
        int id = kFirstAboutId;
        for (auto &plugin : host_.plugins()) {
            if (!plugin->started || IsHostCommands(*plugin))
                continue;
            const std::string &name = plugin->name.empty() ? plugin->bundleName : plugin->name;
            plugins->Append(id, wxString::FromUTF8(name + "..."));
            aboutItems_[id++] = plugin.get();
        }
        if (plugins->GetMenuItemCount() > 0)
            menu->AppendSubMenu(plugins, Tr("About &Plug-ins"));
        else
            delete plugins;
    }
}

void MainWindow::buildMenus()
{
    items_.clear();
    aboutItems_.clear();
    shownItems_.clear();
    auto *bar = new wxMenuBar;
    for (auto &[title, groups] : host_.menus().topMenus()) {
        auto *menu = new wxMenu;
        addHostItems(menu, title);
        const std::size_t hostItems = menu->GetMenuItemCount();
        addGroups(menu, groups);
        // The plug-ins' items follow the host's after a separator.
        if (hostItems > 0 && menu->GetMenuItemCount() > hostItems)
            menu->InsertSeparator(hostItems);
        if (title == "File") {
            menu->AppendSeparator();
            menu->Append(wxID_EXIT, Tr("&Quit") + "\tCtrl+Q");
        } else if (menu->GetMenuItemCount() == 0) {
            // A menu without items is left out rather than shown as an empty pop-up.
            delete menu;
            continue;
        }
        bar->Append(menu, Tr(title.c_str()));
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
    const bool document = host_.documents().current() != nullptr;
    for (int id : {wxID_SAVEAS, wxID_CLOSE})
        if (wxMenuItem *entry = GetMenuBar()->FindItem(id))
            entry->Enable(document);
    if (wxMenuItem *entry = GetMenuBar()->FindItem(wxID_UNDO)) {
        const wxString label = undoLabel();
        // TRANSLATORS: the menu command whose change is undone, or "the last change".
        entry->SetItemLabel((label.empty() ? Tr("&Undo") : Tr("&Undo %s", {label})) + "\tCtrl+Z");
        entry->Enable(!label.empty());
    }
}

void MainWindow::fillTree()
{
    tree_->DeleteAllItems();
    wxTreeItemId root = tree_->AddRoot("document");
    auto *doc = host_.documents().current();
    if (!doc) {
        SetTitle("Plughost");
        return;
    }
    SetTitle("Plughost - " + wxString::FromUTF8(doc->title));
    std::vector<wxTreeItemId> selected;
    std::function<void(wxTreeItemId, model::Id)> add = [&](wxTreeItemId parent, model::Id id) {
        const model::Art *a = doc->art(id);
        std::string label = a->isLayerGroup          ? doc->layer(a->layer)->title
                            : a->extra().name.empty() ? Tr(model::DefaultArtName(a->type)).utf8_string()
                                                      : a->extra().name;
        if (a->isLayerGroup && !doc->layer(a->layer)->visible)
            // TRANSLATORS: after the title of a hidden layer in the layer tree.
            label += " " + Tr("(hidden)").utf8_string();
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
