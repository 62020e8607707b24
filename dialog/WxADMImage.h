// An off-screen image: the bitmap itself (screen depth), an RGB copy of its pixels handed out for
// direct access, and while one is open the drawer and memory context that paint into it. The
// image owns its drawer and context.
#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "hostapi/ADMTypes.h"

class WxADMDrawer;
class wxMemoryDC;

class WxADMImage : public wxBitmap {
public:
    // Both sides at least 1.
    WxADMImage(int width, int height);
    ~WxADMImage() override;

    // Opens a drawer on the image (the content stays); one already open is closed first.
    WxADMDrawer *ADM_BeginADMDrawer();
    void ADM_EndADMDrawer();
    // The pixels as rows of width × 3 bytes (red, green, blue), top row first; valid until the
    // next begin or the image's end. The end writes them back into the image (nothing happens
    // when no copy was taken) and returns 0.
    std::uint8_t *ADM_BeginBaseAddressAccess();
    ASErr ADM_EndBaseAddressAccess();

    static WxADMImage *FromRef(ADMImageRef ref) { return reinterpret_cast<WxADMImage *>(ref); }
    ADMImageRef ToRef() { return reinterpret_cast<ADMImageRef>(this); }

private:
    void ReadPixels();

    wxImage pixels_;
    std::unique_ptr<WxADMDrawer> drawer_;
    std::unique_ptr<wxMemoryDC> dc_;
};
