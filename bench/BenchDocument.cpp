/*
 * Fills the benchmark document and draws it back as SVG. FillDocument adds the extra layers, makes
 * one colour per kInkPaints entry and lays the rectangles on a grid, cycling through the ink kinds
 * and giving a run of them to each layer. SvgOf writes the page header; then, for each layer,
 * AppendLayerSvg turns every child's bounds and style into a rect element, with colours converted
 * by Rgb.
 */
#include "BenchDocument.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "host/model/Builder.h"

namespace bench {
namespace {

using namespace host::model;

// One paint per ink kind: the spot colours by the names that select their ink, and process colour.
struct InkPaint {
    const char *spot; // nullptr: process colour
    AICustomColor value;
    bool stroked; // a line rather than a filled shape
};
// Path n takes entry n % 8, so in each run of eight the fourth is process colour and the eighth is
// the stroked cut line.
const InkPaint kInkPaints[] = {
    {"RawPrimer", SpotCmyk(0, 0, 0.1, 0), false},   {"RawWhite", SpotCmyk(0, 0, 0, 0.1), false},
    {"RawSilver", SpotCmyk(0, 0, 0, 0.4), false},   {nullptr, {}, false},
    {"RVW-MT-12A", SpotCmyk(0, 0, 0, 0.5), false},  {"RawWhite_TOP", SpotCmyk(0, 0, 0, 0.15), false},
    {"RawClear", SpotCmyk(0.1, 0, 0, 0), false},    {"CutContour", SpotCmyk(0, 1, 0, 0), true},
};

// The colour as an SVG colour: CMYK (a spot colour by its alternate) to RGB.
std::string Rgb(const Document &doc, const AIColor &color)
{
    double c = 0, m = 0, y = 0, k = 0;
    if (color.kind == kFourColor) {
        c = color.c.f.cyan, m = color.c.f.magenta, y = color.c.f.yellow, k = color.c.f.black;
    } else if (color.kind == kCustomColor) {
        // A custom colour is matched by its id taken as a handle. An unmatched one, or any other
        // colour kind, keeps all inks at 0 and comes out #ffffff.
        for (auto &custom : doc.customColors)
            if (reinterpret_cast<AICustomColorHandle>(std::uintptr_t(custom.id)) == color.c.c.color)
                c = custom.color.c.f.cyan, m = custom.color.c.f.magenta, y = custom.color.c.f.yellow,
                k = custom.color.c.f.black;
    }
    char text[16];
    // Each channel is 255 × (1 − ink) × (1 − black), rounded. RawSilver's black of 0.4 gives 153,
    // so #999999; CutContour's magenta of 1 gives #ff00ff.
    auto channel = [&](double ink) { return int(255 * (1 - ink) * (1 - k) + 0.5); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c), channel(m), channel(y));
    return text;
}

// The layer's rectangles as SVG elements, back to front.
void AppendLayerSvg(const Document &doc, Id layerGroup, double height, std::string &svg)
{
    char line[256];
    const Art &layer = *doc.art(layerGroup);
    // SVG paints later elements on top, so the children are written in reverse order.
    for (auto it = layer.children.rbegin(); it != layer.children.rend(); ++it) { // back to front
        const Art &a = *doc.art(*it);
        const AIRealRect r = doc.bounds(a.id, false);
        const AIPathStyle style = a.style;
        const std::string fill = style.fillPaint ? Rgb(doc, style.fill.color) : "none";
        // SVG's y runs down from the top: on a page 700 high, a rectangle whose top is 15 gets y
        // 685.
        std::snprintf(line, sizeof line, "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"%s\"", r.left,
                      height - r.top, r.right - r.left, r.top - r.bottom, fill.c_str());
        svg += line;
        if (style.strokePaint) {
            std::snprintf(line, sizeof line, " stroke=\"%s\" stroke-width=\"%g\"",
                          Rgb(doc, style.stroke.color).c_str(), style.stroke.width);
            svg += line;
        }
        svg += "/>\n";
    }
}

} // namespace

void FillDocument(Document &doc, int paths, int layers)
{
    for (int n = 2; n <= layers; ++n)
        doc.insertLayer(kNoId, kPlaceAboveAll, "Layer " + std::to_string(n));
    AIColor colors[std::size(kInkPaints)];
    for (std::size_t i = 0; i < std::size(kInkPaints); ++i)
        colors[i] = kInkPaints[i].spot ? Custom(doc, kInkPaints[i].spot, kInkPaints[i].value)
                                       : Cmyk(0.8, 0.3, 0, 0);
    const int perRow = 100;
    for (int n = 0; n < paths; ++n) {
        // A grid of 100 per row at a 6-point pitch, each square 5 points wide: path 205 sits at x
        // 40, y 22.
        const double x = 10 + (n % perRow) * 6.0, y = 10 + (n / perRow) * 6.0;
        const std::size_t kind = std::size_t(n) % std::size(kInkPaints);
        AIPathStyle style = kInkPaints[kind].stroked ? Stroked(colors[kind], 0.5) : Filled(colors[kind]);
        // Layers are counted from the top: the first run goes on the last one.
        const int run = int(std::int64_t(n) * layers / paths);
        AddRectangle(doc, LayerGroup(doc, std::size_t(layers - 1 - run)), {x, y + 5, x + 5, y}, &style);
    }
}

std::string SvgOf(const Document &doc)
{
    const AIRealRect page = doc.artboards.front().bounds;
    const double height = page.top - page.bottom;
    const bool layered = doc.layers.size() > 1;
    char line[256];
    std::snprintf(line, sizeof line,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\"%s width=\"%gpt\" height=\"%gpt\" viewBox=\"0 0 %g %g\">\n",
                  layered ? " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"" : "",
                  page.right - page.left, height, page.right - page.left, height);
    std::string svg = line;
    if (!layered) {
        AppendLayerSvg(doc, LayerGroup(doc, 0), height, svg);
        return svg + "</svg>\n";
    }
    // Layer n from the bottom is index size − n, so the bottom layer is written first and painted
    // under the rest.
    for (std::size_t n = 1; n <= doc.layers.size(); ++n) { // bottom to top
        std::snprintf(line, sizeof line, "<g inkscape:groupmode=\"layer\" id=\"layer%zu\" inkscape:label=\"Layer %zu\">\n",
                      n, n);
        svg += line;
        AppendLayerSvg(doc, LayerGroup(doc, doc.layers.size() - n), height, svg);
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

} // namespace bench
