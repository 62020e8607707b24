// The window controller of the information client: reads the launch argument, loads the stored
// list, asks the service, carries the read marks over, serves the table and stores the list.
// It talks to its views through the small interfaces below, so it runs without a display.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Hyperlink.h"
#include "InfoItem.h"
#include "KwfInternetAccess.h"
#include "LocalizedStrings.h"
#include "platform/userdefaults/UserDefaults.h"

// A table cell's value: nothing, a number, or a text.
using TableValue = std::variant<std::monostate, long, std::string>;

class KwfTableView {
public:
    virtual ~KwfTableView() = default;
    virtual void reloadData() = 0;
    // The action a double-click on a row runs.
    virtual void setDoubleAction(std::function<void()> action) = 0;
};

class KwfTextField {
public:
    virtual ~KwfTextField() = default;
    virtual void setStringValue(const std::string &text) = 0;
};

class KwfLinkField : public KwfTextField {
public:
    virtual void setAttributedStringValue(const AttributedText &text) = 0;
    virtual AttributedText attributedStringValue() const = 0;
};

// Asks the service: appends the items; false only after an error alert.
using InformationSource = std::function<bool(const std::string &product, const std::string &version,
    const std::string &locale, bool errNotDisplayed, InfoList &items)>;
// Hands an address to the desktop's default handler.
using WebAddressOpener = std::function<void(const std::string &address)>;

struct KwfEnvironment {
    std::vector<std::string> arguments; // the process's arguments after the program path
    platform::userdefaults::UserDefaults *defaults = nullptr;
    const LocalizedStrings *strings = nullptr;
    AlertPanel alert;
    InformationSource information;
    WebAddressOpener openWebAddress;
};

// Column identifiers of the table.
inline constexpr const char *kColumnChecked = "checked";
inline constexpr const char *kColumnDate = "date";
inline constexpr const char *kColumnTitle = "title";

// The longest launch argument read, in UTF-8 bytes.
inline constexpr std::size_t kMaxArgumentBytes = 1023;
// The most items a stored list is read with; a larger count is a damaged store.
inline constexpr long kMaxStoredItems = 1000;

class KwfController {
public:
    explicit KwfController(KwfEnvironment environment);

    // Connections from the window.
    void setTableView(KwfTableView *view) { tableView_ = view; }
    void setContentsTextField(KwfTextField *field) { contentsTextField_ = field; }
    void setUrlTextField(KwfLinkField *field) { urlTextField_ = field; }

    // The language the launch argument names with "-L:" (the last one counts), in which the
    // client shows its own texts: only a plain code of at most 15 letters, digits, "_" and "-",
    // since it also names a folder of the bundle; none for any other value, and for an argument
    // analyzeArguments would not read.
    static std::optional<std::string> launchLanguage(const std::vector<std::string> &arguments);

    void awakeFromNib();
    bool createTable();
    bool analyzeArguments();
    void loadInfo();
    void saveInfo();
    long getDisplayedInfoCount() const;
    const InfoItem *getDisplayedInfoAtIndex(long row) const;

    long numberOfRowsInTableView() const { return getDisplayedInfoCount(); }
    TableValue tableViewObjectValue(const std::string &column, long row) const;
    void tableViewSetObjectValue(const TableValue &value, const std::string &column, long row);
    // `row` is the selected row, or -1 when none is.
    void tableViewSelectionDidChange(long row);
    void setHyperlinkWithTextField(KwfLinkField &field, const std::string &urlString);
    void doubleClickAction();

    const InfoList &infoArray() const { return infoArray_; }
    const InfoList &oldArray() const { return oldArray_; }
    const std::string &product() const { return product_; }
    const std::string &version() const { return version_; }
    const std::string &savePath() const { return savePath_; }
    const std::string &language() const { return language_; }
    bool showNewInfoOnly() const { return showNewInfoOnly_; }

private:
    InfoItem *displayedItem(long row);
    void mergeReadMarks();
    void alert(const std::string &title, const char *key) const;

    KwfEnvironment environment_;
    KwfTableView *tableView_ = nullptr;
    KwfTextField *contentsTextField_ = nullptr;
    KwfLinkField *urlTextField_ = nullptr;
    InfoList infoArray_;
    InfoList oldArray_;
    std::string product_;
    std::string version_;
    std::string savePath_;
    std::string language_;
    bool showNewInfoOnly_ = false;
};
