// Dialog pictures and cursors: PNG files in the plug-in bundle's Contents/Resources folder, named
// by number ("17.png", its dark variant "17-d.png", cursor "c16009.png"). A file that is missing
// or no PNG gives an empty picture or an invalid cursor and reports nothing.
#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/cursor.h>

#include "hostapi/HostTypes.h"

// Whether drawing follows the dark appearance now: only builds for host version 25 have one.
bool DarkAppearance();

// The plug-in's bundle folder as the host's plug-ins suite reports it; empty when it cannot.
std::string BundlePath(SPPluginRef pluginRef);

// The file of picture n ("N.png"), or of its dark variant ("N-d.png").
std::string PictureFile(const std::string &bundle, ASInt32 pictureID, bool dark);

// Picture n of the bundle, scaled by the dialog scale: the dark variant in dark appearance when
// the bundle has one. Picture 0 is no picture. Not IsOk() when nothing loaded.
wxBitmap LoadBundlePicture(SPPluginRef pluginRef, ASInt32 pictureID);

// A PNG file scaled by the dialog scale; not IsOk() when it did not load.
wxBitmap LoadScaledPNG(const std::string &file);

// Cursor n of the bundle ("cN.png") with its hot spot; not IsOk() when the file did not load.
wxCursor LoadBundleCursor(SPPluginRef pluginRef, ASInt32 cursorID);
