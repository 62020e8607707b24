// The benchmarks' document: a grid of small rectangles painted in turn with every ink kind of the
// print output (primer, white, silver, process colour, metallic, white on top, clear, cut line).
#pragma once

#include <string>

#include "host/model/Document.h"

namespace bench {

// Fills the document with that many rectangles. With more than one layer, the document's one
// layer "Layer 1" becomes the bottom one of that many ("Layer 1" to "Layer N", bottom to top) and
// the rectangles are spread over them in order, an equal run each: the first run on "Layer 1".
// The rectangles, their places and paints are the same for any number of layers.
void FillDocument(host::model::Document &doc, int paths, int layers = 1);

// The same rectangles as an SVG drawing of the page, in RGB (each ink by its alternate colour),
// as a desktop editor would draw them. A document of several layers draws each as an Inkscape
// layer (a group with inkscape:groupmode="layer", id "layerN" and label "Layer N"), bottom first.
std::string SvgOf(const host::model::Document &doc);

} // namespace bench
