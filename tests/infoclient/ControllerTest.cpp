// The controller and the delegate without a display: launch argument, merge, stored list, table
// data source, selection, link and double-click, launch and close.
#include <gtest/gtest.h>

#include <fstream>

#include "InfoclientTestSupport.h"
#include "KwfController.h"
#include "KwfOnlineInfoAppDelegate.h"
#include "kvws/SystemLog.h"

namespace {

using nlohmann::json;

// Stands in for the table: it counts reloadData calls so tests can check that createTable reloads
// exactly once, and it keeps the double-click action so a test can fire it as if a user
// double-clicked a row.
class RecordingTable : public KwfTableView {
public:
    void reloadData() override { ++reloads; }
    void setDoubleAction(std::function<void()> action) override { doubleAction = std::move(action); }
    int reloads = 0;
    std::function<void()> doubleAction;
};

// Stands in for a text field by keeping the last value set; a plain string replaces the whole
// attributed value, so the tests always read back what the controller put there last.
class RecordingField : public KwfLinkField {
public:
    void setStringValue(const std::string &text) override { value = AttributedText{text, {}, {}, false}; }
    void setAttributedStringValue(const AttributedText &text) override { value = text; }
    AttributedText attributedStringValue() const override { return value; }
    AttributedText value;
};

// Counts how often the window is brought to the front, which is the only sign the tests use of
// whether the delegate showed it.
class RecordingWindow : public KwfWindow {
public:
    void makeKeyAndOrderFront() override { ++shown; }
    int shown = 0;
};

// Builds one fetched or stored item; the contents are always "about " plus the title, so
// item("2024-01-02", "B") has contents "about B", which the store test reads back, and the address
// defaults to an https one.
InfoItem item(const char *date, const char *title, bool checked = false, const char *url = "https://a.test/x")
{
    InfoItem i;
    i.date = date;
    i.title = title;
    i.contents = std::string{"about "} + title;
    i.url = url;
    i.checked = checked;
    return i;
}

// One launch argument with tab-separated options: -P: product, -S: the storage key that tests also
// store under, -V: version and -L: language; tests put "-N\t" in front of it to turn on the
// new-only mode.
const char *const kFullArgument = "-P:3002\t-S:TessalinePlugin:AI25:ENGLISH\t-V:1.18.0.0\t-L:en";

// Every make() builds a new controller over the same user-defaults file in a fresh temporary
// directory, so whatever store() writes or one controller saves is what the next controller loads.
class Controller : public testing::Test {
protected:
    // dir_ is declared before defaults_, so the directory exists when defaults_ is built from its
    // path; the log sink collects system-log lines for the fixture's lifetime and the destructor
    // resets it so no later test writes into a destroyed vector.
    Controller() : defaults_(dir_.path() / "UserDefaults.json")
    {
        kvws::setSystemLogSink([this](const std::string &line) { log_.push_back(line); });
    }
    ~Controller() override { kvws::setSystemLogSink({}); }

    // Builds a controller whose environment records instead of acting: each alert becomes
    // "title|message", each service query "product|version|locale" with "|silent" added in silent
    // mode, and each opened address is collected. It replaces controller_, so a reference returned
    // by an earlier call is invalid after the next one.
    KwfController &make(std::vector<std::string> arguments)
    {
        KwfEnvironment environment;
        environment.arguments = std::move(arguments);
        environment.defaults = &defaults_;
        environment.strings = &strings_;
        environment.alert = [this](const std::string &title, const std::string &message) {
            alerts_.push_back(title + "|" + message);
        };
        // The fake service appends service_ to the list it is given and then returns
        // serviceSucceeds_, so even a failing call adds the items and only the return value tells
        // the controller that it failed.
        environment.information = [this](const std::string &product, const std::string &version,
                                      const std::string &locale, bool silent, InfoList &items) {
            asked_.push_back(product + "|" + version + "|" + locale + (silent ? "|silent" : ""));
            items.insert(items.end(), service_.begin(), service_.end());
            return serviceSucceeds_;
        };
        environment.openWebAddress = [this](const std::string &address) { opened_.push_back(address); };
        controller_ = std::make_unique<KwfController>(std::move(environment));
        // The table and both text fields are attached before awakeFromNib, as outlets are
        // connected before it runs when a nib loads.
        controller_->setTableView(&table_);
        controller_->setContentsTextField(&contents_);
        controller_->setUrlTextField(&link_);
        controller_->awakeFromNib();
        return *controller_;
    }

    // Writes through a separate UserDefaults instance on the same file and fails the test unless
    // synchronize succeeds, so the value is on disk before the next make() reads it.
    void store(const std::string &key, const json &value)
    {
        platform::userdefaults::UserDefaults writer(defaults_.file());
        writer.setObject(value, key);
        ASSERT_TRUE(writer.synchronize());
    }

    // Reads through a new instance so it sees what a controller saved to the file; a key with no
    // dictionary gives a null json, and any entry looked up in it then compares unequal.
    json stored(const std::string &key) const
    {
        return platform::userdefaults::UserDefaults(defaults_.file()).dictionaryForKey(key).value_or(json{});
    }

    // Produces the layout the controller stores: prefVersion 1, count, and five entries per item
    // with the index as suffix, so two items give checked_0 through url_1; there is no hidden
    // entry.
    static json storedList(const InfoList &items)
    {
        json list = {{"prefVersion", 1}, {"count", items.size()}};
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string n = std::to_string(i);
            list["checked_" + n] = items[i].checked;
            list["date_" + n] = items[i].date;
            list["title_" + n] = items[i].title;
            list["contents_" + n] = items[i].contents;
            list["url_" + n] = items[i].url;
        }
        return list;
    }

    infotest::TempDir dir_;
    platform::userdefaults::UserDefaults defaults_;
    LocalizedStrings strings_;
    RecordingTable table_;
    RecordingField contents_;
    RecordingField link_;
    InfoList service_;
    bool serviceSucceeds_ = true;
    std::vector<std::string> alerts_;
    std::vector<std::string> asked_;
    std::vector<std::string> opened_;
    std::vector<std::string> log_;
    // Declared last so it is destroyed first, while the table, fields and defaults it holds
    // pointers to still exist.
    std::unique_ptr<KwfController> controller_;
};

// Each row gives a launch argument list and what analyzeArguments should report. Only the first
// argument is parsed, options are separated by tabs alone, and unknown options, stray text and
// empty fields are skipped; even "-Nope" turns new-only on. Every failure shows exactly one alert
// with an empty title and the keyIllegalParameter message.
TEST_F(Controller, ArgumentTable)
{
    const struct {
        std::vector<std::string> arguments;
        bool ok;
        const char *product, *version, *savePath, *language;
        bool newOnly;
    } cases[] = {
        {{kFullArgument}, true, "3002", "1.18.0.0", "TessalinePlugin:AI25:ENGLISH", "en", false},
        {{std::string{"-N\t"} + kFullArgument}, true, "3002", "1.18.0.0", "TessalinePlugin:AI25:ENGLISH", "en", true},
        {{"-L:ja\t-V:2\t-S:k\t-P:9\t-N"}, true, "9", "2", "k", "ja", true},       // any order
        {{"-P:\t-V:\t-S:\t-L:"}, true, "", "", "", "", false},                      // empty values are present
        {{"-P:1\t-P:2\t-V:v\t-S:s\t-L:en"}, true, "2", "v", "s", "en", false},       // the last one counts
        {{"-P:1\t-X:9\tjunk\t\t-V:v\t-S:s\t-L:en\t-Nope"}, true, "1", "v", "s", "en", true},
        {{"-P:1\t-V:v\t-S:a:b\tc\t-L:en"}, true, "1", "v", "a:b", "en", false},      // a tab ends a value
        {{"-P:3002\t-V:1.18.0.0\t-L:en"}, false, "", "", "", "", false},             // no -S:
        {{"-P:3002 -S:k -V:1 -L:en"}, false, "", "", "", "", false},                 // spaces do not separate
        {{""}, false, "", "", "", "", false},
        {{}, false, "", "", "", "", false},
        {{"-p:1\t-v:v\t-s:s\t-l:en"}, false, "", "", "", "", false},                 // options are case-sensitive
        {{std::string{kFullArgument} + "\t-X:" + std::string(1000, 'x')}, false, "", "", "", "", false}, // > 1023 bytes
        {{"-P:\xff\t-V:v\t-S:s\t-L:en"}, false, "", "", "", "", false},              // not UTF-8
        {{kFullArgument, "-N"}, true, "3002", "1.18.0.0", "TessalinePlugin:AI25:ENGLISH", "en", false}, // only the first
    };
    // For example "-P:1\t-P:2\t-V:v\t-S:s\t-L:en" gives product "2" because the later -P:
    // overwrites the earlier one, and "-S:a:b\tc" gives save path "a:b" because only a tab ends a
    // value, so the second colon belongs to it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front().substr(0, 60));
        alerts_.clear();
        // A new controller per case keeps values parsed in one case out of the next, and clearing
        // alerts_ leaves each case only its own alert.
        KwfController &controller = make(c.arguments);
        EXPECT_EQ(controller.analyzeArguments(), c.ok);
        if (c.ok) {
            EXPECT_TRUE(alerts_.empty());
            EXPECT_EQ(controller.product(), c.product);
            EXPECT_EQ(controller.version(), c.version);
            EXPECT_EQ(controller.savePath(), c.savePath);
            EXPECT_EQ(controller.language(), c.language);
            EXPECT_EQ(controller.showNewInfoOnly(), c.newOnly);
        } else {
            EXPECT_EQ(alerts_, std::vector<std::string>{"|keyIllegalParameter"});
        }
    }
}

// The language of the client's own texts: the launch's "-L:" when it is a plain code.
TEST(LaunchLanguage, OnlyAPlainCodeOfTheArgumentCounts)
{
    // launchLanguage is static and needs no controller or other option; it yields the value of the
    // last -L: only when that is a short plain code, so "zh_TW" and "pt-BR" pass, while an empty
    // value, "..", a slash, a space, sixteen letters or bytes that are not UTF-8 give nullopt.
    const struct {
        std::vector<std::string> arguments;
        std::optional<std::string> language;
    } cases[] = {
        {{kFullArgument}, "en"},
        {{"-L:en\t-P:1\t-L:ja"}, "ja"}, // the last one counts, the others need not be there
        {{"-L:zh_TW"}, "zh_TW"},
        {{"-L:pt-BR"}, "pt-BR"},
        {{"-L:"}, std::nullopt},
        {{"-L:../ja"}, std::nullopt},
        {{"-L:ja/x"}, std::nullopt},
        {{"-L:ja jp"}, std::nullopt},
        {{"-L:" + std::string(16, 'a')}, std::nullopt},
        {{"-L:\xff"}, std::nullopt},
        {{"-P:1"}, std::nullopt},
        {{}, std::nullopt},
        {{"-P:1", "-L:ja"}, std::nullopt}, // only the first argument is read
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        EXPECT_EQ(KwfController::launchLanguage(c.arguments), c.language);
    }
}

TEST_F(Controller, MergeTable)
{
    // A fetched item is matched to a stored one by both date and title and takes the checked mark
    // of the first stored match; in new-only mode checked items become hidden. createTable returns
    // true only when at least one item stays shown, and it reloads the table once in every case.
    const struct {
        const char *name;
        bool newOnly;
        InfoList old;
        InfoList fetched;
        std::vector<bool> checked;
        std::vector<bool> hidden;
    } cases[] = {
        {"read mark carried over", false, {item("2024-01-01", "A", true)}, {item("2024-01-01", "A")}, {true}, {false}},
        {"new-only hides read", true, {item("2024-01-01", "A", true)}, {item("2024-01-01", "A"), item("2024-01-02", "B")},
            {true, false}, {true, false}},
        {"unread stays shown", true, {item("2024-01-01", "A", false)}, {item("2024-01-01", "A")}, {false}, {false}},
        {"title changed", false, {item("2024-01-01", "A", true)}, {item("2024-01-01", "A2")}, {false}, {false}},
        {"date changed", false, {item("2024-01-01", "A", true)}, {item("2024-01-03", "A")}, {false}, {false}},
        {"first match counts", false, {item("d", "T", false), item("d", "T", true)}, {item("d", "T")}, {false}, {false}},
        {"duplicates both matched", false, {item("d", "T", true)}, {item("d", "T"), item("d", "T")}, {true, true},
            {false, false}},
        {"no stored list", false, {}, {item("d", "T")}, {false}, {false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty old list is stored as an empty object, which the controller loads as no stored
        // items.
        store("TessalinePlugin:AI25:ENGLISH", c.old.empty() ? json::object() : storedList(c.old));
        service_ = c.fetched;
        KwfController &controller = make({(c.newOnly ? std::string{"-N\t"} : std::string{}) + kFullArgument});
        const int reloads = table_.reloads;
        // Worked case "new-only hides read": stored A is checked and A and B are fetched, so A
        // becomes checked and hidden, B stays unchecked and shown, and createTable returns true
        // because B is shown.
        const bool anyShown = std::find(c.hidden.begin(), c.hidden.end(), false) != c.hidden.end();
        EXPECT_EQ(controller.createTable(), anyShown);
        ASSERT_EQ(controller.infoArray().size(), c.fetched.size());
        for (std::size_t i = 0; i < c.fetched.size(); ++i) {
            EXPECT_EQ(controller.infoArray()[i].checked, c.checked[i]) << i;
            EXPECT_EQ(controller.infoArray()[i].hidden, c.hidden[i]) << i;
        }
        EXPECT_EQ(table_.reloads, reloads + 1);
    }
}

// Four ways a start fails, each with createTable returning false.
TEST_F(Controller, StartFailures)
{
    // New-only with everything read: quits silently.
    store("TessalinePlugin:AI25:ENGLISH", storedList({item("d", "T", true)}));
    service_ = {item("d", "T")};
    EXPECT_FALSE(make({std::string{"-N\t"} + kFullArgument}).createTable());
    EXPECT_TRUE(alerts_.empty());
    // In new-only mode the service is asked silently, which the fake records as the "|silent"
    // suffix.
    EXPECT_EQ(asked_.back(), "3002|1.18.0.0|en|silent");

    // Not new-only and nothing to show: the no-information alert with the title " ".
    service_.clear();
    EXPECT_FALSE(make({kFullArgument}).createTable());
    EXPECT_EQ(alerts_, std::vector<std::string>{" |keyNoInfoMessage"});

    // The service failed (it showed its own alert): nothing more.
    alerts_.clear();
    serviceSucceeds_ = false;
    service_ = {item("d", "T")};
    EXPECT_FALSE(make({kFullArgument}).createTable());
    EXPECT_TRUE(alerts_.empty());

    // Illegal argument: the service is not asked.
    asked_.clear();
    // "-P:1" alone has no -S:, so the analysis fails before the service is reached.
    EXPECT_FALSE(make({"-P:1"}).createTable());
    EXPECT_TRUE(asked_.empty());
}

// loadInfo keeps a stored list only when it is a dictionary whose prefVersion is the integer 1 and
// whose count is a positive integer no larger than kMaxStoredItems; anything else loads nothing.
// Inside an accepted list, entries that are missing or of the wrong type read as unchecked or
// empty, and a count beyond the stored entries pads the list with empty items.
TEST_F(Controller, LoadCases)
{
    const InfoList two = {item("2024-01-01", "A", true), item("2024-01-02", "B", false)};
    json wrongTypes = storedList(two);
    wrongTypes["checked_0"] = 1;       // not a boolean: unchecked
    wrongTypes["title_1"] = 42;        // not a text: empty
    wrongTypes.erase("url_0");         // missing: empty
    json countAsText = storedList(two);
    countAsText["count"] = "2";
    json versionAsBool = storedList(two);
    versionAsBool["prefVersion"] = true;
    json longerCount = storedList(two);
    longerCount["count"] = 3;          // entries beyond the stored ones are empty
    json hugeCount = storedList(two);
    // One more than kMaxStoredItems rejects the whole list rather than cutting it down to the
    // bound.
    hugeCount["count"] = kMaxStoredItems + 1;
    json fractionCount = storedList(two);
    fractionCount["count"] = 2.5;

    const struct {
        const char *name;
        json value;
        std::size_t count;
    } cases[] = {
        {"two items", storedList(two), 2},
        {"another prefVersion", [&] { json v = storedList(two); v["prefVersion"] = 2; return v; }(), 0},
        {"count 0", [&] { json v = storedList(two); v["count"] = 0; return v; }(), 0},
        {"count negative", [&] { json v = storedList(two); v["count"] = -4; return v; }(), 0},
        {"count as text", countAsText, 0},
        {"prefVersion as boolean", versionAsBool, 0},
        {"count as fraction", fractionCount, 0},
        {"count beyond the bound", hugeCount, 0},
        {"count beyond the entries", longerCount, 3},
        {"wrong types", wrongTypes, 2},
        {"not a dictionary", json::array({1, 2}), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store("TessalinePlugin:AI25:ENGLISH", c.value);
        KwfController &controller = make({kFullArgument});
        // loadInfo reads under the -S: value, so the arguments are analysed first.
        ASSERT_TRUE(controller.analyzeArguments());
        controller.loadInfo();
        EXPECT_EQ(controller.oldArray().size(), c.count);
    }

    // Traced: checked_0 is 1, not a boolean, so item 0 loads unchecked; url_0 is missing, so its
    // address is empty while its title "A" survives; title_1 is 42, so item 1 has an empty title
    // but still its date.
    store("TessalinePlugin:AI25:ENGLISH", wrongTypes);
    KwfController &controller = make({kFullArgument});
    ASSERT_TRUE(controller.analyzeArguments());
    controller.loadInfo();
    ASSERT_EQ(controller.oldArray().size(), 2u);
    EXPECT_FALSE(controller.oldArray()[0].checked);
    EXPECT_EQ(controller.oldArray()[0].url, "");
    EXPECT_EQ(controller.oldArray()[0].title, "A");
    EXPECT_EQ(controller.oldArray()[1].title, "");
    EXPECT_EQ(controller.oldArray()[1].date, "2024-01-02");
    EXPECT_FALSE(controller.oldArray()[0].hidden);

    // Another key's list is not read.
    store("TessalinePlugin:AI24:ENGLISH", storedList(two));
    store("TessalinePlugin:AI25:ENGLISH", json::object());
    KwfController &other = make({kFullArgument});
    ASSERT_TRUE(other.analyzeArguments());
    other.loadInfo();
    EXPECT_TRUE(other.oldArray().empty());
}

// saveInfo replaces the stored dictionary for the -S: key with the whole current list: hidden
// items are written without any hidden entry, stored items that were not fetched again disappear,
// and lists under other keys stay as they were.
TEST_F(Controller, StoreWritesTheWholeCurrentList)
{
    store("TessalinePlugin:AI25:ENGLISH", storedList({item("2023-05-05", "Gone", true), item("2024-01-01", "A", true)}));
    store("TessalinePlugin:AI23:JAPANESE", storedList({item("x", "kept")}));
    service_ = {item("2024-01-01", "A"), item("2024-01-02", "B")};
    KwfController &controller = make({std::string{"-N\t"} + kFullArgument});
    ASSERT_TRUE(controller.createTable());
    // "A" is read and therefore hidden in new-only mode, which leaves one displayed row.
    EXPECT_EQ(controller.getDisplayedInfoCount(), 1);
    // The value 1L sets the checked mark, so both items end up stored as read.
    controller.tableViewSetObjectValue(1L, kColumnChecked, 0); // row 0 is "B"
    controller.saveInfo();

    const json list = stored("TessalinePlugin:AI25:ENGLISH");
    EXPECT_EQ(list["prefVersion"], 1);
    EXPECT_EQ(list["count"], 2); // the hidden item is stored too; "Gone" is dropped
    EXPECT_EQ(list["title_0"], "A");
    EXPECT_EQ(list["checked_0"], true);
    EXPECT_EQ(list["title_1"], "B");
    EXPECT_EQ(list["checked_1"], true);
    EXPECT_EQ(list["date_1"], "2024-01-02");
    EXPECT_EQ(list["contents_1"], "about B");
    EXPECT_EQ(list["url_1"], "https://a.test/x");
    EXPECT_FALSE(list.contains("hidden_0"));
    EXPECT_FALSE(list.contains("title_2"));
    EXPECT_EQ(stored("TessalinePlugin:AI23:JAPANESE")["title_0"], "kept");

    // No storage key: nothing is written.
    KwfController &keyless = make({"-P:1\t-V:v\t-S:\t-L:en"});
    ASSERT_TRUE(keyless.analyzeArguments());
    keyless.saveInfo();
    EXPECT_FALSE(platform::userdefaults::UserDefaults(defaults_.file()).dictionaryForKey("").has_value());
}

// Rows count only shown items, so with "A" hidden the displayed rows 0 and 1 are infoArray entries
// 1 and 2; the checked column gives a long, the date and title columns give text, and an unknown
// column or a row out of range gives an empty TableValue.
TEST_F(Controller, TableDataSourceAndSelection)
{
    service_ = {item("2024-01-01", "A", false, "https://a.test/a"), item("2024-01-02", "B", false, "mailto:b@x.test"),
        item("2024-01-03", "C", false, "not an address")};
    store("TessalinePlugin:AI25:ENGLISH", storedList({item("2024-01-01", "A", true)}));
    KwfController &controller = make({std::string{"-N\t"} + kFullArgument});
    ASSERT_TRUE(controller.createTable());
    ASSERT_EQ(controller.numberOfRowsInTableView(), 2); // "A" is read and hidden

    EXPECT_EQ(controller.tableViewObjectValue(kColumnChecked, 0), TableValue{0L});
    EXPECT_EQ(controller.tableViewObjectValue(kColumnDate, 0), TableValue{std::string{"2024-01-02"}});
    EXPECT_EQ(controller.tableViewObjectValue(kColumnTitle, 1), TableValue{std::string{"C"}});
    EXPECT_EQ(controller.tableViewObjectValue("other", 0), TableValue{});
    EXPECT_EQ(controller.tableViewObjectValue(kColumnTitle, 2), TableValue{});
    EXPECT_EQ(controller.tableViewObjectValue(kColumnTitle, -1), TableValue{});

    // Editing the checked column of row 1, which is "C", takes the text "1" as checked, 0L as
    // unchecked and 7L as checked again; the title column is not written, and a row past the end
    // changes nothing.
    controller.tableViewSetObjectValue(std::string{"1"}, kColumnChecked, 1);
    EXPECT_TRUE(controller.infoArray()[2].checked);
    controller.tableViewSetObjectValue(0L, kColumnChecked, 1);
    EXPECT_FALSE(controller.infoArray()[2].checked);
    controller.tableViewSetObjectValue(7L, kColumnChecked, 1);
    EXPECT_TRUE(controller.infoArray()[2].checked);
    controller.tableViewSetObjectValue(std::string{"Z"}, kColumnTitle, 1); // other columns are not edited
    EXPECT_EQ(controller.infoArray()[2].title, "C");
    controller.tableViewSetObjectValue(1L, kColumnChecked, 5); // no such row
    EXPECT_EQ(controller.getDisplayedInfoAtIndex(5), nullptr);

    controller.tableViewSelectionDidChange(0);
    EXPECT_EQ(contents_.value.text, "about B");
    EXPECT_EQ(link_.value.text, "mailto:b@x.test");
    EXPECT_EQ(link_.value.link, "mailto:b@x.test");
    EXPECT_EQ(link_.value.foreground, (TextColour{0, 0, 255}));
    EXPECT_TRUE(link_.value.singleUnderline);
    ASSERT_TRUE(table_.doubleAction);
    table_.doubleAction();
    EXPECT_TRUE(opened_.empty()); // only http and https are opened

    // Text that is not an address is shown without any link.
    controller.tableViewSelectionDidChange(1);
    EXPECT_EQ(link_.value.text, "not an address");
    EXPECT_EQ(link_.value.link, "");
    table_.doubleAction();
    EXPECT_TRUE(opened_.empty());

    // Selecting no row clears both fields, after which a double-click opens nothing.
    controller.tableViewSelectionDidChange(-1);
    EXPECT_EQ(contents_.value.text, "");
    EXPECT_EQ(link_.value.text, "");
    EXPECT_EQ(link_.value.link, "");
    table_.doubleAction();
    EXPECT_TRUE(opened_.empty());

    // The double action opens the link that the link field currently holds, so setting an https
    // link directly makes the next double-click open it.
    controller.setHyperlinkWithTextField(link_, "https://a.test/a");
    table_.doubleAction();
    EXPECT_EQ(opened_, std::vector<std::string>{"https://a.test/a"});
}

TEST(WebAddresses, OnlyHttpAndHttpsAreOpened)
{
    for (const char *address : {"http://a.test", "https://a.test/x?y#z", "HTTPS://A.TEST/", "http://127.0.0.1:8080/"})
        EXPECT_TRUE(isOpenableWebAddress(address)) << address;
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b", "ftp://a.test", "http://",
             "https:///path", "http://a b", "", "a.test/x", "smb://server/share"})
        EXPECT_FALSE(isOpenableWebAddress(address)) << address;
    EXPECT_EQ(webAddressFromString("https://a.test/x"), "https://a.test/x");
    EXPECT_EQ(webAddressFromString("no address"), std::nullopt);
    EXPECT_EQ(webAddressFromString("1http://x"), std::nullopt);
}

// After a successful launch the delegate shows the window once and, when the last window closes,
// saves the list and agrees to terminate; after a failed launch closing still terminates but
// stores nothing, and without any launch closing stores nothing either.
TEST_F(Controller, DelegateShowsOnSuccessAndStoresOnlyAfterIt)
{
    RecordingWindow window;
    service_ = {item("2024-01-01", "A")};
    KwfController &controller = make({kFullArgument});
    KwfOnlineInfoAppDelegate delegate;
    delegate.setWindow(&window);
    delegate.setController(&controller);
    delegate.applicationDidFinishLaunching();
    EXPECT_FALSE(delegate.isError());
    EXPECT_EQ(window.shown, 1);
    // Row 0 is marked read before closing, so checked_0 being true afterwards shows that the save
    // happened at close.
    controller.tableViewSetObjectValue(1L, kColumnChecked, 0);
    EXPECT_TRUE(delegate.applicationShouldTerminateAfterLastWindowClosed());
    EXPECT_EQ(stored("TessalinePlugin:AI25:ENGLISH")["checked_0"], true);

    // A failed start stores nothing when the window goes, and never shows it.
    store("TessalinePlugin:AI25:ENGLISH", storedList({item("old", "Old", true)}));
    // An empty service reply makes createTable fail with the no-information alert, so this launch
    // ends in the error state.
    service_.clear();
    KwfController &failing = make({kFullArgument});
    KwfOnlineInfoAppDelegate failed;
    RecordingWindow hidden;
    failed.setWindow(&hidden);
    failed.setController(&failing);
    failed.applicationDidFinishLaunching();
    EXPECT_TRUE(failed.isError());
    EXPECT_EQ(hidden.shown, 0);
    EXPECT_TRUE(failed.applicationShouldTerminateAfterLastWindowClosed());
    EXPECT_EQ(stored("TessalinePlugin:AI25:ENGLISH")["title_0"], "Old");

    // Before any launch nothing is stored either.
    KwfOnlineInfoAppDelegate unlaunched;
    unlaunched.setController(&failing);
    unlaunched.applicationShouldTerminateAfterLastWindowClosed();
    EXPECT_EQ(stored("TessalinePlugin:AI25:ENGLISH")["title_0"], "Old");
}

} // namespace
