#include "Imports.h"

#include <vector>

#include "frame/SuitePointers.h"
#include "frame/Variant.h"
#include "hostapi/ImportTables.h"

namespace {

std::vector<ImportRow> BuildImports()
{
    std::vector<ImportRow> rows;
    if constexpr (kToolsBuild) {
        constexpr int column = VersionColumn(kToolsHostVersions, kBuildHostVersion);
        static_assert(column >= 0, "no tools plug-in build for this host version");
        for (auto name : kToolsDialogSuiteOrder)
            for (auto &dialogRow : kDialogSuiteRows)
                if (std::string_view(dialogRow.name) == name)
                    rows.push_back({dialogRow.name, dialogRow.version, SuitePointerFor(dialogRow.name)});
        for (auto &row : kToolsHostSuiteRows)
            if (row.versions[column])
                rows.push_back({row.name, row.versions[column], SuitePointerFor(row.name)});
    } else {
        constexpr int column = VersionColumn(kLayeredHostVersions, kBuildHostVersion);
        static_assert(column >= 0, "no layered-output plug-in build for this host version");
        for (auto &row : kLayeredSuiteRows)
            rows.push_back({row.name, row.versions[column], SuitePointerFor(row.name)});
    }
    return rows;
}

std::vector<ImportRow> BuildWxImports()
{
    std::vector<ImportRow> rows;
    for (auto &row : kDialogSuiteRows)
        rows.push_back({row.name, row.version, SuitePointerFor(row.name)});
    return rows;
}

} // namespace

std::span<ImportRow> Imports()
{
    static std::vector<ImportRow> rows = BuildImports();
    return rows;
}

std::span<ImportRow> WxImports()
{
    static std::vector<ImportRow> rows = BuildWxImports();
    return rows;
}
