// The build-independent half of BundleResources.h: file names, the choice of file, loading.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <wx/image.h>
#include <wx/log.h>

#include "BundleResources.h"

namespace {

// Each format takes the bundle folder and the number: "-d" before the extension marks the dark
// variant and "c" before the number a cursor, so bundle "/B" and 17 give
// "/B/Contents/Resources/17-d.png".
constexpr const char *kPictureFormat = "%s/Contents/Resources/%d.png";
constexpr const char *kDarkPictureFormat = "%s/Contents/Resources/%d-d.png";
constexpr const char *kCursorFormat = "%s/Contents/Resources/c%d.png";

struct HotSpotRow {
    ASInt32 cursorID;
    int x, y;
};

// Cursors of the layered-output plug-in; searched from the first row.
constexpr HotSpotRow kCursorHotSpots[] = {
    {129, 1, 1},   {16000, 1, 1}, {16001, 1, 1}, {16002, 1, 1}, {16004, 3, 1}, {16005, 3, 1},
    {16006, 1, 1}, {16007, 1, 1}, {16008, 3, 1}, {16009, 3, 3}, {16010, 5, 1}, {16011, 5, 1},
    {16012, 3, 1}, {16013, 3, 3}, {16014, 3, 3}, {16015, 3, 3},
};

std::string FormatResourcePath(const char *format, const std::string &bundle, ASInt32 number)
{
    // The first call with no buffer only measures the text; the string gets one more byte for the
    // terminator snprintf writes and is then cut back to the measured length.
    const int length = std::snprintf(nullptr, 0, format, bundle.c_str(), int(number));
    std::string path(std::size_t(length) + 1, '\0');
    std::snprintf(path.data(), path.size(), format, bundle.c_str(), int(number));
    path.resize(std::size_t(length));
    return path;
}

bool IsFile(const std::string &path)
{
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing;
    // u8path reads the string as UTF-8.
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

// The PNG file as an image; an image that is not OK when there is none. Says nothing either way.
wxImage LoadPng(const std::string &file)
{
    if (!IsFile(file))
        return {};
    // wxLogNull keeps the toolkit's log quiet while it lives, so a broken PNG gives an image that
    // is not OK and no message.
    wxLogNull quiet;
    wxImage image;
    image.LoadFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG);
    return image;
}

} // namespace

std::string PictureFilePath(const std::string &bundle, ASInt32 pictureID)
{
    return FormatResourcePath(kPictureFormat, bundle, pictureID);
}

std::string DarkPictureFilePath(const std::string &bundle, ASInt32 pictureID)
{
    return FormatResourcePath(kDarkPictureFormat, bundle, pictureID);
}

std::string CursorFilePath(const std::string &bundle, ASInt32 cursorID)
{
    return FormatResourcePath(kCursorFormat, bundle, cursorID);
}

std::string ChoosePictureFile(const std::string &bundle, ASInt32 pictureID, bool darkVariantWanted,
                              const std::string &darkVariantBundle)
{
    // The existence test looks under darkVariantBundle, while the path returned is built from
    // bundle.
    if (darkVariantWanted && IsFile(DarkPictureFilePath(darkVariantBundle, pictureID)))
        return DarkPictureFilePath(bundle, pictureID);
    return PictureFilePath(bundle, pictureID);
}

wxBitmap LoadScaledPicture(const std::string &file, double scale)
{
    wxImage image = LoadPng(file);
    if (!image.IsOk())
        return {};
    // Each side is cut towards zero: a 20×15 picture at scale 1.5 gives 30×22 (22.5 cut), and at
    // scale 0.05 its height of 0.75 becomes 0, so the bitmap is empty.
    const int width = int(std::trunc(image.GetWidth() * scale));
    const int height = int(std::trunc(image.GetHeight() * scale));
    if (width < 1 || height < 1)
        return {};
    return wxBitmap(image.Scale(width, height, wxIMAGE_QUALITY_BILINEAR));
}

wxPoint CursorHotSpot(ASInt32 cursorID, bool fromTable)
{
    // The first matching row wins.
    if (fromTable)
        for (const HotSpotRow &row : kCursorHotSpots)
            if (row.cursorID == cursorID)
                return {row.x, row.y};
    return {0, 0};
}

wxCursor LoadCursorFile(const std::string &file, wxPoint hotSpot)
{
    wxImage image = LoadPng(file);
    if (!image.IsOk())
        return {};
    // The hot spot goes in as image options, which the cursor made from the image reads.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotSpot.x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotSpot.y);
    return wxCursor(image);
}
