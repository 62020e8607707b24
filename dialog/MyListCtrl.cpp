#include "MyListCtrl.h"

#include <wx/sysopt.h>

#include "WxADMList.h"

MyListCtrl::MyListCtrl(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size)
    : wxListCtrl(parent, id, position, size, kListBoxStyle, wxDefaultValidator, "listCtrl")
{
    wxSystemOptions::SetOption("mac.listctrl.always_use_generic", 1);
    wxSystemOptions::SetOption("mac.window-plain-transition", 1);
    InsertColumn(0, "Text", wxLIST_FORMAT_LEFT, 0);
    InsertColumn(1, "icon", wxLIST_FORMAT_LEFT, GetSize().x);
    // The rows are painted by the control's inner window (the toolkit's list control is a
    // composite): the row pictures are rendered just before that window paints them.
    GetMainWindowOfCompositeControl()->Bind(wxEVT_PAINT, &MyListCtrl::DrawCallBack, this);
}

MyListCtrl::~MyListCtrl()
{
    GetMainWindowOfCompositeControl()->Unbind(wxEVT_PAINT, &MyListCtrl::DrawCallBack, this);
}

void MyListCtrl::DrawCallBack(wxPaintEvent &event)
{
    if (list_)
        list_->DrawCallBack();
    event.Skip();
}
