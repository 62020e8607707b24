#include "DocumentJson.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "hostapi/AIBlendStyle.h"
#include "hostapi/AIDocument.h"

namespace host::model {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

// The id of the (last) member with the name, from the document's list of that kind; a name that
// names nothing is a format error.
template <class Member>
Id IdByName(const std::vector<Member> &members, const std::string &name, const char *what)
{
    for (auto member = members.rbegin(); member != members.rend(); ++member)
        if (member->name == name)
            return member->id;
    throw DocumentFormatError(std::string("no ") + what + " named \"" + name + "\"");
}

// The file's names for the model's enumerations, indexed by value.
struct Named {
    int value;
    const char *name;
};
constexpr Named kArtKinds[] = {
    {kUnknownArt, "unknown"},   {kGroupArt, "group"},     {kPathArt, "path"},         {kCompoundPathArt, "compoundPath"},
    {kTextFrameArt, "text"},    {kPlacedArt, "placed"},   {kMysteryPathArt, "mystery"}, {kRasterArt, "raster"},
    {kPluginArt, "pluginGroup"}, {kMeshArt, "mesh"},      {kSymbolArt, "symbol"},     {kForeignArt, "foreign"},
    {kChartArt, "chart"},
};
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

template <std::size_t N>
const char *NameOf(const Named (&table)[N], int value)
{
    for (auto &row : table)
        if (row.value == value)
            return row.name;
    return table[0].name;
}

template <std::size_t N>
int ValueOf(const Named (&table)[N], const std::string &name, const char *what)
{
    for (auto &row : table)
        if (name == row.name)
            return row.value;
    throw DocumentFormatError(std::string("unknown ") + what + " \"" + name + "\"");
}

Id IdOf(const void *handle)
{
    return Id(reinterpret_cast<std::uintptr_t>(handle));
}

template <typename H>
H HandleOf(Id id)
{
    return reinterpret_cast<H>(std::uintptr_t(id));
}

ojson Rect(const AIRealRect &r)
{
    return ojson::array({r.left, r.top, r.right, r.bottom});
}

ojson Point(const AIRealPoint &p)
{
    return ojson::array({p.h, p.v});
}

ojson Matrix(const AIRealMatrix &m)
{
    return ojson::array({m.a, m.b, m.c, m.d, m.tx, m.ty});
}

bool IsIdentity(const AIRealMatrix &m)
{
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

bool Same(const AIRealPoint &a, const AIRealPoint &b)
{
    return a.h == b.h && a.v == b.v;
}

std::string Hex(const std::vector<std::uint8_t> &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// ---------------------------------------------------------------- writer

class Writer {
public:
    Writer(const Document &doc, bool identity) : doc_(doc), identity_(identity) {}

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
            if (c.c.c.tint != 0)
                j["tint"] = c.c.c.tint;
            return j;
        }
        case kGradient: {
            const auto &b = c.c.b;
            std::string name;
            for (auto &g : doc_.gradients)
                if (g.id == IdOf(b.gradient))
                    name = g.name;
            ojson j{{"gradient", name}, {"origin", Point(b.gradientOrigin)}, {"angle", b.gradientAngle},
                    {"length", b.gradientLength}};
            if (!IsIdentity(b.matrix))
                j["matrix"] = Matrix(b.matrix);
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
            if (p.shiftDist != 0 || p.shiftAngle != 0)
                j["shift"] = {p.shiftDist, p.shiftAngle};
            if (p.scale.h != 1 || p.scale.v != 1)
                j["scale"] = Point(p.scale);
            if (p.rotate != 0)
                j["rotate"] = p.rotate;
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
        if (s.resolution != 0)
            j["resolution"] = s.resolution;
        return j;
    }

    void common(const Art &a, ojson &j) const
    {
        if (identity_)
            j["id"] = a.id;
        if (!a.name.empty())
            j["name"] = a.name;
        if (a.attributes & kArtSelected)
            j["selected"] = true;
        if (a.attributes & kArtLocked)
            j["locked"] = true;
        if (a.attributes & kArtHidden)
            j["hidden"] = true;
        if (!a.tags.empty())
            j["tags"] = a.tags;
        if (a.blendingMode != 0)
            j["blendingMode"] = NameOf(kBlendModes, a.blendingMode);
        if (a.opacity != 1)
            j["opacity"] = a.opacity;
        if (a.isolated)
            j["isolated"] = true;
    }

    ojson members(const Art &a) const
    {
        ojson list = ojson::array();
        for (Id c : a.children)
            list.push_back(art(*doc_.art(c)));
        return list;
    }

    ojson layer(const Layer &l) const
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
        const Art &group = *doc_.art(l.group);
        common(group, j);
        j["art"] = members(group);
        return j;
    }

    ojson art(const Art &a) const
    {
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
        case kPathArt: {
            ojson segments = ojson::array();
            for (auto &s : a.segments) {
                ojson seg{{"p", Point(s.p)}};
                if (!Same(s.in, s.p))
                    seg["in"] = Point(s.in);
                if (!Same(s.out, s.p))
                    seg["out"] = Point(s.out);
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
            j["text"] = a.text;
            j["font"] = a.font;
            j["size"] = a.fontSize;
            j["position"] = Point(a.position);
            j["style"] = style(a.style);
            break;
        case kPluginArt:
            j["plugin"] = a.pluginName;
            j["edit"] = art(*doc_.art(a.editArt));
            j["result"] = art(*doc_.art(a.resultArt));
            break;
        default:
            j["bounds"] = Rect(a.bounds);
            if (a.type == kPlacedArt)
                j["file"] = a.file;
            if (a.type == kSymbolArt)
                j["symbol"] = a.symbolName;
            if ((a.type == kPlacedArt || a.type == kSymbolArt || a.type == kRasterArt) && !IsIdentity(a.matrix))
                j["matrix"] = Matrix(a.matrix);
            if (a.type == kMeshArt && !a.patches.empty()) {
                ojson patches = ojson::array();
                for (auto &patch : a.patches) {
                    ojson points = ojson::array(), colors = ojson::array();
                    for (auto &p : patch.points)
                        points.push_back(Point(p));
                    for (auto &c : patch.colors)
                        colors.push_back(color(c));
                    patches.push_back({{"points", points}, {"colors", colors}});
                }
                j["patches"] = patches;
            }
            if (a.type == kRasterArt) {
                j["width"] = a.pixelWidth;
                j["height"] = a.pixelHeight;
                j["channels"] = a.channels;
                j["pixels"] = Hex(a.pixels);
            }
            break;
        }
        return j;
    }

    ojson document() const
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
        if (doc_.activeArtboard != 0)
            j["activeArtboard"] = doc_.activeArtboard;
        ojson customs = ojson::array();
        for (auto &c : doc_.customColors) {
            ojson cj;
            if (identity_)
                cj["id"] = c.id;
            cj["name"] = c.name;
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
        auto order = doc_.allLayersPreOrder();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == doc_.currentLayer && i != 0)
                j["currentLayer"] = i;
        ojson layers = ojson::array();
        for (Id l : doc_.layers)
            layers.push_back(layer(doc_.layerTable.at(l)));
        j["layers"] = layers;
        return j;
    }

private:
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

class Reader {
public:
    explicit Reader(Document &doc) : doc_(doc) {}

    static double Number(const json &j, const char *what)
    {
        if (!j.is_number())
            throw DocumentFormatError(std::string(what) + " must be a number");
        return j.get<double>();
    }

    static std::vector<double> Numbers(const json &j, std::size_t n, const char *what)
    {
        if (!j.is_array() || j.size() != n)
            throw DocumentFormatError(std::string(what) + " must be " + std::to_string(n) + " numbers");
        std::vector<double> v;
        for (auto &x : j)
            v.push_back(Number(x, what));
        return v;
    }

    static AIRealRect Rect(const json &j, const char *what)
    {
        auto v = Numbers(j, 4, what);
        return {v[0], v[1], v[2], v[3]};
    }

    static AIRealPoint Point(const json &j, const char *what)
    {
        auto v = Numbers(j, 2, what);
        return {v[0], v[1]};
    }

    static AIRealMatrix Matrix(const json &j, const char *what)
    {
        auto v = Numbers(j, 6, what);
        return {v[0], v[1], v[2], v[3], v[4], v[5]};
    }

    static std::string Text(const json &j, const char *key, const std::string &fallback = {})
    {
        auto it = j.find(key);
        if (it == j.end())
            return fallback;
        if (!it->is_string())
            throw DocumentFormatError(std::string(key) + " must be a text");
        return it->get<std::string>();
    }

    static bool Flag(const json &j, const char *key, bool fallback)
    {
        auto it = j.find(key);
        if (it == j.end())
            return fallback;
        if (!it->is_boolean())
            throw DocumentFormatError(std::string(key) + " must be true or false");
        return it->get<bool>();
    }

    static double Real(const json &j, const char *key, double fallback)
    {
        auto it = j.find(key);
        return it == j.end() ? fallback : Number(*it, key);
    }

    AIColor color(const json &j) const
    {
        AIColor c{};
        if (j.is_string() && j.get<std::string>() == "none") {
            c.kind = kNoneColor;
            return c;
        }
        if (!j.is_object())
            throw DocumentFormatError("a colour must be \"none\" or an object");
        if (j.contains("gray")) {
            c.kind = kGrayColor;
            c.c.g.gray = Number(j["gray"], "gray");
        } else if (j.contains("cmyk")) {
            auto v = Numbers(j["cmyk"], 4, "cmyk");
            c.kind = kFourColor;
            c.c.f = {v[0], v[1], v[2], v[3]};
        } else if (j.contains("rgb")) {
            auto v = Numbers(j["rgb"], 3, "rgb");
            c.kind = kThreeColor;
            c.c.rgb = {v[0], v[1], v[2]};
        } else if (j.contains("custom")) {
            c.kind = kCustomColor;
            const Id id = IdByName(doc_.customColors, Text(j, "custom"), "custom colour");
            c.c.c.color = HandleOf<AICustomColorHandle>(id);
            c.c.c.tint = Real(j, "tint", 0);
        } else if (j.contains("gradient")) {
            c.kind = kGradient;
            const Id id = IdByName(doc_.gradients, Text(j, "gradient"), "gradient");
            auto &b = c.c.b;
            b.gradient = HandleOf<AIGradientHandle>(id);
            b.gradientOrigin = j.contains("origin") ? Point(j["origin"], "origin") : AIRealPoint{};
            b.gradientAngle = Real(j, "angle", 0);
            b.gradientLength = Real(j, "length", 0);
            b.matrix = j.contains("matrix") ? Matrix(j["matrix"], "matrix") : AIRealMatrix{1, 0, 0, 1, 0, 0};
            b.hiliteAngle = Real(j, "hiliteAngle", 0);
            b.hiliteLength = Real(j, "hiliteLength", 0);
        } else if (j.contains("pattern")) {
            c.kind = kPattern;
            const Id id = IdByName(doc_.patterns, Text(j, "pattern"), "pattern");
            auto &p = c.c.p;
            p.pattern = HandleOf<AIPatternHandle>(id);
            if (j.contains("shift")) {
                auto v = Numbers(j["shift"], 2, "shift");
                p.shiftDist = v[0];
                p.shiftAngle = v[1];
            }
            p.scale = j.contains("scale") ? Point(j["scale"], "scale") : AIRealPoint{1, 1};
            p.rotate = Real(j, "rotate", 0);
            p.reflect = j.contains("reflectAngle");
            p.reflectAngle = Real(j, "reflectAngle", 0);
            if (j.contains("shear")) {
                auto v = Numbers(j["shear"], 2, "shear");
                p.shearAngle = v[0];
                p.shearAxis = v[1];
            }
            p.transform = j.contains("transform") ? Matrix(j["transform"], "transform") : AIRealMatrix{1, 0, 0, 1, 0, 0};
        } else {
            throw DocumentFormatError("a colour needs gray, cmyk, rgb, custom, gradient or pattern");
        }
        return c;
    }

    AIPathStyle style(const json &j) const
    {
        AIPathStyle s{};
        s.stroke.width = 1;
        s.stroke.miterLimit = 4;
        s.fill.color.kind = kNoneColor;
        s.stroke.color.kind = kNoneColor;
        if (!j.is_object())
            throw DocumentFormatError("style must be an object");
        if (auto f = j.find("fill"); f != j.end()) {
            s.fillPaint = Flag(*f, "on", false);
            if (f->contains("color"))
                s.fill.color = color((*f)["color"]);
            s.fill.overprint = Flag(*f, "overprint", false);
        }
        if (auto k = j.find("stroke"); k != j.end()) {
            s.strokePaint = Flag(*k, "on", false);
            if (k->contains("color"))
                s.stroke.color = color((*k)["color"]);
            s.stroke.overprint = Flag(*k, "overprint", false);
            s.stroke.width = Real(*k, "width", 1);
            s.stroke.cap = ASInt16(ValueOf(kCaps, Text(*k, "cap", "butt"), "cap"));
            s.stroke.join = ASInt16(ValueOf(kJoins, Text(*k, "join", "miter"), "join"));
            s.stroke.miterLimit = Real(*k, "miterLimit", 4);
            if (auto d = k->find("dash"); d != k->end()) {
                s.stroke.dash.offset = Real(*d, "offset", 0);
                auto &array = (*d)["array"];
                if (!array.is_array() || array.size() > std::size_t(kMaxDashComponents))
                    throw DocumentFormatError("dash array must hold at most 6 numbers");
                for (std::size_t i = 0; i < array.size(); ++i)
                    s.stroke.dash.array[i] = Number(array[i], "dash");
                s.stroke.dash.length = ASInt16(array.size());
            }
        }
        s.evenodd = Flag(j, "evenOdd", false);
        s.clip = Flag(j, "clip", false);
        s.lockClip = Flag(j, "lockClip", false);
        s.resolution = Real(j, "resolution", 0);
        return s;
    }

    void common(const json &j, Art &a) const
    {
        a.name = Text(j, "name");
        if (Flag(j, "selected", false))
            a.attributes |= kArtSelected;
        if (Flag(j, "locked", false))
            a.attributes |= kArtLocked;
        if (Flag(j, "hidden", false))
            a.attributes |= kArtHidden;
        if (auto t = j.find("tags"); t != j.end()) {
            if (!t->is_object())
                throw DocumentFormatError("tags must be an object of texts");
            for (auto &[k, v] : t->items()) {
                if (!v.is_string())
                    throw DocumentFormatError("tag values must be texts");
                a.tags[k] = v.get<std::string>();
            }
        }
        a.blendingMode = ValueOf(kBlendModes, Text(j, "blendingMode", "normal"), "blending mode");
        a.opacity = Real(j, "opacity", 1);
        a.isolated = Flag(j, "isolated", false);
    }

    void members(const json &j, Id parent)
    {
        auto it = j.find("art");
        if (it == j.end())
            return;
        if (!it->is_array())
            throw DocumentFormatError("art must be a list");
        for (auto &child : *it) {
            Id id = art(child, parent);
            doc_.art(parent)->children.push_back(id);
        }
    }

    Id layer(const json &j, Id parentLayer, Id parentGroup)
    {
        Layer l;
        l.id = NewId();
        l.title = Text(j, "title");
        l.visible = Flag(j, "visible", true);
        l.editable = Flag(j, "editable", true);
        l.printed = Flag(j, "printed", true);
        l.preview = Flag(j, "preview", true);
        l.isTemplate = Flag(j, "template", false);
        l.parent = parentLayer;
        Art group;
        group.id = NewId();
        group.type = kGroupArt;
        group.isLayerGroup = true;
        group.layer = l.id;
        group.parent = parentGroup;
        common(j, group);
        l.group = group.id;
        doc_.arts[group.id] = group;
        doc_.layerTable[l.id] = l;
        Id saved = currentLayer_;
        currentLayer_ = l.id;
        members(j, group.id);
        currentLayer_ = saved;
        return l.id;
    }

    Id art(const json &j, Id parent)
    {
        if (!j.is_object())
            throw DocumentFormatError("an art must be an object");
        std::string kind = Text(j, "kind");
        if (kind == "layer")
            return doc_.layerTable[layer(j, doc_.art(parent)->layer, parent)].group;
        Art a;
        a.id = NewId();
        a.type = ASInt16(ValueOf(kArtKinds, kind, "art kind"));
        a.parent = parent;
        a.layer = currentLayer_;
        common(j, a);
        switch (a.type) {
        case kGroupArt:
            a.clipped = Flag(j, "clipped", false);
            break;
        case kPathArt: {
            a.closed = Flag(j, "closed", false);
            auto &segments = j.contains("segments") ? j["segments"] : json::array();
            if (!segments.is_array())
                throw DocumentFormatError("segments must be a list");
            for (auto &s : segments) {
                AIPathSegment seg{};
                seg.p = Point(s.at("p"), "p");
                seg.in = s.contains("in") ? Point(s["in"], "in") : seg.p;
                seg.out = s.contains("out") ? Point(s["out"], "out") : seg.p;
                seg.corner = Flag(s, "corner", true);
                a.segments.push_back(seg);
            }
            if (j.contains("style"))
                a.style = style(j["style"]);
            break;
        }
        case kTextFrameArt:
            a.text = Text(j, "text");
            a.font = Text(j, "font");
            a.fontSize = Real(j, "size", 12);
            a.position = j.contains("position") ? Point(j["position"], "position") : AIRealPoint{};
            if (j.contains("style"))
                a.style = style(j["style"]);
            break;
        case kPluginArt:
            a.pluginName = Text(j, "plugin");
            break;
        default:
            if (j.contains("bounds"))
                a.bounds = Rect(j["bounds"], "bounds");
            a.file = Text(j, "file");
            a.symbolName = Text(j, "symbol");
            if (j.contains("matrix"))
                a.matrix = Matrix(j["matrix"], "matrix");
            if (a.type == kMeshArt && j.contains("patches")) {
                auto &patches = j["patches"];
                if (!patches.is_array())
                    throw DocumentFormatError("patches must be a list");
                for (auto &pj : patches) {
                    MeshPatch patch;
                    auto &points = pj.at("points");
                    if (!points.is_array() || (points.size() != 12 && points.size() != 16))
                        throw DocumentFormatError("a mesh patch needs 12 or 16 points");
                    for (auto &p : points)
                        patch.points.push_back(Point(p, "mesh point"));
                    auto &colors = pj.at("colors");
                    if (!colors.is_array() || colors.size() != 4)
                        throw DocumentFormatError("a mesh patch needs 4 colours");
                    for (std::size_t i = 0; i < 4; ++i)
                        patch.colors[i] = color(colors[i]);
                    a.patches.push_back(patch);
                }
            }
            if (a.type == kRasterArt) {
                a.pixelWidth = int(Real(j, "width", 0));
                a.pixelHeight = int(Real(j, "height", 0));
                a.channels = int(Real(j, "channels", 0));
                std::string hex = Text(j, "pixels");
                if (hex.size() != std::size_t(a.pixelWidth) * std::size_t(a.pixelHeight) * std::size_t(a.channels) * 2)
                    throw DocumentFormatError("raster pixels do not match width, height and channels");
                for (std::size_t i = 0; i < hex.size(); i += 2) {
                    unsigned value = 0;
                    if (std::sscanf(hex.c_str() + i, "%2x", &value) != 1)
                        throw DocumentFormatError("raster pixels must be hexadecimal");
                    a.pixels.push_back(std::uint8_t(value));
                }
            }
            break;
        }
        doc_.arts[a.id] = a;
        if (a.type == kGroupArt || a.type == kCompoundPathArt)
            members(j, a.id);
        if (a.type == kCompoundPathArt)
            for (Id c : doc_.art(a.id)->children)
                if (doc_.art(c)->type != kPathArt)
                    throw DocumentFormatError("a compound path holds paths only");
        if (a.type == kPluginArt) {
            for (const char *part : {"edit", "result"}) {
                Id id = j.contains(part) ? art(j[part], a.id) : kNoId;
                if (id == kNoId) {
                    Art g;
                    g.id = id = NewId();
                    g.type = kGroupArt;
                    g.parent = a.id;
                    g.layer = currentLayer_;
                    doc_.arts[id] = g;
                }
                (std::string_view(part) == "edit" ? doc_.art(a.id)->editArt : doc_.art(a.id)->resultArt) = id;
            }
        }
        return a.id;
    }

    void document(const json &j)
    {
        if (!j.is_object() || Text(j, "format") != "tdoc")
            throw DocumentFormatError("not a document: \"format\" must be \"tdoc\"");
        if (Real(j, "version", 0) != 1)
            throw DocumentFormatError("unknown document version");
        doc_.fileFormat = Text(j, "fileFormat");
        doc_.rulerUnits = ASInt16(ValueOf(kRulerUnits, Text(j, "rulerUnits", "points"), "ruler units"));
        doc_.colorModel = ASInt16(ValueOf(kColorModels, Text(j, "colorModel", "CMYK"), "colour model"));
        if (j.contains("bleeds"))
            doc_.bleeds = Rect(j["bleeds"], "bleeds");
        for (auto &b : j.value("artboards", json::array()))
            doc_.artboards.push_back({Text(b, "name"), Rect(b.at("bounds"), "artboard bounds")});
        if (doc_.artboards.empty())
            throw DocumentFormatError("a document needs an artboard");
        doc_.activeArtboard = int(Real(j, "activeArtboard", 0));
        for (auto &c : j.value("customColors", json::array())) {
            CustomColor cc;
            cc.id = NewId();
            cc.name = Text(c, "name");
            if (c.contains("rgb")) {
                auto v = Numbers(c["rgb"], 3, "rgb");
                cc.color.kind = kCustomThreeColor;
                cc.color.c.rgb = {v[0], v[1], v[2]};
            } else {
                auto v = Numbers(c.at("cmyk"), 4, "cmyk");
                cc.color.kind = kCustomFourColor;
                cc.color.c.f = {v[0], v[1], v[2], v[3]};
            }
            cc.color.flag = Flag(c, "spot", true) ? kCustomSpotColor : 0;
            doc_.customColors.push_back(cc);
        }
        for (auto &p : j.value("patterns", json::array()))
            doc_.patterns.push_back({NewId(), Text(p, "name")});
        // Gradients first by name, so that stops and paint can refer to them.
        auto gradients = j.value("gradients", json::array());
        for (auto &g : gradients) {
            Gradient gr;
            gr.id = NewId();
            gr.name = Text(g, "name");
            gr.type = ASInt16(ValueOf(kGradientTypes, Text(g, "type", "linear"), "gradient type"));
            doc_.gradients.push_back(gr);
        }
        for (std::size_t i = 0; i < gradients.size(); ++i)
            for (auto &s : gradients[i].value("stops", json::array()))
                doc_.gradients[i].stops.push_back(
                    {Real(s, "midPoint", 50), Real(s, "rampPoint", 0), color(s.at("color")), Real(s, "opacity", 1)});
        for (auto &s : j.value("swatches", json::array()))
            doc_.swatches.push_back({NewId(), Text(s, "name"), color(s.at("color"))});
        // Pattern tiles and symbols: art outside every layer, read once every paint has its name.
        auto patterns = j.value("patterns", json::array());
        for (std::size_t i = 0; i < patterns.size(); ++i)
            if (patterns[i].contains("art")) {
                doc_.patterns[i].tile = Rect(patterns[i].at("tile"), "pattern tile");
                if (doc_.patterns[i].tile.right <= doc_.patterns[i].tile.left ||
                    doc_.patterns[i].tile.top <= doc_.patterns[i].tile.bottom)
                    throw DocumentFormatError("a pattern tile needs a width and a height");
                doc_.patterns[i].art = outsideGroup(patterns[i]);
            }
        for (auto &s : j.value("symbols", json::array())) {
            std::string name = Text(s, "name");
            if (doc_.symbols.count(name))
                throw DocumentFormatError("two symbols named \"" + name + "\"");
            doc_.symbols[name] = outsideGroup(s);
        }
        for (auto &l : j.value("layers", json::array()))
            doc_.layers.push_back(layer(l, kNoId, kNoId));
        if (doc_.layers.empty())
            throw DocumentFormatError("a document needs a layer");
        auto order = doc_.allLayersPreOrder();
        auto current = std::size_t(Real(j, "currentLayer", 0));
        if (current >= order.size())
            throw DocumentFormatError("currentLayer is past the last layer");
        doc_.currentLayer = order[current];
    }

private:
    // A group outside every layer holding the art listed in j.
    Id outsideGroup(const json &j)
    {
        Art g;
        g.id = NewId();
        g.type = kGroupArt;
        doc_.arts[g.id] = g;
        Id saved = currentLayer_;
        currentLayer_ = kNoId;
        members(j, g.id);
        currentLayer_ = saved;
        return g.id;
    }

    Document &doc_;
    Id currentLayer_ = kNoId;
};

bool Plain(const ojson &v)
{
    return !v.is_object() && !v.is_array();
}

// A list of plain values, or an object of such values and lists: written on one line when short.
std::optional<std::string> OneLine(const ojson &j)
{
    constexpr std::size_t kMaxLine = 96;
    auto list = [](const ojson &a) {
        std::string out = "[";
        for (std::size_t i = 0; i < a.size(); ++i)
            out += (i ? ", " : "") + a[i].dump();
        return out + "]";
    };
    auto flat = [](const ojson &v) { return Plain(v) || (v.is_array() && std::all_of(v.begin(), v.end(), Plain)); };
    if (j.is_array() && std::all_of(j.begin(), j.end(), Plain))
        return list(j);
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
        out += j.dump();
    }
}

} // namespace

std::string DocumentText(const Document &doc)
{
    std::string out;
    Print(ToJson(doc), 0, out);
    return out + "\n";
}

ojson ToJson(const Document &doc, bool withIdentity)
{
    return Writer(doc, withIdentity).document();
}

Document FromJson(const json &j)
{
    Document doc;
    doc.id = NewId();
    doc.swatchListId = NewId();
    doc.currentStyle.fillPaint = true;
    doc.currentStyle.fill.color.kind = kGrayColor;
    doc.currentStyle.stroke.color.kind = kNoneColor;
    doc.currentStyle.stroke.width = 1;
    doc.currentStyle.stroke.miterLimit = 4;
    try {
        Reader(doc).document(j);
    } catch (const json::exception &e) {
        throw DocumentFormatError(e.what());
    }
    return doc;
}

Document LoadDocument(const std::filesystem::path &file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    json j;
    try {
        in >> j;
    } catch (const json::exception &e) {
        throw DocumentFormatError(file.string() + ": " + e.what());
    }
    Document doc = FromJson(j);
    doc.path = file;
    doc.title = file.filename().string();
    return doc;
}

void SaveDocument(Document &doc, const std::filesystem::path &file)
{
    std::string text = DocumentText(doc);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush())
        throw std::runtime_error("cannot write " + file.string());
    doc.path = file;
    doc.title = file.filename().string();
    doc.modified = false;
}

bool SameDocument(const Document &a, const Document &b)
{
    return ToJson(a, true) == ToJson(b, true);
}

} // namespace host::model
