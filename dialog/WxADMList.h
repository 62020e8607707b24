// The entry list of a list-carrying item: a list box (MyListCtrl) or a combo box (pop-up and
// edit pop-up items). The item creates it with its control and owns it. The list and entry
// suites build on this class; the item reads and selects entries by their text through it.
#pragma once

#include <wx/event.h>
#include <wx/listctrl.h>

#include "hostapi/ADMTypes.h"

class WxADMList;

// A list box: report view without header, single selection; column 0 holds the row text (never
// seen), column 1 the row picture.
class MyListCtrl : public wxListCtrl {
public:
    static constexpr long kStyle = wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL;

    MyListCtrl(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size);

    void SetWxADMList(WxADMList *list) { list_ = list; }
    WxADMList *GetWxADMList() const { return list_; }

private:
    WxADMList *list_ = nullptr;
};

class WxADMList : public wxEvtHandler {
public:
    explicit WxADMList(wxWindow *control) : control_(control) {}

    wxWindow *Control() const { return control_; }
    bool IsListBox() const;
    bool IsComboBox() const;

    // Selects the first entry whose text equals the text; false (selection kept) when none does.
    bool ADM_SelectEntryWithText(const wxString &text);
    // The text of the selected entry; empty when none is selected.
    wxString ADM_SelectedEntryText() const;

    static WxADMList *FromRef(ADMListRef ref) { return reinterpret_cast<WxADMList *>(ref); }
    ADMListRef ToRef() { return reinterpret_cast<ADMListRef>(this); }

private:
    wxWindow *control_;
};
