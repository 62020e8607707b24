/*
 * Builds the client's wxWidgets window: a table whose rows are read from the controller through a
 * virtual list model, a read-only contents text and a link. The constructor makes the window the
 * controller's table view and hands the controller its two text fields. It also gives the delegate
 * the window and the controller. Table and link events call into the controller, and closing the
 * window is left to the delegate. The destructor clears those connections before the controls go
 * away.
 */
#include "KwfMainWindow.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stockitem.h>
#include <wx/sizer.h>

namespace {

// One table column: its controller identifier, its title key, whether it shows a check box, and
// its width in pixels.
struct ColumnRow {
    const char *identifier;
    const char *titleKey; // in the localised string table
    bool checkBox;
    int width;
};

// The table's columns, in display order.
constexpr ColumnRow kColumns[] = {
    {kColumnChecked, "columnChecked", true, 70},
    {kColumnDate, "columnDate", false, 110},
    {kColumnTitle, "columnTitle", false, 420},
};
// A column's position in kColumns is also its model column number, used by both the model and the
// constructor.
constexpr unsigned kColumnCount = sizeof kColumns / sizeof kColumns[0];

wxString fromUtf8(const std::string &text) { return wxString::FromUTF8(text.data(), text.size()); }

} // namespace

// The table's rows come from the controller, which is the table's data source.
class KwfTableModel : public wxDataViewVirtualListModel {
public:
    explicit KwfTableModel(KwfController &controller) : wxDataViewVirtualListModel(0), controller_(controller) {}

    unsigned GetColumnCount() const override { return kColumnCount; }
    wxString GetColumnType(unsigned column) const override
    {
        // Check-box columns have type "bool", which the toggle renderer expects; any other column
        // is a string.
        return column < kColumnCount && kColumns[column].checkBox ? "bool" : "string";
    }

    void GetValueByRow(wxVariant &variant, unsigned row, unsigned column) const override
    {
        if (column >= kColumnCount) {
            variant = wxString{};
            return;
        }
        const TableValue value = controller_.tableViewObjectValue(kColumns[column].identifier, static_cast<long>(row));
        // A check box is ticked only when the controller returns a nonzero number. A text column
        // whose value is not a string shows empty.
        if (kColumns[column].checkBox)
            variant = std::holds_alternative<long>(value) && std::get<long>(value) != 0;
        else if (const std::string *text = std::get_if<std::string>(&value))
            variant = fromUtf8(*text);
        else
            variant = wxString{};
    }

    // Converts a wx value back to a TableValue: a toggled box becomes 1 or 0, so ticking row 2
    // calls tableViewSetObjectValue(1L, "checked", 2). Any known column reports success; the
    // controller decides what to keep.
    bool SetValueByRow(const wxVariant &variant, unsigned row, unsigned column) override
    {
        if (column >= kColumnCount)
            return false;
        TableValue value;
        if (variant.GetType() == "bool")
            value = variant.GetBool() ? 1L : 0L;
        else if (variant.GetType() == "long")
            value = variant.GetLong();
        else
            value = variant.GetString().utf8_string();
        controller_.tableViewSetObjectValue(value, kColumns[column].identifier, static_cast<long>(row));
        return true;
    }

private:
    KwfController &controller_;
};

// ChangeValue sets the text without raising a text-change event.
void KwfContentsField::setStringValue(const std::string &text) { text_->ChangeValue(fromUtf8(text)); }

void KwfHyperlinkField::setStringValue(const std::string &text)
{
    // Plain text is shown with its other attributes empty or false.
    setAttributedStringValue(AttributedText{text, {}, {}, false});
}

void KwfHyperlinkField::setAttributedStringValue(const AttributedText &text)
{
    // The full value is kept so attributedStringValue can return it; the control itself stores
    // only the label and address.
    value_ = text;
    link_->SetLabel(fromUtf8(text.text));
    link_->SetURL(fromUtf8(text.link));
    // The same colour is used for the normal, visited and hover states, so the link keeps one
    // colour.
    const wxColour colour(text.foreground.red, text.foreground.green, text.foreground.blue);
    link_->SetNormalColour(colour);
    link_->SetVisitedColour(colour);
    link_->SetHoverColour(colour);
    wxFont font = link_->GetFont();
    font.SetUnderlined(text.singleUnderline);
    link_->SetFont(font);
    // The best size is recomputed and the parent laid out again, so a label of a new length gets
    // the room it needs.
    link_->InvalidateBestSize();
    link_->GetParent()->Layout();
    link_->Refresh();
}

KwfMainWindow::KwfMainWindow(KwfController &controller, KwfOnlineInfoAppDelegate &delegate,
    const LocalizedStrings &strings, std::function<void()> quit)
    : wxFrame(nullptr, wxID_ANY, fromUtf8(strings.localizedString("windowTitle")), wxDefaultPosition, wxSize(680, 520)),
      controller_(controller), delegate_(delegate), quit_(std::move(quit))
{
    auto *fileMenu = new wxMenu;
    fileMenu->Append(wxID_EXIT);
    auto *menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, wxGetStockLabel(wxID_FILE));
    SetMenuBar(menuBar);

    auto *panel = new wxPanel(this);
    // Single selection only, so a selection change names at most one row.
    table_ = new wxDataViewCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDV_SINGLE | wxDV_ROW_LINES);
    model_ = new KwfTableModel(controller_);
    table_->AssociateModel(model_);
    for (unsigned column = 0; column < kColumnCount; ++column) {
        const ColumnRow &row = kColumns[column];
        const wxString title = fromUtf8(strings.localizedString(row.titleKey));
        if (row.checkBox)
            table_->AppendToggleColumn(title, column, wxDATAVIEW_CELL_ACTIVATABLE, row.width, wxALIGN_CENTER);
        else
            table_->AppendTextColumn(title, column, wxDATAVIEW_CELL_INERT, row.width);
    }
    contentsText_ = new wxTextCtrl(panel, wxID_ANY, wxString{}, wxDefaultPosition, wxSize(-1, 120),
        wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    link_ = new wxGenericHyperlinkCtrl(panel, wxID_ANY, " ", wxString{}, wxDefaultPosition, wxDefaultSize,
        wxHL_ALIGN_LEFT | wxNO_BORDER);
    // The fields are built once their controls exist, because the members start out with no
    // control.
    contentsField_ = KwfContentsField{contentsText_};
    linkField_ = KwfHyperlinkField{link_};
    // Starts the link with an empty text and no address.
    linkField_.setStringValue("");

    auto *sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(table_, 1, wxEXPAND | wxALL, 8);
    sizer->Add(contentsText_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(link_, 0, wxEXPAND | wxALL, 8);
    panel->SetSizer(sizer);

    // From here on, the controller's reloads and field updates reach this window.
    controller_.setTableView(this);
    controller_.setContentsTextField(&contentsField_);
    controller_.setUrlTextField(&linkField_);
    delegate_.setWindow(this);
    delegate_.setController(&controller_);

    table_->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &KwfMainWindow::onSelectionChanged, this);
    // Activating a row (double-click or Enter) runs the action the controller installed; if none
    // is installed, nothing happens.
    table_->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this](wxDataViewEvent &) {
        if (doubleAction_)
            doubleAction_();
    });
    // A click on the link opens the address the same way as a double-click on its row.
    link_->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent &) { controller_.doubleClickAction(); });
    Bind(wxEVT_CLOSE_WINDOW, &KwfMainWindow::onClose, this);
    // The menu's Exit ends the application through quit_ without closing the window first.
    Bind(wxEVT_MENU, [this](wxCommandEvent &) {
        if (quit_)
            quit_();
    }, wxID_EXIT);
}

KwfMainWindow::~KwfMainWindow()
{
    // The controller and delegate stop pointing at this window before its controls are destroyed,
    // so no later call reaches them.
    controller_.setTableView(nullptr);
    controller_.setContentsTextField(nullptr);
    controller_.setUrlTextField(nullptr);
    delegate_.setWindow(nullptr);
    // Releases the model reference made with new; the table holds its own reference.
    model_->DecRef();
}

void KwfMainWindow::makeKeyAndOrderFront()
{
    Show();
    Raise();
    table_->SetFocus();
}

void KwfMainWindow::reloadData()
{
    // Resets the model to the controller's current row count, so every row is read again from the
    // controller.
    model_->Reset(static_cast<unsigned>(controller_.numberOfRowsInTableView()));
}

void KwfMainWindow::onSelectionChanged(wxDataViewEvent &)
{
    const wxDataViewItem selected = table_->GetSelection();
    // Translates the selected item to its row, or -1 when nothing is selected, as the controller
    // expects.
    controller_.tableViewSelectionDidChange(selected.IsOk() ? static_cast<long>(model_->GetRow(selected)) : -1);
}

void KwfMainWindow::onClose(wxCloseEvent &)
{
    // When the delegate says no, the window stays open, because the close event is neither passed
    // on nor used to destroy the window.
    if (delegate_.applicationShouldTerminateAfterLastWindowClosed())
        Destroy();
}
