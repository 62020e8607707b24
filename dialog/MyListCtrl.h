// The control of a list-box item: a report-style list control without header and with single
// selection, whose visible content is one picture per row (column 1), drawn by its list's entry
// draw procedure; column 0 holds the row text and has no width. Its handlers hand row selections,
// paints, mouse and key events to the linked list; until SetWxADMList links one they do nothing
// and the control behaves as a plain list control.
#pragma once

#include <wx/listctrl.h>

class WxADMList;

// Report, no header, single selection.
constexpr long kListBoxStyle = 0x2820;

class MyListCtrl : public wxListCtrl {
public:
    MyListCtrl(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size);
    ~MyListCtrl() override;

    void SetWxADMList(WxADMList *list) { list_ = list; }
    WxADMList *GetWxADMList() const { return list_; }

private:
    void ListNotifyCallBack(wxListEvent &event);
    void DrawCallBack(wxPaintEvent &event);
    void MouseTrackCallBack(wxMouseEvent &event);
    void KeyTrackCallBack(wxKeyEvent &event);

    WxADMList *list_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
