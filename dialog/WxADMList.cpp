#include "WxADMList.h"

#include <wx/combobox.h>
#include <wx/sysopt.h>

MyListCtrl::MyListCtrl(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size)
    : wxListCtrl(parent, id, pos, size, kStyle, wxDefaultValidator, "listCtrl")
{
    wxSystemOptions::SetOption("mac.listctrl.always_use_generic", 1);
    wxSystemOptions::SetOption("mac.window-plain-transition", 1);
    InsertColumn(0, "Text", wxLIST_FORMAT_LEFT, 0);
    InsertColumn(1, "icon", wxLIST_FORMAT_LEFT, size.x);
}

bool WxADMList::IsListBox() const
{
    return control_ && control_->GetClassInfo()->GetClassName() == wxString("wxListCtrl");
}

bool WxADMList::IsComboBox() const
{
    return control_ && control_->GetClassInfo()->GetClassName() == wxString("wxComboBox");
}

bool WxADMList::ADM_SelectEntryWithText(const wxString &text)
{
    if (IsListBox()) {
        auto *list = static_cast<wxListCtrl *>(control_);
        const long row = list->FindItem(-1, text);
        if (row == wxNOT_FOUND)
            return false;
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        return true;
    }
    if (IsComboBox()) {
        auto *combo = static_cast<wxComboBox *>(control_);
        const int index = combo->FindString(text, true);
        if (index == wxNOT_FOUND)
            return false;
        combo->SetSelection(index);
        return true;
    }
    return false;
}

wxString WxADMList::ADM_SelectedEntryText() const
{
    if (IsListBox()) {
        auto *list = static_cast<wxListCtrl *>(control_);
        const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        return row == -1 ? wxString() : list->GetItemText(row, 0);
    }
    if (IsComboBox()) {
        auto *combo = static_cast<wxComboBox *>(control_);
        const int index = combo->GetSelection();
        return index == wxNOT_FOUND ? wxString() : combo->GetString(index);
    }
    return {};
}
