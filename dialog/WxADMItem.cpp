#include "WxADMItem.h"

#include <wx/window.h>

WxADMItem::WxADMItem(wxWindow *control) : control_(control)
{
    control_->SetClientData(this);
}

WxADMItem::~WxADMItem()
{
    control_->SetClientData(nullptr);
    delete control_;
}

ASInt32 WxADMItem::ADM_GetID() const
{
    return control_->GetId();
}

WxADMItem *WxADMItem::OfControl(const wxWindow *control)
{
    return control ? static_cast<WxADMItem *>(control->GetClientData()) : nullptr;
}
