// Small documents built in code, for tests and examples: paths from points, rectangles, groups and
// colours, placed as a plug-in would place them.
#pragma once

#include <initializer_list>
#include <string>

#include "Document.h"

namespace host::model {

AIColor Gray(double gray);
AIColor Cmyk(double c, double m, double y, double k);
AIColor Rgb(double r, double g, double b);
AIColor None();
// The document's custom colour of that name (added when missing) at the tint.
AIColor Custom(Document &doc, const std::string &name, const AICustomColor &value, double tint = 0);
AICustomColor SpotCmyk(double c, double m, double y, double k);

AIPathStyle Filled(const AIColor &fill);
AIPathStyle Stroked(const AIColor &stroke, double width);

// A path of corner anchors, placed inside the container (a layer group, group or compound path) on
// top; the document's current style unless a style is given.
Art &AddPath(Document &doc, Id container, std::initializer_list<AIRealPoint> points, bool closed,
             const AIPathStyle *style = nullptr);
// A closed rectangle visited (left, bottom), (left, top), (right, top), (right, bottom): clockwise.
Art &AddRectangle(Document &doc, Id container, const AIRealRect &rect, const AIPathStyle *style = nullptr);
Art &AddGroup(Document &doc, Id container, bool clipped = false);
Art &AddCompoundPath(Document &doc, Id container);
// The group of the document's n-th top-level layer.
Id LayerGroup(const Document &doc, std::size_t n = 0);

} // namespace host::model
