// The layered-output plug-in's start-up, error table and about box, with the plug-in linked into
// the test and the real host serving it. Each test runs in a process of its own, so every test
// starts the toolkit once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "Common/PluginMain.h"
#include "dialog/ItemSuite.h"
#include "dialog/WxADMDialog.h"
#include "dialog/WxADMItem.h"
#include "layered/plugin/Messages.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMImage.h"
#include "hostapi/ADMItem.h"
#include "hostapi/FourCC.h"
#include "host/Host.h"
#include "LanguageTexts.h"

namespace {

// The code startup returns for a host version the plug-in refuses; the version cases below expect
// it for 15.
constexpr ASErr kUserCanceled = 0x7001;
constexpr int kAboutDialogId = 16054;
// Item ids inside the about box: notifying the link item opens its text as an address, and
// notifying OK closes the box.
constexpr ASInt32 kOkItem = 1, kLinkItem = 6;

class LayeredPlugin : public ::testing::Test {
protected:
    // Builds a fresh host with the given major version, browser command and UI locale, then adds
    // the plug-in from the AI25 bundle whatever the version. Startup is left to each test so it
    // can check the result itself.
    void Start(int major = 25, std::string browser = "true", std::string uiLocale = "en_US")
    {
        host::HostOptions options;
        options.hostVersion = major;
        options.uiLocale = std::move(uiLocale);
        options.browserCommand = std::move(browser);
        host_ = std::make_unique<host::Host>(options);
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane PlyweaveAI25.aip");
    }

    // Only a test that called Start has a host to shut down; host_ stays null otherwise.
    void TearDown() override
    {
        if (host_)
            host_->shutdownAll();
    }

    // Returns the named field of every journal entry with the given event, in journal order. An
    // entry without that field gives an empty string.
    std::vector<std::string> Events(const std::string &event, const std::string &field) const
    {
        std::vector<std::string> values;
        for (auto &entry : host_->journal().entries())
            if (entry.value("event", "") == event)
                values.push_back(entry.value(field, ""));
        return values;
    }

    // Opens the about box through the host and runs the step on it once it shows; a watchdog
    // ends a box that stays open and fails the test.
    void WithAboutBox(const std::function<void(WxADMDialog &)> &step)
    {
        // Both timers run inside the modal loop of host_->about, so they are started before that
        // call. As locals, they stop when this method returns.
        wxTimer poll, watchdog;
        bool stepped = false;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows) {
                auto *dialog = dynamic_cast<WxADMDialog *>(window);
                // stepped makes the step run once only, although the timer keeps firing every 50
                // ms while the box is still closing.
                if (stepped || !dialog || dialog->GetId() != kAboutDialogId || !dialog->IsShown())
                    continue;
                stepped = true;
                step(*dialog);
            }
        });
        // After 20 s the test fails and every modal dialog is ended with cancel, so about returns
        // instead of blocking the test.
        watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            ADD_FAILURE() << "the about box stayed open";
            for (wxWindow *window : wxTopLevelWindows)
                if (auto *dialog = dynamic_cast<wxDialog *>(window); dialog && dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
        });
        poll.Start(50);
        watchdog.StartOnce(20000);
        EXPECT_EQ(host_->about(plugin_), kNoErr);
        // False when no shown dialog with the about id was found before about returned.
        EXPECT_TRUE(stepped);
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
};

// One host major version and the code startup must return for it.
struct VersionCase {
    int major;
    ASErr result;
};

class StartupVersion : public LayeredPlugin, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(StartupVersion, HostsUpToFifteenAreRefusedSilently)
{
    Start(GetParam().major);
    EXPECT_EQ(host_->startup(plugin_), GetParam().result);
    EXPECT_TRUE(Events("alert", "text").empty());
    // The item exists exactly when startup succeeded: there is no item for 15, and one each for 16
    // and 25.
    EXPECT_EQ(host_->menus().findItem("Tessaline Lamina", 1) != nullptr, GetParam().result == kNoErr);
}

INSTANTIATE_TEST_SUITE_P(Hosts, StartupVersion,
                         ::testing::Values(VersionCase{15, kUserCanceled}, VersionCase{16, kNoErr},
                                           VersionCase{25, kNoErr}));

class MenuLanguage : public LayeredPlugin, public ::testing::WithParamInterface<languagetexts::ShippedLanguage> {};

// The menu item shows the language file's caption in every language, converted with the host's
// platform encoding (not as Mac Roman for Russian and Chinese).
TEST_P(MenuLanguage, TheItemShowsTheCaptionOfTheLanguageFile)
{
    Start(25, "true", GetParam().locale);
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    const _AIMenuItem *item = host_->menus().findItem("Tessaline Lamina", 1);
    ASSERT_NE(item, nullptr);
    // A caption converted with the wrong encoding shows here as a mismatch against the language
    // file's text for the locale.
    EXPECT_EQ(item->text, languagetexts::FileText(GetParam(), "<kPlyweeveDlgCaption>"));
}

// Each instance is named by its locale string.
INSTANTIATE_TEST_SUITE_P(Languages, MenuLanguage, ::testing::ValuesIn(languagetexts::kShippedLanguages),
                         [](const auto &info) { return std::string(info.param.locale); });

TEST_F(LayeredPlugin, ErrorTableRowsAndCodesWithoutARow)
{
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    // From application start the plug-in keeps its suites, so its functions work between messages.
    host_->broadcast("AI Application Started Notifier");
    // Codes with a row show their tagged text, 0x7007 shows an empty text, and two rows give fixed
    // English texts. A code without a row gives a generic text with the code in decimal: 0x7123 =
    // 7·4096 + 1·256 + 2·16 + 3 = 28963.
    const struct {
        ASErr code;
        std::string shown;
    } cases[] = {
        {0x7001, Tag2Msg("<kUserCanceledMsg>")},
        {ASErr(FourCC("DOC?")), Tag2Msg("<kNoDocumentErrMsg>")},
        {0x7002, Tag2Msg("<knotFoundMsg>")},
        {0x7003, Tag2Msg("<kOutlineErrorMsg>")},
        {0x7005, Tag2Msg("<kNotSelectAreaErrorMsg>")},
        {ASErr(FourCC("!MEM")), Tag2Msg("<kOutOfMemoryErrorMsg>")},
        {ASErr(FourCC("SEGM")), Tag2Msg("<kFixedOverflowMsg>")},
        {0x7006, Tag2Msg("<kOutlineErrorSelectPictMsg>")},
        {0x7007, ""},
        {0x7008, "The document must have three to five layers, all of them visible."},
        {0x7004, "The language file used by Tessaline is not found."},
        {0x7123, "An error occurred. (Code: 28963)"},
    };
    for (auto &c : cases) {
        // The count is taken before each call, so every code, the empty-text one included, must
        // add exactly one alert.
        const std::size_t before = Events("alert", "text").size();
        ErrorAlert(c.code);
        const auto alerts = Events("alert", "text");
        ASSERT_EQ(alerts.size(), before + 1) << std::hex << c.code;
        // On failure the code is printed in hexadecimal to match the table.
        EXPECT_EQ(alerts.back(), c.shown) << std::hex << c.code;
    }
}

TEST_F(LayeredPlugin, TheAboutBoxLinkOpensTheAddressThroughTheHost)
{
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    WithAboutBox([](WxADMDialog &dialog) {
        // The link is notified first and OK second; the OK notify ends the box, which lets about
        // return.
        itemsuite::WxSendNotify(dialog.ADM_GetItem(kLinkItem)->ToRef(), nullptr);
        itemsuite::WxSendNotify(dialog.ADM_GetItem(kOkItem)->ToRef(), nullptr);
    });
    // Exactly one open-url entry, carrying the address the link holds.
    EXPECT_EQ(Events("open-url", "url"), std::vector<std::string>{"https://www.korvane.example/"});
    EXPECT_TRUE(Events("alert", "text").empty());
}

TEST_F(LayeredPlugin, ALinkTextThatIsNoAddressOpensAndShowsNothing)
{
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    WithAboutBox([](WxADMDialog &dialog) {
        ADMItemRef link = dialog.ADM_GetItem(kLinkItem)->ToRef();
        // The item's text is replaced before the notify, so what opens follows the link's current
        // text; this text must produce neither an open-url entry nor an alert.
        itemsuite::WxSetText(link, "file:///etc/passwd");
        itemsuite::WxSendNotify(link, nullptr);
        itemsuite::WxSendNotify(dialog.ADM_GetItem(kOkItem)->ToRef(), nullptr);
    });
    EXPECT_TRUE(Events("open-url", "url").empty());
    EXPECT_TRUE(Events("alert", "text").empty());
}

// The link is drawn by its own procedure (the dialog layer paints static texts that have one):
// its text in blue, underlined on the row above the bottom edge from the left edge on.
TEST_F(LayeredPlugin, TheAboutBoxLinkIsDrawnAsALink)
{
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    int blue = 0, underline = 0, width = 0;
    WithAboutBox([&](WxADMDialog &dialog) {
        ADMItemRef link = dialog.ADM_GetItem(kLinkItem)->ToRef();
        // The link's own draw procedure is called directly, on an offscreen image the size of the
        // control's client area.
        ADMItemDrawProc draw = sADMItem->GetDrawProc(link);
        ASSERT_NE(draw, nullptr);
        const wxSize size = dialog.ADM_GetItem(kLinkItem)->Control()->GetClientSize();
        width = size.x;
        ADMImageRef image = sADMImage->Create(size.x, size.y);
        draw(link, sADMImage->BeginADMDrawer(image));
        sADMImage->EndADMDrawer(image);
        const std::uint8_t *rgb = sADMImage->BeginBaseAddressAccess(image);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                // The image holds three bytes per pixel in rows of size.x pixels, read as R, G, B.
                // A pixel counts as blue when B is above 200 and R and G are both below 100.
                const std::uint8_t *p = rgb + (y * size.x + x) * 3;
                const bool isBlue = p[2] > 200 && p[0] < 100 && p[1] < 100;
                blue += isBlue;
                // Only blue pixels on the bottom row count toward the underline.
                underline += isBlue && y == size.y - 1;
            }
        sADMImage->EndBaseAddressAccess(image);
        sADMImage->Destroy(image);
        // OK is pressed only after the image is destroyed, which closes the box.
        itemsuite::WxSendNotify(dialog.ADM_GetItem(kOkItem)->ToRef(), nullptr);
    });
    // More blue in total than on the bottom row means text above the line. Over 40 bottom-row
    // pixels means a real line, and fewer than the width means it stops before the right edge.
    EXPECT_GT(blue, underline) << "the text";
    EXPECT_GT(underline, 40) << "the underline";
    EXPECT_LT(underline, width) << "as wide as the text";
}

} // namespace
