// The client's window under Xvfb, wired as the program wires it, against a loopback service.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/time.h>

#include <fstream>

#include "InfoclientTestSupport.h"
#include "NewsvaneSession.h"

namespace {

using nlohmann::json;

// The arguments are one tab-separated string. The value after -S equals kKey, under which the
// tests store and read the list.
const char *const kArgument = "-P:3002\t-S:TessalinePlugin:AI25:ENGLISH\t-V:1.18.0.0\t-L:en";
// As a Japanese host starts the client (its list under the same key, so the tests share it).
const char *const kJapaneseArgument = "-P:3002\t-S:TessalinePlugin:AI25:ENGLISH\t-V:1.18.0.0\t-L:ja";
const char *const kKey = "TessalinePlugin:AI25:ENGLISH";

// Toolkit assertions become gtest failures of the running test instead of using the toolkit's own
// handling.
void failOnAssert(const wxString &file, int line, const wxString &function, const wxString &condition, const wxString &message)
{
    ADD_FAILURE() << "toolkit assert " << file.utf8_string() << ":" << line << " " << function.utf8_string() << ": "
                  << condition.utf8_string() << " " << message.utf8_string();
}

class Toolkit : public testing::Environment {
public:
    void SetUp() override
    {
        // An application object is set before wxEntryStart so the toolkit initializes it. wxTheApp
        // in processEvents refers to it.
        wxApp::SetInstance(new wxApp);
        int argc = 1;
        // The program name is copied into a writable array because wxEntryStart takes non-const
        // char pointers.
        char name[] = "infoclient_window_test";
        char *argv[] = {name, nullptr};
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display: run under xvfb-run";
        wxSetAssertHandler(failOnAssert);
        // The image handlers are needed to save the PNG picture taken in the first window test.
        wxInitAllImageHandlers();
    }
    void TearDown() override { wxEntryCleanup(); }
};

// Registering during static initialization makes gtest run SetUp once before the first test and
// TearDown after the last. gtest takes ownership of the object.
const testing::Environment *const kToolkit = testing::AddGlobalTestEnvironment(new Toolkit);

void processEvents()
{
    // Twenty rounds let events posted by one handler be handled in a later round. The count is a
    // fixed bound, not a wait for a condition.
    for (int i = 0; i < 20; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

class ClientWindow : public testing::Test {
protected:
    // The server answers every request with reply_, read at call time, so a test can change the
    // body or status before launching. reply_ is declared before server_, so it exists before the
    // server can call back.
    ClientWindow()
        : server_([this](const infotest::HttpRequest &) { return reply_; })
    {
        infotest::writeSettings(dir_.path() / "Settings.json", server_.port());
        // The three items arrive in this order. Their dates are given as yyyymmdd, and the table
        // shows them as yyyy-mm-dd.
        reply_.body = infotest::itemsReply({
            {"Version 1.18 released", "The new version brings taper presets.", "https://example.test/v118", "20240301"},
            {"Maintenance", "The service pauses on Sunday.", "https://example.test/maint", "20240215"},
            {"Braille guide", "A guide to braille output.", "https://example.test/braille", "20240110"},
        });
    }

    // Alerts are recorded as "title|message", and opened addresses and quit calls are recorded
    // too, so nothing is shown and the process does not exit.
    NewsvaneOptions options(std::vector<std::string> arguments, const char *language = "en")
    {
        NewsvaneOptions o;
        o.arguments = std::move(arguments);
        o.resourcesDir = TSL_NEWSVANE_APP "/Contents/Resources";
        o.settingsFile = dir_.path() / "Settings.json";
        o.defaultsFile = dir_.path() / "UserDefaults.json";
        o.language = language;
        o.alert = [this](const std::string &title, const std::string &message) { alerts_.push_back(title + "|" + message); };
        o.openWebAddress = [this](const std::string &address) { opened_.push_back(address); };
        o.quit = [this] { ++quits_; };
        return o;
    }

    void storeList(const json &list)
    {
        platform::userdefaults::UserDefaults defaults(dir_.path() / "UserDefaults.json");
        defaults.setObject(list, kKey);
        ASSERT_TRUE(defaults.synchronize());
    }

    json stored() const
    {
        // When nothing is stored, an empty JSON value is returned, so a test can index it without
        // the optional throwing.
        return platform::userdefaults::UserDefaults(dir_.path() / "UserDefaults.json").dictionaryForKey(kKey).value_or(json{});
    }

    static json readList()
    {
        // The list from a previous run holds one item, Maintenance, marked read. Its contents
        // "old" differ from the reply, so a stored list that took the new contents shows it was
        // rewritten.
        return {{"prefVersion", 1}, {"count", 1}, {"checked_0", true}, {"date_0", "2024-02-15"}, {"title_0", "Maintenance"},
            {"contents_0", "old"}, {"url_0", "https://example.test/maint"}};
    }

    infotest::TempDir dir_;
    infotest::HttpReply reply_;
    infotest::LoopbackSoapServer server_;
    std::vector<std::string> alerts_;
    std::vector<std::string> opened_;
    int quits_ = 0;
};

// The table's rows, in display order.
wxDataViewItemArray tableRows(wxDataViewCtrl *table)
{
    // The cast relies on the table holding a virtual list model, where row index and item
    // correspond one to one.
    auto *model = static_cast<wxDataViewVirtualListModel *>(table->GetModel());
    wxDataViewItemArray rows;
    for (unsigned row = 0; row < model->GetCount(); ++row)
        rows.push_back(model->GetItem(row));
    return rows;
}

// The window's pixels as the display shows them.
wxImage capture(wxWindow *window)
{
    // The client area is copied from the screen into a memory bitmap. The bitmap is deselected
    // before conversion, so the image holds the finished copy.
    wxClientDC screen(window);
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Counts the strongly blue pixels in the area, clipped to the image: blue above 180, with red and
// green both below 90.
int bluePixels(const wxImage &image, const wxRect &area)
{
    int count = 0;
    for (int y = area.y; y < area.GetBottom() && y < image.GetHeight(); ++y)
        for (int x = area.x; x < area.GetRight() && x < image.GetWidth(); ++x)
            if (image.GetBlue(x, y) > 180 && image.GetRed(x, y) < 90 && image.GetGreen(x, y) < 90)
                ++count;
    return count;
}

TEST_F(ClientWindow, ShowsTheItemsAndStoresTheChecksOnClose)
{
    storeList(readList());
    auto session = std::make_unique<NewsvaneSession>(options({kArgument}));
    ASSERT_TRUE(session->launch());
    EXPECT_TRUE(alerts_.empty());
    KwfMainWindow *window = session->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetTitle(), "Online Information");
    processEvents();

    wxDataViewCtrl *table = window->table();
    wxDataViewModel *model = table->GetModel();
    ASSERT_EQ(table->GetColumnCount(), 3u);
    EXPECT_EQ(table->GetColumn(0)->GetTitle(), "Read");
    EXPECT_EQ(table->GetColumn(1)->GetTitle(), "Date");
    EXPECT_EQ(table->GetColumn(2)->GetTitle(), "Title");
    const wxDataViewItemArray rows = tableRows(table);
    ASSERT_EQ(rows.size(), 3u);
    wxVariant value;
    model->GetValue(value, rows[1], 0);
    // The Maintenance row, second in the reply, comes up checked because the stored list marked it
    // read.
    EXPECT_TRUE(value.GetBool()); // read at the last run
    model->GetValue(value, rows[0], 0);
    EXPECT_FALSE(value.GetBool());
    model->GetValue(value, rows[0], 1);
    EXPECT_EQ(value.GetString(), "2024-03-01");
    model->GetValue(value, rows[2], 2);
    EXPECT_EQ(value.GetString(), "Braille guide");

    // Select the first row as a click does.
    table->Select(rows[0]);
    // Select alone sends no event, so the test sends the selection event that a click produces.
    wxDataViewEvent selection(wxEVT_DATAVIEW_SELECTION_CHANGED, table, rows[0]);
    table->ProcessWindowEvent(selection);
    EXPECT_EQ(window->contentsText()->GetValue(), "The new version brings taper presets.");
    EXPECT_EQ(window->link()->GetLabel(), "https://example.test/v118");
    EXPECT_EQ(window->link()->GetURL(), "https://example.test/v118");
    EXPECT_EQ(window->link()->GetNormalColour(), *wxBLUE);
    EXPECT_TRUE(window->link()->GetFont().GetUnderlined());

    // Check it as the check-box column does, then double-click the row.
    EXPECT_TRUE(model->ChangeValue(wxVariant(true), rows[0], 0));
    model->GetValue(value, rows[0], 0);
    EXPECT_TRUE(value.GetBool());
    wxDataViewEvent activation(wxEVT_DATAVIEW_ITEM_ACTIVATED, table, rows[0]);
    table->ProcessWindowEvent(activation);
    EXPECT_EQ(opened_, std::vector<std::string>{"https://example.test/v118"});
    processEvents();

    // Every other window of the tests opens at the top left of the shared display; the picture
    // is taken away from them, where nothing can cover this one.
    const wxRect screen = wxGetClientDisplayRect();
    const wxPoint place(screen.width / 2, screen.height / 2);
    // The picture is taken only if the window fits at the centre of the display; otherwise the
    // pixel check is skipped.
    if (screen.Contains(wxRect(place, window->GetSize()))) {
        window->Move(place);
        // The link's position is relative to its parent, so the parent's offset within the window
        // is added to reach window client coordinates.
        const wxRect linkArea(window->link()->GetPosition() + window->link()->GetParent()->GetPosition(),
            window->link()->GetSize());
        // The display paints when it gets to it; a busy machine may need a moment.
        wxImage shot;
        // The capture is repeated for up to five seconds, until more than 20 blue pixels appear in
        // the link's area.
        const wxLongLong deadline = wxGetLocalTimeMillis() + 5000;
        do {
            processEvents();
            shot = capture(window);
        } while (bluePixels(shot, linkArea) <= 20 && wxGetLocalTimeMillis() < deadline);
        shot.SaveFile(TSL_BIN_DIR "/../infoclient-window.png", wxBITMAP_TYPE_PNG);
        EXPECT_GT(bluePixels(shot, linkArea), 20) << "the link is drawn in blue";
    }

    EXPECT_EQ(stored()["count"], 1); // nothing stored while the window is open
    window->Close();
    processEvents();
    // Closing the window destroys it, and the session no longer returns it. Closing does not call
    // quit.
    EXPECT_EQ(session->window(), nullptr);
    EXPECT_EQ(quits_, 0);
    // The stored list now holds the three items from the reply. Row 0 is checked by the test, and
    // row 1 keeps its check from the previous run.
    const json list = stored();
    EXPECT_EQ(list["count"], 3);
    EXPECT_EQ(list["checked_0"], true);
    EXPECT_EQ(list["title_0"], "Version 1.18 released");
    EXPECT_EQ(list["checked_1"], true);
    EXPECT_EQ(list["contents_1"], "The service pauses on Sunday.");
    EXPECT_EQ(list["checked_2"], false);
}

TEST_F(ClientWindow, QuittingFromTheMenuStoresNothing)
{
    storeList(readList());
    auto session = std::make_unique<NewsvaneSession>(options({kArgument}));
    ASSERT_TRUE(session->launch());
    KwfMainWindow *window = session->window();
    const wxDataViewItemArray rows = tableRows(window->table());
    ASSERT_EQ(rows.size(), 3u);
    window->table()->GetModel()->ChangeValue(wxVariant(true), rows[2], 0);
    wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
    window->ProcessWindowEvent(quit);
    EXPECT_EQ(quits_, 1);
    session.reset(); // the application ends and takes the window with it
    processEvents();
    EXPECT_EQ(stored(), readList());
}

// Started by a Japanese host, the client shows its Japanese texts although its environment is
// English.
TEST_F(ClientWindow, NewOnlyShowsUnreadItemsAndJapaneseTexts)
{
    storeList(readList());
    // The options ask for English, but -L:ja in the arguments decides the texts. The -N prefix
    // leaves out the Maintenance row, which was read before.
    auto session = std::make_unique<NewsvaneSession>(options({std::string{"-N\t"} + kJapaneseArgument}, "en"));
    ASSERT_TRUE(session->launch());
    KwfMainWindow *window = session->window();
    EXPECT_EQ(window->GetTitle(), wxString::FromUTF8("オンライン情報"));
    EXPECT_EQ(window->table()->GetColumn(1)->GetTitle(), wxString::FromUTF8("日付"));
    EXPECT_EQ(tableRows(window->table()).size(), 2u);
    window->Close();
    processEvents();
    EXPECT_EQ(stored()["count"], 3); // the hidden item is stored with the others
    EXPECT_EQ(stored()["checked_1"], true);
}

// Every case must fail to launch, open no window, and leave the stored list as it was. The alerts
// differ by case: "no items" uses a single space as its title, and "new-only, all read" alerts
// nothing.
TEST_F(ClientWindow, FailedStartsShowNoWindowAndStoreNothing)
{
    storeList(readList());
    const struct {
        const char *name;
        std::string argument;
        const char *language;
        std::string body;
        std::vector<std::string> alerts;
    } cases[] = {
        {"no storage key", "-P:3002\t-V:1.18.0.0\t-L:en", "en", reply_.body,
            {"|Newsvane was started with invalid parameters. Please open it from the plug-in's About box."}},
        {"no items", kArgument, "en", infotest::nilReply(), {" |There is no information at the moment."}},
        {"fault", kJapaneseArgument, "en", infotest::faultReply("down"),
            {"|情報を取得できませんでした。ネットワーク接続を確認して、しばらくしてからもう一度お試しください。"}},
        {"fault, English host", kArgument, "ja", infotest::faultReply("down"),
            {"|The information could not be retrieved. Please check your network connection and try again later."}},
        {"no storage key, Japanese host", "-P:3002\t-V:1.18.0.0\t-L:ja", "en", reply_.body,
            {"|Newsvane の起動パラメータが正しくありません。プラグインのバージョン情報から開いてください。"}},
        {"a language that names no plain folder", "-P:3002\t-V:1.18.0.0\t-L:../ja.lproj/..", "ja", reply_.body,
            {"|Newsvane の起動パラメータが正しくありません。プラグインのバージョン情報から開いてください。"}},
        {"new-only, all read", std::string{"-N\t"} + "-P:3002\t-S:TessalinePlugin:AI25:ENGLISH\t-V:1.18.0.0\t-L:en", "en",
            infotest::itemsReply({{"Maintenance", "x", "https://example.test/maint", "20240215"}}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        alerts_.clear();
        reply_.body = c.body;
        // A body containing "Fault" is sent with status 500, any other body with status 200.
        reply_.status = c.body.find("Fault") != std::string::npos ? 500 : 200;
        // The alert language follows -L in the arguments. A value of -L that is not a plain name
        // falls back to the language in the options, here Japanese.
        auto session = std::make_unique<NewsvaneSession>(options({c.argument}, c.language));
        EXPECT_FALSE(session->launch());
        processEvents();
        EXPECT_EQ(session->window(), nullptr);
        EXPECT_EQ(alerts_, c.alerts);
        session.reset();
        EXPECT_EQ(stored(), readList());
    }
}

} // namespace
