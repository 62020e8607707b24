// The about box as a person meets it, on a display with a window manager: its texts read back from
// the toolkit's controls in every host language, Return pressing OK, and the check box's click
// area narrowed to its text. Each test runs in a process of its own, so each starts the toolkit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "Common/PluginMain.h"
#include "LanguageTexts.h"
#include "host/Host.h"
#include "platform/launch/ApplicationLauncher.h"

namespace {

constexpr int kAboutDialogId = 16050;
constexpr int kOkItem = 1, kOnlineInfoButton = 3, kOnlineInfoCheck = 4;

class AboutBox : public ::testing::Test {
protected:
    void Start(const std::string &uiLocale)
    {
        host::HostOptions options;
        options.uiLocale = uiLocale;
        host_ = std::make_unique<host::Host>(options);
        SetLauncher([this](const LaunchRequest &request) {
            launches_.push_back(request);
            return kNoErr;
        });
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
    }

    void TearDown() override
    {
        if (host_)
            host_->shutdownAll();
        SetLauncher({});
    }

    // Opens the about box and runs the step on it once it is shown; a watchdog ends a box that
    // stays open and fails the test.
    void WithAboutBox(const std::function<void(wxDialog &)> &step)
    {
        wxTimer poll, watchdog;
        bool stepped = false;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows) {
                auto *dialog = dynamic_cast<wxDialog *>(window);
                if (stepped || !dialog || dialog->GetId() != kAboutDialogId || !dialog->IsShown())
                    continue;
                stepped = true;
                poll.Stop();
                step(*dialog);
                return;
            }
        });
        watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows)
                if (auto *dialog = dynamic_cast<wxDialog *>(window); dialog && dialog->IsModal()) {
                    ADD_FAILURE() << "the about box stayed open";
                    dialog->EndModal(wxID_CANCEL);
                }
        });
        poll.Start(50);
        watchdog.StartOnce(20000);
        EXPECT_EQ(host_->about(plugin_), kNoErr);
        EXPECT_TRUE(stepped);
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    std::vector<LaunchRequest> launches_;
};

using languagetexts::FileText;
using languagetexts::ShippedLanguage;

class AboutBoxLanguage : public AboutBox, public ::testing::WithParamInterface<ShippedLanguage> {};

TEST_P(AboutBoxLanguage, ShowsEveryTextInTheHostLanguage)
{
    const ShippedLanguage &c = GetParam();
    Start(c.locale);
    std::vector<std::pair<std::string, std::string>> shown; // expected, read back
    WithAboutBox([&](wxDialog &dialog) {
        auto label = [&](int item) { return std::string(dialog.FindWindow(item)->GetLabel().utf8_str()); };
        shown = {{FileText(c, "<kAboutDlgCaption>"), std::string(dialog.GetTitle().utf8_str())},
                 {FileText(c, "<kOKButton>"), label(kOkItem)},
                 {FileText(c, "<kAboutOnlineInfoButton>"), label(kOnlineInfoButton)},
                 {FileText(c, "<kOnlineInfoCheckCheckBox>"), label(kOnlineInfoCheck)}};
        dialog.EndModal(wxID_CANCEL);
    });
    bool nonAscii = false;
    for (auto &[expected, read] : shown) {
        EXPECT_EQ(read, expected);
        for (unsigned char ch : expected)
            nonAscii = nonAscii || ch >= 0x80;
    }
    // The box's English and Italian texts are plain ASCII; every other language's are not.
    EXPECT_EQ(nonAscii, std::string(c.locale) != "en_US" && std::string(c.locale) != "it_IT");
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutBoxLanguage, ::testing::ValuesIn(languagetexts::kShippedLanguages),
                         [](const auto &info) { return std::string(info.param.locale); });

// Return presses OK, the default item, whatever the box was opened with: the box closes, the
// check box's value is stored, and the information client is not started.
TEST_F(AboutBox, ReturnPressesOkAndStartsNoClient)
{
    Start("en_US");
    // The key goes to the focused window: press it only once the window manager has made the
    // box active, which a loaded machine can delay well after the box is shown.
    wxTimer press;
    WithAboutBox([&](wxDialog &dialog) {
        dialog.Raise();
        press.Bind(wxEVT_TIMER, [&dialog, &press](wxTimerEvent &) {
            if (!dialog.IsActive())
                return;
            press.Stop();
            wxUIActionSimulator().Char(WXK_RETURN);
        });
        press.Start(50);
    });
    EXPECT_TRUE(launches_.empty());
    EXPECT_NE(host_->preferences().find("Tessaline", "OnlineInfoCheck"), nullptr); // stored by OK only
}

// The check box takes clicks over its text and 20 pixels more, not over the whole table width.
TEST_F(AboutBox, TheCheckBoxIsNarrowedToItsText)
{
    Start("de_DE");
    int width = 0, textWidth = 0;
    WithAboutBox([&](wxDialog &dialog) {
        auto *check = dynamic_cast<wxCheckBox *>(dialog.FindWindow(kOnlineInfoCheck));
        ASSERT_NE(check, nullptr);
        width = check->GetSize().x - 1; // the layer's rectangles include their right edge
        wxStaticText measure(&dialog, wxID_ANY, check->GetLabel());
        textWidth = measure.GetBestSize().x;
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(width, textWidth + 20);
}

} // namespace
