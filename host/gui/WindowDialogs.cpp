#include "MainWindow.h"

#include <filesystem>

#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

namespace host::gui {
namespace {

constexpr const char *kAlertCaption = "Plughost";

// "eps;pdf" as the chooser's filter: one entry per extension.
wxString Wildcard(const std::string &filter)
{
    wxString wildcard;
    wxStringTokenizer extensions(wxString::FromUTF8(filter), ";", wxTOKEN_STRTOK);
    while (extensions.HasMoreTokens()) {
        const wxString extension = extensions.GetNextToken().Trim().Trim(false);
        if (!wildcard.empty())
            wildcard += "|";
        wildcard += extension.Upper() + " (*." + extension + ")|*." + extension;
    }
    return wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wildcard;
}

// The folder a chooser starts in: the folder itself, or the folder of a file; empty when neither
// exists, so the chooser picks its own.
wxString StartFolder(const std::string &start)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = start;
    if (!path.empty() && !fs::is_directory(path, ec))
        path = path.parent_path();
    return !path.empty() && fs::is_directory(path, ec) ? wxString::FromUTF8(path.string()) : wxString();
}

// The detail under an alert's text with room to wrap: a path holds no spaces, so a long one
// would make the alert wider than the screen. A zero-width space goes after every "/" and into
// every 64 characters without one (never inside a UTF-8 character).
wxString Wrappable(const std::string &text)
{
    const std::string kBreak = "\u200B";
    std::string out;
    std::size_t run = 0;
    for (const char c : text) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && run >= 64) {
            out += kBreak;
            run = 0;
        }
        out += c;
        if (c == '/' || c == '\n') {
            if (c == '/')
                out += kBreak;
            run = 0;
        } else if (starts) {
            ++run;
        }
    }
    return wxString::FromUTF8(out);
}

class WindowDialogs : public UserDialogs {
public:
    void alert(Alert kind, const std::string &text, const std::string &detail) override
    {
        wxMessageDialog box(parent(), wxString::FromUTF8(text), kAlertCaption,
                            wxOK | (kind == Alert::Error ? wxICON_ERROR : wxICON_INFORMATION));
        if (!detail.empty())
            box.SetExtendedMessage(Wrappable(detail));
        box.ShowModal();
    }

    bool yesNo(const std::string &text) override
    {
        wxMessageDialog box(parent(), wxString::FromUTF8(text), kAlertCaption, wxYES_NO | wxICON_QUESTION);
        return box.ShowModal() == wxID_YES;
    }

    std::optional<std::string> putFile(const std::string &title, const std::string &filter,
                                       const std::string &defaultName, const std::string &startFolder) override
    {
        wxFileDialog chooser(parent(), wxString::FromUTF8(title), StartFolder(startFolder),
                             wxString::FromUTF8(defaultName), Wildcard(filter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (chooser.ShowModal() != wxID_OK)
            return std::nullopt;
        return std::string(chooser.GetPath().utf8_str());
    }

    std::optional<std::string> folder(const std::string &title, const std::string &startFolder) override
    {
        wxDirDialog chooser(parent(), wxString::FromUTF8(title), StartFolder(startFolder),
                            wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        if (chooser.ShowModal() != wxID_OK)
            return std::nullopt;
        return std::string(chooser.GetPath().utf8_str());
    }

private:
    static wxWindow *parent() { return AlertParent(); }
};

} // namespace

// A plug-in's dialog that asks a question puts the alert over itself, not over the main window
// behind it; before the main window shows (the command line's items) there may be neither.
wxWindow *AlertParent()
{
    wxWindow *main = nullptr, *dialog = nullptr;
    for (wxWindow *window : wxTopLevelWindows) {
        if (!window->IsShown() || window->IsBeingDeleted())
            continue;
        if (auto *modal = dynamic_cast<wxDialog *>(window); modal && modal->IsModal())
            dialog = window;
        else if (dynamic_cast<MainWindow *>(window))
            main = window;
    }
    return dialog ? dialog : main;
}

std::unique_ptr<UserDialogs> MakeUserDialogs()
{
    return std::make_unique<WindowDialogs>();
}

} // namespace host::gui
