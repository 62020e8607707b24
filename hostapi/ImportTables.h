// The suites each plug-in build asks the host for, by name, with the version each host build wants.
// One table per plug-in; the frame pairs the rows with its suite pointers, and the stand-in host
// serves every name at every version that appears here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct DialogSuiteRow {
    const char *name;
    std::int32_t version;
};

// The twelve dialog-manager suites, in the order the dialog layer hands them out. The tools
// plug-in's table asks the host for the same suites first, in alphabetical order.
inline constexpr std::array<DialogSuiteRow, 12> kDialogSuiteRows{{
    {"ADM Basic Suite", 5},
    {"ADM Dialog Suite", 3},
    {"ADM Item Suite", 4},
    {"ADM Drawer Suite", 7},
    {"ADM Notifier Suite", 1},
    {"ADM Icon Suite", 1},
    {"ADM List Suite", 1},
    {"ADM Entry Suite", 2},
    {"ADM Tracker Suite", 2},
    {"ADM Image Suite", 1},
    {"ADM Dialog Group Suite", 1},
    {"ADM Host Suite", 6},
}};

inline constexpr std::array<const char *, 12> kToolsDialogSuiteOrder{{
    "ADM Basic Suite", "ADM Dialog Group Suite", "ADM Dialog Suite", "ADM Drawer Suite",
    "ADM Entry Suite", "ADM Host Suite", "ADM Icon Suite", "ADM Image Suite",
    "ADM Item Suite", "ADM List Suite", "ADM Notifier Suite", "ADM Tracker Suite",
}};

// Host versions of the tools plug-in's builds, in the column order of kToolsHostSuiteRows.
inline constexpr std::array<int, 4> kToolsHostVersions{{25, 24, 23, 20}};

struct ToolsSuiteRow {
    const char *name;
    std::array<std::int32_t, kToolsHostVersions.size()> versions; // 0: not asked for by that build
};

// The tools plug-in's host suites, after its twelve dialog-manager rows.
inline constexpr std::array<ToolsSuiteRow, 63> kToolsHostSuiteRows{{
    {"AI Art Style Suite", {1008, 1008, 1008, 1007}},
    {"AI Blend Style Suite", {1005, 1005, 1005, 1005}},
    {"AI Expand Suite", {1004, 1004, 1004, 1004}},
    {"AI Action Manager Suite", {1005, 1005, 1005, 1005}},
    {"AI Context Suite", {1010, 1010, 1009, 1007}},
    {"AI Art Set Suite", {1009, 1009, 1009, 1009}},
    {"AI Raster Suite", {1010, 1010, 1010, 1010}},
    {"AI User Suite", {1019, 1017, 1016, 1013}},
    {"AI Art Suite", {1021, 1020, 1020, 1018}},
    {"AI Artboard Suite", {1004, 1004, 1004, 1003}},
    {"AI Color Conversion Suite", {1010, 1010, 1010, 1010}},
    {"AI Command Manager Suite", {1005, 1005, 1005, 1005}},
    {"AI Custom Color Suite", {1008, 1008, 1008, 1008}},
    {"AI Document Suite", {1019, 1017, 1016, 1016}},
    {"AI Draw Art Suite", {1011, 1011, 1011, 1011}},
    {"AI Envelope Suite", {1004, 1004, 1004, 1004}},
    {"AI Gradient Suite", {1009, 1009, 1009, 1009}},
    {"AI Isolation Mode", {1006, 1006, 1006, 1005}},
    {"AI Layer Suite", {1013, 1013, 1013, 1013}},
    {"AI Menu Suite", {1011, 1011, 1011, 1011}},
    {"AI Runtime Suite", {1014, 1013, 1012, 1012}},
    {"AI Swatch List Suite", {1007, 1007, 1007, 1007}},
    {"AI Assertion Suite", {1001, 1001, 1001, 0}},
    {"AI Block Suite", {1004, 1004, 1004, 1004}},
    {"AI Document List Suite", {1011, 1010, 1010, 1009}},
    {"AI Document View Suite", {1015, 1014, 1014, 1013}},
    {"AI File Format Suite", {1015, 1015, 1014, 1014}},
    {"AI Group Suite", {1005, 1005, 1005, 1005}},
    {"AI Hit Test Suite", {1007, 1007, 1007, 1007}},
    {"AI Matching Art Suite", {1007, 1007, 1007, 1007}},
    {"AI MdMemory Suite", {1003, 1003, 1003, 1003}},
    {"AI Notifier Suite", {1004, 1004, 1004, 1004}},
    {"AI PathConstruction Suite", {1005, 1005, 1005, 1005}},
    {"AI Pathfinder Suite", {1006, 1006, 1006, 1006}},
    {"AI Path Style Suite", {1014, 1014, 1014, 1013}},
    {"AI Path Suite", {1012, 1012, 1012, 1011}},
    {"AI Plugin Suite", {1005, 1005, 1005, 1005}},
    {"AI Plugin Group Suite", {1006, 1006, 1006, 1006}},
    {"AI Preference Suite", {1007, 1007, 1007, 1006}},
    {"AI Real Bezier Suite", {1004, 1004, 1004, 1004}},
    {"AI Real Math Suite", {1005, 1004, 1004, 1004}},
    {"AI Shape Construction Suite", {1008, 1008, 1008, 1008}},
    {"AI Symbol Suite", {1008, 1008, 1008, 1007}},
    {"AI Tag Suite", {1004, 1004, 1004, 1004}},
    {"AI Legacy Text Conversion Suite", {1003, 1003, 1003, 1003}},
    {"AI Text Frame Suite", {1004, 1004, 1004, 1004}},
    {"AI Transform Art Suite", {1003, 1003, 1003, 1003}},
    {"AI Undo Suite", {1009, 1009, 1009, 1008}},
    {"AI URL Suite", {1003, 1003, 1003, 1003}},
    {"AI Placed Suite", {1010, 1009, 1009, 1009}},
    {"AI Rasterize Suite", {1012, 1012, 1011, 1010}},
    {"AI Tool Suite", {1019, 1019, 1018, 1016}},
    {"AI Annotator Suite", {1006, 1006, 1006, 1006}},
    {"SP Access Suite", {3, 3, 3, 3}},
    {"SP Blocks Suite", {2, 2, 2, 2}},
    {"SP Interface Suite", {2, 2, 2, 2}},
    {"SP Plug-ins Suite", {4, 4, 4, 4}},
    {"AI Unicode String Suite", {1009, 1008, 1008, 1008}},
    {"AI File Path Suite", {1008, 1006, 1006, 1005}},
    {"AI Panel Suite", {1004, 1004, 1004, 1002}},
    {"AI Annotator Drawer Suite", {1008, 1007, 1006, 1005}},
    {"AI Folders Suite", {1005, 1005, 1005, 1005}},
    {"AI String Format Utils Suite", {1003, 1003, 1003, 1003}},
}};

// Host versions of the layered-output plug-in's builds, in the column order of kLayeredSuiteRows.
inline constexpr std::array<int, 7> kLayeredHostVersions{{25, 24, 23, 22, 21, 20, 19}};

struct LayeredSuiteRow {
    const char *name;
    std::array<std::int32_t, kLayeredHostVersions.size()> versions;
};

inline constexpr std::array<LayeredSuiteRow, 44> kLayeredSuiteRows{{
    {"AI Context Suite", {1010, 1010, 1009, 1009, 1008, 1007, 1007}},
    {"AI Preference Suite", {1007, 1007, 1007, 1007, 1006, 1006, 1006}},
    {"AI Tool Suite", {1019, 1019, 1018, 1017, 1016, 1016, 1015}},
    {"AI Notifier Suite", {1004, 1004, 1004, 1004, 1004, 1004, 1004}},
    {"AI Art Suite", {1021, 1020, 1020, 1020, 1019, 1018, 1017}},
    {"AI Color Conversion Suite", {1010, 1010, 1010, 1010, 1010, 1010, 1010}},
    {"AI Draw Art Suite", {1011, 1011, 1011, 1011, 1011, 1011, 1011}},
    {"AI Layer Suite", {1013, 1013, 1013, 1013, 1013, 1013, 1013}},
    {"AI Menu Suite", {1011, 1011, 1011, 1011, 1011, 1011, 1011}},
    {"AI Runtime Suite", {1014, 1013, 1012, 1012, 1012, 1012, 1012}},
    {"AI User Suite", {1018, 1017, 1016, 1015, 1014, 1013, 1012}},
    {"AI Document View Suite", {1014, 1014, 1014, 1013, 1013, 1013, 1013}},
    {"AI Unicode String Suite", {1009, 1008, 1008, 1008, 1008, 1008, 1008}},
    {"AI Action Manager Suite", {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {"AI Document List Suite", {1011, 1010, 1010, 1010, 1010, 1009, 1009}},
    {"AI Artboard Suite", {1004, 1004, 1004, 1004, 1003, 1003, 1003}},
    {"AI Command Manager Suite", {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {"AI Mask Suite", {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {"AI Blend Style Suite", {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {"AI Art Style Suite", {1008, 1008, 1008, 1008, 1008, 1007, 1007}},
    {"AI File Format Suite", {1015, 1015, 1014, 1014, 1014, 1014, 1013}},
    {"AI Art Set Suite", {1009, 1009, 1009, 1009, 1009, 1009, 1009}},
    {"AI Raster Suite", {1010, 1010, 1010, 1010, 1010, 1010, 1010}},
    {"AI Real Math Suite", {1005, 1004, 1004, 1004, 1004, 1004, 1003}},
    {"AI Path Suite", {1012, 1012, 1012, 1012, 1012, 1011, 1011}},
    {"AI Path Style Suite", {1014, 1014, 1014, 1013, 1013, 1013, 1013}},
    {"AI PathConstruction Suite", {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {"AI Block Suite", {1004, 1004, 1004, 1004, 1004, 1004, 1004}},
    {"AI MdMemory Suite", {1003, 1003, 1003, 1003, 1003, 1003, 1003}},
    {"AI Document Suite", {1019, 1017, 1016, 1016, 1016, 1016, 1016}},
    {"AI Rasterize Suite", {1012, 1012, 1011, 1011, 1011, 1010, 1010}},
    {"AI Group Suite", {1005, 1005, 1005, 1005, 1005, 1005, 1005}},
    {"AI Hit Test Suite", {1007, 1007, 1007, 1007, 1007, 1007, 1006}},
    {"AI Pathfinder Suite", {1006, 1006, 1006, 1006, 1006, 1006, 1006}},
    {"AI Undo Suite", {1009, 1009, 1009, 1008, 1008, 1008, 1007}},
    {"AI URL Suite", {1003, 1003, 1003, 1003, 1003, 1003, 1003}},
    {"AI Placed Suite", {1010, 1009, 1009, 1009, 1009, 1009, 1008}},
    {"SP Blocks Suite", {2, 2, 2, 2, 2, 2, 2}},
    {"SP Access Suite", {3, 3, 3, 3, 3, 3, 3}},
    {"SP Interface Suite", {2, 2, 2, 2, 2, 2, 2}},
    {"SP Plug-ins Suite", {4, 4, 4, 4, 4, 4, 4}},
    {"AI String Format Utils Suite", {1003, 1003, 1003, 1003, 1003, 1003, 1003}},
    {"AI Panel Suite", {1004, 1004, 1004, 1003, 1003, 1002, 1002}},
    {"AI File Path Suite", {1008, 1006, 1006, 1006, 1005, 1005, 1005}},
}};

// Column of a host version in a table's version list, or -1 when no build exists for it.
template <std::size_t N>
constexpr int VersionColumn(const std::array<int, N> &hostVersions, int hostVersion)
{
    for (std::size_t i = 0; i < N; ++i)
        if (hostVersions[i] == hostVersion)
            return int(i);
    return -1;
}
