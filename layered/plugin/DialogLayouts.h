// The layered-output plug-in's dialog layouts and error table: constant data that MakeDialog and
// ErrorAlert read.
#pragma once

#include <cstdint>
#include <span>

#include "dialog/DialogItemLayout.h"

enum : DialogID {
    kMainLayout = 0,
    kAboutLayout = 3,
    kPdfOutputTypeLayout = 4,
};

struct ErrorTableRow {
    std::int64_t code;
    const char *message; // a message tag, or the plain sentence of the missing language file
};
std::span<const ErrorTableRow> ErrTbl();
