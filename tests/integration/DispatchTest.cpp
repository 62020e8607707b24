// The frame's message dispatch and suite acquisition, with the recording test plug-in linked in
// and the real host. Built once per frame variant; expectations that differ say so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Imports.h"
#include "Common/PluginMain.h"
#include "frame/SuitePointers.h"
#include "host/Host.h"
#include "hostapi/ImportTables.h"
#include "hostapi/AIMenu.h"
#include "PluginUnderTest.h"
#include "plugin/TestPlugin.h"

namespace {

using Calls = std::vector<std::string>;

// Each test gets a fresh host with the plug-in added, and clears the shared recording state: the
// plug-in's call list and behaviour, the acquire counter and every imported suite pointer, so no
// test sees another's leftovers.
class Dispatch : public ::testing::Test {
protected:
    Dispatch() : host_(host::HostOptions{})
    {
        plugin_ = host_.addPlugin(PluginMain, "/opt/plugins/Test.aip");
        testplugin::calls().clear();
        testplugin::behaviour() = {};
        gAcquireCount = 0;
        // Nulling each import row's pointer here is what lets
        // LayeredReleasesEverySuiteAfterAMessage tell a pointer cleared on release from one never
        // set.
        for (auto &row : Imports())
            *row.suite = nullptr;
    }
    ~Dispatch() override
    {
        // g points into this test's host blocks, so it is cleared to keep the next test's fixture
        // from seeing it.
        g = nullptr;
    }

    ASErr Send(const char *caller, const char *selector)
    {
        // Zeroing the message leaves every field a handler might read, such as the menu item,
        // null.
        AIMenuMessage message{}; // large enough for every message kind used here
        return host_.send(plugin_, caller, selector, &message);
    }

    // Serve the dialog-manager suites from the host too, so the tools build's release pass
    // does not stop at its first row.
    void HostSuppliesDialogSuites()
    {
        // Each dialog row is registered at its own version, with the address of dialogTable_ as
        // its table, so acquiring and releasing those rows succeeds.
        for (auto &row : kDialogSuiteRows)
            host_.registry().add(row.name, {row.version}, &dialogTable_);
    }

    host::Host host_;
    SPPlugin *plugin_ = nullptr;
    int dialogTable_ = 0;
};

TEST_F(Dispatch, StartupAllocatesGlobalsNamesThePluginAndCallsTheHook)
{
    // A distinctive four-character code shows that startup returns the hook's result unchanged.
    testplugin::behaviour().startupResult = ASErr(FourCC("Hook"));
    EXPECT_EQ(host_.startup(plugin_), ASErr(FourCC("Hook")));
    EXPECT_EQ(testplugin::calls(), Calls{"pluginStartup"});
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(host_.blocks().isLive(g));
    EXPECT_EQ(host_.blocks().tagOf(g), kToolsBuild ? "globals1" : "globals");
    EXPECT_EQ(Frame().basic, host_.basicSuite());
    EXPECT_EQ(Frame().languageTable, nullptr);
    EXPECT_EQ(Frame().languageCount, 0);
    EXPECT_EQ(plugin_->name, kToolsBuild ? "TessalineAI" : "PlyweaveAI");
    EXPECT_EQ(plugin_->options, kToolsBuild ? 2 : 0);
    // Start-up hands the pointer back only on "Unload"; a failed start-up keeps its block.
    EXPECT_EQ(plugin_->globals, nullptr);
    // Zero means start-up released every suite it acquired for the hook.
    EXPECT_EQ(gAcquireCount, 0);
}

TEST_F(Dispatch, FailedGlobalsAllocationSkipsTheHook)
{
    // With allocations refused, start-up returns kSPOutOfMemoryError before pluginStartup, and g
    // stays null; refusal is turned off at once so later host work can allocate.
    host_.blocks().setRefuseAllocations(true);
    EXPECT_EQ(host_.startup(plugin_), kSPOutOfMemoryError);
    host_.blocks().setRefuseAllocations(false);
    EXPECT_TRUE(testplugin::calls().empty());
    EXPECT_EQ(g, nullptr);
}

TEST_F(Dispatch, MessageTable)
{
    // One message: whether the host passes the globals pointer back, the hook calls expected, and
    // whether the message acquires the block suite exactly once.
    struct Case {
        const char *caller;
        const char *selector;
        bool hostHoldsGlobals;
        Calls calls;
        bool acquires;
    };
    // "SP Access" messages reach unload or reload hooks only when the host holds the pointer and
    // never acquire suites; every other caller acquires kAIBlockSuite 1004 once, whatever its
    // selector.
    const Case cases[] = {
        {"SP Access", "Unload", false, {}, false},
        {"SP Access", "Unload", true, {"unloadPluginSuiteFunctions"}, false},
        {"SP Access", "Reload", false, {}, false},
        {"SP Access", "Reload", true, {"reloadPluginSuiteFunctions"}, false},
        {"SP Access", "Other", true, {}, false},
        {"SP Interface", "About", false, {"goAbout"}, true},
        {"SP Interface", "Other", false, {}, true},
        {"AI Menu", "AI Go", false, {"handlePluginCaller AI Menu/AI Go"}, true},
        {"AI Notifier", "AI Notify", true, {"handlePluginCaller AI Notifier/AI Notify"}, true},
    };
    ASSERT_EQ(host_.startup(plugin_), kNoErr);
    PluginGlobals *block = g;
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.caller) + "/" + c.selector + (c.hostHoldsGlobals ? " with globals" : ""));
        testplugin::calls().clear();
        plugin_->globals = c.hostHoldsGlobals ? block : nullptr;
        // Counting before the send makes the difference this one message's acquisitions.
        const int before = host_.registry().acquisitions(kAIBlockSuite, 1004);
        EXPECT_EQ(Send(c.caller, c.selector), kNoErr);
        EXPECT_EQ(testplugin::calls(), c.calls);
        EXPECT_EQ(host_.registry().acquisitions(kAIBlockSuite, 1004) - before, c.acquires ? 1 : 0);
        EXPECT_EQ(gAcquireCount, 0);
        EXPECT_EQ(g, block); // a reload without a pointer keeps the block
    }
    // "Unload" hands the block to the host.
    plugin_->globals = nullptr;
    // With the host's pointer cleared, Unload stores the frame's block into plugin_->globals.
    Send("SP Access", "Unload");
    EXPECT_EQ(plugin_->globals, block);
}

TEST_F(Dispatch, HookResultsAreReturned)
{
    ASSERT_EQ(host_.startup(plugin_), kNoErr);
    testplugin::behaviour().callerResult = 0x7001;
    EXPECT_EQ(Send("AI Menu", "AI Go"), 0x7001);
    testplugin::behaviour().reloadResult = ASErr(FourCC("Rld!"));
    // Reload reaches its hook only when the host holds the globals pointer, so it is set first.
    plugin_->globals = g;
    EXPECT_EQ(Send("SP Access", "Reload"), ASErr(FourCC("Rld!")));
}

TEST_F(Dispatch, ReportedResults)
{
    struct Case {
        ASErr code;
        bool tools;
        bool layered;
    };
    // Tools reports any non-zero code, so 1 and -5 are reported there; layered reports only 2,
    // 0x7001, kSPSuiteNotFoundError and "DOC?"; 0 is reported by neither.
    const Case cases[] = {
        {0, false, false},        {1, true, false},      {2, true, true},           {0x7001, true, true},
        {kSPSuiteNotFoundError, false, true}, {-5, true, false}, {ASErr(FourCC("DOC?")), true, true},
    };
    for (auto &c : cases)
        EXPECT_EQ(ShouldReportError(c.code), kToolsBuild ? c.tools : c.layered) << c.code;
}

TEST_F(Dispatch, NestedMessagesOnlyCount)
{
    ASSERT_EQ(host_.startup(plugin_), kNoErr);
    // This outer acquisition raises gAcquireCount to 1, so the message's own acquire and release
    // are nested and must leave the host's registry untouched.
    acquireSuites(host_.basicSuite()); // e.g. a panel that keeps the suites
    const int acquired = host_.registry().acquisitions(kAIBlockSuite, 1004);
    EXPECT_EQ(Send("AI Menu", "AI Go"), kNoErr);
    EXPECT_EQ(host_.registry().acquisitions(kAIBlockSuite, 1004), acquired);
    // The count is still 1 and sAIBlock still set because the outer acquisition holds the suites
    // until the release below.
    EXPECT_EQ(gAcquireCount, 1);
    EXPECT_NE(sAIBlock, nullptr);
    releaseSuites(host_.basicSuite());
    EXPECT_EQ(gAcquireCount, 0);
}

TEST_F(Dispatch, ShutdownFreesTheGlobalsAndClearsTheHostsPointer)
{
    ASSERT_EQ(host_.startup(plugin_), kNoErr);
    PluginGlobals *block = g;
    plugin_->globals = block;
    testplugin::calls().clear();
    EXPECT_EQ(host_.shutdown(plugin_), kNoErr);
    EXPECT_EQ(g, nullptr);
    EXPECT_FALSE(host_.blocks().isLive(block));
    EXPECT_EQ(plugin_->globals, nullptr);
    // The layered build also calls ExitWxApplication after pluginShutdown; zero live blocks
    // afterwards means nothing else was left allocated.
    if (kToolsBuild)
        EXPECT_EQ(testplugin::calls(), Calls{"pluginShutdown"});
    else
        EXPECT_EQ(testplugin::calls(), (Calls{"pluginShutdown", "ExitWxApplication"}));
    EXPECT_EQ(host_.blocks().liveCount(), 0u);
}

#if TSL_TEST_VARIANT_TOOLS

TEST_F(Dispatch, ToolsRetriesOneVersionLowerAndKeepsIt)
{
    HostSuppliesDialogSuites();
    // Withholding version 1021 makes start-up retry at 1020; one acquisition and none outstanding
    // show it was released at 1020 as well.
    host_.registry().withhold(kAIArtSuite, 1021);
    ASSERT_EQ(host_.startup(plugin_), kNoErr);
    EXPECT_EQ(host_.registry().acquisitions(kAIArtSuite, 1020), 1);
    EXPECT_EQ(host_.registry().outstanding(kAIArtSuite, 1020), 0); // released at 1020
    EXPECT_EQ(sAIArt, nullptr);

    // After the fallback the message asks for 1020 directly: a second acquisition there and none
    // at 1021.
    EXPECT_EQ(Send("AI Menu", "AI Go"), kNoErr);
    EXPECT_EQ(host_.registry().acquisitions(kAIArtSuite, 1021), 0); // no longer asked for
    EXPECT_EQ(host_.registry().acquisitions(kAIArtSuite, 1020), 2);
    EXPECT_EQ(host_.registry().outstanding(kAIArtSuite, 1020), 0);
}

TEST_F(Dispatch, ToolsSkipsSuitesTheHostLacks)
{
    HostSuppliesDialogSuites();
    // Both tag suite versions are withheld, yet the tools build starts and calls its hook.
    host_.registry().withhold(kAITagSuite, 1004);
    host_.registry().withhold(kAITagSuite, 1003);
    EXPECT_EQ(host_.startup(plugin_), kNoErr);
    EXPECT_EQ(testplugin::calls(), Calls{"pluginStartup"});
}

TEST_F(Dispatch, ToolsReleaseStopsAtTheFirstRefusal)
{
    // The host never supplied the dialog-manager suites of the first rows: it refuses their
    // release, so nothing acquired for the message is released and the next message asks again.
    ASSERT_EQ(host_.startup(plugin_), kNoErr);
    EXPECT_EQ(host_.registry().outstanding(kAIBlockSuite, 1004), 1);
    EXPECT_NE(sAIBlock, nullptr);
    EXPECT_EQ(gAcquireCount, 0);
    EXPECT_EQ(Send("AI Menu", "AI Go"), kNoErr);
    // Two acquisitions: one left over from start-up, one asked for again by this message.
    EXPECT_EQ(host_.registry().acquisitions(kAIBlockSuite, 1004), 2);
}

#else

TEST_F(Dispatch, LayeredRefusesEveryMessageWhileASuiteIsMissing)
{
    // A withheld mask suite makes start-up and every later message return kSPSuiteNotFoundError
    // without calling any hook.
    host_.registry().withhold(kAIMaskSuite, 1005);
    EXPECT_EQ(host_.startup(plugin_), kSPSuiteNotFoundError);
    EXPECT_TRUE(testplugin::calls().empty());
    EXPECT_EQ(Send("AI Menu", "AI Go"), kSPSuiteNotFoundError);
    EXPECT_TRUE(testplugin::calls().empty());
    // Everything acquired before the missing row was released again.
    EXPECT_EQ(host_.registry().outstanding(kAIContextSuite, 1010), 0);
    EXPECT_EQ(gAcquireCount, 0);
}

TEST_F(Dispatch, LayeredRefusesWhenADialogSuiteIsMissing)
{
    // The test plug-in refuses kADMTrackerSuite, and start-up fails before pluginStartup just as
    // for a missing host suite.
    testplugin::behaviour().refusedWxSuites = {kADMTrackerSuite};
    EXPECT_EQ(host_.startup(plugin_), kSPSuiteNotFoundError);
    EXPECT_TRUE(testplugin::calls().empty());
}

TEST_F(Dispatch, LayeredReleasesEverySuiteAfterAMessage)
{
    ASSERT_EQ(host_.startup(plugin_), kNoErr);
    // After start-up every import row is released at its own version and its pointer nulled.
    for (auto &row : Imports()) {
        EXPECT_EQ(host_.registry().outstanding(row.name, row.version), 0) << row.name;
        EXPECT_EQ(*row.suite, nullptr) << row.name;
    }
}

#endif

} // namespace
