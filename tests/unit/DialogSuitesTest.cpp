// The dialog layer's twelve suite tables: what AcquireWxSuite hands out, and the slot map of each
// table in this build. No display: nothing here starts the toolkit.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Common/Imports.h"
#include "dialog/BasicSuite.h"
#include "dialog/DialogSuite.h"
#include "dialog/DrawerSuite.h"
#include "dialog/HostSuite.h"
#include "dialog/ItemSuite.h"
#include "dialog/ListSuite.h"
#include "dialog/WxWrapper.h"
#include "PluginUnderTest.h"
#include "gui/DialogTestPlugin.h"
#include "hostapi/ImportTables.h"

namespace {

// Marks the build variant a slot is filled in. toolsOnly and layeredOnly slots are kept or dropped
// by InThisBuild against kToolsBuild.
enum class Builds { all, toolsOnly, layeredOnly };

// One expected entry of a suite table: the slot index and the function pointer that slot must
// hold.
struct FilledSlot {
    int slot;
    const void *operation;
    Builds builds = Builds::all;
};

// Turns any function pointer into const void *, so operations of different signatures fit one
// vector and compare directly with raw table slots.
template <class Fn>
const void *Op(Fn *fn)
{
    return reinterpret_cast<const void *>(fn);
}

// name and version are the key handed to AcquireWxSuite. slots is the table's length in pointers,
// so every slot from 0 to slots - 1 is checked, the empty ones included.
struct SuiteMap {
    const char *name;
    ASInt32 version;
    std::size_t slots;
    std::vector<FilledSlot> filled;
};

// Slots 25 and 35 are each compiled in only one test variant. Their Builds tag also keeps them out
// of the expected map whenever kToolsBuild disagrees with the tag.
std::vector<FilledSlot> BasicMap()
{
    using namespace basicsuite;
    return {
        {2, Op(WxErrorAlert)},
        {3, Op(WxMessageAlert)},
        {5, Op(WxGetScreenDimensions)},
        {13, Op(WxChooseColor)},
        {14, Op(WxSetAppUnits)},
        {15, Op(WxGetAppUnits)},
        {23, Op(WxGetWorkspaceBounds)},
        {24, Op(WxGetPaletteLayoutBounds)},
#if !TSL_TEST_VARIANT_TOOLS
        {25, Op(WxSetPlatformCursor), Builds::layeredOnly},
#endif
        {30, Op(WxCreateMenu)},
        {31, Op(WxDisplayMenu)},
        {32, Op(WxDestroyMenu)},
#if TSL_TEST_VARIANT_TOOLS
        {35, Op(WxYesNoAlert), Builds::toolsOnly},
#endif
    };
}

// Entries may be listed in any order, since SlotMapsOfThisBuild gathers them into a std::map keyed
// by slot.
std::vector<FilledSlot> DrawerMap()
{
    using namespace drawersuite;
    return {
        {1, Op(WxClear)},          {2, Op(WxGetBoundsRect)},          {15, Op(WxSetRGBColor)},
        {17, Op(WxSetADMColor)},   {19, Op(WxSetDrawMode)},           {21, Op(WxSetFont)},
        {24, Op(WxDrawLine)},      {25, Op(WxDrawPolygon)},           {26, Op(WxFillPolygon)},
        {27, Op(WxDrawRect)},      {28, Op(WxFillRect)},              {30, Op(WxDrawSunkenRect)},
        {31, Op(WxDrawRaisedRect)}, {34, Op(WxFillOval)},             {37, Op(WxDrawResPicture)},
        {38, Op(WxDrawResPictureCentered)}, {46, Op(WxGetTextWidth)}, {49, Op(WxDrawText)},
        {51, Op(WxDrawTextLeft)},  {53, Op(WxDrawTextCentered)},      {63, Op(WxDrawADMImage)},
    };
}

// The using directive makes WxCreate and WxDestroy here name imagesuite's functions, while
// EntryMap's identically named entries come from entrysuite.
std::vector<FilledSlot> ImageMap()
{
    using namespace imagesuite;
    return {
        {0, Op(WxCreate)},
        {1, Op(WxDestroy)},
        {6, Op(WxBeginBaseAddressAccess)},
        {7, Op(WxEndBaseAddressAccess)},
        {8, Op(WxBeginADMDrawer)},
        {9, Op(WxEndADMDrawer)},
    };
}

// Fifteen of the list suite's 35 slots are filled; the rest must read as null.
std::vector<FilledSlot> ListMap()
{
    using namespace listsuite;
    return {
        {2, Op(WxGetItem)},           {7, Op(WxSetDrawProc)},        {9, Op(WxSetTrackProc)},
        {11, Op(WxSetNotifyProc)},    {17, Op(WxSetEntryHeight)},
        {19, Op(WxSetEntryTextRect)}, {20, Op(WxGetEntryTextRect)},  {21, Op(WxInsertEntry)},
        {22, Op(WxRemoveEntry)},      {23, Op(WxGetEntry)},          {24, Op(WxIndexEntry)},
        {27, Op(WxGetActiveEntry)},   {29, Op(WxNumberOfEntries)},   {30, Op(WxNumberOfSelectedEntries)},
        {31, Op(WxSetMask)},
    };
}

// Twenty-five of the entry suite's 44 slots are filled; gaps such as slots 5, 14 and 18 must be
// null.
std::vector<FilledSlot> EntryMap()
{
    using namespace entrysuite;
    return {
        {0, Op(WxCreate)},         {1, Op(WxDestroy)},        {2, Op(WxDefaultDraw)},
        {3, Op(WxDefaultTrack)},   {4, Op(WxDefaultNotify)},  {6, Op(WxGetIndex)},
        {7, Op(WxGetList)},        {8, Op(WxSetID)},          {9, Op(WxGetID)},
        {10, Op(WxSetUserData)},   {11, Op(WxGetUserData)},   {12, Op(WxSelect)},
        {13, Op(WxIsSelected)},    {16, Op(WxEnable)},        {17, Op(WxIsEnabled)},
        {19, Op(WxIsActive)},      {20, Op(WxCheck)},         {22, Op(WxMakeSeparator)},
        {24, Op(WxGetLocalRect)},  {25, Op(WxGetBoundsRect)}, {30, Op(WxInvalidate)},
        {33, Op(WxSetPictureID)},  {34, Op(WxGetPictureID)},  {39, Op(WxSetText)},
        {40, Op(WxGetText)},
    };
}

// The operations each table holds, by slot. A slot not listed is empty.
std::vector<SuiteMap> ExpectedMaps()
{
    using namespace dialogsuite;
    // Rows must follow wxWrapper's order, because SlotMapsOfThisBuild compares them row by row.
    // The item suite's entries are qualified with itemsuite:: because the using directive above
    // would otherwise resolve the shared names to dialogsuite. The icon and dialog group suites
    // list no filled slot, so every one of their slots must be null.
    return {
        {kADMBasicSuite, 5, 36, BasicMap()},
        {kADMDialogSuite, 3, 85,
         {{0, Op(WxCreate)},           {1, Op(WxModal)},           {3, Op(WxDestroy)},
          {4, Op(WxSetDrawProc)},      {5, Op(WxGetDrawProc)},     {6, Op(WxDefaultDraw)},
          {18, Op(WxSetDestroyProc)},  {19, Op(WxGetDestroyProc)}, {20, Op(WxCreateTimer)},
          {22, Op(WxSetUserData)},     {23, Op(WxGetUserData)},    {26, Op(WxGetPluginRef)},
          {27, Op(WxGetWindowRef)},    {30, Op(WxShow)},           {31, Op(WxIsVisible)},
          {36, Op(WxSetLocalRect)},    {37, Op(WxGetLocalRect)},   {38, Op(WxSetBoundsRect)},
          {39, Op(WxGetBoundsRect)},
          {40, Op(WxMove)},            {41, Op(WxSize)},           {46, Op(WxInvalidate)},
          {48, Op(WxUpdate)},          {53, Op(WxSetText)},        {68, Op(WxGetItem)},
          {69, Op(WxCreateItem)},      {73, Op(WxSetDefaultItemID)}, {74, Op(WxGetDefaultItemID)},
          {75, Op(WxSetCancelItemID)}, {76, Op(WxGetCancelItemID)}, {77, Op(WxEndModal)}}},
        {kADMItemSuite, 4, 128,
         {{0, Op(itemsuite::WxCreate)}, {1, Op(itemsuite::WxDestroy)}, {2, Op(itemsuite::WxSetDrawProc)},
         {3, Op(itemsuite::WxGetDrawProc)}, {4, Op(itemsuite::WxDefaultDraw)}, {5, Op(itemsuite::WxSetTrackProc)},
         {6, Op(itemsuite::WxGetTrackProc)}, {7, Op(itemsuite::WxDefaultTrack)}, {8, Op(itemsuite::WxSetMask)},
         {9, Op(itemsuite::WxGetMask)}, {10, Op(itemsuite::WxSetNotifyProc)}, {11, Op(itemsuite::WxGetNotifyProc)},
         {12, Op(itemsuite::WxDefaultNotify)}, {13, Op(itemsuite::WxSendNotify)}, {18, Op(itemsuite::WxCreateTimer)},
         {19, Op(itemsuite::WxAbortTimer)}, {20, Op(itemsuite::WxSetUserData)}, {21, Op(itemsuite::WxGetUserData)},
         {22, Op(itemsuite::WxGetID)}, {23, Op(itemsuite::WxGetDialog)}, {25, Op(itemsuite::WxGetList)},
         {26, Op(itemsuite::WxGetChildItem)}, {28, Op(itemsuite::WxGetPluginRef)},
         {30, Op(itemsuite::WxGetItemType)}, {31, Op(itemsuite::WxSetItemStyle)},
         {32, Op(itemsuite::WxGetItemStyle)}, {33, Op(itemsuite::WxShow)}, {34, Op(itemsuite::WxIsVisible)},
         {35, Op(itemsuite::WxEnable)}, {36, Op(itemsuite::WxIsEnabled)}, {37, Op(itemsuite::WxActivate)},
         {41, Op(itemsuite::WxSetLocalRect)}, {42, Op(itemsuite::WxGetLocalRect)},
         {43, Op(itemsuite::WxSetBoundsRect)}, {44, Op(itemsuite::WxGetBoundsRect)},
         {45, Op(itemsuite::WxGetBestSize)}, {47, Op(itemsuite::WxSize)}, {48, Op(itemsuite::WxLocalToScreenPoint)},
         {49, Op(itemsuite::WxScreenToLocalPoint)}, {50, Op(itemsuite::WxLocalToScreenRect)},
         {51, Op(itemsuite::WxScreenToLocalRect)}, {52, Op(itemsuite::WxInvalidate)}, {54, Op(itemsuite::WxUpdate)},
         {55, Op(itemsuite::WxSetCursorID)}, {56, Op(itemsuite::WxGetCursorID)}, {57, Op(itemsuite::WxSetPictureID)},
         {58, Op(itemsuite::WxGetPictureID)}, {59, Op(itemsuite::WxSetSelectedPictureID)},
         {60, Op(itemsuite::WxGetSelectedPictureID)}, {61, Op(itemsuite::WxSetDisabledPictureID)},
         {62, Op(itemsuite::WxGetDisabledPictureID)}, {63, Op(itemsuite::WxSetTipString)},
         {64, Op(itemsuite::WxGetTipString)}, {70, Op(itemsuite::WxSetFont)}, {71, Op(itemsuite::WxGetFont)},
         {72, Op(itemsuite::WxSetText)}, {73, Op(itemsuite::WxGetText)}, {74, Op(itemsuite::WxGetTextLength)},
         {75, Op(itemsuite::WxSetMaxTextLength)}, {80, Op(itemsuite::WxSetJustify)},
         {81, Op(itemsuite::WxGetJustify)}, {82, Op(itemsuite::WxSetUnits)}, {83, Op(itemsuite::WxGetUnits)},
         {84, Op(itemsuite::WxSetPrecision)}, {85, Op(itemsuite::WxGetPrecision)},
         {86, Op(itemsuite::WxSetBooleanValue)}, {87, Op(itemsuite::WxGetBooleanValue)},
         {88, Op(itemsuite::WxSetIntValue)}, {89, Op(itemsuite::WxGetIntValue)},
         {92, Op(itemsuite::WxSetFloatValue)}, {93, Op(itemsuite::WxGetFloatValue)},
         {94, Op(itemsuite::WxSetMinIntValue)}, {95, Op(itemsuite::WxGetMinIntValue)},
         {98, Op(itemsuite::WxSetMaxIntValue)}, {99, Op(itemsuite::WxGetMaxIntValue)},
         {100, Op(itemsuite::WxSetMinFloatValue)}, {101, Op(itemsuite::WxGetMinFloatValue)},
         {104, Op(itemsuite::WxSetMaxFloatValue)}, {105, Op(itemsuite::WxGetMaxFloatValue)},
         {106, Op(itemsuite::WxSetSmallIncrement)}, {107, Op(itemsuite::WxGetSmallIncrement)},
         {108, Op(itemsuite::WxSetLargeIncrement)}, {109, Op(itemsuite::WxGetLargeIncrement)}}},
        {kADMDrawerSuite, 7, 75, DrawerMap()},
        {kADMNotifierSuite, 1, 4,
         {{0, Op(notifiersuite::WxGetItem)}, {1, Op(notifiersuite::WxGetDialog)},
          {2, Op(notifiersuite::WxIsNotifierType)}, {3, Op(notifiersuite::WxGetNotifierType)}}},
        {kADMIconSuite, 1, 8, {}},
        {kADMListSuite, 1, 35, ListMap()},
        {kADMEntrySuite, 2, 44, EntryMap()},
        {kADMTrackerSuite, 2, 12,
         {{0, Op(trackersuite::WxGetPoint)}, {1, Op(trackersuite::WxGetAction)}, {2, Op(trackersuite::WxGetModifiers)},
          {4, Op(trackersuite::WxTestModifier)}, {7, Op(trackersuite::WxGetMouseState)}}},
        {kADMImageSuite, 1, 16, ImageMap()},
        {kADMDialogGroupSuite, 1, 12, {}},
        {kADMHostSuite, 6, 22, {{17, Op(hostsuite::WxGetADMLanguageCode)}}},
    };
}

bool InThisBuild(Builds builds)
{
    // A slot for all builds always counts. A toolsOnly slot counts only when kToolsBuild is true,
    // and a layeredOnly slot only when it is false.
    return builds == Builds::all || (builds == Builds::toolsOnly) == kToolsBuild;
}

// Reads the pointer at byte offset slot * sizeof(void *) of a table treated as a packed array of
// pointers; slot 3 reads bytes 24 to 31 where pointers are 8 bytes. memcpy reads it without
// casting the suite struct to a pointer array.
const void *SlotOf(const void *table, int slot)
{
    const void *value;
    std::memcpy(&value, static_cast<const char *>(table) + slot * sizeof(void *), sizeof value);
    return value;
}

// Returns the supplied table, or nullptr when AcquireWxSuite supplies none. The error code is
// passed out only when result is given.
const void *Acquire(const char *name, ASInt32 version, ASErr *result = nullptr)
{
    const void *suite = nullptr;
    ASErr err = AcquireWxSuite(name, version, &suite);
    if (result)
        *result = err;
    return suite;
}

TEST(DialogSuites, SlotMapsOfThisBuild)
{
    dialogtest::SetUpGlobals();
    auto maps = ExpectedMaps();
    // A suite added to the expected maps or to wxWrapper but not to the other fails here, before
    // any row is compared.
    ASSERT_EQ(maps.size(), wxWrapper.size());
    for (std::size_t row = 0; row < maps.size(); ++row) {
        const SuiteMap &map = maps[row];
        SCOPED_TRACE(map.name);
        EXPECT_STREQ(wxWrapper[row].name, map.name);
        EXPECT_EQ(wxWrapper[row].version, map.version);
        // err starts at -1 so an AcquireWxSuite that never writes its code cannot pass as kNoErr.
        ASErr err = -1;
        const void *table = Acquire(map.name, map.version, &err);
        EXPECT_EQ(err, kNoErr);
        // The acquired pointer must be the wrapper's own table. ASSERT ends the test here, so no
        // slots are read through a wrong pointer.
        ASSERT_EQ(table, wxWrapper[row].table);

        // Only the entries of this build are expected. A slot listed twice would keep the later
        // operation.
        std::map<int, const void *> expected;
        for (const FilledSlot &f : map.filled)
            if (InThisBuild(f.builds))
                expected[f.slot] = f.operation;
        // Every slot up to the table length is read. A stray function in an unlisted slot fails,
        // just as a listed slot holding the wrong function does.
        for (int slot = 0; slot < int(map.slots); ++slot) {
            auto it = expected.find(slot);
            EXPECT_EQ(SlotOf(table, slot), it == expected.end() ? nullptr : it->second) << "slot " << slot;
        }
    }
    // These struct sizes, counted in pointers, must equal the slot counts given for the same three
    // suites above, so SlotOf stays inside their tables.
    EXPECT_EQ(sizeof(ADMBasicSuite) / sizeof(void *), 36u);
    EXPECT_EQ(sizeof(ADMDialogSuite) / sizeof(void *), 85u);
    EXPECT_EQ(sizeof(ADMItemSuite) / sizeof(void *), 128u);
}

// The dialog layer is complete when every slot its suites name is filled, as the plug-in sees
// the tables through the frame's suite pointers. The counts say how many slots each suite
// names in a build, so a slot missing from the maps above fails here too.
TEST(DialogSuites, EveryNamedSlotIsFilledForThePlugin)
{
    // These are the filled-slot counts per suite in this build. Basic's 12 is its eleven unguarded
    // entries plus slot 25 or 35, whichever this variant compiles. The dialog suite's 31 matches
    // its inline list.
    const std::map<std::string, std::size_t> namedSlots = {
        {kADMBasicSuite, 12}, {kADMDialogSuite, 31},     {kADMItemSuite, 83},
        {kADMDrawerSuite, 21}, {kADMNotifierSuite, 4},    {kADMIconSuite, 0},
        {kADMListSuite, 15},  {kADMEntrySuite, 25},      {kADMTrackerSuite, 5},
        {kADMImageSuite, 6},  {kADMDialogGroupSuite, 0}, {kADMHostSuite, 1},
    };
    dialogtest::SetUpGlobals();
    const auto maps = ExpectedMaps();
    std::size_t walked = 0;
    // Walks the frame's import rows and stores each table through the row's own suite pointer, the
    // pointer the plug-in reads it from.
    for (const ImportRow &row : WxImports()) {
        SCOPED_TRACE(row.name);
        *row.suite = nullptr;
        ASSERT_EQ(AcquireWxSuite(row.name, row.version, row.suite), kNoErr);
        const SuiteMap *map = nullptr;
        // Matches on both name and version; if the maps held duplicates, the last match would win.
        for (const SuiteMap &candidate : maps)
            if (row.name == std::string(candidate.name) && row.version == candidate.version)
                map = &candidate;
        ASSERT_NE(map, nullptr);
        std::size_t filled = 0;
        for (const FilledSlot &f : map->filled) {
            if (!InThisBuild(f.builds))
                continue;
            // Only non-null is required here; which function a slot holds is checked in
            // SlotMapsOfThisBuild.
            EXPECT_NE(SlotOf(*row.suite, f.slot), nullptr) << "slot " << f.slot;
            ++filled;
        }
        // namedSlots.at throws for an import row whose name has no count, which fails the test.
        EXPECT_EQ(filled, namedSlots.at(row.name));
        ++walked;
    }
    // The number of import rows walked must equal the number of suites counted in namedSlots.
    EXPECT_EQ(walked, namedSlots.size());
}

// A missing suite is not an error: AcquireWxSuite returns kNoErr either way, and only the pointer
// tells the cases apart. The dialog suite at version 2 or 4, names differing in case or by a
// trailing space, and kAIArtSuite all give nothing. Suites with no filled slot are still supplied.
TEST(DialogSuites, OnlyTheExactNameAndVersionIsSupplied)
{
    struct Case {
        const char *name;
        ASInt32 version;
        bool supplied;
    };
    const Case cases[] = {
        {kADMDialogSuite, 3, true},     {kADMDialogSuite, 2, false},      {kADMDialogSuite, 4, false},
        {"ADM Dialog suite", 3, false}, {"ADM Dialog Suite ", 3, false}, {kAIArtSuite, 1021, false},
        {kADMIconSuite, 1, true},       {kADMDialogGroupSuite, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.version));
        ASErr err = -1;
        EXPECT_EQ(Acquire(c.name, c.version, &err) != nullptr, c.supplied);
        EXPECT_EQ(err, kNoErr);
    }
    // An unsupplied suite leaves the caller's pointer as it was.
    const void *pointer = &cases;
    EXPECT_EQ(AcquireWxSuite(kADMDialogSuite, 4, &pointer), kNoErr);
    EXPECT_EQ(pointer, &cases);
}

// A second acquisition returns the same address, and its bytes equal a copy taken after the first.
// So acquiring neither rebuilds nor alters the table.
TEST(DialogSuites, AcquiringAgainGivesTheSameTable)
{
    const auto *first = static_cast<const ADMDialogSuite *>(Acquire(kADMDialogSuite, 3));
    ADMDialogSuite copy = *first;
    const auto *second = static_cast<const ADMDialogSuite *>(Acquire(kADMDialogSuite, 3));
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::memcmp(&copy, second, sizeof copy), 0);
    // Spot-checks one slot by member name instead of by index.
    EXPECT_EQ(second->Modal, &dialogsuite::WxModal);
}

// Needs no slot map: each import row must simply be given a non-null table.
TEST(DialogSuites, EveryRowTheFrameTakesIsSupplied)
{
    for (const ImportRow &row : WxImports()) {
        SCOPED_TRACE(row.name);
        *row.suite = nullptr;
        EXPECT_EQ(AcquireWxSuite(row.name, row.version, row.suite), kNoErr);
        EXPECT_NE(*row.suite, nullptr);
    }
}

} // namespace
