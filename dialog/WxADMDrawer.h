// A drawer: the surface a draw procedure paints on, over a toolkit device context that the caller
// opened and keeps for the drawer's lifetime. The drawing operations build on this class.
#pragma once

#include "hostapi/ADMTypes.h"

class wxDC;

class WxADMDrawer {
public:
    explicit WxADMDrawer(wxDC &dc) : dc_(dc) {}
    WxADMDrawer(const WxADMDrawer &) = delete;
    WxADMDrawer &operator=(const WxADMDrawer &) = delete;

    wxDC &DC() const { return dc_; }

    static WxADMDrawer *FromRef(ADMDrawerRef ref) { return reinterpret_cast<WxADMDrawer *>(ref); }
    ADMDrawerRef ToRef() { return reinterpret_cast<ADMDrawerRef>(this); }

private:
    wxDC &dc_;
};
