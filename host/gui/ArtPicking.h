// Where the window's view puts the document, and what a person's click in the view or the layer
// tree selects.
#pragma once

#include <optional>

#include <wx/gdicmn.h>
#include <wx/geometry.h>

#include "host/model/Document.h"

namespace host::gui {

// The artboards fitted into the view with a margin: a point in points maps to view pixels.
struct ViewFit {
    double scale, left, top; // pixels per point; the document point at the view's top left corner

    wxPoint2DDouble toView(const AIRealPoint &p) const { return {(p.h - left) * scale, (top - p.v) * scale}; }
    AIRealPoint toDocument(const wxPoint &p) const { return {left + p.x / scale, top - p.y / scale}; }
};

// None when the document has no artboard or the view is too small to show one.
std::optional<ViewFit> FitArtboards(const model::Document &doc, const wxSize &view);

// The art a click at the point picks, as a selection tool does: of the front-most art drawn under
// the point (within the tolerance, in points, of its outline or stroke), its top-level container
// on its layer; none when the click meets no art. Hidden art and hidden layers are not picked.
model::Id ArtAt(const model::Document &doc, const AIRealPoint &point, double tolerance);

// A click on art: without extend the art alone is selected (none: nothing is); with extend
// (Shift) the art is added, or taken away when it was selected already.
void SelectByClick(model::Document &doc, model::Id art, bool extend);

} // namespace host::gui
