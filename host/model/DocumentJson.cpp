/*
 * Turns a Document into its JSON text and reads that text back into a new Document. Writer builds
 * an ordered JSON tree with keys in a fixed order; Print lays it out, and TextWriter prints the
 * same text art by art so no tree of the whole document is built. DocumentFromText first runs
 * StreamReader, an event handler that builds the model as the parser meets the text and hands its
 * small parts to Reader; any refusal drops that result and reads the text as a tree with Reader,
 * whose errors name the failing field by its path. LoadDocument checks the file, tries the
 * one-pass read from the file, then falls back to the whole text. Ids written in the identity form
 * are never read back: every object read gets a fresh NewId.
 */
#include "DocumentJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>

#include "host/Hex.h"
#include "ArtFields.h"
#include "JsonEvents.h"
#include "host/SafeFile.h"
#include "hostapi/AIArtStyle.h"
#include "hostapi/AIBlendStyle.h"
#include "hostapi/AIDocument.h"

namespace host::model {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

// The file's names for the model's enumerations, indexed by value.
struct Named {
    int value;
    const char *name;
};
// The first row of each table is what NameOf writes for a value the table lacks; reading through
// ValueOf takes only an exact name, so such a value reads back as the first row's value.
constexpr Named kArtKinds[] = {
    {kUnknownArt, "unknown"},   {kGroupArt, "group"},     {kPathArt, "path"},         {kCompoundPathArt, "compoundPath"},
    {kTextFrameArt, "text"},    {kPlacedArt, "placed"},   {kMysteryPathArt, "mystery"}, {kRasterArt, "raster"},
    {kPluginArt, "pluginGroup"}, {kMeshArt, "mesh"},      {kSymbolArt, "symbol"},     {kForeignArt, "foreign"},
    {kChartArt, "chart"},       {kRadialRepeatArt, "radialRepeat"}, {kGridRepeatArt, "gridRepeat"},
    {kMirrorRepeatArt, "mirrorRepeat"}, {kConcentricRepeatArt, "concentricRepeat"},
};
constexpr Named kEffectKinds[] = {{kAIVectorEffect, "vector"}, {kAIRasterEffect, "raster"}};
constexpr Named kBlendModes[] = {
    {0, "normal"},      {1, "multiply"},    {2, "screen"},     {3, "overlay"},    {4, "softLight"},  {5, "hardLight"},
    {6, "colorDodge"},  {7, "colorBurn"},   {8, "darken"},     {9, "lighten"},    {10, "difference"}, {11, "exclusion"},
    {12, "hue"},        {13, "saturation"}, {14, "color"},     {15, "luminosity"},
};
constexpr Named kRulerUnits[] = {
    {kUnknownUnits, "unknown"}, {kInchesUnits, "inches"}, {kCentimetersUnits, "centimeters"}, {kPointsUnits, "points"},
    {kPicasUnits, "picas"},     {kMillimetersUnits, "millimeters"}, {kPixelsUnits, "pixels"},
};
constexpr Named kColorModels[] = {{kDocGrayColor, "gray"}, {kDocRGBColor, "RGB"}, {kDocCMYKColor, "CMYK"}};
constexpr Named kCaps[] = {{kAIButtCap, "butt"}, {kAIRoundCap, "round"}, {kAIProjectingCap, "projecting"}};
constexpr Named kJoins[] = {{kAIMiterJoin, "miter"}, {kAIRoundJoin, "round"}, {kAIBevelJoin, "bevel"}};
constexpr Named kGradientTypes[] = {{kLinearGradient, "linear"}, {kRadialGradient, "radial"}};

// Linear search of a small table; a value with no row gives the first row's name, e.g. a cap value
// not in kCaps is written as "butt".
template <std::size_t N>
const char *NameOf(const Named (&table)[N], int value)
{
    for (auto &row : table)
        if (row.value == value)
            return row.name;
    return table[0].name;
}

// Written as [left, top, right, bottom], the order Reader::rect reads the four numbers back in.
ojson Rect(const AIRealRect &r)
{
    return ojson::array({r.left, r.top, r.right, r.bottom});
}

ojson Point(const AIRealPoint &p)
{
    return ojson::array({p.h, p.v});
}

// Written as [a, b, c, d, tx, ty], the order Reader::matrix reads back.
ojson Matrix(const AIRealMatrix &m)
{
    return ojson::array({m.a, m.b, m.c, m.d, m.tx, m.ty});
}

// Exact comparison: an identity matrix is left out of the file, and the reader gives an absent
// matrix the identity, so both forms read the same.
bool IsIdentity(const AIRealMatrix &m)
{
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

// A handle equal to its anchor point is left out; the reader defaults "in" and "out" to "p", so
// the omission reads back unchanged.
bool Same(const AIRealPoint &a, const AIRealPoint &b)
{
    return a.h == b.h && a.v == b.v;
}

// ---------------------------------------------------------------- writer

class Writer {
public:
    // doc_ is held by reference, so the document must outlive the writer. identity adds ids and
    // session fields (title, path, modified, current style) that the saved form leaves out; ToJson
    // and SameDocument ask for it.
    Writer(const Document &doc, bool identity) : doc_(doc), identity_(identity) {}

    // Each colour becomes an object with one key naming its kind. Custom colours, gradients and
    // patterns are written by name, looked up through the id their handle holds, since ids are
    // fresh in each session and names are what the reader resolves; any other kind is written as
    // "none".
    ojson color(const AIColor &c) const
    {
        switch (c.kind) {
        case kGrayColor:
            return {{"gray", c.c.g.gray}};
        case kFourColor:
            return {{"cmyk", {c.c.f.cyan, c.c.f.magenta, c.c.f.yellow, c.c.f.black}}};
        case kThreeColor:
            return {{"rgb", {c.c.rgb.red, c.c.rgb.green, c.c.rgb.blue}}};
        case kCustomColor: {
            ojson j{{"custom", customName(IdOf(c.c.c.color))}};
            // A tint of 0 is left out; the reader defaults "tint" to 0.
            if (c.c.c.tint != 0)
                j["tint"] = c.c.c.tint;
            return j;
        }
        case kGradient: {
            const auto &b = c.c.b;
            std::string name;
            // Every gradient is checked, so when more than one entry has the id, the last one's
            // name is written.
            for (auto &g : doc_.gradients)
                if (g.id == IdOf(b.gradient))
                    name = g.name;
            ojson j{{"gradient", name}, {"origin", Point(b.gradientOrigin)}, {"angle", b.gradientAngle},
                    {"length", b.gradientLength}};
            if (!IsIdentity(b.matrix))
                j["matrix"] = Matrix(b.matrix);
            // The highlight pair is written together when either is non-zero; the reader reads
            // each with a default of 0, so the pair round-trips either way.
            if (b.hiliteAngle != 0 || b.hiliteLength != 0) {
                j["hiliteAngle"] = b.hiliteAngle;
                j["hiliteLength"] = b.hiliteLength;
            }
            return j;
        }
        case kPattern: {
            const auto &p = c.c.p;
            std::string name;
            for (auto &pt : doc_.patterns)
                if (pt.id == IdOf(p.pattern))
                    name = pt.name;
            ojson j{{"pattern", name}};
            // Written as [distance, angle] only when either is non-zero; the reader fills both
            // from a two-number list when "shift" is present.
            if (p.shiftDist != 0 || p.shiftAngle != 0)
                j["shift"] = {p.shiftDist, p.shiftAngle};
            if (p.scale.h != 1 || p.scale.v != 1)
                j["scale"] = Point(p.scale);
            if (p.rotate != 0)
                j["rotate"] = p.rotate;
            // The reflect flag has no key of its own: the presence of "reflectAngle" stands for
            // it, and the reader sets reflect from that presence, so reflect with angle 0 still
            // writes "reflectAngle": 0.
            if (p.reflect)
                j["reflectAngle"] = p.reflectAngle;
            if (p.shearAngle != 0 || p.shearAxis != 0)
                j["shear"] = {p.shearAngle, p.shearAxis};
            if (!IsIdentity(p.transform))
                j["transform"] = Matrix(p.transform);
            return j;
        }
        default:
            return "none";
        }
    }

    // Values equal to the reader's defaults are left out (butt cap, miter join, no overprint, no
    // dash); the paint flags, colours, width and miter limit are always written.
    ojson style(const AIPathStyle &s) const
    {
        ojson fill{{"on", bool(s.fillPaint)}, {"color", color(s.fill.color)}};
        if (s.fill.overprint)
            fill["overprint"] = true;
        const auto &k = s.stroke;
        ojson stroke{{"on", bool(s.strokePaint)}, {"color", color(k.color)}};
        if (k.overprint)
            stroke["overprint"] = true;
        stroke["width"] = k.width;
        if (k.cap != kAIButtCap)
            stroke["cap"] = NameOf(kCaps, k.cap);
        if (k.join != kAIMiterJoin)
            stroke["join"] = NameOf(kJoins, k.join);
        stroke["miterLimit"] = k.miterLimit;
        // At most kMaxDashComponents entries are written even if length says more, the most the
        // reader takes; an empty dash (length 0) writes no "dash" key, which the reader takes as a
        // solid stroke.
        if (k.dash.length > 0) {
            ojson array = ojson::array();
            for (int i = 0; i < k.dash.length && i < kMaxDashComponents; ++i)
                array.push_back(k.dash.array[i]);
            stroke["dash"] = {{"offset", k.dash.offset}, {"array", array}};
        }
        ojson j{{"fill", fill}, {"stroke", stroke}};
        if (s.evenodd)
            j["evenOdd"] = true;
        if (s.clip)
            j["clip"] = true;
        if (s.lockClip)
            j["lockClip"] = true;
        // Resolution 0 is the reader's default and is left out.
        if (s.resolution != 0)
            j["resolution"] = s.resolution;
        return j;
    }

    // Fields every art shares; also called on a layer's group, so a layer's lock, hide, opacity
    // and blend live on that group. Only the selected, locked and hidden attribute bits are
    // written; other bits of attributes do not reach the file.
    void common(const Art &a, ojson &j) const
    {
        if (identity_)
            j["id"] = a.id;
        if (!a.extra().name.empty())
            j["name"] = a.extra().name;
        if (a.attributes & kArtSelected)
            j["selected"] = true;
        if (a.attributes & kArtLocked)
            j["locked"] = true;
        if (a.attributes & kArtHidden)
            j["hidden"] = true;
        if (!a.extra().tags.empty())
            j["tags"] = a.extra().tags;
        // Mode 0 is "normal", the reader's default, so it is left out.
        if (a.blendingMode != 0)
            j["blendingMode"] = NameOf(kBlendModes, a.blendingMode);
        if (a.opacity != 1)
            j["opacity"] = a.opacity;
        if (a.isolated)
            j["isolated"] = true;
        // Each effect keeps only its name and kind.
        if (!a.extra().effects.empty()) {
            ojson list = ojson::array();
            for (auto &e : a.extra().effects)
                list.push_back({{"name", e.name}, {"kind", NameOf(kEffectKinds, e.kind)}});
            j["effects"] = list;
        }
    }

    // Members in their children order, front to back. Each child id must name an art of this
    // document: it is dereferenced without a check. A nested layer group comes out as a layer
    // object through art().
    ojson members(const Art &a) const
    {
        ojson list = ojson::array();
        for (Id c : a.children)
            list.push_back(art(*doc_.art(c)));
        return list;
    }

    // The layer's own fields come first and "art" last: StreamReader opens the layer when it meets
    // "art", and any key after it makes that reader give up.
    ojson layer(const Layer &l) const
    {
        ojson j = layerFields(l);
        j["art"] = members(*doc_.art(l.group));
        return j;
    }

    // The layer without its members (which come last).
    ojson layerFields(const Layer &l) const
    {
        ojson j;
        j["kind"] = "layer";
        if (identity_)
            j["layerId"] = l.id;
        j["title"] = l.title;
        j["visible"] = l.visible;
        j["editable"] = l.editable;
        j["printed"] = l.printed;
        j["preview"] = l.preview;
        if (l.isTemplate)
            j["template"] = true;
        common(*doc_.art(l.group), j);
        return j;
    }

    // "kind" is the first key of every art object because StreamReader decides how to read an art
    // from that first key and refuses an art whose first key is something else; ordered_json keeps
    // insertion order.
    ojson art(const Art &a) const
    {
        // A layer group met as a member is written as the whole layer object, with kind "layer",
        // so sub-layers nest inside their parent's art list.
        if (a.isLayerGroup)
            return layer(*doc_.layer(a.layer));
        ojson j{{"kind", NameOf(kArtKinds, a.type)}};
        common(a, j);
        switch (a.type) {
        case kGroupArt:
            if (a.clipped)
                j["clipped"] = true;
            j["art"] = members(a);
            break;
        case kCompoundPathArt:
            j["art"] = members(a);
            break;
        // For a path, "closed" comes before "segments" and "style" after: StreamReader reads the
        // art's own fields when segments begin and takes only "style" after them.
        case kPathArt: {
            ojson segments = ojson::array();
            for (auto &s : a.segments) {
                ojson seg{{"p", Point(s.p)}};
                if (!Same(s.in, s.p))
                    seg["in"] = Point(s.in);
                if (!Same(s.out, s.p))
                    seg["out"] = Point(s.out);
                // corner true is the reader's default, so only false is written.
                if (!s.corner)
                    seg["corner"] = false;
                segments.push_back(seg);
            }
            j["closed"] = a.closed;
            j["segments"] = segments;
            j["style"] = style(a.style);
            break;
        }
        case kTextFrameArt:
            j["text"] = a.extra().text;
            j["font"] = a.extra().font;
            j["size"] = a.extra().fontSize;
            j["position"] = Point(a.extra().position);
            j["style"] = style(a.style);
            break;
        // The edit and result arts are written in full under their own keys; the reader reads
        // "edit" then "result" and makes an empty group for either one that is absent.
        case kPluginArt:
            j["plugin"] = a.extra().pluginName;
            j["edit"] = art(*doc_.art(a.extra().editArt));
            j["result"] = art(*doc_.art(a.extra().resultArt));
            break;
        // Every other kind (placed, symbol, raster, mesh, foreign and the rest) writes its bounds;
        // the file, symbol name and matrix are written only for the kinds that use them, though
        // the reader reads them for any of these kinds.
        default:
            j["bounds"] = Rect(a.extra().bounds);
            if (a.type == kPlacedArt)
                j["file"] = a.extra().file;
            if (a.type == kSymbolArt)
                j["symbol"] = a.extra().symbolName;
            if ((a.type == kPlacedArt || a.type == kSymbolArt || a.type == kRasterArt) && !IsIdentity(a.extra().matrix))
                j["matrix"] = Matrix(a.extra().matrix);
            // Each patch keeps its points and corner colours in order; a mesh without patches
            // writes no key, which reads back as none.
            if (a.type == kMeshArt && !a.extra().patches.empty()) {
                ojson patches = ojson::array();
                for (auto &patch : a.extra().patches) {
                    ojson points = ojson::array(), colors = ojson::array();
                    for (auto &p : patch.points)
                        points.push_back(Point(p));
                    for (auto &c : patch.colors)
                        colors.push_back(color(c));
                    patches.push_back({{"points", points}, {"colors", colors}});
                }
                j["patches"] = patches;
            }
            // Pixels are written as hexadecimal text, two digits per byte; the reader requires
            // exactly width × height × channels × 2 digits.
            if (a.type == kRasterArt) {
                j["width"] = a.extra().pixelWidth;
                j["height"] = a.extra().pixelHeight;
                j["channels"] = a.extra().channels;
                j["pixels"] = HexText(a.extra().pixels);
            }
            break;
        }
        return j;
    }

    // withLayers false leaves out the layers (which come last).
    ojson document(bool withLayers = true) const
    {
        ojson j;
        j["format"] = "tdoc";
        j["version"] = 1;
        if (identity_) {
            j["id"] = doc_.id;
            j["title"] = doc_.title;
            j["path"] = doc_.path.string();
            j["modified"] = doc_.modified;
            j["swatchListId"] = doc_.swatchListId;
            j["isolatedArt"] = doc_.isolatedArt;
            j["currentStyle"] = style(doc_.currentStyle);
        }
        // Empty format and zero bleeds are the reader's defaults and are left out.
        if (!doc_.fileFormat.empty())
            j["fileFormat"] = doc_.fileFormat;
        j["rulerUnits"] = NameOf(kRulerUnits, doc_.rulerUnits);
        j["colorModel"] = NameOf(kColorModels, doc_.colorModel);
        if (doc_.bleeds.left != 0 || doc_.bleeds.top != 0 || doc_.bleeds.right != 0 || doc_.bleeds.bottom != 0)
            j["bleeds"] = Rect(doc_.bleeds);
        ojson boards = ojson::array();
        for (auto &b : doc_.artboards)
            boards.push_back({{"name", b.name}, {"bounds", Rect(b.bounds)}});
        j["artboards"] = boards;
        // Artboard 0 is the reader's default and is left out.
        if (doc_.activeArtboard != 0)
            j["activeArtboard"] = doc_.activeArtboard;
        ojson customs = ojson::array();
        for (auto &c : doc_.customColors) {
            ojson cj;
            if (identity_)
                cj["id"] = c.id;
            cj["name"] = c.name;
            // A custom colour is written as rgb when it is a three-component one and as cmyk
            // otherwise; the reader takes "rgb" when present and otherwise requires "cmyk".
            if (c.color.kind == kCustomThreeColor)
                cj["rgb"] = {c.color.c.rgb.red, c.color.c.rgb.green, c.color.c.rgb.blue};
            else
                cj["cmyk"] = {c.color.c.f.cyan, c.color.c.f.magenta, c.color.c.f.yellow, c.color.c.f.black};
            cj["spot"] = bool(c.color.flag & kCustomSpotColor);
            customs.push_back(cj);
        }
        j["customColors"] = customs;
        ojson gradients = ojson::array();
        for (auto &g : doc_.gradients) {
            ojson gj;
            if (identity_)
                gj["id"] = g.id;
            gj["name"] = g.name;
            gj["type"] = NameOf(kGradientTypes, g.type);
            ojson stops = ojson::array();
            for (auto &s : g.stops)
                stops.push_back({{"color", color(s.color)}, {"midPoint", s.midPoint}, {"rampPoint", s.rampPoint},
                                 {"opacity", s.opacity}});
            gj["stops"] = stops;
            gradients.push_back(gj);
        }
        j["gradients"] = gradients;
        // A pattern without tile art writes its name only; the reader then keeps a name-only
        // pattern with no tile. The key is left out when there are no patterns, which the reader
        // treats as an empty list.
        if (!doc_.patterns.empty()) {
            ojson patterns = ojson::array();
            for (auto &p : doc_.patterns) {
                ojson pj = identity_ ? ojson{{"id", p.id}, {"name", p.name}} : ojson{{"name", p.name}};
                if (const Art *tile = doc_.art(p.art)) {
                    pj["tile"] = Rect(p.tile);
                    if (identity_)
                        pj["artId"] = tile->id;
                    pj["art"] = members(*tile);
                }
                patterns.push_back(pj);
            }
            j["patterns"] = patterns;
        }
        if (!doc_.symbols.empty()) {
            ojson symbols = ojson::array();
            // The symbol map is ordered by name, so symbols are written in name order; an entry
            // whose group is not found is skipped.
            for (auto &[name, id] : doc_.symbols) {
                const Art *group = doc_.art(id);
                if (!group)
                    continue;
                ojson sj{{"name", name}};
                if (identity_)
                    sj["artId"] = group->id;
                sj["art"] = members(*group);
                symbols.push_back(sj);
            }
            j["symbols"] = symbols;
        }
        ojson swatches = ojson::array();
        for (auto &s : doc_.swatches) {
            ojson sj;
            if (identity_)
                sj["id"] = s.id;
            sj["name"] = s.name;
            sj["color"] = color(s.color);
            swatches.push_back(sj);
        }
        j["swatches"] = swatches;
        // The current layer is written as its index in the pre-order of all layers and left out at
        // 0. Example: layers A (with sub-layer A1) and B, current B: the order is [A, A1, B], so
        // "currentLayer": 2, and the reader maps 2 back through the same order.
        auto order = doc_.allLayersPreOrder();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == doc_.currentLayer && i != 0)
                j["currentLayer"] = i;
        // TextWriter takes the fields without layers and prints the layers itself.
        if (!withLayers)
            return j;
        ojson layers = ojson::array();
        // at() throws std::out_of_range when a top-level id has no entry in layerTable.
        for (Id l : doc_.layers)
            layers.push_back(layer(doc_.layerTable.at(l)));
        j["layers"] = layers;
        return j;
    }

private:
    // Name of the custom colour with the id, or an empty name when none has it.
    std::string customName(Id id) const
    {
        for (auto &c : doc_.customColors)
            if (c.id == id)
                return c.name;
        return {};
    }

    const Document &doc_;
    bool identity_;
};

// ---------------------------------------------------------------- reader

// Art nested deeper than this is refused: no drawing needs it, and every walk over the art tree
// (writers, bounds, undo copies) then stays well inside the stack.
constexpr int kMaxArtNesting = 256;
// The largest raster side read from a file, in pixels.
constexpr double kMaxRasterSide = 1 << 20;
// The most channels a raster read from a file may have; zero channels are taken only for a raster
// of no pixels.
constexpr int kMaxRasterChannels = 5;
// The largest magnitude of a real number read from a file (a coordinate, length, angle, matrix
// entry). The EPS and PDF writers write whole numbers as integers (bounding boxes, page sizes) and
// PostScript and PDF integers hold 32 bits (up to 2147483647): with this bound every number they
// derive from a document (a box widened by a stroke, moved by an artboard's origin) stays within
// that, and no drawing comes near it (it is 35 km in points).
constexpr double kMaxMagnitude = 1e8;

// Reads a document and checks every field. A failure names the field by its place in the file
// ("layers[0].art[2].style.stroke.dash: needs its array").
class Reader {
public:
    // The reader appends to doc's lists and art table, so doc must start with nothing read
    // (EmptyDocument); every object read gets a new id from NewId, whatever id the file holds.
    explicit Reader(Document &doc) : doc_(doc) {}

    // head, layers, tail in this order: tail chooses the current layer among the layers read.
    void document(const json &j)
    {
        head(j);
        each(j, "layers", [&](const json &l) { doc_.layers.push_back(layer(l, kNoId, kNoId)); });
        tail(j);
    }

private:
    // StreamReader reuses head, tail, beginLayer, endLayer, enter, common, style, art and the
    // counters, so a one-pass read keeps every field rule of this reader.
    friend class StreamReader;

    // Everything of the document before its layers.
    void head(const json &j)
    {
        // Checked before anything else, so any other JSON file is refused with one clear message
        // rather than a missing-field error.
        if (!j.is_object() || !j.contains("format") || !j["format"].is_string() || j["format"] != "tdoc")
            throw DocumentFormatError("not a document: \"format\" must be \"tdoc\"");
        // An absent version takes the fallback 0 and fails here, as does any whole number other
        // than 1.
        if (integer(j, "version", 0, 0, 1 << 30) != 1)
            fail("version", "unknown document version");
        doc_.fileFormat = text(j, "fileFormat");
        // Names are checked against the tables exactly; "points" and "CMYK" are the defaults when
        // the key is absent.
        doc_.rulerUnits = ASInt16(ValueOf(kRulerUnits, text(j, "rulerUnits", "points"), "ruler units", "rulerUnits"));
        doc_.colorModel = ASInt16(ValueOf(kColorModels, text(j, "colorModel", "CMYK"), "colour model", "colorModel"));
        if (j.contains("bleeds"))
            doc_.bleeds = rect(j, "bleeds");
        // Each artboard's bounds are required; its name defaults to empty.
        each(j, "artboards", [&](const json &b) { doc_.artboards.push_back({text(b, "name"), rect(b, "bounds", true)}); });
        if (doc_.artboards.empty())
            fail("artboards", "a document needs an artboard");
        // The range runs up to the last artboard; at least one exists by now, so the range is
        // never empty.
        doc_.activeArtboard = integer(j, "activeArtboard", 0, 0, double(doc_.artboards.size()) - 1);
        each(j, "customColors", [&](const json &c) {
            CustomColor cc;
            // Paint refers to custom colours by name, so names must be unique here; gradients and
            // patterns may repeat names, and byName then picks the last.
            cc.id = NewId();
            cc.name = text(c, "name");
            // Example: a 1,024-byte name fails here, a 1,023-byte one is taken.
            if (cc.name.size() > kMaxSpotNameBytes)
                fail("name", "a custom colour's name may have at most " + std::to_string(kMaxSpotNameBytes) +
                                 " bytes (PostScript holds no longer name)");
            for (auto &other : doc_.customColors)
                if (other.name == cc.name)
                    fail("name", "two custom colours named \"" + cc.name + "\"");
            // "rgb" makes a three-component custom colour; without it "cmyk" is required, four
            // components each from 0 to 1.
            if (c.contains("rgb")) {
                auto v = components(c, "rgb", 3);
                cc.color.kind = kCustomThreeColor;
                cc.color.c.rgb = {v[0], v[1], v[2]};
            } else {
                auto v = components(c, "cmyk", 4, true);
                cc.color.kind = kCustomFourColor;
                cc.color.c.f = {v[0], v[1], v[2], v[3]};
            }
            // A custom colour is a spot colour unless "spot" is false.
            cc.color.flag = flag(c, "spot", true) ? kCustomSpotColor : 0;
            doc_.customColors.push_back(cc);
        });
        // First pass over patterns: names only, so that paint read later, including paint inside
        // pattern tiles and symbols, can name any pattern.
        each(j, "patterns", [&](const json &p) { doc_.patterns.push_back({NewId(), text(p, "name")}); });
        // Gradients first by name, so that stops and paint can refer to them.
        each(j, "gradients", [&](const json &g) {
            Gradient gr;
            gr.id = NewId();
            gr.name = text(g, "name");
            gr.type = ASInt16(ValueOf(kGradientTypes, text(g, "type", "linear"), "gradient type", "type"));
            doc_.gradients.push_back(gr);
        });
        // The second pass walks the same list in the same order, so this counter pairs each entry
        // with the gradient the first pass made for it.
        std::size_t gradient = 0;
        each(j, "gradients", [&](const json &g) {
            auto &stops = doc_.gradients[gradient++].stops;
            // The rule the gradient suite keeps for the stops it is given.
            each(g, "stops", [&](const json &stop) {
                // Absent values take the defaults given (mid point 50, ramp point 0, opacity 1);
                // present ones must lie within the ranges.
                const double midPoint = within(stop, "midPoint", 50, 13, 87);
                const double rampPoint = within(stop, "rampPoint", 0, 0, 100);
                // The colour is resolved first (a gradient or pattern name must exist) and only
                // then refused by kind, so a stop naming a known gradient fails with the kind
                // rule.
                const AIColor paint = color(stop, "color", true);
                if (paint.kind != kGrayColor && paint.kind != kFourColor && paint.kind != kThreeColor &&
                    paint.kind != kCustomColor)
                    fail("color", "a gradient stop's colour must be gray, cmyk, rgb or custom");
                stops.push_back({midPoint, rampPoint, paint, within(stop, "opacity", 1, 0, 1)});
            });
        });
        // A swatch's colour is required; "none" is accepted as a colour.
        each(j, "swatches", [&](const json &w) { doc_.swatches.push_back({NewId(), text(w, "name"), color(w, "color", true)}); });
        // Pattern tiles and symbols: art outside every layer, read once every paint has its name.
        std::size_t pattern = 0;
        each(j, "patterns", [&](const json &p) {
            Pattern &target = doc_.patterns[pattern++];
            if (!p.contains("art"))
                return;
            target.tile = rect(p, "tile", true);
            // The tile needs right above left and top above bottom. Example: [0, 10, 10, 0] is
            // taken, while [0, 0, 10, 10] fails because its top is not above its bottom.
            if (target.tile.right <= target.tile.left || target.tile.top <= target.tile.bottom)
                fail("tile", "a pattern tile needs a width and a height");
            target.art = outsideGroup(p);
        });
        // Symbols are keyed by name in a map, so a repeated name is refused rather than replacing
        // the first.
        each(j, "symbols", [&](const json &s) {
            const std::string name = text(s, "name");
            if (doc_.symbols.count(name))
                fail("name", "two symbols named \"" + name + "\"");
            doc_.symbols[name] = outsideGroup(s);
        });
    }

    // What is checked once the layers are read.
    void tail(const json &j)
    {
        // An empty or absent layers list fails here, after the head is read.
        if (doc_.layers.empty())
            fail("layers", "a document needs a layer");
        auto order = doc_.allLayersPreOrder();
        // An absent currentLayer is 0, the first layer in pre-order; the index counts sub-layers
        // too, as the writer wrote it.
        const auto current = std::size_t(integer(j, "currentLayer", 0, 0, 1 << 30));
        if (current >= order.size())
            fail("currentLayer", "currentLayer is past the last layer");
        doc_.currentLayer = order[current];
    }

    // A step into the file while it is read: a key, or an index in a list.
    class At {
    public:
        // A key: one of the reader's own names (or one alive while the step is), not copied.
        At(const Reader &reader, const char *key) : reader_(reader) { reader_.where_.push_back({key, {}}); }
        // The text form owns a computed step such as "[3]"; the destructor pops the step, so the
        // path follows the nesting of the reading while it runs and as an exception unwinds.
        At(const Reader &reader, std::string step) : reader_(reader) { reader_.where_.push_back({nullptr, std::move(step)}); }
        At(const At &) = delete;
        At &operator=(const At &) = delete;
        ~At() { reader_.where_.pop_back(); }

    private:
        const Reader &reader_;
    };

    // Joins the steps with dots, except before an index step. Example: steps "layers", "[0]",
    // "art", "[2]", "style" give "layers[0].art[2].style".
    std::string where() const
    {
        std::string path;
        for (auto &[key, text] : where_) {
            const std::string_view step = key ? std::string_view(key) : std::string_view(text);
            if (!path.empty() && (step.empty() || step.front() != '['))
                path += '.';
            path += step;
        }
        return path;
    }

    // The message is built from the path before the throw, while every step of the failing place
    // is still pushed.
    [[noreturn]] void fail(const std::string &problem) const
    {
        throw DocumentFormatError(where_.empty() ? problem : where() + ": " + problem);
    }

    // Pushes the key only for the message, for a check made after the key's own step is gone or
    // before it was pushed.
    [[noreturn]] void fail(const char *key, const std::string &problem) const
    {
        At at(*this, key);
        fail(problem);
    }

    // Exact, case-sensitive match; unlike NameOf there is no fallback, so an unknown name always
    // fails under its key.
    template <std::size_t N>
    int ValueOf(const Named (&table)[N], const std::string &name, const char *what, const char *key) const
    {
        for (auto &row : table)
            if (name == row.name)
                return row.value;
        fail(key, std::string("unknown ") + what + " \"" + name + "\"");
    }

    void object(const auto &j, const char *what) const
    {
        if (!j.is_object())
            fail(std::string(what) + " must be an object");
    }

    // The value of a key, or none when absent.
    static const json *find(const json &j, const char *key)
    {
        // A pointer into j, valid while j lives; the ArtFieldValue overload lets the same
        // templated readers run over the fields StreamReader captured.
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    static const ArtFieldValue *find(const ArtFieldValue &j, const char *key) { return j.find(key); }

    // Any finite number: whole numbers are checked against their own range.
    double finite(const auto &v) const
    {
        if (!v.is_number())
            fail("must be a number");
        // Integers of the file are converted to double here, so each caller checks its own range
        // on the double.
        const double value = v.template get<double>();
        if (!std::isfinite(value))
            fail("must be a finite number");
        return value;
    }

    // A coordinate, length or other real value: finite and within what the file writers hold.
    double number(const auto &v) const
    {
        // Example: 1.5e8 fails with "must be from -100000000 to 100000000", a limit each file
        // writer's integers can hold.
        const double value = finite(v);
        if (std::fabs(value) > kMaxMagnitude)
            fail("must be from " + Shortest(-kMaxMagnitude) + " to " + Shortest(kMaxMagnitude));
        return value;
    }

    // A real value from lowest to highest (a colour value, an opacity, a stop's place).
    double within(const auto &j, const char *key, double fallback, double lowest, double highest) const
    {
        // An absent key gives the fallback, which is checked too; a present value must first pass
        // number()'s magnitude bound.
        const double value = real(j, key, fallback);
        if (value < lowest || value > highest)
            fail(key, "must be from " + Shortest(lowest) + " to " + Shortest(highest));
        return value;
    }

    // A colour's components, each from 0 to 1.
    std::vector<double> components(const auto &j, const char *key, std::size_t n, bool required = false) const
    {
        // numbers() already requires exactly n values; each is then held to 0..1, and a failure
        // names its index, e.g. "swatches[1].color.cmyk[2]: must be from 0 to 1".
        auto v = numbers(j, key, n, required);
        At at(*this, key);
        for (std::size_t i = 0; i < n; ++i)
            if (v[i] < 0 || v[i] > 1) {
                At item(*this, "[" + std::to_string(i) + "]");
                fail("must be from 0 to 1");
            }
        return v;
    }

    // The bounds above are whole numbers.
    static std::string Shortest(double v) { return std::to_string(std::int64_t(v)); }

    double real(const auto &j, const char *key, double fallback) const
    {
        // Absent gives the fallback without checks; present values go through number(), so every
        // real read obeys kMaxMagnitude.
        const auto *v = find(j, key);
        if (!v)
            return fallback;
        At at(*this, key);
        return number(*v);
    }

    // A whole number from lowest to highest.
    int integer(const auto &j, const char *key, int fallback, double lowest, double highest) const
    {
        // An absent key returns the fallback without a range check, so each fallback must already
        // be valid; a present value must be whole (2.5 fails) and within the range.
        const auto *v = find(j, key);
        if (!v)
            return fallback;
        At at(*this, key);
        const double value = finite(*v);
        if (value != std::floor(value))
            fail("must be a whole number");
        // When highest is below lowest the range is empty, and the message says so instead of
        // quoting a range that cannot hold.
        if (value < lowest || value > highest)
            fail(highest < lowest ? "there is nothing it could refer to"
                                  : "must be from " + std::to_string(std::int64_t(lowest)) + " to " +
                                        std::to_string(std::int64_t(highest)));
        return int(value);
    }

    // An absent key fails even when not required, with "must be N numbers", so callers with
    // optional values (point, matrix, shift, bleeds, bounds) check for the key first.
    std::vector<double> numbers(const auto &j, const char *key, std::size_t n, bool required = false) const
    {
        const auto *v = find(j, key);
        At at(*this, key);
        if (!v && required)
            fail("is missing");
        if (!v || !v->is_array() || v->size() != n)
            fail("must be " + std::to_string(n) + " numbers");
        std::vector<double> out;
        for (std::size_t i = 0; i < n; ++i) {
            At item(*this, "[" + std::to_string(i) + "]");
            out.push_back(number((*v)[i]));
        }
        return out;
    }

    AIRealRect rect(const auto &j, const char *key, bool required = false) const
    {
        auto v = numbers(j, key, 4, required);
        return {v[0], v[1], v[2], v[3]};
    }

    // An absent key gives the fallback, e.g. a segment's "in" and "out" default to its "p".
    AIRealPoint point(const auto &j, const char *key, AIRealPoint fallback) const
    {
        if (!j.contains(key))
            return fallback;
        auto v = numbers(j, key, 2);
        return {v[0], v[1]};
    }

    // An absent matrix is the identity, which is also what the writer leaves out.
    AIRealMatrix matrix(const auto &j, const char *key) const
    {
        if (!j.contains(key))
            return {1, 0, 0, 1, 0, 0};
        auto v = numbers(j, key, 6);
        return {v[0], v[1], v[2], v[3], v[4], v[5]};
    }

    // An absent key gives the fallback; a value of any other JSON type fails with the key named.
    std::string text(const auto &j, const char *key, const std::string &fallback = {}) const
    {
        const auto *v = find(j, key);
        if (!v)
            return fallback;
        if (!v->is_string())
            fail(key, std::string(key) + " must be a text");
        return v->template get<std::string>();
    }

    bool flag(const auto &j, const char *key, bool fallback) const
    {
        const auto *v = find(j, key);
        if (!v)
            return fallback;
        if (!v->is_boolean())
            fail(key, std::string(key) + " must be true or false");
        return v->template get<bool>();
    }

    // Calls read on each member (an object) of the list under key; an absent key is an empty list.
    template <class Read>
    void each(const auto &j, const char *key, Read read)
    {
        const auto *list = find(j, key);
        if (!list)
            return;
        At at(*this, key);
        if (!list->is_array())
            fail(std::string(key) + " must be a list");
        std::size_t i = 0;
        for (const auto &member : *list) {
            At item(*this, "[" + std::to_string(i++) + "]");
            object(member, key == std::string_view("art") ? "an art" : "each member");
            read(member);
        }
    }

    // Searches from the last member back, so with two gradients of one name the later one is
    // chosen; when no member has the name, reading fails under the key.
    Id byName(const auto &members, const auto &j, const char *key, const char *what) const
    {
        const std::string name = text(j, key);
        for (auto member = members.rbegin(); member != members.rend(); ++member)
            if (member->name == name)
                return member->id;
        fail(key, std::string("no ") + what + " named \"" + name + "\"");
    }

    // Absent and not required gives no paint (kNoneColor); the string "none" gives the same. The
    // first key found in the order gray, cmyk, rgb, custom, gradient, pattern decides the kind, so
    // an object with both "gray" and "rgb" reads as gray.
    AIColor color(const auto &parent, const char *key, bool required = false) const
    {
        AIColor c{};
        c.kind = kNoneColor;
        const auto *found = find(parent, key);
        if (!found) {
            if (required)
                fail(key, "is missing");
            return c;
        }
        At at(*this, key);
        const auto &j = *found;
        if (j.is_string() && j.template get<std::string>() == "none")
            return c;
        if (!j.is_object())
            fail("a colour must be \"none\" or an object");
        if (j.contains("gray")) {
            c.kind = kGrayColor;
            c.c.g.gray = within(j, "gray", 0, 0, 1);
        } else if (j.contains("cmyk")) {
            auto v = components(j, "cmyk", 4);
            c.kind = kFourColor;
            c.c.f = {v[0], v[1], v[2], v[3]};
        } else if (j.contains("rgb")) {
            auto v = components(j, "rgb", 3);
            c.kind = kThreeColor;
            c.c.rgb = {v[0], v[1], v[2]};
        } else if (j.contains("custom")) {
            c.kind = kCustomColor;
            // The handle holds the colour's new id; the writer's IdOf turns it back into the id to
            // find its name.
            c.c.c.color = HandleOf<AICustomColorHandle>(byName(doc_.customColors, j, "custom", "custom colour"));
            c.c.c.tint = within(j, "tint", 0, 0, 1);
        } else if (j.contains("gradient")) {
            c.kind = kGradient;
            auto &b = c.c.b;
            b.gradient = HandleOf<AIGradientHandle>(byName(doc_.gradients, j, "gradient", "gradient"));
            b.gradientOrigin = point(j, "origin", {});
            b.gradientAngle = real(j, "angle", 0);
            b.gradientLength = real(j, "length", 0);
            b.matrix = matrix(j, "matrix");
            b.hiliteAngle = real(j, "hiliteAngle", 0);
            b.hiliteLength = real(j, "hiliteLength", 0);
        } else if (j.contains("pattern")) {
            c.kind = kPattern;
            auto &p = c.c.p;
            p.pattern = HandleOf<AIPatternHandle>(byName(doc_.patterns, j, "pattern", "pattern"));
            if (j.contains("shift")) {
                auto v = numbers(j, "shift", 2);
                p.shiftDist = v[0];
                p.shiftAngle = v[1];
            }
            p.scale = point(j, "scale", {1, 1});
            p.rotate = real(j, "rotate", 0);
            // reflect is set by the presence of "reflectAngle", the writer's form of the flag.
            p.reflect = j.contains("reflectAngle");
            p.reflectAngle = real(j, "reflectAngle", 0);
            if (j.contains("shear")) {
                auto v = numbers(j, "shear", 2);
                p.shearAngle = v[0];
                p.shearAxis = v[1];
            }
            p.transform = matrix(j, "transform");
        } else {
            fail("a colour needs gray, cmyk, rgb, custom, gradient or pattern");
        }
        return c;
    }

    // Without a style the art gets no fill and no stroke, width 1 and miter limit 4; a present
    // fill or stroke object still defaults its "on" flag to false.
    AIPathStyle style(const auto &parent) const
    {
        AIPathStyle s{};
        s.stroke.width = 1;
        s.stroke.miterLimit = 4;
        s.fill.color.kind = kNoneColor;
        s.stroke.color.kind = kNoneColor;
        const auto *found = find(parent, "style");
        if (!found)
            return s;
        At at(*this, "style");
        const auto &j = *found;
        object(j, "style");
        if (const auto *f = find(j, "fill")) {
            At fill(*this, "fill");
            object(*f, "fill");
            s.fillPaint = flag(*f, "on", false);
            s.fill.color = color(*f, "color");
            s.fill.overprint = flag(*f, "overprint", false);
        }
        if (const auto *k = find(j, "stroke")) {
            At stroke(*this, "stroke");
            object(*k, "stroke");
            s.strokePaint = flag(*k, "on", false);
            s.stroke.color = color(*k, "color");
            s.stroke.overprint = flag(*k, "overprint", false);
            s.stroke.width = real(*k, "width", 1);
            // Width passes number()'s magnitude bound first; a negative width is refused here.
            if (s.stroke.width < 0)
                fail("width", "must not be negative");
            s.stroke.cap = ASInt16(ValueOf(kCaps, text(*k, "cap", "butt"), "cap", "cap"));
            s.stroke.join = ASInt16(ValueOf(kJoins, text(*k, "join", "miter"), "join", "join"));
            s.stroke.miterLimit = real(*k, "miterLimit", 4);
            // PostScript's setmiterlimit refuses a limit below 1.
            if (s.stroke.miterLimit < 1)
                fail("miterLimit", "must be at least 1");
            if (const auto *d = find(*k, "dash")) {
                At dash(*this, "dash");
                object(*d, "dash");
                s.stroke.dash.offset = real(*d, "offset", 0);
                const auto *array = find(*d, "array");
                if (!array)
                    fail("needs its array");
                At at(*this, "array");
                // More than kMaxDashComponents entries would not fit the dash's fixed array, so
                // the size is checked before any entry is written to it.
                if (!array->is_array() || array->size() > std::size_t(kMaxDashComponents))
                    fail("dash array must hold at most 6 numbers");
                // PostScript's setdash refuses a negative length, and an array of zeros only.
                bool drawn = array->empty();
                for (std::size_t i = 0; i < array->size(); ++i) {
                    At item(*this, "[" + std::to_string(i) + "]");
                    s.stroke.dash.array[i] = number((*array)[i]);
                    if (s.stroke.dash.array[i] < 0)
                        fail("a dash length must not be negative");
                    drawn = drawn || s.stroke.dash.array[i] > 0;
                }
                if (!drawn)
                    fail("a dash needs a length above 0");
                // The length is set only once every entry has passed, from the count actually
                // read.
                s.stroke.dash.length = ASInt16(array->size());
            }
        }
        s.evenodd = flag(j, "evenOdd", false);
        s.clip = flag(j, "clip", false);
        s.lockClip = flag(j, "lockClip", false);
        s.resolution = real(j, "resolution", 0);
        return s;
    }

    // Attribute flags are only added, so the art starts with none set; editExtra is called only
    // when there is a name, tag or effect to store.
    void common(const auto &j, Art &a)
    {
        if (std::string name = text(j, "name"); !name.empty())
            a.editExtra().name = std::move(name);
        if (flag(j, "selected", false))
            a.attributes |= kArtSelected;
        if (flag(j, "locked", false))
            a.attributes |= kArtLocked;
        if (flag(j, "hidden", false))
            a.attributes |= kArtHidden;
        if (const auto *t = find(j, "tags")) {
            At at(*this, "tags");
            if (!t->is_object())
                fail("tags must be an object of texts");
            // A tag whose value is not a text fails with the tag's own key as the last step of the
            // path.
            for (auto &[k, v] : t->items()) {
                if (!v.is_string())
                    fail(k.c_str(), "tag values must be texts");
                a.editExtra().tags[k] = v.template get<std::string>();
            }
        }
        // An absent blending mode is "normal", value 0.
        a.blendingMode = ValueOf(kBlendModes, text(j, "blendingMode", "normal"), "blending mode", "blendingMode");
        a.opacity = real(j, "opacity", 1);
        if (a.opacity < 0 || a.opacity > 1)
            fail("opacity", "must be from 0 to 1");
        a.isolated = flag(j, "isolated", false);
        each(j, "effects", [&](const auto &effect) {
            a.editExtra().effects.push_back({text(effect, "name"), ValueOf(kEffectKinds, text(effect, "kind", "vector"), "effect kind", "kind")});
        });
    }

    // Each child is read, stored and then appended to its parent through edit, so the parent must
    // already be in the art table when members are read.
    void members(const json &j, Id parent)
    {
        each(j, "art", [&](const json &child) {
            Id id = art(child, parent);
            doc_.edit(parent)->children.push_back(id);
        });
    }

    // Counts one level of nesting while art is read inside art.
    class Nested {
    public:
        // The count rises before the check, and the destructor lowers it when the art is done,
        // pairing with enter() and endLayer for layers.
        explicit Nested(Reader &reader) : reader_(reader)
        {
            if (++reader_.depth_ > kMaxArtNesting)
                reader_.fail("art nested deeper than " + std::to_string(kMaxArtNesting) + " levels");
        }
        Nested(const Nested &) = delete;
        Nested &operator=(const Nested &) = delete;
        ~Nested() { --reader_.depth_; }

    private:
        Reader &reader_;
    };

    // Layers nest: a layer met in an art list comes back here through art(), so layers count
    // toward kMaxArtNesting as well.
    Id layer(const json &j, Id parentLayer, Id parentGroup)
    {
        const OpenLayer open = beginLayer(j, parentLayer, parentGroup);
        members(j, open.group);
        endLayer(open);
        return open.layer;
    }

    // A layer whose members are read next: its fields are read, its group made, and it is the
    // layer of the art read until endLayer.
    struct OpenLayer {
        // savedLayer is the layer being read before this one, put back by endLayer so art after a
        // sub-layer records its own layer again.
        Id layer, group, savedLayer;
    };

    // The layer's selection, lock, opacity and other shared fields are read onto its group through
    // common; the group is stored before the layer entry, and the layer becomes current so each
    // member read records it.
    OpenLayer beginLayer(const json &j, Id parentLayer, Id parentGroup)
    {
        enter();
        Layer l;
        l.id = NewId();
        l.title = text(j, "title");
        l.visible = flag(j, "visible", true);
        l.editable = flag(j, "editable", true);
        l.printed = flag(j, "printed", true);
        l.preview = flag(j, "preview", true);
        l.isTemplate = flag(j, "template", false);
        l.parent = parentLayer;
        Art group;
        group.id = NewId();
        group.type = kGroupArt;
        group.isLayerGroup = true;
        group.layer = l.id;
        group.parent = parentGroup;
        common(j, group);
        l.group = group.id;
        const Id groupId = group.id;
        doc_.arts.put(std::move(group));
        doc_.layerTable[l.id] = l;
        const OpenLayer open{l.id, groupId, currentLayer_};
        currentLayer_ = l.id;
        return open;
    }

    // Undoes what beginLayer set up: the depth enter() raised and the current layer.
    void endLayer(const OpenLayer &open)
    {
        currentLayer_ = open.savedLayer;
        --depth_;
    }

    // One level of nesting more (Nested without its scope, for a reader that leaves it later).
    void enter()
    {
        // Raises the depth the caller must lower later (endLayer, or the stream reader when an art
        // ends).
        if (++depth_ > kMaxArtNesting)
            fail("art nested deeper than " + std::to_string(kMaxArtNesting) + " levels");
    }

    void segments(const json &j, Art &a)
    {
        each(j, "segments", [&](const json &s) {
            AIPathSegment seg{};
            // A segment without "p" fails; "in" and "out" default to p and corner to true, the
            // values the writer leaves out.
            if (!s.contains("p"))
                fail("p", "is missing");
            seg.p = point(s, "p", {});
            seg.in = point(s, "in", seg.p);
            seg.out = point(s, "out", seg.p);
            seg.corner = flag(s, "corner", true);
            a.segments.push_back(seg);
        });
    }

    void raster(const json &j, Art &a) const
    {
        // Width and height may each be from 0 to 2^20 pixels.
        a.editExtra().pixelWidth = integer(j, "width", 0, 0, kMaxRasterSide);
        a.editExtra().pixelHeight = integer(j, "height", 0, 0, kMaxRasterSide);
        // The area in 64 bits: the largest, 2^40 pixels, times 5 channels times 2 digits still
        // fits, so the length check cannot wrap.
        const std::uint64_t area = std::uint64_t(a.editExtra().pixelWidth) * std::uint64_t(a.editExtra().pixelHeight);
        // Channels must be at least 1 when there are pixels; an empty raster may have 0.
        a.editExtra().channels = integer(j, "channels", 0, area ? 1 : 0, kMaxRasterChannels);
        const std::string hex = text(j, "pixels");
        At at(*this, "pixels");
        // Example: 2 × 3 pixels with 4 channels is 24 bytes, so exactly 48 hex digits; an absent
        // "pixels" reads as empty text and is taken only for a raster of no pixels.
        if (hex.size() != area * std::uint64_t(a.editExtra().channels) * 2)
            fail("raster pixels do not match width, height and channels");
        a.editExtra().pixels.reserve(hex.size() / 2);
        // Two digits make one byte, high digit first: "1f" gives 31.
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = HexDigitValue(hex[i]), low = HexDigitValue(hex[i + 1]);
            if (high < 0 || low < 0)
                fail("raster pixels must be hexadecimal");
            a.editExtra().pixels.push_back(std::uint8_t(high * 16 + low));
        }
    }

    // A gradient mesh's patches: 12 or 16 points and 4 corner colours each.
    void patches(const json &j, Art &a)
    {
        each(j, "patches", [&](const json &pj) {
            MeshPatch patch;
            {
                const json *points = find(pj, "points");
                At at(*this, "points");
                // The patch's points are read first, each a list of exactly 2 numbers under the
                // magnitude bound.
                if (!points || !points->is_array() || (points->size() != 12 && points->size() != 16))
                    fail("a mesh patch needs 12 or 16 points");
                for (std::size_t i = 0; i < points->size(); ++i) {
                    At item(*this, "[" + std::to_string(i) + "]");
                    const json &p = (*points)[i];
                    if (!p.is_array() || p.size() != 2)
                        fail("must be 2 numbers");
                    patch.points.push_back({number(p[0]), number(p[1])});
                }
            }
            const json *colors = find(pj, "colors");
            if (!colors || !colors->is_array() || colors->size() != 4)
                fail("colors", "a mesh patch needs 4 colours");
            At at(*this, "colors");
            for (std::size_t i = 0; i < 4; ++i) {
                const std::string step = "[" + std::to_string(i) + "]";
                // Each colour is placed in a one-member object under its index as key, so color()
                // reads it as any other colour and an error is named, e.g. "patches[0].colors[2]:
                // ...".
                json holder = json::object();
                holder[step] = (*colors)[i];
                patch.colors[i] = color(holder, step.c_str(), true);
            }
            a.editExtra().patches.push_back(patch);
        });
    }

    // A group outside every layer holding the art listed in j.
    Id outsideGroup(const json &j)
    {
        // The group has no parent and no layer; current layer is cleared while its members are
        // read, so every art of a pattern tile or symbol records no layer.
        Art g;
        g.id = NewId();
        g.type = kGroupArt;
        const Id id = g.id;
        doc_.arts.put(std::move(g));
        Id saved = currentLayer_;
        currentLayer_ = kNoId;
        members(j, id);
        currentLayer_ = saved;
        return id;
    }

    Id art(const json &j, Id parent)
    {
        std::string kind = text(j, "kind");
        if (kind == "layer")
            return doc_.layerTable[layer(j, doc_.art(parent)->layer, parent)].group;
        Nested nested(*this);
        Art a;
        a.id = NewId();
        // Read after the layer case, so "layer" never reaches the table; any other unknown kind
        // fails here.
        a.type = ASInt16(ValueOf(kArtKinds, kind, "art kind", "kind"));
        a.parent = parent;
        a.layer = currentLayer_;
        common(j, a);
        switch (a.type) {
        case kGroupArt:
            // A group's members are read after it is stored, below.
            a.clipped = flag(j, "clipped", false);
            break;
        case kPathArt:
            a.closed = flag(j, "closed", false);
            segments(j, a);
            a.style = style(j);
            break;
        case kTextFrameArt:
            a.editExtra().text = text(j, "text");
            a.editExtra().font = text(j, "font");
            a.editExtra().fontSize = real(j, "size", 12);
            a.editExtra().position = point(j, "position", {});
            a.style = style(j);
            break;
        case kPluginArt:
            a.editExtra().pluginName = text(j, "plugin");
            break;
        default:
            // Bounds are optional on read though the writer always writes them; file, symbol and
            // matrix are read for every kind here, defaulting to empty text and the identity.
            if (j.contains("bounds"))
                a.editExtra().bounds = rect(j, "bounds");
            a.editExtra().file = text(j, "file");
            a.editExtra().symbolName = text(j, "symbol");
            a.editExtra().matrix = matrix(j, "matrix");
            if (a.type == kRasterArt)
                raster(j, a);
            if (a.type == kMeshArt)
                patches(j, a);
            break;
        }
        // The art is stored before its members are read, since members() appends each child to the
        // parent through edit.
        const Id made = a.id;
        const ASInt16 type = a.type;
        doc_.arts.put(std::move(a));
        // Checked after the members are read, so a compound path holding any other kind fails as a
        // whole.
        if (type == kGroupArt || type == kCompoundPathArt)
            members(j, made);
        if (type == kCompoundPathArt)
            for (Id c : doc_.find(made)->children)
                if (doc_.find(c)->type != kPathArt)
                    fail("art", "a compound path holds paths only");
        if (type == kPluginArt) {
            // "edit" and "result" are each read as art under the plugin group, or made as an empty
            // group on the current layer when absent, so both handles always name an art.
            for (const char *part : {"edit", "result"}) {
                Id id = kNoId;
                if (const json *member = find(j, part)) {
                    At at(*this, part);
                    object(*member, "an art");
                    id = art(*member, made);
                } else {
                    Art g;
                    g.id = id = NewId();
                    g.type = kGroupArt;
                    g.parent = made;
                    g.layer = currentLayer_;
                    doc_.arts.put(std::move(g));
                }
                (std::string_view(part) == "edit" ? doc_.edit(made)->editExtra().editArt : doc_.edit(made)->editExtra().resultArt) = id;
            }
        }
        return made;
    }

    Document &doc_;
    // The layer recorded on each art read; no layer while reading pattern tiles and symbols.
    Id currentLayer_ = kNoId;
    // Nesting depth shared by Nested, enter and endLayer, and lowered by StreamReader as its arts
    // end.
    int depth_ = 0;
    // The place being read, step by step: a key of the reader's own (key) or a text.
    struct Step {
        // Points at one of the reader's own key texts, or a key alive while the step is pushed;
        // never copied.
        const char *key;
        std::string text;
    };
    // mutable so that the const readers can push and pop steps.
    mutable std::vector<Step> where_;
};

// Reads a document's text straight into the model, without a JSON tree of the whole file (its
// events from ReadJsonEvents, which scans the text in place). The
// parts that make up nearly all of a large document are read as the parser meets them: the
// layers, the art lists, groups, compound paths and paths, their segments. Everything else (the
// document's lists of colours, gradients, patterns, symbols and swatches, an art's own fields
// and style, art of the other kinds) is small: each is taken as a little JSON value and read by
// the tree reader's own code, so every field keeps its one rule.
//
// The reader takes only the text it can read exactly as the tree reader would: keys in the order
// the writer writes them (an art's "kind" first, its members, segments and the document's layers
// after its own fields) and no fault. On anything else (a fault, keys in another order, a key
// given twice where it matters) it stops, and the caller reads the text again as a tree: the
// errors and the result are then the tree reader's.
class StreamReader : public nlohmann::json_sax<json> {
public:
    // reader_ writes into the same doc, so the one-pass parts and the parts read by Reader's
    // helpers build one model.
    explicit StreamReader(Document &doc) : reader_(doc), doc_(doc) {}

    // True when the text was read whole; false when it must be read as a tree.
    bool read(const std::string &text) { return readFrom(text); }
    // The same for a text read from the stream as the reading goes on.
    bool read(std::istream &in) { return readFrom(in); }

    // Outside a captured value a null is never expected, and false stops the parse so the text is
    // read as a tree.
    bool null() override
    {
        if (capture_.fields)
            return capture_.took(capture_.fields->null());
        return scalar(nullptr);
    }
    // Outside a capture the only boolean taken is a segment's corner; any other makes the reader
    // give up.
    bool boolean(bool value) override
    {
        if (capture_.fields)
            return capture_.took(capture_.fields->boolean(value));
        if (capture_.active)
            return scalar(value);
        if (depth_ == 0)
            return false;
        Frame &f = back();
        if (f.kind == Frame::Segment && f.pending == Pending::Corner) {
            f.segment.corner = value;
            f.pending = Pending::None;
            return true;
        }
        return false;
    }
    // The number goes on both as a double and as the original JSON value, so a captured integer
    // stays an integer for the tree reader's checks.
    bool number_integer(number_integer_t value) override { return number(double(value), value); }
    bool number_unsigned(number_unsigned_t value) override { return number(double(value), value); }
    bool number_float(number_float_t value, const string_t &) override { return number(value, value); }
    // Outside a capture the only string taken is an art's kind, which must be its first value.
    bool string(string_t &value) override
    {
        if (capture_.fields)
            return capture_.took(capture_.fields->string(value));
        if (capture_.active)
            return scalar(std::move(value));
        if (depth_ == 0)
            return false;
        Frame &f = back();
        if (f.kind != Frame::Art || f.pending != Pending::Kind)
            return false;
        f.pending = Pending::None;
        beginArtKind(f, value);
        return true;
    }
    bool binary(binary_t &) override { return false; }

    // The objects streamed here are the document, a layer of the top list, an art of an art list
    // and a segment; any other object outside a capture stops the reading.
    bool start_object(std::size_t) override
    {
        if (capture_.fields)
            return capture_.fields->openObject();
        if (capture_.active) {
            capture_.open(json::object());
            return true;
        }
        if (depth_ == 0) {
            push(Frame::Top);
            return true;
        }
        Frame &f = back();
        switch (f.kind) {
        case Frame::LayerList:
            ++f.count;
            push(Frame::Layer).parent = kNoId;
            return true;
        case Frame::ArtList: {
            const Id parent = f.parent;
            // The art frame waits for "kind": key() refuses any other first key, so art written
            // with another key order goes to the tree reader.
            push(Frame::Art).parent = parent;
            back().pending = Pending::Kind;
            return true;
        }
        case Frame::Segments:
            push(Frame::Segment);
            return true;
        default:
            return false;
        }
    }

    bool key(string_t &key) override
    {
        if (capture_.fields)
            return capture_.fields->key(key);
        if (capture_.active) {
            capture_.key(key);
            return true;
        }
        Frame &f = back();
        switch (f.kind) {
        // Every key before "layers" is captured into rest; at "layers" the head is read from it. A
        // key after the layers list makes this reader give up, since the tree reader would see it.
        case Frame::Top:
            if (f.listed)
                return false;
            if (key == "layers") {
                reader_.head(f.rest);
                f.listed = true;
                f.pending = Pending::LayerList;
                return true;
            }
            return take(f, key);
        case Frame::Layer:
            if (f.listed)
                return false;
            // Meeting "art" opens the layer from the fields captured so far, so the layer's group
            // exists before its first member is read.
            if (key == "art") {
                openLayer(f);
                f.listed = true;
                f.pending = Pending::ArtList;
                return true;
            }
            return take(f, key);
        case Frame::Art:
            if (f.pending == Pending::Kind)
                return key == "kind";
            // A second kind would change what the art is (the last of a key counts).
            if (key == "kind" && f.art != ArtKind::Other)
                return false;
            switch (f.art) {
            case ArtKind::Layer:
                if (f.listed)
                    return false;
                if (key == "art") {
                    openLayer(f);
                    f.listed = true;
                    f.pending = Pending::ArtList;
                    return true;
                }
                return take(f, key);
            case ArtKind::Container:
                if (f.listed)
                    return false;
                // A group or compound path is read and stored at "art", so its members can be
                // appended to it as they are read.
                if (key == "art") {
                    openArt(f);
                    doc_.arts.put(std::move(f.made));
                    f.listed = true;
                    f.pending = Pending::ArtList;
                    return true;
                }
                return take(f, key);
            case ArtKind::Path:
                // After the segments only "style" is taken; any other key there stops the reading.
                if (f.listed)
                    return key == "style" && take(f, key);
                if (key == "segments") {
                    openArt(f);
                    f.listed = true;
                    f.pending = Pending::Segments;
                    return true;
                }
                return take(f, key);
            case ArtKind::Other:
                return take(f, key);
            }
            return false;
        case Frame::Segment: {
            // Bits mark the keys seen: p 1, in 2, out 4, corner 8. A key given twice is refused,
            // since the tree reader would keep the last and this reader has already used the
            // first.
            const int bit = key == "p" ? 1 : key == "in" ? 2 : key == "out" ? 4 : key == "corner" ? 8 : 0;
            if (!bit) {
                // The value of an unknown key is captured into a scratch value and dropped, as the
                // tree reader ignores it too.
                capture_.begin(&ignored_); // a key the reader does not read
                return true;
            }
            if (f.seen & bit)
                return false;
            f.seen |= bit;
            f.pending = bit == 8 ? Pending::Corner : Pending::Point;
            f.point = bit;
            return true;
        }
        default:
            return false;
        }
    }

    bool end_object() override
    {
        if (capture_.fields) {
            capture_.fields->close();
            return capture_.took(true);
        }
        if (capture_.active) {
            capture_.close();
            return true;
        }
        Frame &f = back();
        switch (f.kind) {
        // A document without "layers" runs head at its end; tail then fails for the missing
        // layers, and the tree reader reports that.
        case Frame::Top:
            if (!f.listed)
                reader_.head(f.rest);
            reader_.tail(f.rest);
            done_ = true;
            break;
        // A layer without "art" is opened here with no members.
        case Frame::Layer: {
            if (!f.listed)
                openLayer(f);
            reader_.endLayer(f.layer);
            doc_.layers.push_back(f.layer.layer);
            break;
        }
        case Frame::Art:
            if (!endArt(f))
                return false;
            break;
        case Frame::Segment: {
            // A segment without "p" is refused so that the tree reader reports the missing point.
            if (!(f.seen & 1))
                return false;
            AIPathSegment seg = f.segment;
            if (!(f.seen & 2))
                seg.in = seg.p;
            if (!(f.seen & 4))
                seg.out = seg.p;
            if (!(f.seen & 8))
                seg.corner = true;
            // The segment frame is at depth_ - 1, its list at depth_ - 2 and the path's art frame
            // at depth_ - 3.
            frames_[depth_ - 3].made.segments.push_back(seg);
            break;
        }
        default:
            return false;
        }
        pop();
        return true;
    }

    // Outside a capture a list is taken only where a key announced it: layers, art, segments or a
    // point.
    bool start_array(std::size_t) override
    {
        if (capture_.fields)
            return capture_.fields->openArray();
        if (capture_.active) {
            capture_.open(json::array());
            return true;
        }
        if (depth_ == 0)
            return false;
        Frame &f = back();
        const Pending pending = f.pending;
        f.pending = Pending::None;
        switch (pending) {
        case Pending::LayerList:
            push(Frame::LayerList);
            return true;
        case Pending::ArtList: {
            // A layer's art list holds members of its group; a group or compound path's list holds
            // members of the art just made.
            const Id parent = f.kind == Frame::Layer || f.art == ArtKind::Layer ? f.layer.group : f.madeId;
            push(Frame::ArtList).parent = parent;
            return true;
        }
        case Pending::Segments:
            push(Frame::Segments);
            return true;
        case Pending::Point:
            push(Frame::Point);
            return true;
        default:
            return false;
        }
    }

    bool end_array() override
    {
        if (capture_.fields) {
            capture_.fields->close();
            return capture_.took(true);
        }
        if (capture_.active) {
            capture_.close();
            return true;
        }
        Frame &f = back();
        if (f.kind == Frame::Point) {
            // A point needs exactly two numbers; number() already refused a third.
            if (f.count != 2)
                return false;
            Frame &segment = frames_[depth_ - 2];
            // The key that opened the point chose which of p, in or out receives it.
            AIRealPoint &point = segment.point == 1 ? segment.segment.p : segment.point == 2 ? segment.segment.in : segment.segment.out;
            point = {f.numbers[0], f.numbers[1]};
            segment.pending = Pending::None;
        } else if (f.kind != Frame::LayerList && f.kind != Frame::ArtList && f.kind != Frame::Segments) {
            return false;
        }
        pop();
        return true;
    }

    // A syntax error also stops the reading; the tree parse then reports it in its own words.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    template <class Text>
    bool readFrom(Text &text)
    {
        // Both format errors from Reader's helpers and JSON errors end the one-pass read with
        // false, so the caller reads the text again as a tree; done_ is needed too, so a text that
        // ends before the document closes is refused.
        try {
            return ReadJsonEvents(text, *this) && done_;
        } catch (const DocumentFormatError &) {
            return false;
        } catch (const json::exception &) {
            return false;
        }
    }

    // A value taken whole, from its first event to its last: as a JSON value, or into the fields
    // of a path, group or compound path (which make up nearly all of a large document).
    struct Capture {
        // True from the first event of a captured value to its last.
        bool active = false;
        // Where a value captured as JSON goes.
        json *target = nullptr;
        // The arrays and objects of the captured value still open, innermost last.
        std::vector<json *> open_;
        // The member of the innermost open object that the last key named.
        json *slot = nullptr;
        ArtFields *fields = nullptr; // set while a value is taken into these fields

        // Starts a JSON capture; anything captured before into the same place is replaced.
        void begin(json *into)
        {
            target = into;
            fields = nullptr;
            open_.clear();
            active = true;
        }
        void begin(ArtFields *into)
        {
            fields = into;
            active = true;
        }
        // After an event taken into the fields: the capture ends with the member's value.
        bool took(bool ok)
        {
            // The fields report when the member's value is complete; the capture ends there.
            if (fields->done()) {
                fields = nullptr;
                active = false;
            }
            return ok;
        }
        // A value at the top replaces the target; inside a list it is appended; inside an object
        // it goes to the member the last key named. The returned pointer is where a container just
        // placed is filled.
        json *place(json &&value)
        {
            if (open_.empty()) {
                *target = std::move(value);
                return target;
            }
            json &container = *open_.back();
            if (container.is_array()) {
                container.push_back(std::move(value));
                return &container.back();
            }
            *slot = std::move(value);
            return slot;
        }
        // A scalar at the top is the whole captured value and ends the capture.
        void scalar(json &&value)
        {
            place(std::move(value));
            if (open_.empty())
                active = false;
        }
        void open(json &&empty) { open_.push_back(place(std::move(empty))); }
        // operator[] makes the member; a key given twice replaces its value, so the last counts as
        // in a tree.
        void key(const std::string &key) { slot = &(*open_.back())[key]; }
        void close()
        {
            open_.pop_back();
            if (open_.empty())
                active = false;
        }
    };

    // What the frame expects next: the art's kind, a list announced by its key, or a segment's
    // point or corner.
    enum class Pending { None, Kind, LayerList, ArtList, Segments, Point, Corner };
    // How an art is read: a layer; a group or compound path whose members are streamed; a path
    // whose segments are streamed; anything else captured whole and read by Reader::art.
    enum class ArtKind { Layer, Container, Path, Other };

    // One open object or list of the text.
    struct Frame {
        enum Kind { Top, LayerList, Layer, ArtList, Art, Segments, Segment, Point } kind;
        Pending pending = Pending::None;
        ArtKind art = ArtKind::Other;
        // After this flag is set, the keys the reader still takes are only those the writer puts
        // after the list.
        bool listed = false; // the members, segments or layers have begun
        bool opened = false; // the art or layer is made
        Id parent = kNoId;
        // Taken whole as JSON and read by Reader: the document's head fields, a layer's fields, an
        // art of another kind.
        json rest;           // the fields taken whole
        std::string kindName;
        ::host::model::Art made; // the art being read (groups and compound paths: until it is stored)
        // The made art's id, kept after made is moved into the art table.
        Id madeId = kNoId;
        // The layer and its group once opened, and the layer to restore at its end.
        Reader::OpenLayer layer{};
        // A path's, group's or compound path's own fields (other arts', layers' and the
        // document's go into rest).
        std::unique_ptr<ArtFields> fields = std::make_unique<ArtFields>();
        // For a list, the members begun; for a point, the numbers read.
        std::size_t count = 0;
        // The point's two coordinates, copied into the segment at the point's end.
        double numbers[2] = {0, 0};
        // Bits of the segment keys already seen.
        int seen = 0;
        AIPathSegment segment{};
        // Segment keys use the same bits as seen.
        int point = 0; // the point being read: 1 p, 2 in, 4 out
    };

    // Frames past depth_ are reused: each field is reset here, and rest and the art fields are
    // cleared only when they hold something, keeping their storage.
    Frame &push(Frame::Kind kind)
    {
        if (depth_ == frames_.size())
            frames_.emplace_back();
        Frame &f = frames_[depth_++];
        f.kind = kind;
        f.pending = Pending::None;
        f.art = ArtKind::Other;
        f.listed = f.opened = false;
        f.parent = kNoId;
        if (!f.rest.is_object() || !f.rest.empty())
            f.rest = json::object();
        if (kind == Frame::Art && !f.fields->empty())
            f.fields->clear();
        f.madeId = kNoId;
        f.count = 0;
        f.seen = 0;
        f.segment = {};
        f.point = 0;
        return f;
    }
    // The frame stays in frames_ for the next push at this depth.
    void pop() { --depth_; }


    bool scalar(json &&value)
    {
        if (capture_.active) {
            capture_.scalar(std::move(value));
            return true;
        }
        return false;
    }

    // Outside a capture a number belongs only in a point, at most two, within kMaxMagnitude as
    // Reader::number requires; the negated test also refuses NaN.
    bool number(double value, json &&whole)
    {
        if (capture_.fields)
            return capture_.took(capture_.fields->number(value));
        if (capture_.active)
            return scalar(std::move(whole));
        if (depth_ == 0)
            return false;
        Frame &f = back();
        if (f.kind != Frame::Point || f.count >= 2 || !(std::fabs(value) <= kMaxMagnitude))
            return false;
        f.numbers[f.count++] = value;
        return true;
    }

    // The key's value is taken whole into the frame's fields (the last of a key given twice
    // counts, as in a tree).
    bool take(Frame &f, const std::string &key)
    {
        if (f.kind == Frame::Art && (f.art == ArtKind::Path || f.art == ArtKind::Container)) {
            capture_.begin(f.fields.get());
            return f.fields->key(key);
        }
        capture_.begin(&f.rest[key]);
        return true;
    }

    // Layers, groups, compound paths and paths are streamed; any other kind keeps its kind in rest
    // so Reader::art reads the whole art.
    void beginArtKind(Frame &f, const std::string &kind)
    {
        f.kindName = kind;
        if (kind == "layer") {
            f.art = ArtKind::Layer;
        } else if (kind == "group" || kind == "compoundPath") {
            f.art = ArtKind::Container;
        } else if (kind == "path") {
            f.art = ArtKind::Path;
        } else {
            f.art = ArtKind::Other;
            f.rest["kind"] = kind;
        }
    }

    void openLayer(Frame &f)
    {
        // A top-level layer has no parent group; a layer met as art lives in the art list's group
        // and takes that group's layer as its parent layer.
        const Id parentGroup = f.kind == Frame::Layer ? kNoId : f.parent;
        const Id parentLayer = parentGroup == kNoId ? kNoId : doc_.art(parentGroup)->layer;
        f.layer = reader_.beginLayer(f.rest, parentLayer, parentGroup);
        f.opened = true;
    }

    // The art's own fields, as the tree reader reads them before its members or segments.
    void openArt(Frame &f)
    {
        // Mirrors what Reader::art reads before members or segments: type, parent, layer, the
        // shared fields and the clipped or closed flag. The style waits for endArt, since it comes
        // after the segments.
        reader_.enter();
        Art a;
        a.id = NewId();
        a.type = ASInt16(reader_.ValueOf(kArtKinds, f.kindName, "art kind", "kind"));
        a.parent = f.parent;
        a.layer = reader_.currentLayer_;
        const ArtFieldValue &fields = f.fields->root();
        reader_.common(fields, a);
        if (a.type == kGroupArt)
            a.clipped = reader_.flag(fields, "clipped", false);
        if (a.type == kPathArt)
            a.closed = reader_.flag(fields, "closed", false);
        f.madeId = a.id;
        f.made = std::move(a);
        f.opened = true;
    }

    bool endArt(Frame &f)
    {
        // Each art ends by reaching the art table and then joining its parent's children, in the
        // order the art list gave.
        Id id = kNoId;
        switch (f.art) {
        case ArtKind::Layer:
            if (!f.opened)
                openLayer(f);
            reader_.endLayer(f.layer);
            id = f.layer.group;
            break;
        case ArtKind::Container:
            // A group or compound path with no "art" key is made and stored here, with no members.
            if (!f.opened) {
                openArt(f);
                doc_.arts.put(std::move(f.made));
            }
            // A compound path holding anything but paths stops the reading, and the tree reader
            // then gives its error.
            if (f.kindName == "compoundPath")
                for (Id c : doc_.find(f.madeId)->children)
                    if (doc_.find(c)->type != kPathArt)
                        return false;
            // Lowers the depth enter() raised in openArt.
            --reader_.depth_;
            id = f.madeId;
            break;
        case ArtKind::Path:
            if (!f.opened)
                openArt(f);
            // The style is read from the captured fields once all keys are seen, so the last of a
            // repeated key counts.
            f.made.style = reader_.style(f.fields->root());
            doc_.arts.put(std::move(f.made));
            --reader_.depth_;
            id = f.madeId;
            break;
        case ArtKind::Other:
            // An art whose kind never came is refused.
            if (f.pending == Pending::Kind)
                return false;
            // Reader::art reads the whole captured art with the tree reader's rules and depth
            // count.
            id = reader_.art(f.rest, f.parent);
            break;
        }
        // The parent was stored when its own list began, so edit finds it.
        doc_.edit(f.parent)->children.push_back(id);
        return true;
    }

    // frames_ keeps the frames of closed values past depth_ for reuse; back() is the innermost
    // open one.
    Frame &back() { return frames_[depth_ - 1]; }

    // Its helpers write into doc_, the same document as this reader.
    Reader reader_;
    Document &doc_;
    // Kept past depth_ for reuse, so deep text does not allocate a frame per value.
    std::vector<Frame> frames_;
    // Count of open frames; back() is frames_[depth_ - 1].
    std::size_t depth_ = 0;
    Capture capture_;
    // Receives and drops the values of segment keys the reader does not use.
    json ignored_;
    // Set when the document object ends; a read that stops earlier returns false.
    bool done_ = false;
};

// A number, string, boolean or null.
bool Plain(const ojson &v)
{
    return !v.is_object() && !v.is_array();
}

// A list of plain values, or an object of such values and lists: written on one line when short.
std::optional<std::string> OneLine(const ojson &j)
{
    // The bound is on the whole one-line text of an object, not counting the indentation before
    // it.
    constexpr std::size_t kMaxLine = 96;
    auto list = [](const ojson &a) {
        std::string out = "[";
        for (std::size_t i = 0; i < a.size(); ++i)
            out += (i ? ", " : "") + a[i].dump();
        return out + "]";
    };
    // A member fits on one line when it is plain or a list of plain values.
    auto flat = [](const ojson &v) { return Plain(v) || (v.is_array() && std::all_of(v.begin(), v.end(), Plain)); };
    // A list of plain values is always on one line, whatever its length, e.g. a point [10, 20] or
    // a dash array.
    if (j.is_array() && std::all_of(j.begin(), j.end(), Plain))
        return list(j);
    // Example: the segment {"p": [10, 20], "in": [5, 20]} becomes {"p": [10, 20], "in": [5, 20]}
    // on one line; an object with an object member, or one longer than the bound, is printed
    // across lines.
    if (!j.is_object() || j.empty() || !std::all_of(j.begin(), j.end(), flat))
        return std::nullopt;
    std::string out = "{";
    for (auto it = j.begin(); it != j.end(); ++it)
        out += (it == j.begin() ? "" : ", ") + ojson(it.key()).dump() + ": " +
               (it.value().is_array() ? list(it.value()) : it.value().dump());
    out += "}";
    return out.size() <= kMaxLine ? std::optional<std::string>(out) : std::nullopt;
}

// Two-space indentation; points, rectangles, colour values and small records stay on one line so
// that a document reads well.
void Print(const ojson &j, int depth, std::string &out)
{
    // indent is for members at depth + 1, close for the closing bracket at depth.
    std::string indent(std::size_t(depth + 1) * 2, ' '), close(std::size_t(depth) * 2, ' ');
    if (auto line = OneLine(j)) {
        out += *line;
    } else if (j.is_object() && !j.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            out += indent + ojson(it.key()).dump() + ": ";
            Print(it.value(), depth + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += close + "}";
    } else if (j.is_array() && !j.empty()) {
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            out += indent;
            Print(j[i], depth + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += close + "]";
    } else {
        // Scalars, and an empty object, print as JSON does.
        out += j.dump();
    }
}

// Prints what Print(ToJson(doc)) prints, one art at a time instead of from a tree of the whole
// document: the layers and their lists of art, which hold nearly all of a large document, are
// printed here in Print's form; each art (with its members) and every other part is printed from
// its own small tree.
class TextWriter {
public:
    // The writer is made without identity, the form DocumentText saves.
    TextWriter(const Document &doc, std::string &out) : doc_(doc), writer_(doc, false), out_(out) {}

    void document()
    {
        // Without layers there are no art lists to print piece by piece, so the whole tree is
        // printed.
        if (doc_.layers.empty()) {
            Print(writer_.document(), 0, out_);
            return;
        }
        // An object holding a list of objects is never on one line.
        out_ += "{\n";
        // Each head field is followed by a comma, since "layers" always comes after them.
        const ojson head = writer_.document(false);
        for (auto it = head.begin(); it != head.end(); ++it) {
            out_ += "  " + ojson(it.key()).dump() + ": ";
            Print(it.value(), 1, out_);
            out_ += ",\n";
        }
        out_ += "  \"layers\": [\n";
        for (std::size_t i = 0; i < doc_.layers.size(); ++i) {
            out_ += "    ";
            layer(doc_.layerTable.at(doc_.layers[i]), 2);
            out_ += i + 1 < doc_.layers.size() ? ",\n" : "\n";
        }
        out_ += "  ]\n}";
    }

private:
    void layer(const Layer &l, int depth)
    {
        const Art &group = *doc_.art(l.group);
        // A layer without members is small enough to print from its tree.
        if (group.children.empty()) {
            Print(writer_.layer(l), depth, out_);
            return;
        }
        const std::string indent(std::size_t(depth + 1) * 2, ' '), close(std::size_t(depth) * 2, ' ');
        out_ += "{\n";
        // The layer's fields, then "art" last, as the writer orders them.
        const ojson fields = writer_.layerFields(l);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            out_ += indent + ojson(it.key()).dump() + ": ";
            Print(it.value(), depth + 1, out_);
            out_ += ",\n";
        }
        out_ += indent + "\"art\": ";
        members(group, depth + 1);
        out_ += "\n" + close + "}";
    }

    // A list of one art or more (objects: never on one line).
    void members(const Art &container, int depth)
    {
        // Each member is printed from its own small tree; a sub-layer recurses into layer so its
        // art is printed piece by piece too.
        const std::string indent(std::size_t(depth + 1) * 2, ' '), close(std::size_t(depth) * 2, ' ');
        out_ += "[\n";
        for (std::size_t i = 0; i < container.children.size(); ++i) {
            out_ += indent;
            const Art &a = *doc_.art(container.children[i]);
            if (a.isLayerGroup)
                layer(*doc_.layer(a.layer), depth + 1);
            else
                Print(writer_.art(a), depth + 1, out_);
            out_ += i + 1 < container.children.size() ? ",\n" : "\n";
        }
        out_ += close + "]";
    }

    const Document &doc_;
    Writer writer_;
    std::string &out_;
};

} // namespace

// The saved text: the form without identity, ending with a newline.
std::string DocumentText(const Document &doc)
{
    std::string out;
    TextWriter(doc, out).document();
    return out + "\n";
}

// withIdentity adds the ids and session fields; the reader ignores those.
ojson ToJson(const Document &doc, bool withIdentity)
{
    return Writer(doc, withIdentity).document();
}

namespace {

// A document before anything of its file is read.
Document EmptyDocument()
{
    // A document and its swatch list get fresh ids; the current style (gray fill, no stroke, width
    // 1, miter limit 4) is never read from a file, as the writer writes it only with identity.
    Document doc;
    doc.id = NewId();
    doc.swatchListId = NewId();
    doc.currentStyle.fillPaint = true;
    doc.currentStyle.fill.color.kind = kGrayColor;
    doc.currentStyle.stroke.color.kind = kNoneColor;
    doc.currentStyle.stroke.width = 1;
    doc.currentStyle.stroke.miterLimit = 4;
    return doc;
}

} // namespace

Document FromJson(const json &j)
{
    // JSON type errors raised while reading become DocumentFormatError; the document is returned
    // only when the whole read succeeded.
    Document doc = EmptyDocument();
    try {
        Reader(doc).document(j);
    } catch (const json::exception &e) {
        throw DocumentFormatError(e.what());
    }
    return doc;
}

namespace {

// The largest document file read. The one-pass reading builds the model as it reads, and the
// model takes about the file's size in memory (a million paths: a file of about 480 MB, a model
// of about 450 MB), so this bounds the memory a document takes at about as much again.
constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t(4) << 30;
// The largest file read whole as a JSON tree, as a text not in the writer's form is: the text
// and its tree take several times the file's size.
constexpr std::uintmax_t kMaxTreeDocumentBytes = std::uintmax_t(1) << 30;

// The size of the document file, which must be a regular one: anything else (a folder, a pipe
// that would block the reading, a device that never ends) is refused by its name before it is
// opened, and so is a file larger than a document may be.
std::uintmax_t DocumentFileSize(const std::filesystem::path &file)
{
    // The folder check comes first, since status reports a folder without an error; a missing file
    // sets the error and fails with "cannot read".
    const std::string name = file.string();
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (std::filesystem::is_directory(status))
        throw std::runtime_error("cannot read " + name + ": it is a folder, not a document");
    if (error)
        throw std::runtime_error("cannot read " + name);
    if (!std::filesystem::is_regular_file(status))
        throw std::runtime_error("cannot read " + name + ": it is no regular file (a pipe, a device or a socket), not a document");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        throw std::runtime_error("cannot read " + name);
    // The size is checked before the file is opened, so an oversized file is refused without being
    // read.
    if (size > kMaxDocumentBytes)
        throw DocumentFormatError(name + ": " + std::to_string(size) + " bytes, more than a document may hold (" +
                                  std::to_string(kMaxDocumentBytes) + ")");
    return size;
}

// The whole file: the parser reads a text in memory several times faster than a stream.
std::string ReadDocumentFile(const std::filesystem::path &file, std::uintmax_t size)
{
    // A file over the tree bound fails here: it reached this point because the one-pass read
    // refused it.
    const std::string name = file.string();
    if (size > kMaxTreeDocumentBytes)
        throw DocumentFormatError(name + ": " + std::to_string(size) + " bytes: a document of more than " +
                                  std::to_string(kMaxTreeDocumentBytes) +
                                  " bytes is read only in the form the host writes, which this file is not");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + name);
    // The file may grow while it is read: it is read up to the bound.
    constexpr std::size_t kChunk = std::size_t(1) << 20;
    std::string text;
    // Room for the size plus one chunk, so the resizes of the loop need not reallocate while the
    // file keeps its size.
    text.reserve(std::size_t(size) + kChunk);
    std::size_t length = 0;
    // Example: a 2.5 MiB file reads 1, 1 and 0.5 MiB; the short third read sets end-of-file and
    // ends the loop with length 2.5 MiB.
    do {
        text.resize(length + kChunk);
        in.read(text.data() + length, std::streamsize(kChunk));
        length += std::size_t(in.gcount());
        if (length > kMaxTreeDocumentBytes)
            throw DocumentFormatError(name + ": more than a document read whole may hold (" +
                                      std::to_string(kMaxTreeDocumentBytes) + " bytes)");
    } while (in);
    // bad marks a read error; end-of-file alone is the normal end.
    if (in.bad())
        throw std::runtime_error("cannot read " + name);
    // Drops the unread part of the last chunk.
    text.resize(length);
    // The parser takes a NUL byte for the end of its text and would leave what follows unread. A
    // document holds none: one after its value means the file is damaged.
    if (const auto nul = text.find('\0'); nul != std::string::npos)
        throw DocumentFormatError(name + ": damaged: a NUL byte at offset " + std::to_string(nul));
    return text;
}

// A document file read straight into the model as it is read, without its text whole in memory
// (at a million paths the text is about half the memory the reading took). False when the file
// is not read so (unreadable, or a text the one-pass reader does not take whole): the caller then
// reads it whole with ReadDocumentFile and DocumentFromText, which give the errors.
bool ReadDocumentStream(const std::filesystem::path &file, Document &doc)
{
    // Reading goes into a fresh document moved into doc only on success, so a refused read leaves
    // doc as it was.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    Document read = EmptyDocument();
    if (!StreamReader(read).read(in))
        return false;
    doc = std::move(read);
    return true;
}

// Follows a parse to the place of the value it stops at, named as the reader names fields
// ("layers[0].art[2].segments[0].p[1]").
class Locator : public nlohmann::json_sax<json> {
public:
    // Each value counts as one member of its list.
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t &) override { return value(); }
    bool string(string_t &) override { return value(); }
    bool binary(binary_t &) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t &key) override
    {
        // Outside a list the step is the last key met.
        frames_.back().key = key;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        // A list frame not last has already counted the member being read when it opened, hence
        // count - 1; the last frame counts members finished, so count is the index of the value
        // failing. Example: in "[1, 2, 1e400]" the error comes at the third value, count 2, step
        // "[2]".
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame &f = frames_[i];
            const bool last = i + 1 == frames_.size();
            // In a list, the place of a member being read is the count of those before it.
            const std::string step = f.array ? "[" + std::to_string(last ? f.count : f.count - 1) + "]" : f.key;
            where_ += step.front() == '[' || where_.empty() ? step : "." + step;
        }
        return false;
    }

    const std::string &where() const { return where_; }

private:
    struct Frame {
        bool array;
        std::string key;
        std::size_t count = 0;
    };

    // Objects and keys count too, though only a list's count is used.
    bool value()
    {
        if (!frames_.empty())
            ++frames_.back().count;
        return true;
    }
    bool open(bool array)
    {
        // A container counts as a member of its parent before its own frame opens.
        value();
        frames_.push_back({array, {}, 0});
        return true;
    }
    bool close()
    {
        frames_.pop_back();
        return true;
    }

    std::vector<Frame> frames_;
    std::string where_;
};

} // namespace

Document DocumentFromText(const std::string &text, bool *streamed)
{
    {
        // The one-pass read fills its own document, dropped at the block's end when it refuses.
        Document doc = EmptyDocument();
        if (StreamReader(doc).read(text)) {
            if (streamed)
                *streamed = true;
            return doc;
        }
    }
    if (streamed)
        *streamed = false;
    json j;
    try {
        // A second, full parse of the text, whose errors become the reader's errors.
        j = json::parse(text);
    } catch (const json::out_of_range &) {
        // A number too large for a double (1e400): named by its place, as the reader names fields.
        Locator locator;
        // The text is parsed again with the locator only to find the place of the number too
        // large.
        json::sax_parse(text, &locator);
        throw DocumentFormatError((locator.where().empty() ? "" : locator.where() + ": ") + "must be a finite number");
    } catch (const json::exception &e) {
        throw DocumentFormatError(e.what());
    }
    return FromJson(j);
}

// The size and kind of file are checked before any reading, and those errors carry no file prefix
// beyond their own name.
Document LoadDocument(const std::filesystem::path &file)
{
    Document doc;
    const std::uintmax_t size = DocumentFileSize(file);
    if (!ReadDocumentStream(file, doc)) {
        // Reached when the one-pass read refused the file, which may mean it could not be opened;
        // the whole read then gives the error.
        const std::string text = ReadDocumentFile(file, size);
        try {
            doc = DocumentFromText(text);
        } catch (const DocumentFormatError &e) {
            // Format errors from the text are prefixed with the file name, so a message reads
            // "file: layers[0].art[2]: ...".
            throw DocumentFormatError(file.string() + ": " + e.what());
        }
    }
    // Path and title come from the file, not from the text.
    doc.path = file;
    doc.title = file.filename().string();
    return doc;
}

void SaveDocument(Document &doc, const std::filesystem::path &file)
{
    // Path, title and the modified flag change only after the text is written; a failing write
    // throws first and leaves them as they were. The revision count is not touched.
    WriteFileSafely(file, DocumentText(doc));
    doc.path = file;
    doc.title = file.filename().string();
    doc.modified = false;
}

bool SameDocument(const Document &a, const Document &b)
{
    // Compares the identity form, so ids, title, path, modified flag and current style count; the
    // revision is in neither tree, so it never decides.
    return ToJson(a, true) == ToJson(b, true);
}

} // namespace host::model
