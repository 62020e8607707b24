#include "MyListCtrl.h"

#include <wx/sysopt.h>

#include "WxADMList.h"

namespace {

// The mouse events of the rows that the list may track.
const wxEventType kTrackedMouseEvents[] = {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP,
                                           wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION};

} // namespace

// The row selection is the control's own event; the rows' paints, mouse and key events belong to
// its inner window (the toolkit's list control is a composite) and are bound there.
wxBEGIN_EVENT_TABLE(MyListCtrl, wxListCtrl)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, MyListCtrl::ListNotifyCallBack)
wxEND_EVENT_TABLE()

MyListCtrl::MyListCtrl(wxWindow *parent, wxWindowID id, const wxPoint &position, const wxSize &size)
    : wxListCtrl(parent, id, position, size, kListBoxStyle, wxDefaultValidator, "listCtrl")
{
    wxSystemOptions::SetOption("mac.listctrl.always_use_generic", 1);
    wxSystemOptions::SetOption("mac.window-plain-transition", 1);
    InsertColumn(0, "Text", wxLIST_FORMAT_LEFT, 0);
    InsertColumn(1, "icon", wxLIST_FORMAT_LEFT, GetSize().x);
    wxWindow *rows = GetMainWindowOfCompositeControl();
    // The row pictures are rendered just before the inner window paints them.
    rows->Bind(wxEVT_PAINT, &MyListCtrl::DrawCallBack, this);
    for (wxEventType type : kTrackedMouseEvents)
        rows->Bind(wxEventTypeTag<wxMouseEvent>(type), &MyListCtrl::MouseTrackCallBack, this);
    rows->Bind(wxEVT_KEY_UP, &MyListCtrl::KeyTrackCallBack, this);
}

MyListCtrl::~MyListCtrl()
{
    wxWindow *rows = GetMainWindowOfCompositeControl();
    rows->Unbind(wxEVT_PAINT, &MyListCtrl::DrawCallBack, this);
    for (wxEventType type : kTrackedMouseEvents)
        rows->Unbind(wxEventTypeTag<wxMouseEvent>(type), &MyListCtrl::MouseTrackCallBack, this);
    rows->Unbind(wxEVT_KEY_UP, &MyListCtrl::KeyTrackCallBack, this);
}

void MyListCtrl::ListNotifyCallBack(wxListEvent &event)
{
    if (list_)
        list_->NotifyCallBack(event);
    else
        event.Skip();
}

void MyListCtrl::DrawCallBack(wxPaintEvent &event)
{
    if (list_)
        list_->DrawCallBack();
    event.Skip();
}

// An event the mask does not choose is consumed: the control does not react to it.
void MyListCtrl::MouseTrackCallBack(wxMouseEvent &event)
{
    if (!list_)
        event.Skip();
    else if (list_->MaskSelects(event))
        list_->MouseTrackCallBack(event);
}

void MyListCtrl::KeyTrackCallBack(wxKeyEvent &event)
{
    if (!list_)
        event.Skip();
    else if (list_->MaskSelectsKeyUp())
        list_->KeyTrackCallBack(event);
}
