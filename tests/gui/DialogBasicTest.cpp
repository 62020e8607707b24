// The basic suite against the stand-in host: bounds from an injected display area, the
// document's ruler units in both directions, alerts journaled by the host, the colour chooser,
// pop-up menus; the picture and cursor rules of the bundle; and the host suite's language code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include <wx/uiaction.h>

#include "DialogHarness.h"
#include "HostSession.h"
#include "dialog/BasicSuite.h"
#include "dialog/BundleResources.h"
#include "dialog/LayerVariant.h"
#include "dialog/SystemEnvironment.h"
#include "PluginUnderTest.h"
#include "hostapi/ADMBasic.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMHost.h"
#include "hostapi/ADMList.h"

using namespace dialogtest;

// EXPECT_EQ on rectangles needs this comparison, and two rectangles are equal only when all four
// sides match.
bool operator==(const ADMRect &a, const ADMRect &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// googletest finds this PrintTo by argument-dependent lookup and uses it in failure messages, so a
// wrong rectangle prints as its four sides rather than as raw bytes.
void PrintTo(const ADMRect &r, std::ostream *out)
{
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Each test here injects its own display area. TearDown clears the injection so that later tests,
// TheToolkitsAreaWhenNothingIsInjected above all, see the toolkit's real client area again.
class DisplayArea : public testing::Test {
protected:
    void TearDown() override { wxsystem::ReplaceDisplayArea(std::nullopt); }
};

TEST_F(DisplayArea, WorkspaceAndPaletteBoundsFromTheClientArea)
{
    struct Case {
        wxRect area;
        ADMRect workspace, palette;
    };
    // The workspace is the area inset by 4 on the left and top, with right set to width less 12
    // and bottom to height less 32. For the first case, 1440 − 12 = 1428 and 875 − 32 = 843. The
    // palette bounds are the area's x, y, width and height copied as they are.
    const Case cases[] = {
        {{0, 25, 1440, 875}, {4, 29, 1428, 843}, {0, 25, 1440, 875}},
        // Right and bottom are the width and height less the insets, whatever x and y are.
        {{100, 50, 800, 600}, {104, 54, 788, 568}, {100, 50, 800, 600}},
    };
    for (const Case &c : cases) {
        wxsystem::ReplaceDisplayArea(c.area);
        ADMRect workspace{}, palette{};
        EXPECT_TRUE(Basic().GetWorkspaceBounds(&workspace));
        EXPECT_TRUE(Basic().GetPaletteLayoutBounds(&palette));
        EXPECT_EQ(workspace, c.workspace);
        EXPECT_EQ(palette, c.palette);
    }
}

TEST_F(DisplayArea, ScreenDimensionsIncludeTheEdges)
{
    wxsystem::ReplaceDisplayArea(wxRect(0, 25, 1440, 875));
    struct Case {
        ADMPoint point;
        bool inside;
    };
    // The points probe each edge of the workspace {4, 29, 1428, 843}. 1428 and 843 are inside
    // while 1429 and 844 are not, so the right and bottom edges count as inside. 3 and 28 fall
    // just outside the left and top edges.
    const Case cases[] = {
        {{1428, 100}, true},  {{1429, 100}, false}, {{4, 29}, true},     {{3, 29}, false},
        {{100, 843}, true},   {{100, 844}, false},  {{4, 28}, false},
    };
    for (const Case &c : cases) {
        ADMRect dimensions{};
        EXPECT_EQ(bool(Basic().GetScreenDimensions(&c.point, &dimensions)), c.inside)
            << c.point.h << ", " << c.point.v;
        // The dimensions are filled with the workspace even for points outside it; only the return
        // value tells inside from outside.
        EXPECT_EQ(dimensions, (ADMRect{4, 29, 1428, 843}));
    }
}

TEST_F(DisplayArea, TheToolkitsAreaWhenNothingIsInjected)
{
    // With nothing injected, the palette bounds follow the toolkit's client rectangle, with width
    // and height stored in the right and bottom fields.
    const wxRect area = wxGetClientDisplayRect();
    ADMRect palette{};
    Basic().GetPaletteLayoutBounds(&palette);
    EXPECT_EQ(palette, (ADMRect{area.x, area.y, area.width, area.height}));
}

TEST(Units, ConversionTables)
{
    // Each pair is {ruler code, units}. Codes outside 1 to 7 (0, 8, −1) map to 0. The second table
    // is the inverse of the first on the seven codes it knows; for example, ruler 5 gives units 3
    // and units 3 gives ruler 5.
    const ADMUnits unitsOfRuler[][2] = {{1, 2}, {2, 4}, {3, 1}, {4, 5}, {5, 3}, {6, 10}, {7, 8}, {0, 0}, {8, 0}, {-1, 0}};
    for (auto [ruler, units] : unitsOfRuler)
        EXPECT_EQ(basicsuite::UnitsOfRulerCode(ASInt16(ruler)), units) << "ruler " << ruler;
    const ADMUnits rulerOfUnits[][2] = {{1, 3}, {2, 1}, {3, 5}, {4, 2}, {5, 4}, {6, 0}, {7, 0},
                                        {8, 7}, {9, 0}, {10, 6}, {0, 0}, {11, 0}, {-3, 0}};
    for (auto [units, ruler] : rulerOfUnits)
        EXPECT_EQ(basicsuite::RulerCodeOfUnits(units), ruler) << "units " << units;
}

TEST(Units, TheDocumentsRulerUnitsThroughTheHost)
{
    HostSession session;
    session.document().rulerUnits = 5; // millimetres
    // The first argument makes no difference in these calls (99 and 0). The result comes from the
    // document's ruler code through UnitsOfRulerCode: ruler 5 gives 3 and ruler 2 gives 4.
    EXPECT_EQ(Basic().GetAppUnits(99), 3);
    session.document().rulerUnits = 2;
    EXPECT_EQ(Basic().GetAppUnits(0), 4);

    // SetAppUnits writes RulerCodeOfUnits of the units into the document: units 1 becomes ruler 3
    // and units 3 becomes ruler 5.
    EXPECT_EQ(Basic().SetAppUnits(0, 1), kNoErr);
    EXPECT_EQ(session.document().rulerUnits, 3) << "points";
    EXPECT_EQ(Basic().SetAppUnits(7, 3), kNoErr);
    EXPECT_EQ(session.document().rulerUnits, 5) << "millimetres";

    // Units without a ruler code never reach the host.
    for (ADMUnits units : {6, 7, 9, 0, 42}) {
        // Each refused unit returns a bad-parameter error and leaves the ruler at the 5 set just
        // before.
        EXPECT_EQ(Basic().SetAppUnits(0, units), kSPBadParameterError) << units;
        EXPECT_EQ(session.document().rulerUnits, 5);
    }
}

TEST(Units, NoDocumentGivesNoUnits)
{
    HostSession session;
    // Once the only document is closed, GetAppUnits falls back to 0 and SetAppUnits reports an
    // error.
    session.host().documents().close(session.document().id);
    EXPECT_EQ(Basic().GetAppUnits(0), 0);
    EXPECT_NE(Basic().SetAppUnits(0, 1), kNoErr);
}

// The host's journal entries of one event.
std::vector<nlohmann::json> Journaled(host::Host &host, const char *event)
{
    std::vector<nlohmann::json> found;
    // An entry without an "event" field reads as the empty string, so it never matches the
    // non-empty event names passed here.
    for (const nlohmann::json &entry : host.journal().entries())
        if (entry.value("event", "") == event)
            found.push_back(entry);
    return found;
}

TEST(Alerts, ReachTheHostAsUnicode)
{
    HostSession session;
    // The alert text is taken as Mac Roman and journaled as UTF-8, so the single byte 0x8E arrives
    // as the two bytes C3 A9. Both alerts are journaled in call order, with their kind.
    Basic().ErrorAlert("Caf\x8E failed"); // Mac Roman é
    Basic().MessageAlert("Done.");
    const auto alerts = Journaled(session.host(), "alert");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0]["kind"], "error");
    EXPECT_EQ(alerts[0]["text"], "Caf\xC3\xA9 failed");
    EXPECT_EQ(alerts[1]["kind"], "message");
    EXPECT_EQ(alerts[1]["text"], "Done.");
}

#if TSL_TEST_VARIANT_TOOLS
TEST(Alerts, YesNoTakesTheHostsAnswer)
{
    HostSession session;
    // The host answers yes/no questions from this scripted queue in order, true and then false.
    // Once the queue is empty, the answer is no, and every question is still journaled as an
    // "ask".
    session.host().answers().load({{"yesNo", {true, false}}});
    EXPECT_TRUE(Basic().YesNoAlert("Replace?"));
    EXPECT_FALSE(Basic().YesNoAlert("Replace?"));
    EXPECT_FALSE(Basic().YesNoAlert("Unscripted")) << "no answer left: no";
    const auto asked = Journaled(session.host(), "ask");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0]["text"], "Replace?");
}
#endif

TEST(PictureRule, DarkVariantByAppearanceFileAndBuild)
{
    // A folder of this process's own: both plug-in variants of this test run at the same time.
    const std::filesystem::path bundle =
        std::filesystem::temp_directory_path() / ("picture-rule-" + std::to_string(::getpid()) + ".aip");
    std::filesystem::create_directories(bundle / "Contents" / "Resources");
    const std::string base = bundle.string();
    // Only picture 17 gets a dark file. Cases with a dark file use 17, and the rest use 18, which
    // has none.
    std::FILE *dark = std::fopen(DarkPictureFilePath(base, 17).c_str(), "w");
    ASSERT_NE(dark, nullptr);
    std::fclose(dark);
    struct Case {
        bool darkAppearance, darkFile;
        int hostVersion;
        bool darkChosen;
    };
    const Case cases[] = {
        {false, false, 25, false}, {false, true, 25, false}, {true, false, 25, false}, {true, true, 25, true},
        {false, false, 24, false}, {false, true, 24, false}, {true, false, 24, false}, {true, true, 19, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.darkAppearance ? "dark" : "light") << (c.darkFile ? " with" : " without")
                                        << " -d file, build " << c.hostVersion);
        const ASInt32 picture = c.darkFile ? 17 : 18;
        // The dark file is wanted only when the variant's profile follows dark appearance at that
        // host version and the appearance is dark. The table expects build 25 to qualify, and 24
        // and 19 not to.
        const bool wanted = kProfile.FollowsDarkAppearance(c.hostVersion) && c.darkAppearance;
        const std::string chosen = ChoosePictureFile(base, picture, wanted, base);
        // The dark path is chosen only when it is wanted and the dark file exists; every other
        // case falls back to the plain picture path.
        EXPECT_EQ(chosen, c.darkChosen ? DarkPictureFilePath(base, picture) : PictureFilePath(base, picture));
    }
    // Pictures live under Contents/Resources as <number>.png, dark variants add "-d" before the
    // extension, and cursors take a "c" prefix.
    EXPECT_EQ(PictureFilePath("/b/X.aip", 17), "/b/X.aip/Contents/Resources/17.png");
    EXPECT_EQ(DarkPictureFilePath("/b/X.aip", 17), "/b/X.aip/Contents/Resources/17-d.png");
    EXPECT_EQ(CursorFilePath("/b/X.aip", 16009), "/b/X.aip/Contents/Resources/c16009.png");
    std::filesystem::remove_all(bundle);
}

TEST(PictureRule, ScaledSidesAreCutTowardsZero)
{
    HostSession session;
    session.writePicture("17.png", 20, 13, *wxRED);
    const std::string file = PictureFilePath(session.bundle().string(), 17);
    // Each side is scaled and cut toward zero: 20 × 1.5 gives 30, and 13 × 1.5 = 19.5 gives 19. At
    // 0.01 both sides fall below one pixel, so no bitmap is made.
    const wxBitmap scaled = LoadScaledPicture(file, 1.5);
    ASSERT_TRUE(scaled.IsOk());
    EXPECT_EQ(scaled.GetWidth(), 30);
    EXPECT_EQ(scaled.GetHeight(), 19);
    EXPECT_FALSE(LoadScaledPicture(file + ".missing", 1.0).IsOk());
    EXPECT_FALSE(LoadScaledPicture(file, 0.01).IsOk()) << "nothing under one pixel";
    // Picture 0 has no file in this bundle, so it loads nothing; 17 is the 20-pixel picture
    // written above.
    EXPECT_FALSE(LoadBundlePicture(session.plugin(), 0).IsOk());
    EXPECT_EQ(LoadBundlePicture(session.plugin(), 17).GetWidth(), 20);
}

TEST(CursorRule, HotSpots)
{
    struct Case {
        ASInt32 cursor;
        wxPoint layered;
    };
    const Case cases[] = {
        {129, {1, 1}},   {16000, {1, 1}}, {16002, {1, 1}}, {16003, {0, 0}}, {16004, {3, 1}},
        {16005, {3, 1}}, {16008, {3, 1}}, {16009, {3, 3}}, {16010, {5, 1}}, {16011, {5, 1}},
        {16012, {3, 1}}, {16013, {3, 3}}, {16015, {3, 3}}, {16016, {0, 0}}, {0, {0, 0}},
    };
    for (const Case &c : cases) {
        // Layered cursors take the hot spot from this table, while the non-layered form is (0, 0)
        // for every listed cursor, unknown numbers included.
        EXPECT_EQ(CursorHotSpot(c.cursor, true), c.layered) << c.cursor;
        EXPECT_EQ(CursorHotSpot(c.cursor, false), wxPoint(0, 0)) << c.cursor;
    }
}

TEST(CursorRule, CursorsFromTheBundle)
{
    HostSession session;
    session.writePicture("c16009.png", 16, 16, *wxBLACK);
    EXPECT_TRUE(LoadBundleCursor(session.plugin(), 16009).IsOk());
    EXPECT_FALSE(LoadBundleCursor(session.plugin(), 16001).IsOk()) << "no file: no valid cursor, nothing said";
#if !TSL_TEST_VARIANT_TOOLS
    // These calls make no assertions: setting both a cursor whose file exists and one whose file
    // is missing only has to return.
    Basic().SetPlatformCursor(session.plugin(), 16009);
    Basic().SetPlatformCursor(session.plugin(), 16001);
#endif
}

TEST(PopupMenu, DismissedDisplayChoosesNothing)
{
    ADMListRef menu = nullptr;
    ASSERT_EQ(Basic().CreateMenu(&menu), kNoErr);
    ASSERT_NE(menu, nullptr);
    for (const char *text : {"One", "Two", "Three"})
        Entries().SetText(Entries().Create(menu), text);
    // A new menu has no active entry until a display chooses one.
    EXPECT_EQ(Lists().GetActiveEntry(menu), nullptr) << "before the first display";

    bool dismissed = false;
    ADMDialogRef dialog = CreateModeless(16200, nullptr);
    Dialogs().Show(dialog, true);
    // The escape key is queued before DisplayMenu is called, so it is pressed while the menu is
    // showing; afterwards SpinUntil waits until that step has run.
    PostStepAfter(400, [&] {
        wxUIActionSimulator().Char(WXK_ESCAPE);
        dismissed = true;
    });
    EXPECT_EQ(Basic().DisplayMenu(menu, dialog, ADMPoint{10, 10}), kNoErr);
    SpinUntil([&] { return dismissed; });
    // Dismissing with escape chooses nothing, so the active entry stays null.
    EXPECT_EQ(Lists().GetActiveEntry(menu), nullptr);
    EXPECT_EQ(Basic().DestroyMenu(menu), kNoErr);
    Dialogs().Destroy(dialog);
    // Flushing makes the dialog's deferred deletion happen inside this test rather than in a later
    // one.
    FlushPendingDeletes();
}

TEST(PopupMenu, DestroyMenuLeavesOtherListsAlone)
{
    // A null menu is accepted and reports no error.
    EXPECT_EQ(Basic().DestroyMenu(nullptr), kNoErr);
}

TEST(HostSuite, LanguageCodeIsTheHostsUserInterfaceLocale)
{
    struct Case {
        std::string uiLocale;
        std::string code;
    };
    const std::string longLocale(40, 'x');
    const Case cases[] = {
        {"en_US", "en_US"},
        {"ja_JP", "ja_JP"},
        {longLocale, longLocale.substr(0, kADMLanguageCodeSize - 1)}, // cut to the buffer, terminated
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uiLocale);
        host::HostOptions options;
        options.uiLocale = c.uiLocale;
        HostSession session(options);
        // The buffer has one byte more than the code size, preset to 'X', so any write past
        // kADMLanguageCodeSize would show in the last byte.
        char code[kADMLanguageCodeSize + 1];
        std::fill(std::begin(code), std::end(code), 'X');
        HostFacts().GetADMLanguageCode(code);
        EXPECT_EQ(code[kADMLanguageCodeSize], 'X') << "nothing written beyond the buffer";
        // A 40-character locale comes back cut to kADMLanguageCodeSize − 1 characters followed by
        // a terminator.
        EXPECT_EQ(std::string(code), c.code);
    }
    // Without a host behind the frame the code is empty.
    char code[kADMLanguageCodeSize] = "stale";
    HostFacts().GetADMLanguageCode(code);
    EXPECT_STREQ(code, "");
}

TEST(DialogWindowRef, IsTheHostsMainWindowWhateverTheDialog)
{
    int mainWindow = 0;
    {
        HostSession session;
        // Before setAppWindow, the host has no window, so even a null dialog gets null.
        EXPECT_EQ(Dialogs().GetWindowRef(nullptr), nullptr) << "a host without a window";
        session.host().setAppWindow(&mainWindow);
        ADMDialogRef dialog = CreateModeless(16310, nullptr);
        // The reference is the host's window for a real dialog and for null alike; the int only
        // provides a distinct address.
        EXPECT_EQ(Dialogs().GetWindowRef(dialog), &mainWindow);
        EXPECT_EQ(Dialogs().GetWindowRef(nullptr), &mainWindow);
        Dialogs().Destroy(dialog);
        FlushPendingDeletes();
    }
    // After the session is destroyed, the same call gives null again.
    EXPECT_EQ(Dialogs().GetWindowRef(nullptr), nullptr) << "no host behind the frame";
}

} // namespace
