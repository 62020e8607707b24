/*
 * Builds a test document that crosses art kinds with layer placements. Each entry of kKinds turns
 * a cell origin into one JSON art item, and RowArt lays every kind across one row at the
 * CellOrigin positions. PlacementLayer wraps a row in a layer carrying one placement's flags, and
 * Document joins the layers with the custom colours, gradients, patterns and symbols that the art
 * refers to by name. KindColumn and PlacementRow turn names back into indexes by their order in
 * the two tables. MakePlacedFiles must first fill the folder passed as files, using Ghostscript
 * and cairo, because the placed art names those files.
 */
#include "MatrixArt.h"

#include <fstream>

#include <cairo.h>
#include <stdexcept>

#include "tests/unit/OutputCheck.h"

namespace matrix {
namespace {

namespace fs = std::filesystem;
namespace fx = outputcheck::fixtures;

// Spot ink names shared by CustomColors, the gradients, the symbol and the plug-in art, so each
// reference resolves to a colour defined in the document.
constexpr const char *kWhiteInk = "RawWhite";
constexpr const char *kClearInk = "RawClear";

json NoStroke()
{
    return {{"on", false}, {"color", "none"}};
}

// Fills with the given colour and turns the stroke off. Every solid box below is painted this way.
json Filled(json color)
{
    return {{"fill", {{"on", true}, {"color", color}}}, {"stroke", NoStroke()}};
}

// Neither fill nor stroke is on, so the box marks out an area and paints nothing, as the clip
// square needs.
json Unpainted()
{
    return {{"fill", {{"on", false}, {"color", "none"}}}, {"stroke", NoStroke()}};
}

json Box(double l, double b, double r, double t, json style)
{
    return fx::Rect(l, b, r, t, std::move(style));
}

json Group(json members, bool clipped = false)
{
    return {{"kind", "group"}, {"clipped", clipped}, {"art", std::move(members)}};
}

// Takes left, bottom, right, top but emits them as left, top, right, bottom; Bounds(5, 5, 25, 25)
// gives [5, 25, 25, 5].
json Bounds(double l, double b, double r, double t)
{
    return {l, t, r, b};
}

json Placed(double x, double y, const fs::path &file)
{
    // Every placed file spans the cell offsets 5 to 25, a 20-point box that matches the 20-point
    // files MakePlacedFiles draws.
    return {{"kind", "placed"}, {"bounds", Bounds(x + 5, y + 5, x + 25, y + 25)}, {"file", file.string()}};
}

json GradientPaint(const char *name, double x, double y)
{
    // The origin sits at the box's left edge, halfway up (offset 15), with angle 0 and length 20,
    // so the ramp runs across the 20-point box from left to right.
    return {{"gradient", name}, {"origin", {x + 5, y + 15}}, {"angle", 0.0}, {"length", 20.0}};
}

json Path(double x, double y, const fs::path &)
{
    return Box(x + 5, y + 5, x + 25, y + 25, Filled(fx::Cmyk(1, 0, 0, 0)));
}

json CompoundPath(double x, double y, const fs::path &)
{
    // With evenOdd set, the inner square from 10 to 20 lies inside two boundaries, so the even-odd
    // rule leaves it unfilled inside the 5-to-25 square.
    json style = Filled(fx::Cmyk(0, 1, 0, 0));
    style["evenOdd"] = true;
    return {{"kind", "compoundPath"},
            {"art", {Box(x + 5, y + 5, x + 25, y + 25, style), Box(x + 10, y + 10, x + 20, y + 20, style)}}};
}

json PlainGroup(double x, double y, const fs::path &)
{
    return Group({Box(x + 5, y + 5, x + 15, y + 25, Filled(fx::Cmyk(0, 0, 1, 0))),
                  Box(x + 15, y + 5, x + 25, y + 25, Filled(fx::Cmyk(0, 0, 0, 1)))});
}

// A clipping square over two painted members that reach past it.
json ClipGroup(double x, double y, const fs::path &)
{
    json clip = Box(x + 5, y + 5, x + 25, y + 25, Unpainted());
    clip["style"]["clip"] = true;
    // The members span offsets 0 to 30 across and split at 15 up, so the clip at 5 to 25 trims 5
    // points from each outer side of both halves.
    return Group({clip, Box(x, y, x + 30, y + 15, Filled(fx::Cmyk(1, 0, 0, 0))),
                  Box(x, y + 15, x + 30, y + 30, Filled(fx::Cmyk(0, 1, 0, 0)))},
                 true);
}

json Text(double x, double y, const fs::path &)
{
    // The position offsets 9 and 8 are the start of this kind's {9, 8, 22, 21} rectangle in
    // kKinds.
    return {{"kind", "text"},          {"text", "H"}, {"font", "DejaVu Sans"}, {"size", 18.0},
            {"position", {x + 9, y + 8}}, {"style", Filled(fx::Cmyk(0, 0, 0, 1))}};
}

json Jpeg(double x, double y, const fs::path &files)
{
    return Placed(x, y, files / "photo.jpg");
}

json PngWithAlpha(double x, double y, const fs::path &files)
{
    return Placed(x, y, files / "logo.png");
}

json Tiff(double x, double y, const fs::path &files)
{
    return Placed(x, y, files / "scan.tif");
}

json Eps(double x, double y, const fs::path &files)
{
    return Placed(x, y, files / "mark.eps");
}

json Pdf(double x, double y, const fs::path &files)
{
    return Placed(x, y, files / "page.pdf");
}

// Four CMYK pixels: cyan, magenta, yellow, black from the top left.
json Raster(double x, double y, const fs::path &)
{
    // The width of 2, height of 2 and 4 channels call for 16 samples, which the 32 hex digits
    // provide at two digits each.
    return {{"kind", "raster"}, {"bounds", Bounds(x + 5, y + 5, x + 25, y + 25)},
            {"matrix", {1.0, 0.0, 0.0, 1.0, 0.0, 0.0}}, {"width", 2}, {"height", 2}, {"channels", 4},
            {"pixels", "ff00000000ff00000000ff00000000ff"}};
}

json Symbol(double x, double y, const fs::path &)
{
    // The symbol Dot is a 20-point square at the origin, and the matrix moves it by x + 5, y + 5,
    // so it lands on offsets 5 to 25 like the boxes.
    return {{"kind", "symbol"}, {"bounds", Bounds(x + 5, y + 5, x + 25, y + 25)}, {"symbol", "Dot"},
            {"matrix", {1.0, 0.0, 0.0, 1.0, x + 5, y + 5}}};
}

json PatternFill(double x, double y, const fs::path &)
{
    return Box(x + 5, y + 5, x + 25, y + 25, Filled({{"pattern", "Bands"}}));
}

json PatternStroke(double x, double y, const fs::path &)
{
    // The box runs from 9 to 21. A stroke 8 wide centred on that edge would reach 4 points past it
    // each way, covering 5 to 25.
    return Box(x + 9, y + 9, x + 21, y + 21,
               {{"fill", {{"on", false}, {"color", "none"}}},
                {"stroke", {{"on", true}, {"color", {{"pattern", "Checks"}}}, {"width", 8.0}}}});
}

json ProcessGradient(double x, double y, const fs::path &)
{
    return Box(x + 5, y + 5, x + 25, y + 25, Filled(GradientPaint("Cyan to Yellow", x, y)));
}

json SpotGradient(double x, double y, const fs::path &)
{
    return Box(x + 5, y + 5, x + 25, y + 25, Filled(GradientPaint("White tints", x, y)));
}

json SpotToWhiteGradient(double x, double y, const fs::path &)
{
    return Box(x + 5, y + 5, x + 25, y + 25, Filled(GradientPaint("Clear to white", x, y)));
}

// One Coons patch over the box, its corners cyan, magenta, yellow and black.
json Mesh(double x, double y, const fs::path &)
{
    // For a cell at x = 0, y = 0 this gives l = 5, b = 5, r = 25, t = 25.
    const double l = x + 5, b = y + 5, r = x + 25, t = y + 25;
    json points = json::array();
    // The corners go round the box starting at the bottom left and ending at the bottom right;
    // colours are listed in this same corner order.
    const std::array<std::array<double, 2>, 4> corners{{{l, b}, {l, t}, {r, t}, {r, b}}};
    for (int c = 0; c < 4; ++c) {
        const auto &from = corners[std::size_t(c)], &to = corners[std::size_t((c + 1) % 4)];
        // Each edge contributes its start corner and the points one third and two thirds along it,
        // 12 points in all. The first edge from (5, 5) to (5, 25) gives (5, 5), (5, 11.67), (5,
        // 18.33).
        for (int k = 0; k < 3; ++k)
            points.push_back({from[0] + (to[0] - from[0]) * k / 3, from[1] + (to[1] - from[1]) * k / 3});
    }
    return {{"kind", "mesh"},
            {"bounds", Bounds(l, b, r, t)},
            {"patches",
             {{{"points", points},
               {"colors", {fx::Cmyk(1, 0, 0, 0), fx::Cmyk(0, 1, 0, 0), fx::Cmyk(0, 0, 1, 0), fx::Cmyk(0, 0, 0, 1)}}}}}};
}

// A blend's plug-in art: two small squares to edit, the square they make as its result, painted
// in the clear ink.
json PluginArt(double x, double y, const fs::path &)
{
    // The two edit squares are 4 points wide, at the lower left and upper right corners. The
    // result fills the whole 5-to-25 box, all in the clear ink.
    return {{"kind", "pluginGroup"},
            {"plugin", "Blend"},
            {"edit", Group({Box(x + 5, y + 5, x + 9, y + 9, Filled(fx::Spot(kClearInk))),
                            Box(x + 21, y + 21, x + 25, y + 25, Filled(fx::Spot(kClearInk)))})},
            {"result", Group({Box(x + 5, y + 5, x + 25, y + 25, Filled(fx::Spot(kClearInk)))})}};
}

// Repeats the 5-to-25 offsets most builders use for their box. The PDF row's {10, 10, 20, 20} is
// where that page's marks, drawn at 5 to 15, land once the 20-point page is placed at offset 5.
constexpr std::array<int, 4> kWhole{5, 5, 25, 25};

// Column order is fixed: RowArt places entry c in column c, and KindColumn returns that same
// index.
const std::vector<ArtKind> kKinds = {
    {"path", Path, InkFamily::Process, kWhole, true},
    {"compound path", CompoundPath, InkFamily::Process, kWhole, false},
    {"group", PlainGroup, InkFamily::Process, kWhole, true},
    {"clip group", ClipGroup, InkFamily::Process, kWhole, true},
    {"text", Text, InkFamily::Process, {9, 8, 22, 21}, false},
    {"placed JPEG", Jpeg, InkFamily::Process, kWhole, true},
    {"placed PNG with alpha", PngWithAlpha, InkFamily::Process, kWhole, false},
    {"placed TIFF", Tiff, InkFamily::Process, kWhole, true},
    {"placed EPS", Eps, InkFamily::Process, kWhole, true},
    {"placed PDF", Pdf, InkFamily::Process, {10, 10, 20, 20}, true},
    {"raster", Raster, InkFamily::Process, kWhole, true},
    {"symbol instance", Symbol, InkFamily::White, kWhole, true},
    {"pattern fill", PatternFill, InkFamily::Process, kWhole, false},
    {"pattern stroke", PatternStroke, InkFamily::Process, kWhole, false},
    {"process gradient", ProcessGradient, InkFamily::Process, kWhole, true},
    {"spot gradient", SpotGradient, InkFamily::White, kWhole, true},
    {"spot-to-white gradient", SpotToWhiteGradient, InkFamily::Clear, kWhole, false},
    {"mesh", Mesh, InkFamily::Process, kWhole, true},
    {"plug-in art", PluginArt, InkFamily::Clear, kWhole, true},
};

// Row order is what PlacementRow returns. The bool fields follow the Placement struct's declared
// order.
const std::vector<Placement> kPlacements = {
    {"layer", false, true, true, true, false, true},
    {"locked layer", false, true, false, true, false, true},
    {"non-printing layer", false, true, true, false, false, false},
    {"template layer", false, true, true, true, true, false},
    {"hidden layer", false, false, true, true, false, false},
    {"hidden sub-layer", true, false, true, true, false, false},
    {"locked sub-layer", true, true, false, true, false, true},
    {"non-printing sub-layer", true, true, true, false, false, false},
    {"template sub-layer", true, true, true, true, true, false},
};

// Runs Ghostscript on a PostScript program with the device and its options; the output file.
void Draw(const fs::path &file, const std::vector<std::string> &device, const std::string &program)
{
    // The PostScript program is written next to the output as "<name>.ps", so a failing run leaves
    // that input behind to inspect.
    const fs::path ps = file.parent_path() / (file.filename().string() + ".ps");
    std::ofstream(ps) << program;
    // -dNOPAUSE and -dBATCH make gs exit after the program without waiting for input. The caller's
    // device options go before the output file and the input.
    std::vector<std::string> argv{"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER"};
    argv.insert(argv.end(), device.begin(), device.end());
    argv.push_back("-sOutputFile=" + file.string());
    argv.push_back(ps.string());
    const auto r = outputcheck::RunTool(argv);
    // A zero exit status alone is not trusted; the output file must also exist. Otherwise the
    // error carries gs's own output.
    if (r.status != 0 || !fs::exists(file))
        throw std::runtime_error("cannot draw " + file.string() + ": " + r.output);
    fs::remove(ps);
}

} // namespace

const std::vector<ArtKind> &ArtKinds()
{
    return kKinds;
}

int KindColumn(const std::string &name)
{
    // A linear search returning the first matching index. An unknown name throws invalid_argument
    // rather than returning a sentinel.
    for (std::size_t c = 0; c < kKinds.size(); ++c)
        if (name == kKinds[c].name)
            return int(c);
    throw std::invalid_argument("no art kind " + name);
}

const std::vector<Placement> &Placements()
{
    return kPlacements;
}

int PlacementRow(const std::string &name)
{
    for (std::size_t r = 0; r < kPlacements.size(); ++r)
        if (name == kPlacements[r].name)
            return int(r);
    throw std::invalid_argument("no placement " + name);
}

json CustomColors()
{
    return {fx::SpotColor(kWhiteInk, {0.0, 0.0, 0.0, 0.1}), fx::SpotColor(kClearInk, {0.1, 0.0, 0.0, 0.0})};
}

json Gradients()
{
    // Every stop uses midpoint 50 and opacity 1, so only the colour and ramp position differ
    // between the stops of a gradient.
    auto stop = [](json color, double ramp) {
        return json{{"color", color}, {"midPoint", 50.0}, {"rampPoint", ramp}, {"opacity", 1.0}};
    };
    // These names must match exactly the ones GradientPaint is given by ProcessGradient,
    // SpotGradient and SpotToWhiteGradient.
    return {{{"name", "Cyan to Yellow"}, {"type", "linear"},
             {"stops", {stop(fx::Cmyk(1, 0, 0, 0), 0), stop(fx::Cmyk(0, 0, 1, 0), 100)}}},
            {{"name", "White tints"}, {"type", "linear"},
             {"stops", {stop(fx::Spot(kWhiteInk, 0), 0), stop(fx::Spot(kWhiteInk, 0.6), 100)}}},
            {{"name", "Clear to white"}, {"type", "linear"},
             {"stops", {stop(fx::Spot(kClearInk, 0), 0), stop({{"gray", 0.0}}, 100)}}}};
}

// Magenta squares of 2 points every 4, which look alike wherever they lie; and magenta bands
// 10 points wide every 30 points, up and across, so that every cell's art (15 to 35 points past a
// multiple of 30) holds the same corner of them, its right and top 5 points, and a pattern that
// shifts against the art it fills shows in the pixels.
json Patterns()
{
    const json magenta = Filled(fx::Cmyk(0, 1, 0, 0));
    return {{{"name", "Checks"}, {"tile", {0.0, 4.0, 4.0, 0.0}}, {"art", {Box(0, 0, 2, 2, magenta)}}},
            {{"name", "Bands"}, {"tile", {0.0, 30.0, 30.0, 0.0}}, {"art", {Box(0, 0, 10, 30, magenta), Box(0, 0, 30, 10, magenta)}}}};
}

json Symbols()
{
    // The symbol's art is painted in the white ink, which is why kKinds lists the symbol instance
    // under InkFamily::White.
    return {{{"name", "Dot"}, {"art", {Box(0, 0, 20, 20, Filled(fx::Spot(kWhiteInk)))}}}};
}

void MakePlacedFiles(const fs::path &folder)
{
    // -g20x20 at -r72 makes a 20 by 20 pixel page that measures 20 points, the size Placed gives
    // the art.
    const std::vector<std::string> square{"-g20x20", "-r72"};
    // Puts the square options before each device's own options, without changing the caller's
    // vector.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), square.begin(), square.end());
        return more;
    };
    Draw(folder / "photo.jpg", with({"-sDEVICE=jpeg", "-dJPEGQ=95"}), "1 0 0 setrgbcolor 0 0 20 20 rectfill showpage\n");
    // A blue triangle over the lower right half; the upper left corner is transparent black, as
    // cairo and many logos leave it.
    cairo_surface_t *logo = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
    cairo_t *cr = cairo_create(logo);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_move_to(cr, 0, 20);
    cairo_line_to(cr, 20, 20);
    cairo_line_to(cr, 20, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Writing the PNG is checked and the surface freed before any throw, so a failed write does
    // not leak the surface.
    const cairo_status_t written = cairo_surface_write_to_png(logo, (folder / "logo.png").c_str());
    cairo_surface_destroy(logo);
    if (written != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write the PNG logo");
    // The PDF sets its page size in points with fixed media instead of using the square options,
    // so its page is 20 points whatever the resolution.
    Draw(folder / "scan.tif", with({"-sDEVICE=tiff32nc"}), "1 0 1 0 setcmykcolor 0 0 20 20 rectfill showpage\n");
    // A page of 20 points whose marks cover its middle only: placed by its crop box, the marks
    // cover the middle of the placed art.
    Draw(folder / "page.pdf", {"-sDEVICE=pdfwrite", "-dDEVICEWIDTHPOINTS=20", "-dDEVICEHEIGHTPOINTS=20", "-dFIXEDMEDIA"},
         "0 1 0 0 setcmykcolor 5 5 10 10 rectfill showpage\n");
    // The EPS is written directly as text with a 0 0 20 20 bounding box, so no Ghostscript run is
    // needed for it.
    std::ofstream(folder / "mark.eps") << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 20\n%%EndComments\n"
                                          "0 0 0 1 setcmykcolor 0 0 20 20 rectfill\n%%EOF\n";
}

json PlacementLayer(const Placement &placement, const std::string &title, json art)
{
    // Visibility and printing go through fx::Layer. The remaining flags are set on the returned
    // object afterwards, and preview is always on.
    json layer = fx::Layer(title, std::move(art), placement.visible, placement.printed);
    layer["editable"] = placement.editable;
    layer["preview"] = true;
    layer["template"] = placement.isTemplate;
    return layer;
}

json Anchors()
{
    const json black = Filled(fx::Cmyk(0, 0, 0, 1));
    // Two black 4-point squares sit inside opposite corners of kAnchorBox: one at its left and
    // bottom, one at its right and top.
    return {Box(kAnchorBox[0], kAnchorBox[1], kAnchorBox[0] + 4, kAnchorBox[1] + 4, black),
            Box(kAnchorBox[2] - 4, kAnchorBox[3] - 4, kAnchorBox[2], kAnchorBox[3], black)};
}

json Document(json layers)
{
    json doc = fx::Doc(std::move(layers), CustomColors(), Gradients());
    // The artboard bounds use the same left, top, right, bottom order as Bounds, with the page's
    // bottom at 0.
    doc["artboards"] = {{{"name", "Artboard 1"}, {"bounds", {0, kPageHeight, kPageWidth, 0}}}};
    doc["patterns"] = Patterns();
    doc["symbols"] = Symbols();
    // Swatches are left as an empty array, so the colours are reached only through the custom
    // colours, gradients, patterns and symbols.
    doc["swatches"] = json::array();
    return doc;
}

json RowArt(int row, const fs::path &files, const std::vector<std::string> &selected)
{
    json art = json::array();
    for (std::size_t c = 0; c < kKinds.size(); ++c) {
        // Each item is built at the origin of its own column in this row.
        const auto [x, y] = CellOrigin(int(c), row);
        json one = kKinds[c].art(x, y, files);
        // Only names that match a kind exactly mark it as selected; a name listed twice marks the
        // same item twice with no other effect.
        for (const std::string &name : selected)
            if (name == kKinds[c].name)
                one["selected"] = true;
        art.push_back(one);
    }
    return art;
}

} // namespace matrix
