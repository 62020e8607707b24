// The benchmarks' document: a grid of small rectangles painted in turn with every ink kind of the
// print output (primer, white, silver, process colour, metallic, white on top, clear, cut line).
#pragma once

#include <string>

#include "host/model/Document.h"

namespace bench {

// Fills the document's first layer with that many rectangles.
void FillDocument(host::model::Document &doc, int paths);

// The same rectangles as an SVG drawing of the page, in RGB (each ink by its alternate colour),
// as a desktop editor would draw them.
std::string SvgOf(const host::model::Document &doc);

} // namespace bench
