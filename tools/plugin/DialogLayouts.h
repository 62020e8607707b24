// The tools plug-in's dialog layouts, pop-up menus, error and caution tables: constant data that
// MakeDialog, PopupInit, ErrorAlert and the message functions read.
#pragma once

#include <cstdint>
#include <span>

#include "dialog/DialogItemLayout.h"

// Layout numbers.
enum : DialogID {
    kAboutLayout = 16,
    kExtractFrameLayout = 31,
    kSettingLayout = 34,
    kLayerSelectLayout = 36,
    k25DPrintLayout = 37,
    kBraillePrintLayout = 38,
    kTaperLayout = 39,
    kWatermarkLayout = 40,
};

std::span<const DialogTableRow> DialogTable();

// Pop-up menus of PopupInit: entries are message tags or literal texts, ids 1, 2, 3 ... in order.
enum : std::int32_t {
    kJoinTypeMenu = 172,
    kLevels1To5Menu = 173,
    kLevels3To5Menu = 174,
    kBrailleLevelMenu = 175,
};
std::span<const char *const> PopupMenu(std::int32_t menuNumber); // empty for an unknown number

struct ErrorTableRow {
    std::int64_t code;
    const char *message; // a message tag, or the plain sentence of the missing language file
};
std::span<const ErrorTableRow> ErrTbl();

typedef std::int32_t CautionID;
enum : CautionID {
    kPathNotSelect = 0,
    kLayerNotSelect = 1,
    kTaperFrameRecomOver = 2,
    kContainPrintOffArt = 3,
    kContainOpenPathArt = 4,
};
struct CautionTableRow {
    CautionID id;
    const char *message;
};
std::span<const CautionTableRow> CautionMsgTbl();
