// Dialog pictures and cursors: PNG files in Contents/Resources of the plug-in's bundle, named by
// number ("17.png", its dark variant "17-d.png", cursor "c16009.png"). Loaded from the file at
// every call; nothing is cached.
#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/cursor.h>

#include "hostapi/HostTypes.h"

// The file of a picture, of its dark variant and of a cursor in the bundle folder.
std::string PictureFilePath(const std::string &bundle, ASInt32 pictureID);
std::string DarkPictureFilePath(const std::string &bundle, ASInt32 pictureID);
std::string CursorFilePath(const std::string &bundle, ASInt32 cursorID);

// The file that shows the picture: its dark variant when one is wanted and the file exists under
// darkVariantBundle (the bundle path as the dark lookup names it), else the plain file.
std::string ChoosePictureFile(const std::string &bundle, ASInt32 pictureID, bool darkVariantWanted,
                              const std::string &darkVariantBundle);

// The PNG file scaled by the factor (each side cut towards zero, bilinear resampling); an empty
// bitmap when the file is missing or no PNG, or when a side would come out below one pixel.
wxBitmap LoadScaledPicture(const std::string &file, double scale);

// The hot spot of a cursor in pixels from the picture's top-left corner: in the layered-output
// plug-in's builds from the hot-spot table ((0, 0) for an id without a row), in the tools
// plug-in's builds always (0, 0).
wxPoint CursorHotSpot(ASInt32 cursorID, bool fromTable);
// A cursor made from the PNG file with the hot spot; not valid when the file is missing or no PNG.
wxCursor LoadCursorFile(const std::string &file, wxPoint hotSpot);

// Defined once per build, from the host's plug-ins suite and the build's rules.

// The plug-in's bundle folder as the host's plug-ins suite reports it; empty when the host
// knows no file for the reference.
std::string PluginBundlePath(SPPluginRef plugin);
// Picture n of the plug-in's bundle, chosen for the appearance and scaled by the dialog scale.
// Picture 0, a missing file and a file that is no PNG give an empty bitmap.
wxBitmap LoadBundlePicture(SPPluginRef plugin, ASInt32 pictureID);
// The same without looking for the dark variant first: in dark appearance the dark file or
// nothing (the text radio button's own pictures, which come in both variants).
wxBitmap LoadBundleAppearancePicture(SPPluginRef plugin, ASInt32 pictureID);
// Cursor n of the plug-in's bundle with this build's hot spot.
wxCursor LoadBundleCursor(SPPluginRef plugin, ASInt32 cursorID);
