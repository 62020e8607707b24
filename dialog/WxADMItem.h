// An item of a dialog: one toolkit control, whose window id is the item number and whose client
// data is the item, so the layer finds the item of a control. The item owns its control. The item
// kinds, values and procedures build on this class.
#pragma once

#include "hostapi/ADMTypes.h"

class wxWindow;

class WxADMItem {
public:
    // Takes ownership of the control, a child of its dialog.
    explicit WxADMItem(wxWindow *control);
    virtual ~WxADMItem();
    WxADMItem(const WxADMItem &) = delete;
    WxADMItem &operator=(const WxADMItem &) = delete;

    wxWindow *Control() const { return control_; }
    // The control's window id.
    ASInt32 ADM_GetID() const;

    // The item a control carries; none for a control that is no item's.
    static WxADMItem *OfControl(const wxWindow *control);

    static WxADMItem *FromRef(ADMItemRef ref) { return reinterpret_cast<WxADMItem *>(ref); }
    ADMItemRef ToRef() { return reinterpret_cast<ADMItemRef>(this); }

private:
    wxWindow *control_;
};
