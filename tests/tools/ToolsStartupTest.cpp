// The tools plug-in's start-up, settings and the information client's launch, with the plug-in
// linked into the test and the real host serving it. Each test runs in a process of its own, so
// every test starts the toolkit once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/plugin/About.h"
#include "Common/PluginMain.h"
#include "host/Host.h"
#include "hostapi/AIPreference.h"
#include "infoclient/KwfController.h"
#include "platform/launch/ApplicationLauncher.h"
#include "tools/plugin/PluginGlobals.h"

namespace {

constexpr ASErr kUserCanceled = 0x7001;

class ToolsPlugin : public ::testing::Test {
protected:
    void Start(int major = 25, int minor = 0, const std::string &uiLocale = "en_US")
    {
        host::HostOptions options;
        options.hostVersion = major;
        options.hostMinorVersion = minor;
        options.uiLocale = uiLocale;
        host_ = std::make_unique<host::Host>(options);
        SetLauncher([this](const LaunchRequest &request) {
            launches_.push_back(request);
            return kNoErr;
        });
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
    }

    void TearDown() override
    {
        if (host_)
            host_->shutdownAll();
        SetLauncher({});
    }

    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (auto &entry : host_->journal().entries())
            if (entry.value("event", "") == "alert")
                texts.push_back(entry.value("text", ""));
        return texts;
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    std::vector<LaunchRequest> launches_;
};

struct VersionCase {
    int major, minor;
    ASErr result;
};

class StartupVersion : public ToolsPlugin, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(StartupVersion, OldHostsEndStartupSilently)
{
    Start(GetParam().major, GetParam().minor);
    EXPECT_EQ(host_->startup(plugin_), GetParam().result);
    EXPECT_TRUE(Alerts().empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, StartupVersion,
                         ::testing::Values(VersionCase{13, 9, kUserCanceled}, VersionCase{14, 0, kNoErr},
                                           VersionCase{25, 0, kNoErr}));

TEST_F(ToolsPlugin, AnEmptyStoreGivesEveryDefault)
{
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    EXPECT_STREQ(g->languageName, "ENGLISH");
    EXPECT_FLOAT_EQ(g->extractFrame.offset, 2.8346457f);
    EXPECT_STREQ(g->extractFrame.join, "<kRoundJoinType>");
    EXPECT_FLOAT_EQ(g->extractFrame.miterLimit, 4.0f);
    EXPECT_EQ(g->extractFrame.inside, 1);
    EXPECT_EQ(g->onlineInfo, 1);
    EXPECT_STREQ(g->printOutput.epsFilePath, "");
    EXPECT_EQ(g->printLayerCheck, 0);
    EXPECT_EQ(g->whiteBlack.mode, 2);
    EXPECT_EQ(g->output25D.mode, 1);
    EXPECT_EQ(g->output25D.level, 3);
    EXPECT_EQ(g->output25D.shape, 1);
    EXPECT_EQ(g->output25D.order, 1);
    EXPECT_EQ(g->braille.mode, 1);
    EXPECT_EQ(g->braille.type, 2);
    EXPECT_EQ(g->braille.levelStandard, 1);
    EXPECT_EQ(g->braille.compositeOrderHighSpeed, 1);
    EXPECT_EQ(g->braille.white, 0);
    EXPECT_FLOAT_EQ(g->taper.diameterUpper, 226.77165f);
    EXPECT_FLOAT_EQ(g->taper.diameterLower, 170.07874f);
    EXPECT_FLOAT_EQ(g->taper.mediaHeight, 311.81104f);
    EXPECT_FLOAT_EQ(g->taper.designPosition, 85.03937f);
    for (auto &entry : g->watermark.hotFolderHistory)
        EXPECT_STREQ(entry, "");
    EXPECT_EQ(g->dialogScale, 1.0);
    // Start-up records the language it loaded.
    auto *language = host_->preferences().find("Tessaline", "Language");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(*language, "ENGLISH");
}

TEST_F(ToolsPlugin, TheBrailleTypeFollowsAJapaneseHost)
{
    Start(25, 0, "ja_JP");
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    EXPECT_STREQ(g->languageName, "JAPANESE");
    EXPECT_EQ(g->braille.type, 1);
}

// Stored 2.5D settings outside their ranges start as the 2.5D dialog's defaults (mode 1, level 5,
// shape 1, order 1); the level's range follows the mode.
TEST_F(ToolsPlugin, StoredReliefSettingsOutsideTheirRangesStartAsTheDialogDefaults)
{
    const struct {
        std::int32_t stored[4], started[4]; // mode, level, shape, order
    } cases[] = {
        {{1, 1, 3, 2}, {1, 1, 3, 2}},
        {{2, 5, 2, 1}, {2, 5, 2, 1}},
        {{2, 2, 1, 1}, {2, 5, 1, 1}},
        {{3, 9, 0, 5}, {1, 5, 1, 1}},
        {{0, 4, 4, 0}, {1, 4, 1, 1}},
        {{-1, 0, -2, 3}, {1, 5, 1, 1}},
    };
    const char *keys[] = {"25DTslOutputMode", "25DTslOutputLevel", "25DTslOutputShape", "25DTslOutputOrder"};
    for (auto &c : cases) {
        if (host_) {
            host_->shutdownAll();
            host_.reset();
        }
        Start();
        for (int n = 0; n < 4; ++n)
            host_->preferences().put("Tessaline", keys[n], c.stored[n]);
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
        const std::int32_t started[4] = {g->output25D.mode, g->output25D.level, g->output25D.shape, g->output25D.order};
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(started[n], c.started[n]) << keys[n] << " stored as " << c.stored[n];
    }
}

TEST_F(ToolsPlugin, StoredSettingsReplaceDefaultsAndAFailedReadKeepsTheDefault)
{
    Start();
    auto &prefs = host_->preferences();
    prefs.put("Tessaline", "ExtractFrameOffset", 5.5);
    prefs.put("Tessaline", "TaperDiameterUpper", 200.0);
    prefs.put("Tessaline", "25DTslOutputLevel", 4);
    prefs.put("Tessaline", "WatermarkHotFolderPathHistory3", "/srv/hot");
    prefs.put("Tessaline", "TslEpsFilePath", std::string(3000, 'p'));
    // The reals are read in order: offset, miter limit, upper diameter.
    host_->faults().inject(kAIPreferenceSuite, "GetRealPreference", 3, ASErr(FourCC("PRF!")));
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    EXPECT_FLOAT_EQ(g->extractFrame.offset, 5.5f);
    EXPECT_FLOAT_EQ(g->taper.diameterUpper, 226.77165f);
    EXPECT_EQ(g->output25D.level, 4);
    EXPECT_STREQ(g->watermark.hotFolderHistory[3], "/srv/hot");
    // A stored text longer than its field is cut to the field.
    EXPECT_EQ(std::string(g->printOutput.epsFilePath), std::string(kPathSize - 1, 'p'));
}

TEST_F(ToolsPlugin, ApplicationStartLaunchesTheClientHiddenWhenOnlineInfoIsOn)
{
    Start();
    host_->startupAll();
    ASSERT_EQ(launches_.size(), 1u);
    EXPECT_TRUE(launches_[0].hidden);
    EXPECT_EQ(launches_[0].argument, "-N\t-P:3002\t-S:TessalinePlugin:AI25:ENGLISH\t-V:1.18.0.0\t-L:en");
    EXPECT_EQ(launches_[0].application, TSL_PLUGINS_DIR "/AI25/Newsvane.app");
    EXPECT_EQ(g->launchHidden, 0);
}

TEST_F(ToolsPlugin, ApplicationStartLaunchesNothingWhenOnlineInfoIsOff)
{
    Start();
    host_->preferences().put("Tessaline", "OnlineInfoCheck", false);
    host_->startupAll();
    EXPECT_TRUE(launches_.empty());
}

TEST_F(ToolsPlugin, ShutDownReleasesTheAccessTheLauncherTook)
{
    Start();
    host_->preferences().put("Tessaline", "OnlineInfoCheck", false);
    host_->startupAll();
    EXPECT_EQ(plugin_->accessRefs, 1);
    EXPECT_EQ(host_->shutdown(plugin_), kNoErr);
    EXPECT_EQ(plugin_->accessRefs, 0);
}

TEST_F(ToolsPlugin, AFailedSystemVersionQueryIsReported)
{
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    setenv("TSL_SYSTEM_VERSION", "fail", 1);
    EXPECT_NE(CallOnlineInfo(0), kNoErr);
    setenv("TSL_SYSTEM_VERSION", "10.3", 1);
    EXPECT_EQ(CallOnlineInfo(0), kNoErr); // too old: nothing is started
    unsetenv("TSL_SYSTEM_VERSION");
    EXPECT_TRUE(launches_.empty());
}

TEST_F(ToolsPlugin, LaunchArgumentsReadBackByTheClient)
{
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    struct Case {
        bool automatic;
        const char *language;
        float hostVersion;
        const char *key, *locale;
    };
    const Case cases[] = {
        {false, "ENGLISH", 25, "TessalinePlugin:AI25:ENGLISH", "en"},
        {true, "ENGLISH", 25, "TessalinePlugin:AI25:ENGLISH", "en"},
        {false, "JAPANESE", 24, "TessalinePlugin:AI24:JAPANESE", "ja"},
        {true, "FRENCH", 20.5f, "TessalinePlugin:AI20:FRENCH", "en"},
    };
    for (auto &c : cases) {
        std::strcpy(g->languageName, c.language);
        g->hostMajorVersion = c.hostVersion;
        const std::string argument = OnlineInfoArguments(c.automatic);
        KwfEnvironment environment;
        environment.arguments = {argument};
        environment.alert = [](const std::string &, const std::string &) {};
        KwfController client(environment);
        ASSERT_TRUE(client.analyzeArguments()) << argument;
        EXPECT_EQ(client.product(), "3002");
        EXPECT_EQ(client.version(), "1.18.0.0");
        EXPECT_EQ(client.savePath(), c.key);
        EXPECT_EQ(client.language(), c.locale);
        EXPECT_EQ(client.showNewInfoOnly(), c.automatic);
    }
}

} // namespace

namespace {

// The about box as the host opens it, driven by a dialog script: unchecking the online
// information and pressing OK stores false; closing it any other way stores nothing.
TEST_F(ToolsPlugin, TheAboutBoxStoresTheOnlineInformationCheckOnOk)
{
    const std::string script = ::testing::TempDir() + "about-script.json";
    {
        std::ofstream out(script);
        out << R"({"dialogs": [{"dialog": 16050, "steps": [{"set": 4, "bool": false}, {"press": 1}]},
                              {"dialog": 16050, "steps": [{"set": 4, "bool": true}, {"press": 2}]}]})";
    }
    setenv("PLUGHOST_SCRIPT", script.c_str(), 1);
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    EXPECT_EQ(host_->about(plugin_), kNoErr);
    auto *stored = host_->preferences().find("Tessaline", "OnlineInfoCheck");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, false);
    EXPECT_EQ(g->onlineInfo, 0);
    // Cancelled: the check box was changed but nothing is stored.
    EXPECT_EQ(host_->about(plugin_), kNoErr);
    EXPECT_EQ(*host_->preferences().find("Tessaline", "OnlineInfoCheck"), false);
    unsetenv("PLUGHOST_SCRIPT");
}

} // namespace

#include "tools/plugin/Launcher.h"
#include "tools/plugin/Messages.h"
#include "frame/Language.h"

namespace {

TEST_F(ToolsPlugin, ErrorAlertShowsTheTableMessageOrTheNumberedFallback)
{
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    struct Case {
        ASErr code;
        std::string text;
    };
    char fallback[136];
    std::snprintf(fallback, sizeof fallback, Tag2Msg("<kErrorMsg>"), 0x700D);
    // Every row of the table, by the number the code has.
    const Case cases[] = {
        {0x7001, Tag2Msg("<kUserCanceledMsg>")}, // ErrorAlert itself never filters the cancel code
        {0x7002, Tag2Msg("<kUnknownErrorMsg>")},
        {0x7003, Tag2Msg("<kFileNotFoundMsg>")},
        {0x7004, "The language file used by Tessaline is not found."},
        {0x7005, Tag2Msg("<kImpossibleArtErrMsg>")},
        {0x7006, Tag2Msg("<kImpossibleArt2ErrMsg>")},
        {0x7007, Tag2Msg("<kImpossibleArt3ErrMsg>")},
        {0x7008, Tag2Msg("<kImpossibleArt4ErrMsg>")},
        {ASErr(FourCC("DOC?")), Tag2Msg("<kNoDocumentErrMsg>")},
        {0x7009, Tag2Msg("<kNoDataError2Msg>")},
        {0x700A, Tag2Msg("<kInternetConnectErrMsg>")},
        {0x700B, Tag2Msg("<kNotSpecialLayerMsg>")},
        {0x700C, Tag2Msg("<kNotGradientSpecialLayerMsg>")},
        {0x700E, Tag2Msg("<kMultipleArtboardErrMsg>")},
        {0x700F, Tag2Msg("<kTaperFrameOverErrMsg>")},
        {0x7010, Tag2Msg("<kInIsolationErrMsg>")},
        {0x7011, Tag2Msg("<kNotEnoughLayerErrMsg>")},
        {0x7012, Tag2Msg("<kHotFolderNotFoundErrMsg>")},
        {0x7013, Tag2Msg("<kFillColorNotWhiteErrMsg>")},
        {0x7014, Tag2Msg("<kStrokePaintExistErrMsg>")},
        {0x7015, Tag2Msg("<kHasEffectsArtErrMsg>")},
        {0x7016, Tag2Msg("<kAllSelectArtPrintOffErrMsg>")},
        {0x7017, Tag2Msg("<kAllSelectArtOpenPathErrMsg>")},
        {0x7018, Tag2Msg("<kFileNameTooLongErrMsg>")},
        {0x700D, fallback}, // no row
    };
    for (auto &c : cases) {
        ErrorAlert(c.code);
        ASSERT_FALSE(Alerts().empty());
        EXPECT_EQ(Alerts().back(), c.text) << std::hex << c.code;
    }
    EXPECT_NE(std::string(fallback).find("28685"), std::string::npos); // 0x700D as a number
}

// Every launcher button: its own menu item's command, another plug-in's item by name, or nothing.
TEST_F(ToolsPlugin, LauncherButtonsRunTheirCommands)
{
    // An empty dialog script: the about box behind button 5 is cancelled at once.
    const std::string script = ::testing::TempDir() + "no-dialogs.json";
    std::ofstream(script) << R"({"dialogs": []})";
    setenv("PLUGHOST_SCRIPT", script.c_str(), 1);
    Start();
    ASSERT_EQ(host_->startup(plugin_), kNoErr);
    auto journalRuns = [&] {
        std::vector<std::string> runs;
        for (auto &entry : host_->journal().entries())
            if (entry.value("event", "") == "message" && entry.value("caller", "") == "AI Menu")
                runs.push_back(entry.value("plugin", ""));
        return runs;
    };
    const std::size_t before = journalRuns().size();
    // Buttons 1 and 17 are nobody's; the others run a command, which answers in an alert here.
    for (int button = 1; button <= 17; ++button)
        PanelWindowProc(button);
    // The other plug-ins' items (6, 10, 13, 14) are not installed: nothing is sent for them.
    EXPECT_EQ(journalRuns().size(), before);
    std::size_t notBuilt = 0, noDocument = 0;
    for (auto &text : Alerts()) {
        notBuilt += text.find("not available") != std::string::npos;
        noDocument += text == Tag2Msg("<kNoDocumentErrMsg>");
    }
    EXPECT_EQ(notBuilt, 0u); // 5 is the about box, 7 the settings (cancelled)
    // The cut line (2), the frame extraction (3), the print output (4), the subtract command (8),
    // the white and black layers (9), the braille output (11), the 2.5D output (12), the taper
    // (15) and the watermark (16).
    EXPECT_EQ(noDocument, 9u);
    unsetenv("PLUGHOST_SCRIPT");
}

} // namespace
