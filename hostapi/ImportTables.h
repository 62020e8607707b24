// The shape of a plug-in's import table (the suites each of its builds asks the host for, by
// name, with the version each host version's build wants) and the twelve dialog-manager suites
// the dialog layer hands out. Each plug-in's own table lives beside its profile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "ADMBasic.h"
#include "ADMDialog.h"
#include "ADMDialogGroup.h"
#include "ADMDrawer.h"
#include "ADMEntry.h"
#include "ADMHost.h"
#include "ADMIcon.h"
#include "ADMImage.h"
#include "ADMItem.h"
#include "ADMList.h"
#include "ADMNotifier.h"
#include "ADMTracker.h"

struct DialogSuiteRow {
    const char *name;
    std::int32_t version;
};

// The twelve dialog-manager suites, in the order the dialog layer hands them out.
inline constexpr std::array<DialogSuiteRow, 12> kDialogSuiteRows{{
    {kADMBasicSuite, 5},
    {kADMDialogSuite, 3},
    {kADMItemSuite, 4},
    {kADMDrawerSuite, 7},
    {kADMNotifierSuite, 1},
    {kADMIconSuite, 1},
    {kADMListSuite, 1},
    {kADMEntrySuite, 2},
    {kADMTrackerSuite, 2},
    {kADMImageSuite, 1},
    {kADMDialogGroupSuite, 1},
    {kADMHostSuite, 6},
}};

// The most host versions one plug-in is built for: the columns of a table's rows.
inline constexpr std::size_t kMaxHostVersionColumns = 7;

struct HostSuiteRow {
    const char *name;
    std::array<std::int32_t, kMaxHostVersionColumns> versions; // 0: not asked for by that build
};

// A plug-in's import table as the frame reads it.
struct ImportTable {
    std::span<const int> hostVersions;              // the host versions of its builds: the rows' columns
    std::span<const char *const> dialogSuitesFirst; // dialog-manager suites asked of the host first, in order
    std::span<const HostSuiteRow> hostSuites;
};

// Column of a host version in a table's version list, or -1 when no build exists for it.
constexpr int VersionColumn(std::span<const int> hostVersions, int hostVersion)
{
    for (std::size_t i = 0; i < hostVersions.size(); ++i)
        if (hostVersions[i] == hostVersion)
            return int(i);
    return -1;
}
