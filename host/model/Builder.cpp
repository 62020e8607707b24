/*
 * Builds colours, path styles and art into a Document. Each colour helper zeroes an AIColor and
 * fills one member of its union. Custom finds or adds a document custom colour and puts its id
 * into the handle. The Add functions go through Document::newArt, which places the art, and Made
 * turns a refused placement into an exception.
 */
#include "Builder.h"

#include <stdexcept>

namespace host::model {

AIColor Gray(double gray)
{
    AIColor c{};
    c.kind = kGrayColor;
    c.c.g.gray = gray;
    return c;
}

AIColor Cmyk(double cyan, double magenta, double yellow, double black)
{
    AIColor c{};
    c.kind = kFourColor;
    c.c.f = {cyan, magenta, yellow, black};
    return c;
}

AIColor Rgb(double r, double g, double b)
{
    AIColor c{};
    c.kind = kThreeColor;
    c.c.rgb = {r, g, b};
    return c;
}

AIColor None()
{
    AIColor c{};
    c.kind = kNoneColor;
    return c;
}

AICustomColor SpotCmyk(double cyan, double magenta, double yellow, double black)
{
    AICustomColor c{};
    c.kind = kCustomFourColor;
    c.c.f = {cyan, magenta, yellow, black};
    c.flag = kCustomSpotColor;
    return c;
}

AIColor Custom(Document &doc, const std::string &name, const AICustomColor &value, double tint)
{
    Id id = kNoId;
    // The loop does not stop at a match, so with repeated names the last one wins; when the name
    // exists, the value passed in is not used.
    for (auto &cc : doc.customColors)
        if (cc.name == name)
            id = cc.id;
    if (id == kNoId) {
        id = NewId();
        doc.customColors.push_back({id, name, value});
    }
    AIColor c{};
    c.kind = kCustomColor;
    // The handle carries the custom colour's id rather than an address.
    c.c.c.color = reinterpret_cast<AICustomColorHandle>(std::uintptr_t(id));
    c.c.c.tint = tint;
    return c;
}

AIPathStyle Filled(const AIColor &fill)
{
    AIPathStyle s{};
    s.fillPaint = true;
    s.fill.color = fill;
    s.stroke.color = None();
    // The width and miter limit are set even though stroking is off, so that turning stroking on
    // later finds usable values.
    s.stroke.width = 1;
    s.stroke.miterLimit = 4;
    return s;
}

AIPathStyle Stroked(const AIColor &stroke, double width)
{
    AIPathStyle s{};
    s.fill.color = None();
    s.strokePaint = true;
    s.stroke.color = stroke;
    s.stroke.width = width;
    s.stroke.miterLimit = 4;
    return s;
}

namespace {

Art &Made(Art *art)
{
    // newArt gives null when placement is refused, for example a non-path inside a compound path
    // or a container that is not a group.
    if (!art)
        throw std::logic_error("the container cannot hold this art");
    return *art;
}

} // namespace

Art &AddPath(Document &doc, Id container, std::initializer_list<AIRealPoint> points, bool closed, const AIPathStyle *style)
{
    Art &a = Made(doc.newArt(kPathArt, kPlaceInsideOnTop, container));
    for (auto &p : points)
        a.segments.push_back({p, p, p, true});
    a.closed = closed;
    // Without a style, the art keeps the current style that newArt gave it.
    if (style)
        a.style = *style;
    return a;
}

Art &AddRectangle(Document &doc, Id container, const AIRealRect &r, const AIPathStyle *style)
{
    return AddPath(doc, container, {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}}, true,
                   style);
}

Art &AddGroup(Document &doc, Id container, bool clipped)
{
    Art &a = Made(doc.newArt(kGroupArt, kPlaceInsideOnTop, container));
    a.clipped = clipped;
    return a;
}

Art &AddCompoundPath(Document &doc, Id container)
{
    return Made(doc.newArt(kCompoundPathArt, kPlaceInsideOnTop, container));
}

Id LayerGroup(const Document &doc, std::size_t n)
{
    // at throws std::out_of_range when n is past the layer count or the id is missing from the
    // table.
    return doc.layerTable.at(doc.layers.at(n)).group;
}

} // namespace host::model
