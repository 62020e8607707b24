// The tools plug-in's dialog, pop-up menu, error and caution tables, as MakeDialog, PopupInit,
// ErrorAlert and the message functions read them: the rows every command declares (Commands.h)
// with the rows the commands share.
#pragma once

#include <cstdint>
#include <span>

#include "Commands.h"
#include "dialog/DialogItemLayout.h"

// Every command's dialogs, by layout number.
std::span<const DialogTableRow> DialogTable();

std::span<const char *const> PopupMenu(std::int32_t menuNumber); // empty for an unknown number

// The shared messages, then every command's own.
std::span<const ErrorTableRow> ErrTbl();

// The cautions several commands show; each command's own are in its header.
enum : CautionID {
    kPathNotSelect = 0,
};
std::span<const CautionTableRow> CautionMsgTbl();
