#include "Imports.h"

#include <vector>

#include "frame/HostVersion.h"
#include "frame/Profile.h"
#include "frame/SuitePointers.h"
#include "hostapi/ImportTables.h"

namespace {

// The dialog-manager suites the profile asks of the host first, then its host suites that this
// build asks for. Every bundle's host version has a column (frame/HostVersion.cpp checks it).
std::vector<ImportRow> BuildImports()
{
    const int column = VersionColumn(kProfile.imports.hostVersions, BuildHostVersion());
    std::vector<ImportRow> rows;
    for (auto name : kProfile.imports.dialogSuitesFirst)
        for (auto &dialogRow : kDialogSuiteRows)
            if (std::string_view(dialogRow.name) == name)
                rows.push_back({dialogRow.name, dialogRow.version, SuitePointerFor(dialogRow.name)});
    for (auto &row : kProfile.imports.hostSuites)
        if (row.versions[column])
            rows.push_back({row.name, row.versions[column], SuitePointerFor(row.name)});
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
