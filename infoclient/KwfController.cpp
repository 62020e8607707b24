/*
 * Drives the information client's table: it reads the launch argument, fetches items through the
 * environment, carries read marks over from the list stored under the save path, and answers the
 * table's questions about displayed rows. createTable is the entry point: analyzeArguments must
 * succeed before loadInfo, which reads under savePath_, and mergeReadMarks needs both oldArray_
 * and the fresh infoArray_. Every row lookup skips hidden items, so a row index counts displayed
 * items only. saveInfo writes infoArray_ back in the keyed form loadInfo reads.
 */
#include "KwfController.h"

#include <charconv>

#include "Utf8.h"
#include "kvws/SystemLog.h"

namespace {

constexpr long kPrefVersion = 1;
constexpr const char *kIllegalParameterKey = "keyIllegalParameter";
constexpr const char *kNoInfoMessageKey = "keyNoInfoMessage";

// The stored list's keys; "%i" items carry the index in decimal.
constexpr const char *kPrefVersionKey = "prefVersion";
constexpr const char *kCountKey = "count";
constexpr const char *kCheckedKey = "checked_";
constexpr const char *kDateKey = "date_";
constexpr const char *kTitleKey = "title_";
constexpr const char *kContentsKey = "contents_";
constexpr const char *kUrlKey = "url_";

std::string indexed(const char *key, long index) { return key + std::to_string(index); }

bool startsWith(const std::string &text, const char *prefix) { return text.rfind(prefix, 0) == 0; }

// Keeps empty parts: "a\t\tb" gives "a", "", "b", and an empty text gives one empty part.
std::vector<std::string> splitAtTabs(const std::string &text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto tab = text.find('\t', start);
        parts.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

std::string textOf(const nlohmann::json &dictionary, const std::string &key)
{
    const auto value = dictionary.find(key);
    return value != dictionary.end() && value->is_string() ? value->get<std::string>() : std::string{};
}

bool booleanOf(const nlohmann::json &dictionary, const std::string &key)
{
    const auto value = dictionary.find(key);
    // Only a stored true gives true; a missing key or a non-boolean value reads as unread.
    return value != dictionary.end() && value->is_boolean() && value->get<bool>();
}

// The integer under the key, when it is one (a boolean or a fraction is not).
std::optional<long> integerOf(const nlohmann::json &dictionary, const char *key)
{
    const auto value = dictionary.find(key);
    if (value == dictionary.end() || !value->is_number_integer())
        return std::nullopt;
    return value->get<long>();
}

// The checkbox value arrives as a number or a text; a text is parsed after its leading spaces ("
// 1" gives 1), and unparsable text or any other alternative gives 0.
long integerValue(const TableValue &value)
{
    if (const long *number = std::get_if<long>(&value))
        return *number;
    if (const std::string *text = std::get_if<std::string>(&value)) {
        long number = 0;
        const auto start = text->find_first_not_of(' ');
        if (start != std::string::npos)
            std::from_chars(text->data() + start, text->data() + text->size(), number);
        return number;
    }
    return 0;
}

} // namespace

KwfController::KwfController(KwfEnvironment environment) : environment_(std::move(environment)) {}

void KwfController::alert(const std::string &title, const char *key) const
{
    environment_.alert(title, environment_.strings->localizedString(key));
}

// Without a table view no double action is set, so double clicks open nothing.
void KwfController::awakeFromNib()
{
    if (tableView_ != nullptr)
        tableView_->setDoubleAction([this] { doubleClickAction(); });
}

// Only "-L:" is read here, from the first argument split at tabs, and the last such part wins. An
// empty code, one over 15 characters, or one with characters other than ASCII letters, digits, "_"
// and "-" gives none, as does an unusable argument.
std::optional<std::string> KwfController::launchLanguage(const std::vector<std::string> &arguments)
{
    const std::string argument = arguments.empty() ? std::string{} : arguments.front();
    if (argument.empty() || argument.size() > kMaxArgumentBytes || !isValidUtf8(argument))
        return std::nullopt;
    std::optional<std::string> language;
    for (const std::string &part : splitAtTabs(argument))
        if (startsWith(part, "-L:"))
            language = part.substr(3);
    constexpr std::size_t kLongestCode = 15;
    if (!language || language->empty() || language->size() > kLongestCode ||
        language->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos)
        return std::nullopt;
    return language;
}

bool KwfController::analyzeArguments()
{
    const std::string argument = environment_.arguments.empty() ? std::string{} : environment_.arguments.front();
    // present, targets and kOptions share one index per required option.
    bool present[4] = {};
    std::string *const targets[4] = {&product_, &version_, &savePath_, &language_};
    static constexpr const char *kOptions[4] = {"-P:", "-V:", "-S:", "-L:"};

    // An argument beyond the limit or not in UTF-8 is as unusable as a missing one.
    if (!argument.empty() && argument.size() <= kMaxArgumentBytes && isValidUtf8(argument)) {
        for (const std::string &part : splitAtTabs(argument)) {
            // Any part beginning "-N" sets new-only mode, whatever follows it.
            if (startsWith(part, "-N")) {
                showNewInfoOnly_ = true;
                continue;
            }
            for (int option = 0; option < 4; ++option) {
                // A repeated option overwrites the earlier value; an empty value still counts as
                // present.
                if (startsWith(part, kOptions[option])) {
                    *targets[option] = part.substr(3);
                    present[option] = true;
                }
            }
        }
    }
    // All four of -P:, -V:, -S: and -L: are needed; otherwise the illegal-parameter alert shows
    // and no table is built.
    if (present[0] && present[1] && present[2] && present[3])
        return true;
    alert("", kIllegalParameterKey);
    return false;
}

bool KwfController::createTable()
{
    if (!analyzeArguments())
        return false;
    loadInfo();
    // infoArray_ is emptied before the environment fills it.
    infoArray_.clear();
    if (!environment_.information(product_, version_, language_, showNewInfoOnly_, infoArray_))
        return false;
    mergeReadMarks();
    // In new-only mode, with every fetched item already read, all are hidden, the count is 0 and
    // no alert shows.
    if (getDisplayedInfoCount() > 0) {
        if (tableView_ != nullptr)
            tableView_->reloadData();
        return true;
    }
    if (!showNewInfoOnly_)
        alert(" ", kNoInfoMessageKey);
    return false;
}

// An item matches a stored one by date and title together, and the first match wins. In new-only
// mode a read item is hidden, so only unread items are displayed. Unmatched items keep the values
// the service gave.
void KwfController::mergeReadMarks()
{
    for (InfoItem &item : infoArray_) {
        for (const InfoItem &old : oldArray_) {
            if (old.date == item.date && old.title == item.title) {
                item.checked = old.checked;
                if (showNewInfoOnly_)
                    item.hidden = old.checked;
                break;
            }
        }
    }
}

// Nothing is read unless prefVersion is exactly 1 and count is a whole number from 1 to
// kMaxStoredItems; a larger count is only logged. An item's missing or mistyped entries read as
// false or empty text.
void KwfController::loadInfo()
{
    oldArray_.clear();
    const auto stored = environment_.defaults->dictionaryForKey(savePath_);
    if (!stored)
        return;
    const auto prefVersion = integerOf(*stored, kPrefVersionKey);
    const auto count = integerOf(*stored, kCountKey);
    if (prefVersion != kPrefVersion || !count || *count < 1)
        return;
    if (*count > kMaxStoredItems) {
        kvws::systemLog("Newsvane: the stored list under \"" + savePath_ + "\" has a count of " + std::to_string(*count)
            + ", more than " + std::to_string(kMaxStoredItems) + "; it is not read");
        return;
    }
    for (long i = 0; i < *count; ++i) {
        InfoItem item;
        item.checked = booleanOf(*stored, indexed(kCheckedKey, i));
        item.date = textOf(*stored, indexed(kDateKey, i));
        item.title = textOf(*stored, indexed(kTitleKey, i));
        item.contents = textOf(*stored, indexed(kContentsKey, i));
        item.url = textOf(*stored, indexed(kUrlKey, i));
        oldArray_.push_back(std::move(item));
    }
}

// An empty save path writes nothing. The hidden flag is not stored, so the next load sees only
// each item's checked mark.
void KwfController::saveInfo()
{
    if (savePath_.empty())
        return;
    nlohmann::json dictionary = nlohmann::json::object();
    dictionary[kPrefVersionKey] = kPrefVersion;
    dictionary[kCountKey] = static_cast<long>(infoArray_.size());
    for (std::size_t index = 0; index < infoArray_.size(); ++index) {
        const InfoItem &item = infoArray_[index];
        const long i = static_cast<long>(index);
        dictionary[indexed(kCheckedKey, i)] = item.checked;
        dictionary[indexed(kDateKey, i)] = item.date;
        dictionary[indexed(kTitleKey, i)] = item.title;
        dictionary[indexed(kContentsKey, i)] = item.contents;
        dictionary[indexed(kUrlKey, i)] = item.url;
    }
    // The whole dictionary replaces the one under savePath_; a failed synchronize is only logged.
    environment_.defaults->setObject(dictionary, savePath_);
    if (!environment_.defaults->synchronize())
        kvws::systemLog("Newsvane: the information list could not be stored in " + environment_.defaults->file().string());
}

long KwfController::getDisplayedInfoCount() const
{
    long count = 0;
    for (const InfoItem &item : infoArray_)
        if (!item.hidden)
            ++count;
    return count;
}

// Walks infoArray_ counting unhidden items: with A, B (hidden), C, row 1 is C. A negative row or
// one past the displayed items gives null.
const InfoItem *KwfController::getDisplayedInfoAtIndex(long row) const
{
    if (row < 0)
        return nullptr;
    long displayed = 0;
    for (const InfoItem &item : infoArray_) {
        if (item.hidden)
            continue;
        if (displayed++ == row)
            return &item;
    }
    return nullptr;
}

InfoItem *KwfController::displayedItem(long row) { return const_cast<InfoItem *>(getDisplayedInfoAtIndex(row)); }

// The checked column gives 1 or 0 as a long; an unknown column or row gives a default TableValue.
TableValue KwfController::tableViewObjectValue(const std::string &column, long row) const
{
    const InfoItem *item = getDisplayedInfoAtIndex(row);
    if (item == nullptr)
        return {};
    if (column == kColumnChecked)
        return item->checked ? 1L : 0L;
    if (column == kColumnDate)
        return item->date;
    if (column == kColumnTitle)
        return item->title;
    return {};
}

void KwfController::tableViewSetObjectValue(const TableValue &value, const std::string &column, long row)
{
    InfoItem *item = displayedItem(row);
    // Only the checked column is editable; other columns and rows past the displayed ones are
    // ignored.
    if (item == nullptr || column != kColumnChecked)
        return;
    item->checked = integerValue(value) != 0;
}

void KwfController::tableViewSelectionDidChange(long row)
{
    // A row with no displayed item clears both fields.
    const InfoItem *item = getDisplayedInfoAtIndex(row);
    if (item == nullptr) {
        if (contentsTextField_ != nullptr)
            contentsTextField_->setStringValue("");
        if (urlTextField_ != nullptr)
            urlTextField_->setStringValue("");
        return;
    }
    if (contentsTextField_ != nullptr)
        contentsTextField_->setStringValue(item->contents);
    if (urlTextField_ != nullptr)
        setHyperlinkWithTextField(*urlTextField_, item->url);
}

void KwfController::setHyperlinkWithTextField(KwfLinkField &field, const std::string &urlString)
{
    // A text that names no absolute address still shows as a link but with an empty address, so
    // doubleClickAction ignores it.
    field.setAttributedStringValue(Hyperlink::hyperlinkFromString(urlString, webAddressFromString(urlString).value_or("")));
}

// Opens the address kept in the URL field's link, not its visible text; only http and https
// addresses with a host reach the environment, and others are logged.
void KwfController::doubleClickAction()
{
    if (urlTextField_ == nullptr)
        return;
    const std::string address = urlTextField_->attributedStringValue().link;
    if (address.empty())
        return;
    if (!isOpenableWebAddress(address)) {
        kvws::systemLog("Newsvane: not opened, only http and https addresses are: " + address);
        return;
    }
    environment_.openWebAddress(address);
}
