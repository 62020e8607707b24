// Draws a document the way the host's window shows it: the artboards white on grey, every visible
// layer's art with its fill and stroke, images and opaque art as their bounds.
#pragma once

#include <wx/dc.h>

#include "host/model/Document.h"

namespace host::gui {

// Fits the document's artboards into the size with a margin and draws it.
void DrawDocument(const model::Document &doc, wxDC &dc, const wxSize &size);

} // namespace host::gui
