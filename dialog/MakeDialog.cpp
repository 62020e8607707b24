/*
 * Builds a dialog's items from a layout table row and fits them to their texts. MakeDialog finds
 * the row for a DialogID, sets the title, installs a dark fill draw procedure when the profile
 * follows the dark appearance for this host, and sizes the dialog. It then creates each item
 * scaled by the frame's dialogScale, fills in its caption, alignment, pictures or style by type,
 * and passes it to AdjustBounds. AdjustBounds shrinks the font of items whose text does not fit
 * and, where the profile's layout rules allow, narrows static texts, checkboxes and radio buttons
 * to their text.
 */
#include "MakeDialog.h"

#include <string_view>

#include "LayerVariant.h"
#include "frame/Exceptions.h"
#include "frame/Globals.h"
#include "frame/HostVersion.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMItem.h"

namespace {

// The font given to items whose text does not fit their bounds.
constexpr ADMFont kSmallPaletteFont = 2;
// The ID of the temporary static text that AdjustBounds creates and destroys to measure a button's
// text.
constexpr ASInt32 kMeasuringItemId = 0x7FFFFFFF;
// Justification values compared with GetJustify; AdjustBounds treats any other value as left.
constexpr std::int32_t kRightJustify = 2, kCenterJustify = 1;
constexpr LayoutBuilderVariant kRules = kProfile.layouts;

// Item types whose caption is set as text and whose value is taken as justification.
bool IsTextType(std::string_view type)
{
    return type == item_type::check || type == "ADM Text Edit Type" || type == item_type::push ||
           type == item_type::radio || type == item_type::statictext || type == item_type::textblock;
}

// Item types whose value is a picture ID and whose caption becomes the tip.
bool IsPictureType(std::string_view type)
{
    return type == "ADM Picture Push Button Type" || type == item_type::pictureradio ||
           type == item_type::picturestatic;
}

ASInt32 Width(const ADMRect &r)
{
    return r.right - r.left;
}

ASInt32 Height(const ADMRect &r)
{
    return r.bottom - r.top;
}

// The dialog's size: from the table, centred on the workspace; or the size the init procedure
// gave it, scaled, where it stays.
void SizeDialog(ADMDialogRef dialog, const DialogTableRow &row, double scale)
{
    if (!kRules.sizedFromTable) {
        ADMRect local{};
        sADMDialog->GetLocalRect(dialog, &local);
        // Only the far edges are scaled, so the rect keeps its origin; a right edge of 400 at
        // scale 1.5 becomes 600.
        local.right = ASInt32(local.right * scale);
        local.bottom = ASInt32(local.bottom * scale);
        sADMDialog->SetLocalRect(dialog, &local);
        return;
    }
    const ADMRect local{0, 0, ASInt32(row.width * scale), ASInt32(row.height * scale)};
    sADMDialog->SetLocalRect(dialog, &local);
    ADMRect bounds{}, workspace{};
    sADMDialog->GetBoundsRect(dialog, &bounds);
    sADMBasic->GetWorkspaceBounds(&workspace);
    // The dialog is moved so that its centre meets the workspace's centre: with workspace
    // left/right 0 and 1000 and bounds 100 and 500, the centres are 500 and 300, so dx = 200 and
    // the bounds move to 300 and 700.
    const ASInt32 dx = (workspace.left + workspace.right) / 2 - (bounds.left + bounds.right) / 2;
    const ASInt32 dy = (workspace.top + workspace.bottom) / 2 - (bounds.top + bounds.bottom) / 2;
    const ADMRect centred{bounds.left + dx, bounds.top + dy, bounds.right + dx, bounds.bottom + dy};
    sADMDialog->SetBoundsRect(dialog, &centred);
}

} // namespace

// Converts platform text to UTF-8 in a stack buffer; if the conversion fails, the input is
// returned unchanged.
std::string LayerText(const char *platformText)
{
    char utf8[kConvertTextBufferSize + 1];
    return ConvertText(kConvertToUTF8, platformText, utf8, sizeof utf8) == kNoErr ? utf8 : platformText;
}

ADMRect ScaleRect(const ADMRect &rect, double factor)
{
    const auto x = ASInt32(rect.left * factor), y = ASInt32(rect.top * factor);
    const auto w = ASInt32(Width(rect) * factor), h = ASInt32(Height(rect) * factor);
    return {x, y, x + w, y + h};
}

void MakeDialog(ADMDialogRef dialog, DialogID layout)
{
    const DialogTableRow *row = FindDialog(layout);
    // An unknown layout is reported through Exception with the profile's code, since everything
    // below needs a row.
    if (!row)
        Exception(kRules.unknownLayoutCode);

    FrameGlobals &frame = Frame();
    // A title tag whose first character is the terminator gives an empty title without a message
    // lookup.
    sADMDialog->SetText(dialog, row->titleTag[0] ? LayerText(Tag2Msg(row->titleTag)).c_str() : "");
    if (kProfile.FollowsDarkAppearance(BuildHostVersion()))
        sADMDialog->SetDrawProc(dialog, DialogDrawProc);
    // The dialog is sized before its items are created.
    SizeDialog(dialog, *row, frame.dialogScale);

    // A row's item list must end with an item whose number is kEndOfLayout.
    for (const DialogItemLayout *item = row->items; item->itemNumber != kEndOfLayout; ++item) {
        const ADMRect rect =
            ScaleRect({item->x, item->y, item->x + item->width, item->y + item->height}, frame.dialogScale);
        // The static-text control takes its alignment when it is created (where the profile keeps it).
        frame.staticTextJustify = item->value >= 0 && item->value <= 2 ? item->value : 0;
        // Item creation reads the frame.staticTextJustify value set just above, so that assignment
        // must come first; an item value of 5 reaches it as 0.
        ADMItemRef created = sADMDialog->CreateItem(dialog, item->itemNumber, item->itemType, &rect, nullptr, nullptr);
        // An item the host fails to create is skipped, with no caption and no bounds adjustment.
        if (!created)
            continue;
        sADMItem->SetBoundsRect(created, &rect);
        const std::string_view type = item->itemType;
        if (IsTextType(type)) {
            sADMItem->SetText(created, LayerText(Tag2Msg(item->caption)).c_str());
            sADMItem->SetJustify(created, item->value);
        } else if (IsPictureType(type)) {
            sADMItem->SetPictureID(created, item->value);
            // With picturesInEveryState, the selected and disabled states show the same picture as
            // the normal state.
            if (kRules.picturesInEveryState) {
                sADMItem->SetSelectedPictureID(created, item->value);
                sADMItem->SetDisabledPictureID(created, item->value);
            }
            sADMItem->SetTipString(created, LayerText(Tag2Msg(item->caption)).c_str());
        } else if (type == item_type::frame) {
            // For frames, the value is the item style.
            sADMItem->SetItemStyle(created, item->value);
            sADMItem->SetText(created, LayerText(Tag2Msg(item->caption)).c_str());
        }
        // Every created item goes through AdjustBounds, which returns early for types it does not
        // handle and for empty texts.
        AdjustBounds(created, item->itemType, item->flags, item->itemNumber);
    }
}

void AdjustBounds(ADMItemRef item, const char *itemType, std::int16_t flags, std::int32_t itemNumber)
{
    const std::string_view type = itemType;
    ADMRect rect{};
    sADMItem->GetBoundsRect(item, &rect);
    const ASInt32 width = Width(rect), height = Height(rect);
    char text[256];
    // The last byte is forced to a terminator, so the checks below stay inside the buffer whatever
    // GetText wrote.
    sADMItem->GetText(item, text, sizeof text);
    text[sizeof text - 1] = '\0';
    if (text[0] == '\0')
        return;
    // Narrowing needs both the profile's rule and an item without the kKeepWidth flag.
    const bool narrows = kRules.narrowsToText && !(flags & kKeepWidth);

    if (type == item_type::statictext) {
        ADMPoint best{};
        sADMItem->GetBestSize(item, &best);
        // The width of all the lines that fit into the item's height.
        const float room = best.v > 0 ? float(height) / float(best.v) * float(width) : float(width);
        if (float(best.h) > room) {
            sADMItem->SetFont(item, kSmallPaletteFont);
            rect.top += 2;
        } else if (narrows && best.h < width) {
            const ADMJustify justify = sADMItem->GetJustify(item);
            if (justify == kRightJustify) {
                rect.left = rect.right - best.h;
            } else if (justify == kCenterJustify) {
                // With width 101 and best.h 60, d = 20, so 20 comes off each side and the width is
                // left at 61.
                const ASInt32 d = (width - best.h) / 2;
                rect.left += d;
                rect.right -= d;
            } else {
                rect.right = rect.left + best.h;
            }
        }
        sADMItem->SetBoundsRect(item, &rect);
        return;
    }

    const bool isCheck = type == item_type::check, isRadio = type == item_type::radio;
    const bool isPush = type == item_type::push;
    if (!isCheck && !isRadio && !isPush)
        return;

    // Measure the text with a temporary static text of the same bounds.
    ADMItemRef measure = sADMDialog->CreateItem(sADMItem->GetDialog(item), kMeasuringItemId, item_type::statictext,
                                                &rect, nullptr, nullptr);
    if (!measure)
        return;
    sADMItem->SetText(measure, LayerText(text).c_str());
    sADMItem->SetBoundsRect(measure, &rect);
    ADMPoint best{};
    sADMItem->GetBestSize(measure, &best);
    // The measuring item is destroyed as soon as it is measured, so it never remains in the
    // dialog.
    sADMItem->Destroy(measure);

    const ASInt32 needed = best.h + (isPush && itemNumber == kRules.widePushButtonItem ? 40 : 20);
    // Room allows 12 units of height per line: height 24 and width 80 give room 160, so a needed
    // width of 170 gets the small font.
    const float room = float(height) / 12.0f * float(width);
    if (float(needed) > room) {
        sADMItem->SetFont(item, kSmallPaletteFont);
    } else if ((isCheck || isRadio) && narrows && needed < width) {
        rect.right = rect.left + needed;
        sADMItem->SetBoundsRect(item, &rect);
    }
}

// Installed when the profile follows the dark appearance for this host, but the system appearance
// is checked at each draw, so a light appearance leaves the dialog unfilled.
void DialogDrawProc(ADMDialogRef, ADMDrawerRef drawer)
{
    if (!DarkAppearanceInEffect())
        return;
    ADMRect bounds{};
    sADMDrawer->GetBoundsRect(drawer, &bounds);
    const ADMRGBColor darkGrey{0x3200, 0x3200, 0x3200};
    sADMDrawer->SetRGBColor(drawer, &darkGrey);
    sADMDrawer->FillRect(drawer, &bounds);
}
