// The kinds that carry an entry list: pop-up lists and edit pop-ups on a combo box, and list
// boxes on the layer's list control. The item owns the list.
#include <wx/combobox.h>
#include <wx/listctrl.h>

#include "ItemKinds.h"
#include "MyListCtrl.h"
#include "WxADMList.h"

namespace {

// A pop-up: a choice from the combo box is its change.
class PopupItem : public WxADMItem {
protected:
    PopupItem(const ItemPlace &p, long style, const ItemType &type, ADMUserData userData)
        : WxADMItem(new wxComboBox(p.dialog, p.id, wxEmptyString, p.pos, p.size, 0, nullptr, style,
                                   wxDefaultValidator, "comboBox"),
                    type, userData, true)
    {
        SetList(new WxADMList(control_, this));
    }

    void SendChange() override { SendCommandChange(); }
    wxComboBox *Combo() const { return static_cast<wxComboBox *>(control_); }
};

// A pop-up list shows the text of its selected entry; a text sets the selection.
class PopupListItem : public PopupItem {
public:
    PopupListItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : PopupItem(p, wxCB_READONLY, type, userData)
    {
    }

protected:
    void ShowText(const wxString &text) override { ADM_GetList()->ADM_SelectEntryWithText(text); }
    wxString ShownText() const override { return ADM_GetList()->ADM_SelectedEntryText(); }
};

// An edit pop-up is a text field with a list to choose from; Return is a change too.
class TextEditPopupItem : public PopupItem {
public:
    TextEditPopupItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : PopupItem(p, wxTE_PROCESS_ENTER, type, userData)
    {
    }

protected:
    void ShowText(const wxString &text) override { Combo()->SetValue(text); }
    wxString ShownText() const override { return Combo()->GetValue(); }
};

// A list box: its list handles the selection, the rows' drawing and their tracking; the item has
// no text, value or tracking of its own.
class ListBoxItem : public WxADMItem {
public:
    ListBoxItem(const ItemPlace &p, const ItemType &type, ADMUserData userData)
        : WxADMItem(new MyListCtrl(p.dialog, p.id, p.pos, p.size), type, userData, true)
    {
        SetList(new WxADMList(control_, this));
        Rows()->SetWxADMList(ADM_GetList());
    }

    ~ListBoxItem() override { Rows()->SetWxADMList(nullptr); }

protected:
    void SendChange() override
    {
        wxListEvent event(SentEvent(), control_->GetId());
        event.SetEventObject(this);
        control_->HandleWindowEvent(event);
    }
    void ConnectTrackProc() override {}
    void ConnectMaskedTracking() override {}

private:
    MyListCtrl *Rows() const { return static_cast<MyListCtrl *>(control_); }
};

} // namespace

WxADMItem *MakePopupListItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new PopupListItem(place, type, userData);
}

WxADMItem *MakeTextEditPopupItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new TextEditPopupItem(place, type, userData);
}

WxADMItem *MakeListBoxItem(const ItemPlace &place, const ItemType &type, ADMUserData userData)
{
    return new ListBoxItem(place, type, userData);
}
