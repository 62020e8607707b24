/*
 * Builds host dialogs from layout tables and fits their items to their texts. MakeDialog looks up
 * the layout row, sets the title, scales the size by g->dialogScale and centres the dialog on the
 * workspace. It then creates each item, sets its text, pictures or frame style, and passes it to
 * AdjustBounds. AdjustBounds either shrinks an item to its measured text or switches it to the
 * small palette font when the text cannot fit. PopupInit fills and selects pop-up lists, and
 * DialogDrawProc paints the dark background.
 */
#include "MakeDialog.h"

#include <cstring>
#include <string>
#include <string_view>

#include <wx/settings.h>

#include "PluginGlobals.h"
#include "frame/Exceptions.h"
#include "frame/HostVersion.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMBasic.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMList.h"

namespace {

constexpr ADMFont kSmallPaletteFont = 2;
constexpr ASInt32 kMeasuringItemId = 0x7FFFFFFF;
constexpr std::int32_t kRightJustify = 2, kCenterJustify = 1;

bool Is(std::string_view type, const char *name)
{
    return type == name;
}

bool IsTextType(std::string_view type)
{
    return Is(type, "ADM Text Check Box Type") || Is(type, "ADM Text Edit Type") ||
           Is(type, "ADM Text Push Button Type") || Is(type, "ADM Text Radio Button Type") ||
           Is(type, "ADM Text Static Type") || Is(type, "ADM Text Static Multi Line Type");
}

bool IsPictureType(std::string_view type)
{
    return Is(type, "ADM Picture Push Button Type") || Is(type, "ADM Picture Radio Button Type") ||
           Is(type, "ADM Picture Static Type");
}

// The dialog layer takes UTF-8; messages and texts read back from items are in the platform
// encoding. A text that does not convert is handed over as it is.
std::string LayerText(const char *platformText)
{
    // The converted text is limited to this 1024-byte buffer, and the returned string is a copy,
    // so callers can use c_str() only for the duration of the call it is passed to.
    char utf8[1024];
    return ConvertText(kConvertToUTF8, platformText, utf8, sizeof utf8) == kNoErr ? utf8 : platformText;
}

ASInt32 Width(const ADMRect &r)
{
    return r.right - r.left;
}

ASInt32 Height(const ADMRect &r)
{
    return r.bottom - r.top;
}

} // namespace

// Worked example: {10, 20, 110, 70} scaled by 1.5 gives x 15, y 30, w 150 and h 75, so the result
// is {15, 30, 165, 105}. Width and height are scaled on their own rather than through right and
// bottom, so every item keeps the same truncated size wherever it sits.
ADMRect ScaleRect(const ADMRect &rect, double factor)
{
    // x, y, width and height are each scaled and truncated.
    const auto x = ASInt32(rect.left * factor), y = ASInt32(rect.top * factor);
    const auto w = ASInt32(Width(rect) * factor), h = ASInt32(Height(rect) * factor);
    return {x, y, x + w, y + h};
}

void MakeDialog(ADMDialogRef dialog, DialogID layout)
{
    const DialogTableRow *row = FindDialog(layout);
    // Exception raises the code instead of returning, so a missing table stops the whole build
    // before any item is created.
    if (!row)
        Exception(kUnknownError);

    sADMDialog->SetText(dialog, LayerText(Tag2Msg(row->titleTag)).c_str());
    // The draw proc is installed only when the host version follows the dark appearance. Without
    // it the dialog keeps the layer's own drawing.
    if (kProfile.FollowsDarkAppearance(BuildHostVersion()))
        sADMDialog->SetDrawProc(dialog, DialogDrawProc);

    const ADMRect local{0, 0, ASInt32(row->width * g->dialogScale), ASInt32(row->height * g->dialogScale)};
    sADMDialog->SetLocalRect(dialog, &local);
    ADMRect bounds{}, workspace{};
    sADMDialog->GetBoundsRect(dialog, &bounds);
    sADMBasic->GetWorkspaceBounds(&workspace);
    // Worked example: a workspace of 0..1920 has its centre at 960, and bounds of 100..500 have
    // their centre at 300. So dx is 660 and the dialog moves to 760..1160. The bounds are read
    // after SetLocalRect so that the new scaled size is the one being centred.
    const ASInt32 dx = (workspace.left + workspace.right) / 2 - (bounds.left + bounds.right) / 2;
    const ASInt32 dy = (workspace.top + workspace.bottom) / 2 - (bounds.top + bounds.bottom) / 2;
    const ADMRect centred{bounds.left + dx, bounds.top + dy, bounds.right + dx, bounds.bottom + dy};
    sADMDialog->SetBoundsRect(dialog, &centred);

    // The item table ends at a row whose number is kEndOfLayout. A table without that row would
    // run past its end.
    for (const DialogItemLayout *item = row->items; item->itemNumber != kEndOfLayout; ++item) {
        const ADMRect rect =
            ScaleRect({item->x, item->y, item->x + item->width, item->y + item->height}, g->dialogScale);
        // The global is set before CreateItem, so it holds this item's justification while the
        // item is being created. Values 0 to 2 are kept as they are, and anything else becomes 0.
        g->staticTextJustify = item->value >= 0 && item->value <= 2 ? item->value : 0;
        ADMItemRef created = sADMDialog->CreateItem(dialog, item->itemNumber, item->itemType, &rect, nullptr, nullptr);
        // An item the layer refuses to create is skipped, and the remaining items are still built.
        if (!created)
            continue;
        // The rectangle is set again after creation because CreateItem's own placement is not
        // relied on.
        sADMItem->SetBoundsRect(created, &rect);
        const std::string_view type = item->itemType;
        if (IsTextType(type)) {
            sADMItem->SetText(created, LayerText(Tag2Msg(item->caption)).c_str());
            sADMItem->SetJustify(created, item->value);
        } else if (IsPictureType(type)) {
            sADMItem->SetPictureID(created, item->value);
            sADMItem->SetSelectedPictureID(created, item->value);
            sADMItem->SetDisabledPictureID(created, item->value);
            sADMItem->SetTipString(created, LayerText(Tag2Msg(item->caption)).c_str());
        } else if (Is(type, "ADM Frame Type")) {
            sADMItem->SetItemStyle(created, item->value);
            sADMItem->SetText(created, LayerText(Tag2Msg(item->caption)).c_str());
        }
        // This runs last for every created item, once its text is set, because AdjustBounds
        // measures the text the item actually holds.
        AdjustBounds(created, item->itemType, item->flags, item->itemNumber);
    }
}

// Empty texts are left alone. Static texts either shrink to their best width, following their
// justification, or switch to the small font. Check boxes and radio buttons shrink to text plus
// margin. Push buttons only ever switch font and are never narrowed.
void AdjustBounds(ADMItemRef item, const char *itemType, std::int16_t flags, std::int32_t itemNumber)
{
    const std::string_view type = itemType;
    ADMRect rect{};
    sADMItem->GetBoundsRect(item, &rect);
    const ASInt32 width = Width(rect), height = Height(rect);
    char text[256];
    sADMItem->GetText(item, text, sizeof text);
    // GetText may fill the whole buffer, so the last byte is forced to a terminator and longer
    // texts are cut to 255 bytes.
    text[sizeof text - 1] = '\0';
    if (text[0] == '\0')
        return;

    if (Is(type, "ADM Text Static Type")) {
        ADMPoint best{};
        sADMItem->GetBestSize(item, &best);
        // The width of all the lines that fit into the item's height.
        const float room = best.v > 0 ? float(height) / float(best.v) * float(width) : float(width);
        if (float(best.h) > room) {
            sADMItem->SetFont(item, kSmallPaletteFont);
            rect.top += 2;
        } else if (!(flags & kKeepWidth) && best.h < width) {
            const ADMJustify justify = sADMItem->GetJustify(item);
            if (justify == kRightJustify) {
                rect.left = rect.right - best.h;
            } else if (justify == kCenterJustify) {
                // Worked example: a width of 100 and a best width of 60 give d = 20, so 20 is
                // taken from each side. An odd difference loses one pixel to truncation.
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

    const bool isCheck = Is(type, "ADM Text Check Box Type");
    const bool isRadio = Is(type, "ADM Text Radio Button Type");
    const bool isPush = Is(type, "ADM Text Push Button Type");
    if (!isCheck && !isRadio && !isPush)
        return;

    // Measure the text with a temporary static text of the same bounds.
    ADMDialogRef dialog = sADMItem->GetDialog(item);
    // Button types report their size including their frame, so a plain static text with the same
    // bounds measures just the text. It is destroyed right after measuring.
    ADMItemRef measure =
        sADMDialog->CreateItem(dialog, kMeasuringItemId, "ADM Text Static Type", &rect, nullptr, nullptr);
    if (!measure)
        return;
    sADMItem->SetText(measure, LayerText(text).c_str());
    sADMItem->SetBoundsRect(measure, &rect);
    ADMPoint best{};
    sADMItem->GetBestSize(measure, &best);
    sADMItem->Destroy(measure);

    // Worked example: text 80 wide needs 100, or 120 for the push button numbered 31.
    const ASInt32 needed = best.h + (isPush && itemNumber == 31 ? 40 : 20);
    // Unlike static texts, buttons assume a fixed line height of 12 when working out how many
    // lines fit.
    const float room = float(height) / 12.0f * float(width);
    if (float(needed) > room) {
        sADMItem->SetFont(item, kSmallPaletteFont);
    } else if ((isCheck || isRadio) && !(flags & kKeepWidth) && needed < width) {
        rect.right = rect.left + needed;
        sADMItem->SetBoundsRect(item, &rect);
    }
}

void DialogDrawProc(ADMDialogRef, ADMDrawerRef drawer)
{
    // In the light appearance this draws nothing at all.
    if (!wxSystemSettings::GetAppearance().IsDark())
        return;
    ADMRect bounds{};
    sADMDrawer->GetBoundsRect(drawer, &bounds);
    const ADMRGBColor darkGrey{0x3200, 0x3200, 0x3200};
    sADMDrawer->SetRGBColor(drawer, &darkGrey);
    sADMDrawer->FillRect(drawer, &bounds);
}

ASErr PopupInit(ADMDialogRef dialog, std::int32_t itemNumber, const char *text, std::int32_t menuNumber, bool fill)
{
    // Protect turns an Exception raised inside the lambda into the returned ASErr.
    return Protect([&] {
        auto entries = PopupMenu(menuNumber);
        if (entries.empty())
            Exception(kUnknownError);
        ADMItemRef item = sADMDialog->GetItem(dialog, itemNumber);
        ADMListRef list = sADMItem->GetList(item);
        if (!list)
            return;
        if (fill) {
            // Entry 0 is removed as many times as there are entries, because the indices shift
            // down after each removal.
            for (ASInt32 n = sADMList->NumberOfEntries(list); n > 0; --n)
                sADMList->RemoveEntry(list, 0);
            // IDs start at 1 and follow menu order. An entry that fails to be created uses no ID,
            // so later entries move down by one.
            ASInt32 id = 1;
            for (const char *entry : entries) {
                ADMEntryRef created = sADMEntry->Create(list);
                if (!created)
                    continue;
                sADMEntry->SetID(created, id++);
                sADMEntry->SetText(created, LayerText(Tag2Msg(entry)).c_str());
            }
        }
        for (ASInt32 i = 0, n = sADMList->NumberOfEntries(list); i < n; ++i) {
            ADMEntryRef entry = sADMList->IndexEntry(list, i);
            char shown[64] = {};
            // One byte is held back and set to zero, so a text of 63 bytes or more is cut to 63
            // bytes before comparing.
            sADMEntry->GetText(entry, shown, sizeof shown - 1);
            shown[sizeof shown - 1] = '\0';
            // Only the first match is selected. If nothing matches, the list's current selection
            // is left unchanged.
            if (CnvStrCmp(shown, text) == 0) {
                sADMEntry->Select(entry, true);
                break;
            }
        }
    });
}
