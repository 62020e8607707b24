/*
 * Builds a dialog from its layout table row. MakeDialog sets the title, scales the dialog's local
 * rectangle and every item's rectangle by g->dialogScale, and creates the items in table order.
 * Text items get their caption through LayerText and may get the small font from FitText. Picture
 * and frame items read the row's value as a picture ID or a style. DialogDrawProc is installed
 * only for builds whose profile follows the dark appearance.
 */
#include "MakeDialog.h"

#include <string_view>

#include <wx/settings.h>

#include "PluginGlobals.h"
#include "frame/Exceptions.h"
#include "frame/HostVersion.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMItem.h"

namespace {

constexpr ASErr kUnknownLayout = 0x7003;
constexpr ADMFont kSmallPaletteFont = 2;
constexpr ASInt32 kMeasuringItemId = 0x7FFFFFFF;

bool IsTextType(std::string_view type)
{
    return type == "ADM Text Check Box Type" || type == "ADM Text Edit Type" || type == "ADM Text Push Button Type" ||
           type == "ADM Text Radio Button Type" || type == "ADM Text Static Type" ||
           type == "ADM Text Static Multi Line Type";
}

bool IsPictureType(std::string_view type)
{
    return type == "ADM Picture Push Button Type" || type == "ADM Picture Radio Button Type" ||
           type == "ADM Picture Static Type";
}

// A static text too wide for its room, or a button whose text does not fit, gets the small font;
// nothing is narrowed.
void FitText(ADMItemRef item, std::string_view type)
{
    ADMRect rect{};
    sADMItem->GetBoundsRect(item, &rect);
    const ASInt32 width = rect.right - rect.left, height = rect.bottom - rect.top;
    char text[256];
    sADMItem->GetText(item, text, sizeof text);
    text[sizeof text - 1] = '\0';
    if (text[0] == '\0')
        return;
    if (type == "ADM Text Static Type") {
        ADMPoint best{};
        sADMItem->GetBestSize(item, &best);
        // Room is the width times the number of best-size lines the height holds. For example,
        // bounds of 100 by 30 with a best size of 250 by 12 give 30/12*100 = 250, so the text
        // fits; a best width of 260 would switch the font.
        const float room = best.v > 0 ? float(height) / float(best.v) * float(width) : float(width);
        if (float(best.h) > room) {
            sADMItem->SetFont(item, kSmallPaletteFont);
            rect.top += 2;
            sADMItem->SetBoundsRect(item, &rect);
        }
        return;
    }
    if (type != "ADM Text Check Box Type" && type != "ADM Text Push Button Type" && type != "ADM Text Radio Button Type")
        return;
    // A button's caption is measured on a temporary static text item with the same bounds in the
    // same dialog, which is destroyed at once; if it cannot be created, the font stays.
    ADMItemRef measure = sADMDialog->CreateItem(sADMItem->GetDialog(item), kMeasuringItemId, "ADM Text Static Type",
                                                &rect, nullptr, nullptr);
    if (!measure)
        return;
    sADMItem->SetText(measure, LayerText(text).c_str());
    ADMPoint best{};
    sADMItem->GetBestSize(measure, &best);
    sADMItem->Destroy(measure);
    // The text gets 20 units of slack against width times height/12. A 100 by 24 button allows
    // 200, so a best width of 181 or more gets the small font.
    if (float(best.h + 20) > float(height) / 12.0f * float(width))
        sADMItem->SetFont(item, kSmallPaletteFont);
}

} // namespace

std::string LayerText(const char *platformText)
{
    char utf8[1024];
    // On a conversion error the platform text is returned unchanged, so a failed conversion never
    // loses the text.
    return ConvertText(kConvertToUTF8, platformText, utf8, sizeof utf8) == kNoErr ? utf8 : platformText;
}

void MakeDialog(ADMDialogRef dialog, DialogID layout)
{
    const DialogTableRow *row = FindDialog(layout);
    if (!row)
        Exception(kUnknownLayout);

    sADMDialog->SetText(dialog, row->titleTag[0] ? LayerText(Tag2Msg(row->titleTag)).c_str() : "");
    ADMRect local{};
    sADMDialog->GetLocalRect(dialog, &local);
    // Only the right and bottom edges are scaled: a rectangle of 0,0,300,200 at scale 1.5 becomes
    // 0,0,450,300.
    local.right = ASInt32(local.right * g->dialogScale);
    local.bottom = ASInt32(local.bottom * g->dialogScale);
    sADMDialog->SetLocalRect(dialog, &local);
    if (kProfile.FollowsDarkAppearance(BuildHostVersion()))
        sADMDialog->SetDrawProc(dialog, DialogDrawProc);

    // The item array must end with an entry numbered kEndOfLayout; nothing else bounds this walk.
    for (const DialogItemLayout *item = row->items; item->itemNumber != kEndOfLayout; ++item) {
        const auto x = ASInt32(item->x * g->dialogScale), y = ASInt32(item->y * g->dialogScale);
        const ADMRect rect{x, y, x + ASInt32(item->width * g->dialogScale), y + ASInt32(item->height * g->dialogScale)};
        ADMItemRef created = sADMDialog->CreateItem(dialog, item->itemNumber, item->itemType, &rect, nullptr, nullptr);
        if (!created)
            continue;
        sADMItem->SetBoundsRect(created, &rect);
        const std::string_view type = item->itemType;
        if (IsTextType(type)) {
            sADMItem->SetText(created, LayerText(Tag2Msg(item->caption)).c_str());
            // The row's value field means justification here, a picture ID for pictures and an
            // item style for frames.
            sADMItem->SetJustify(created, item->value);
            FitText(created, type);
        } else if (IsPictureType(type)) {
            sADMItem->SetPictureID(created, item->value);
            sADMItem->SetTipString(created, LayerText(Tag2Msg(item->caption)).c_str());
        } else if (type == "ADM Frame Type") {
            sADMItem->SetItemStyle(created, item->value);
            sADMItem->SetText(created, LayerText(Tag2Msg(item->caption)).c_str());
        }
    }
}

void DialogDrawProc(ADMDialogRef, ADMDrawerRef drawer)
{
    if (!wxSystemSettings::GetAppearance().IsDark())
        return;
    ADMRect bounds{};
    sADMDrawer->GetBoundsRect(drawer, &bounds);
    const ADMRGBColor darkGrey{0x3200, 0x3200, 0x3200};
    sADMDrawer->SetRGBColor(drawer, &darkGrey);
    sADMDrawer->FillRect(drawer, &bounds);
}
