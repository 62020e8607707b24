/*
 * Forwards each entry operation to the entry's list. Every call first asks the list for the
 * entry's current index, so the result still holds after rows before it are added or removed.
 * ADM_IsSelected treats a negative index as not found.
 */
#include "WxADMEntry.h"

#include <wx/convauto.h>
#include <wx/dc.h>

#include "LayerVariant.h"
#include "WxADMDrawer.h"
#include "WxADMList.h"

int WxADMEntry::ADM_GetIndex() const
{
    return list_->ADM_IndexOf(this);
}

void WxADMEntry::ADM_SetText(const char *text)
{
    // A null text becomes an empty row text.
    list_->ADM_SetString(ADM_GetIndex(), wxString(text ? text : "", wxConvAuto()));
}

void WxADMEntry::ADM_SetPictureID(ASInt32 pictureID)
{
    pictureID_ = pictureID;
    ADM_Invalidate();
}

void WxADMEntry::ADM_Invalidate() const
{
    list_->RefreshRow(ADM_GetIndex());
}

bool WxADMEntry::ADM_IsActive() const
{
    return list_->ADM_IsActive(ADM_GetIndex());
}

bool WxADMEntry::ADM_IsSelected() const
{
    const int index = ADM_GetIndex();
    // The sign check keeps an entry the list does not find from matching a negative "no selection"
    // value.
    return index >= 0 && list_->ADM_GetSelection() == index;
}

void WxADMEntry::ADM_Select(bool select)
{
    // Deselecting clears the list's whole selection, even when another row is the one selected.
    if (select)
        list_->ADM_SetSelection(ADM_GetIndex());
    else
        list_->ADM_ClearSelection();
}

void WxADMEntry::ADM_Check(bool check)
{
    list_->ADM_Check(ADM_GetIndex(), check);
}

void WxADMEntry::ADM_MakeSeparator()
{
    list_->ADM_ChangeSeparator(ADM_GetIndex());
}

bool WxADMEntry::ADM_GetLocalRect(ADMRect &rect) const
{
    const wxRect row = list_->RowRect(ADM_GetIndex());
    // Only list-box rows have rectangles. Other lists and empty rows return false and leave rect
    // unchanged.
    if (!list_->IsListBox() || row.IsEmpty())
        return false;
    rect = {0, 0, row.width, row.height};
    return true;
}

bool WxADMEntry::ADM_GetBoundsRect(ADMRect &rect) const
{
    const wxRect row = list_->RowRect(ADM_GetIndex());
    if (!list_->IsListBox() || row.IsEmpty())
        return false;
    // Right and bottom are inclusive: a row at y 40 that is 20 high gives top 40 and bottom 59.
    rect = {row.x, row.y, row.x + row.width - 1, row.y + row.height - 1};
    return true;
}

void WxADMEntry::ADM_DefaultDraw(WxADMDrawer &drawer) const
{
    if (!list_->IsListBox())
        return;
    wxDC &dc = drawer.DC();
    const bool dark = DarkAppearanceInEffect();
    // The dark appearance paints the whole context black and writes in white. The light appearance
    // keeps the context's current text colour and background.
    if (dark) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(wxPoint(0, 0), dc.GetSize());
        dc.SetTextForeground(*wxWHITE);
    }
    const wxPoint origin = list_->EntryTextOrigin();
    dc.DrawText(list_->ADM_GetString(ADM_GetIndex()), origin.x, origin.y);
}
