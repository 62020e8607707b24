#include "WxADMImage.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "WxADMDrawer.h"

namespace {

// The background of the dialog that is open, or the system's dialog background when there is
// none (an image may be drawn before any dialog exists).
wxColour TopWindowBackground()
{
    wxWindow *top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (top && top->GetBackgroundColour().IsOk())
        return top->GetBackgroundColour();
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}

} // namespace

WxADMImage::WxADMImage(int width, int height)
    : wxBitmap(width, height, wxBITMAP_SCREEN_DEPTH)
{
}

WxADMImage::~WxADMImage()
{
    ADM_EndADMDrawer();
}

WxADMDrawer *WxADMImage::ADM_BeginADMDrawer()
{
    ADM_EndADMDrawer();
    dc_ = std::make_unique<wxMemoryDC>(*this);
    dc_->SetBrush(*wxBLACK_BRUSH);
    dc_->SetPen(*wxTRANSPARENT_PEN);
    dc_->SetBackground(wxBrush(TopWindowBackground(), wxBRUSHSTYLE_SOLID));
    dc_->SetFont(*wxNORMAL_FONT);
    drawer_ = std::make_unique<WxADMDrawer>(*dc_);
    return drawer_.get();
}

void WxADMImage::ADM_EndADMDrawer()
{
    drawer_.reset();
    dc_.reset();
}

// The toolkit reads a bitmap's pixels correctly only while no memory context holds it: an open
// drawer's context lets go of the bitmap for the moment and takes it back with its drawing state.
void WxADMImage::ReadPixels()
{
    if (!dc_) {
        pixels_ = ConvertToImage();
        return;
    }
    const wxPen pen = dc_->GetPen();
    const wxBrush brush = dc_->GetBrush();
    const wxBrush background = dc_->GetBackground();
    const wxFont font = dc_->GetFont();
    const wxColour text = dc_->GetTextForeground();
    const wxRasterOperationMode function = dc_->GetLogicalFunction();
    dc_->SelectObject(wxNullBitmap);
    pixels_ = ConvertToImage();
    dc_->SelectObject(*this);
    dc_->SetPen(pen);
    dc_->SetBrush(brush);
    dc_->SetBackground(background);
    dc_->SetFont(font);
    dc_->SetTextForeground(text);
    dc_->SetLogicalFunction(function);
}

std::uint8_t *WxADMImage::ADM_BeginBaseAddressAccess()
{
    ReadPixels();
    if (pixels_.HasAlpha())
        pixels_.ClearAlpha();
    return pixels_.GetData();
}

ASErr WxADMImage::ADM_EndBaseAddressAccess()
{
    if (!pixels_.IsOk())
        return kNoErr;
    const wxBitmap written(pixels_, wxBITMAP_SCREEN_DEPTH);
    if (dc_) {
        dc_->DrawBitmap(written, 0, 0, false);
    } else {
        wxMemoryDC dc(*this);
        dc.DrawBitmap(written, 0, 0, false);
    }
    return kNoErr;
}
