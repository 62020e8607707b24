/*
 * Implements the dialog-layer dialog on a toolkit dialog: geometry, title, default and cancel
 * items, modal running, and the host's draw and destroy procedures. Items are the children found
 * through WxADMItem::OfControl, and item ids are the children's window ids. Paint and destroy
 * handlers are bound only once a procedure is set, and each procedure runs inside Protect.
 */
#include "WxADMDialog.h"

#include <vector>

#include <wx/button.h>
#include <wx/convauto.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "WxADMDrawer.h"
#include "WxADMItem.h"
#include "frame/Exceptions.h"

namespace {

constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU;
constexpr ASInt32 kNoItem = -1;

} // namespace

WxADMDialog::WxADMDialog(wxWindow *parent, ASInt32 dialogID, ADMUserData userData)
    : wxDialog(parent, dialogID, wxEmptyString, wxDefaultPosition, wxDefaultSize, kDialogStyle, "dialog"),
      userData_(userData)
{
    Bind(wxEVT_CHAR_HOOK, &WxADMDialog::OnCharHook, this);
    Bind(wxEVT_ICONIZE, &WxADMDialog::OnIconize, this);
}

WxADMDialog::~WxADMDialog()
{
    // Sending the destroy event first lets the destroy procedure run while the items still exist;
    // they are deleted only afterwards.
    SendDestroyEvent();
    DeleteItems();
}

void WxADMDialog::DeleteItems()
{
    // Items are gathered before any is deleted, so the child list is not walked while deletions
    // run.
    std::vector<WxADMItem *> items;
    for (wxWindow *child : GetChildren())
        if (WxADMItem *item = WxADMItem::OfControl(child))
            items.push_back(item);
    for (WxADMItem *item : items)
        delete item;
}

void WxADMDialog::ADM_SetDrawProc(ADMDialogDrawProc drawProc)
{
    drawProc_ = drawProc;
    // Binding only once keeps repeated calls from stacking handlers; a later call just replaces
    // the procedure.
    if (!paintBound_) {
        Bind(wxEVT_PAINT, &WxADMDialog::OnPaint, this);
        paintBound_ = true;
    }
}

void WxADMDialog::ADM_SetDestroyProc(ADMDialogDestroyProc destroyProc)
{
    destroyProc_ = destroyProc;
    if (!destroyBound_) {
        Bind(wxEVT_DESTROY, &WxADMDialog::OnDestroy, this);
        destroyBound_ = true;
    }
}

// Return presses the default item only while the user can see and use it: a hidden or disabled
// default item (a dialog whose item 1 is an invisible placeholder) is never pressed by a key.
void WxADMDialog::OnCharHook(wxKeyEvent &event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        const wxWindow *focus = FindFocus();
        const auto *text = dynamic_cast<const wxTextCtrl *>(focus);
        const wxWindow *control = GetDefaultItem();
        // Return in a multi-line text is always passed on, so it still breaks lines there.
        if (!(text && text->IsMultiLine()) && control && (!control->IsShown() || !control->IsEnabled()))
            return;
    }
    event.Skip();
}

// A window manager may offer a minimise button on any window, but a modal dialog that is out of
// sight leaves the host waiting for it: it comes back at once.
void WxADMDialog::OnIconize(wxIconizeEvent &event)
{
    if (event.IsIconized())
        CallAfter([this] {
            Iconize(false);
            Raise();
        });
    event.Skip();
}

void WxADMDialog::OnPaint(wxPaintEvent &)
{
    wxPaintDC dc(this);
    if (!drawProc_)
        return;
    // The fill colour is the paint context's background, else the window's, else the system's
    // button face.
    wxColour background = dc.GetBackground().IsOk() ? dc.GetBackground().GetColour() : GetBackgroundColour();
    if (!background.IsOk())
        background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    WxADMDrawer drawer(dc);
    // A toolkit entry: a raise inside the procedure ends here.
    Protect([&] { drawProc_(ToRef(), drawer.ToRef()); });
}

void WxADMDialog::OnDestroy(wxWindowDestroyEvent &event)
{
    if (event.GetEventObject() == this && destroyProc_)
        Protect([&] { destroyProc_(ToRef()); });
    event.Skip();
}

void WxADMDialog::ADM_SetLocalRect(const ADMRect &rect)
{
    // Only the rectangle's size is used; reading it back always gives the origin 0, 0.
    SetClientSize(rect.right - rect.left, rect.bottom - rect.top);
}

ADMRect WxADMDialog::ADM_GetLocalRect() const
{
    wxSize size = GetClientSize();
    return {0, 0, size.x, size.y};
}

void WxADMDialog::ADM_SetBoundsRect(const ADMRect &rect)
{
    // Bounds set the window position and the client size, which is what ADM_GetBoundsRect reads
    // back.
    Move(rect.left, rect.top);
    SetClientSize(rect.right - rect.left, rect.bottom - rect.top);
}

ADMRect WxADMDialog::ADM_GetBoundsRect() const
{
    wxPoint position = GetPosition();
    wxSize size = GetClientSize();
    return {position.x, position.y, position.x + size.x, position.y + size.y};
}

void WxADMDialog::ADM_SetText(const char *text)
{
    // A null title becomes empty; wxConvAuto chooses the decoding from the bytes.
    SetTitle(wxString(text ? text : "", wxConvAuto()));
}

WxADMItem *WxADMDialog::ADM_GetItem(ASInt32 itemID) const
{
    // The first child with the id is returned, or null when that child is not an item.
    for (wxWindow *child : GetChildren())
        if (child->GetId() == itemID)
            return WxADMItem::OfControl(child);
    return nullptr;
}

void WxADMDialog::ADM_SetDefaultItemID(ASInt32 itemID)
{
    WxADMItem *item = ADM_GetItem(itemID);
    wxWindow *control = item ? item->Control() : nullptr;
    // On GTK, Return presses a button only once it is the button's own default.
    if (auto *button = wxDynamicCast(control, wxButton))
        button->SetDefault();
    else
        SetDefaultItem(control);
    SetAffirmativeId(itemID);
}

ASInt32 WxADMDialog::ADM_GetDefaultItemID() const
{
    wxWindow *control = GetDefaultItem();
    return control ? control->GetId() : kNoItem;
}

void WxADMDialog::ADM_SetCancelItemID(ASInt32 itemID)
{
    SetEscapeId(itemID);
}

ASInt32 WxADMDialog::ADM_GetCancelItemID() const
{
    return GetEscapeId();
}

void WxADMDialog::ADM_ApplyDefaultItems()
{
    // Items 1 and 2 become default and cancel only where none was set, so explicit choices are
    // kept.
    if (ADM_GetDefaultItemID() == kNoItem)
        ADM_SetDefaultItemID(1);
    if (ADM_GetCancelItemID() == kNoItem)
        ADM_SetCancelItemID(2);
}

ASInt32 WxADMDialog::ADM_RunModal()
{
    ASInt32 result = ShowModal();
    // The toolkit's OK and cancel results are mapped to the default and cancel item ids; any other
    // result, such as a value passed to ADM_EndModal, is returned unchanged.
    if (result == kADMToolkitOkResult)
        result = ADM_GetDefaultItemID();
    if (result == kADMToolkitCancelResult)
        result = ADM_GetCancelItemID();
    return result;
}

void WxADMDialog::ADM_EndModal(ASInt32 result)
{
    // Ending is ignored while the dialog is not running modally.
    if (IsModal())
        EndModal(result);
}
