// The plug-in's suite tables: imports (asked of the host) and wxImports (taken from the dialog
// layer), with the rows' versions for the host version this build is for.
#pragma once

#include <cstdint>
#include <span>

struct ImportRow {
    const char *name;
    std::int32_t version; // lowered by one for good when the host supplies only the older version
    const void **suite;   // the static suite pointer the row fills
};

std::span<ImportRow> Imports();
std::span<ImportRow> WxImports();
