#include "BundleResources.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>

#include "frame/Globals.h"
#include "frame/SuitePointers.h"

namespace {

struct HotSpot {
    ASInt32 cursorID;
    int x, y;
};

// Hot spots of the layered-output plug-in's cursors, in pixels from the picture's top-left
// corner. Cursors without a row, and every cursor of the tools plug-in, point at (0, 0).
constexpr std::array<HotSpot, 16> kCursorHotSpots{{
    {129, 1, 1},    {16000, 1, 1}, {16001, 1, 1}, {16002, 1, 1}, {16004, 3, 1}, {16005, 3, 1},
    {16006, 1, 1},  {16007, 1, 1}, {16008, 3, 1}, {16009, 3, 3}, {16010, 5, 1}, {16011, 5, 1},
    {16012, 3, 1},  {16013, 3, 3}, {16014, 3, 3}, {16015, 3, 3},
}};

HotSpot CursorHotSpot(ASInt32 cursorID)
{
    if (kLayeredBuild)
        for (const HotSpot &spot : kCursorHotSpots)
            if (spot.cursorID == cursorID)
                return spot;
    return {cursorID, 0, 0};
}

std::string ResourceFile(const std::string &bundle, const char *format, ASInt32 number)
{
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return bundle + "/Contents/Resources/" + name;
}

// Loads a PNG without the toolkit's error box for a missing or broken file.
bool LoadPNG(const std::string &file, wxImage &image)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    wxLogNull quiet;
    return image.LoadFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG) && image.IsOk();
}

} // namespace

bool DarkAppearance()
{
    return kBuildHostVersion == 25 && wxSystemSettings::GetAppearance().IsDark();
}

std::string BundlePath(SPPluginRef pluginRef)
{
    SPPlatformFileReference reference{};
    if (!sSPPlugins || sSPPlugins->GetPluginFileReference(pluginRef, &reference) != kNoErr)
        return {};
    reference.path[sizeof reference.path - 1] = '\0';
    return reference.path;
}

std::string PictureFile(const std::string &bundle, ASInt32 pictureID, bool dark)
{
    return ResourceFile(bundle, dark ? "%d-d.png" : "%d.png", pictureID);
}

wxBitmap LoadScaledPNG(const std::string &file)
{
    wxImage image;
    if (!LoadPNG(file, image))
        return wxBitmap();
    const double scale = Frame().dialogScale;
    const int width = static_cast<int>(image.GetWidth() * scale);
    const int height = static_cast<int>(image.GetHeight() * scale);
    if (width <= 0 || height <= 0)
        return wxBitmap();
    if (width != image.GetWidth() || height != image.GetHeight())
        image.Rescale(width, height, wxIMAGE_QUALITY_BILINEAR);
    return wxBitmap(image);
}

wxBitmap LoadBundlePicture(SPPluginRef pluginRef, ASInt32 pictureID)
{
    if (pictureID == 0)
        return wxBitmap();
    const std::string bundle = BundlePath(pluginRef);
    if (bundle.empty())
        return wxBitmap();
    std::error_code error;
    const std::string dark = PictureFile(bundle, pictureID, true);
    if (DarkAppearance() && std::filesystem::exists(dark, error))
        return LoadScaledPNG(dark);
    return LoadScaledPNG(PictureFile(bundle, pictureID, false));
}

wxCursor LoadBundleCursor(SPPluginRef pluginRef, ASInt32 cursorID)
{
    const std::string bundle = BundlePath(pluginRef);
    wxImage image;
    if (bundle.empty() || !LoadPNG(ResourceFile(bundle, "c%d.png", cursorID), image))
        return wxCursor();
    const HotSpot spot = CursorHotSpot(cursorID);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, spot.x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, spot.y);
    return wxCursor(image);
}
