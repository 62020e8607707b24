// Draws a document the way the host's window shows it: the artboards white on grey, every visible
// layer's art drawn as the PNG export draws it but with every stroke at least one pixel wide, and
// the selection marked over it.
#pragma once

#include <wx/dc.h>

#include "host/model/Document.h"
#include "host/output/Drawing.h"

namespace host::gui {

// Fits the document's artboards into the size with a margin and draws it. Placed art whose linked
// file cannot be drawn is left out and, when problems is given, listed there.
void DrawDocument(const model::Document &doc, wxDC &dc, const wxSize &size, output::LinkProblems *problems = nullptr);

} // namespace host::gui
