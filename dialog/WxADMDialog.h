// A dialog of the plug-ins: a top-level toolkit dialog (caption and system menu only, no parent)
// with the plug-in's reference, user data, draw and destroy procedures. It owns its items.
//
// The default item number is the dialog's affirmative id and its control the default window; the
// cancel item number is the escape id. So the toolkit's own button handling closes a modal run:
// the affirmative button with its number, the escape-id button (and Escape, and closing the
// window) with the toolkit's cancel code, which the modal run turns into the cancel item number.
#pragma once

#include <wx/dialog.h>

#include "hostapi/ADMTypes.h"

class WxADMItem;
class wxPaintEvent;
class wxWindowDestroyEvent;
class wxIconizeEvent;

class WxADMDialog : public wxDialog {
public:
    WxADMDialog(wxWindow *parent, ASInt32 dialogID, ADMUserData userData);
    // Calls the destroy procedure while the dialog and its items still exist, then deletes the
    // items (each with its control), then the window.
    ~WxADMDialog() override;

    void ADM_SetPluginRef(SPPluginRef pluginRef) { pluginRef_ = pluginRef; }
    SPPluginRef ADM_GetPluginRef() const { return pluginRef_; }
    void ADM_SetUserData(ADMUserData userData) { userData_ = userData; }
    ADMUserData ADM_GetUserData() const { return userData_; }

    void ADM_SetDrawProc(ADMDialogDrawProc drawProc);
    ADMDialogDrawProc ADM_GetDrawProc() const { return drawProc_; }
    void ADM_SetDestroyProc(ADMDialogDestroyProc destroyProc);
    ADMDialogDestroyProc ADM_GetDestroyProc() const { return destroyProc_; }

    void ADM_SetLocalRect(const ADMRect &rect);
    ADMRect ADM_GetLocalRect() const;
    void ADM_SetBoundsRect(const ADMRect &rect);
    ADMRect ADM_GetBoundsRect() const;
    void ADM_SetText(const char *text);

    // The item of the first child (in child order) with that window id; none when there is none.
    WxADMItem *ADM_GetItem(ASInt32 itemID) const;

    void ADM_SetDefaultItemID(ASInt32 itemID);
    ASInt32 ADM_GetDefaultItemID() const;
    void ADM_SetCancelItemID(ASInt32 itemID);
    ASInt32 ADM_GetCancelItemID() const;
    // Item 1 becomes the default and item 2 the cancel item unless others were chosen.
    void ADM_ApplyDefaultItems();
    // Runs the modal loop; the toolkit's OK and cancel codes come back as the default and cancel
    // item numbers, every other result unchanged.
    ASInt32 ADM_RunModal();
    // Ends a modal run with the result; a dialog that is not running modally is left alone.
    void ADM_EndModal(ASInt32 result);

    static WxADMDialog *FromRef(ADMDialogRef ref) { return reinterpret_cast<WxADMDialog *>(ref); }
    ADMDialogRef ToRef() { return reinterpret_cast<ADMDialogRef>(this); }

private:
    void OnPaint(wxPaintEvent &event);
    void OnCharHook(wxKeyEvent &event);
    void OnIconize(wxIconizeEvent &event);
    void OnDestroy(wxWindowDestroyEvent &event);
    void DeleteItems();

    SPPluginRef pluginRef_ = nullptr;
    ADMUserData userData_;
    ADMDialogDrawProc drawProc_ = nullptr;
    ADMDialogDestroyProc destroyProc_ = nullptr;
    bool paintBound_ = false;
    bool destroyBound_ = false;
};
