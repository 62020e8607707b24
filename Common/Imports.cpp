#include "Imports.h"

#include <vector>

#include "frame/SuitePointers.h"
#include "frame/Variant.h"
#include "hostapi/ImportTables.h"

namespace {

// The column of this build's host version in its plug-in's import table. Checked here, outside
// the branches below: a static_assert in a discarded branch of a function that is no template is
// still evaluated, and would refuse the builds of one plug-in for versions only the other has.
constexpr int kColumn = kToolsBuild ? VersionColumn(kToolsHostVersions, kBuildHostVersion)
                                    : VersionColumn(kLayeredHostVersions, kBuildHostVersion);
static_assert(kColumn >= 0, "this plug-in has no build for this host version");

std::vector<ImportRow> BuildImports()
{
    std::vector<ImportRow> rows;
    if constexpr (kToolsBuild) {
        for (auto name : kToolsDialogSuiteOrder)
            for (auto &dialogRow : kDialogSuiteRows)
                if (std::string_view(dialogRow.name) == name)
                    rows.push_back({dialogRow.name, dialogRow.version, SuitePointerFor(dialogRow.name)});
        for (auto &row : kToolsHostSuiteRows)
            if (row.versions[kColumn])
                rows.push_back({row.name, row.versions[kColumn], SuitePointerFor(row.name)});
    } else {
        for (auto &row : kLayeredSuiteRows)
            rows.push_back({row.name, row.versions[kColumn], SuitePointerFor(row.name)});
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
