#include "Imports.h"

#include <vector>

#include "frame/HostVersion.h"
#include "frame/Profile.h"
#include "frame/SuitePointers.h"
#include "hostapi/ImportTables.h"

namespace {

// The column of this build's host version in the plug-in's import table. Checked outside any
// branch: a static_assert in a discarded branch of a function that is no template is still
// evaluated.
constexpr int kColumn = VersionColumn(kProfile.imports.hostVersions, kBuildHostVersion);
static_assert(kColumn >= 0, "this plug-in has no build for this host version");

// The dialog-manager suites the profile asks of the host first, then its host suites that this
// build asks for.
std::vector<ImportRow> BuildImports()
{
    std::vector<ImportRow> rows;
    for (auto name : kProfile.imports.dialogSuitesFirst)
        for (auto &dialogRow : kDialogSuiteRows)
            if (std::string_view(dialogRow.name) == name)
                rows.push_back({dialogRow.name, dialogRow.version, SuitePointerFor(dialogRow.name)});
    for (auto &row : kProfile.imports.hostSuites)
        if (row.versions[kColumn])
            rows.push_back({row.name, row.versions[kColumn], SuitePointerFor(row.name)});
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
