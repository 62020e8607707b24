// The rows of the plug-ins' static dialog layout tables. MakeDialog (dialog/MakeDialog.h) creates a
// dialog's items from its plug-in's table, in row order; a row with item number -1 ends the table.
#pragma once

#include <cstdint>

struct DialogItemLayout {
    std::int16_t itemNumber;            // the item's id in the dialog; -1 ends the table
    std::int32_t x, y, width, height;   // pixels before the dialog scale factor, relative to the dialog
    const char *itemType;               // a dialog-layer item type name
    const char *caption;                // message tag of the text or tool tip, a literal text, or ""
    std::int32_t value;                 // justification (text), picture number (picture), style (frame)
    std::int16_t flags;                 // kKeepWidth: the builder does not narrow the item to its text
};

typedef std::int32_t DialogID;

// One dialog: the layout number MakeDialog is called with, how the command opens it, its title and
// its size in pixels before scaling (used where the profile's builder takes sizes from the table).
struct DialogTableRow {
    DialogID layout;
    const char *name;      // the dialog's name for the dialog suite
    std::int32_t dialogId;
    const char *titleTag;  // "" for no title
    std::int32_t width, height;
    const DialogItemLayout *items; // ends with item number kEndOfLayout
};

// Each plug-in's look-up in its own table; empty for a layout number it has no table for.
const DialogTableRow *FindDialog(DialogID layout);

inline constexpr std::int16_t kEndOfLayout = -1;
inline constexpr std::int16_t kKeepWidth = 0x0001;

// The dialog layer's item type names the layout tables use.
namespace item_type {
inline constexpr const char *push = "ADM Text Push Button Type";
inline constexpr const char *check = "ADM Text Check Box Type";
inline constexpr const char *radio = "ADM Text Radio Button Type";
inline constexpr const char *statictext = "ADM Text Static Type";
inline constexpr const char *textblock = "ADM Text Static Multi Line Type";
inline constexpr const char *editpopup = "ADM Text Edit Popup Type";
inline constexpr const char *spinedit = "ADM Spin Edit Type";
inline constexpr const char *popup = "ADM Popup List Type";
inline constexpr const char *pictureradio = "ADM Picture Radio Button Type";
inline constexpr const char *picturestatic = "ADM Picture Static Type";
inline constexpr const char *slider = "ADM Slider Type";
inline constexpr const char *frame = "ADM Frame Type";
inline constexpr const char *user = "ADM User Type";
} // namespace item_type
