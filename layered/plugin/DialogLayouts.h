// The layered-output plug-in's dialog layouts and error table: constant data that MakeDialog and
// ErrorAlert read.
#pragma once

#include <cstdint>
#include <span>

#include "Common/DialogItemLayout.h"

typedef std::int32_t DialogID;

enum : DialogID {
    kMainLayout = 0,
    kAboutLayout = 3,
    kPdfOutputTypeLayout = 4,
};

struct DialogTableRow {
    DialogID layout;
    const char *titleTag; // "" for no title
    const DialogItemLayout *items; // ends with item number kEndOfLayout
};

const DialogTableRow *FindDialog(DialogID layout);

struct ErrorTableRow {
    std::int64_t code;
    const char *message; // a message tag, or the plain sentence of the missing language file
};
std::span<const ErrorTableRow> ErrTbl();
