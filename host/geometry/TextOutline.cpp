/*
 * Turns a text frame into glyph outlines: the frame's font name goes through fontconfig to a font
 * file, FontCache opens that file once with FreeType, and LayoutGlyphs walks the decoded
 * characters, placing each glyph at a pen that moves by advance and kerning. FreeType's outline
 * walk calls MoveTo, LineTo, ConicTo and CubicTo, which build cubic segments in a Decomposer, and
 * Finish then closes, orients and smooths each contour. CreateTextOutlines places the result as a
 * group holding one compound path per glyph.
 */
#include "TextOutline.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <map>
#include <memory>

namespace host::geometry {
namespace {

// One FreeType library and one face per font file for the whole process: faces are read-only
// once loaded, and opening a font file for each text frame would dominate outlining.
class FontCache {
public:
    // Faces are released before the library, as FreeType requires.
    ~FontCache()
    {
        for (auto &[file, face] : faces_)
            if (face)
                FT_Done_Face(face);
        if (library_)
            FT_Done_FreeType(library_);
    }
    // Failed loads are cached as nullptr too, so a bad or bitmap-only file is opened only once.
    FT_Face face(const std::string &file)
    {
        if (file.empty())
            return nullptr;
        if (!library_ && FT_Init_FreeType(&library_) != 0)
            return nullptr;
        auto it = faces_.find(file);
        if (it != faces_.end())
            return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library_, file.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
            if (face)
                FT_Done_Face(face);
            face = nullptr;
        }
        return faces_[file] = face;
    }

private:
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

FontCache &Fonts()
{
    static FontCache cache;
    return cache;
}

std::vector<char32_t> DecodeUtf8(const std::string &text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        // The number of continuation bytes comes from the UTF-8 lead byte: 0xxxxxxx has 0,
        // 110xxxxx has 1, 1110xxxx has 2 and 11110xxx has 3, and anything else is invalid.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A bad lead byte or a sequence cut short by the end of the text becomes U+FFFD and uses
        // up a single byte, so decoding carries on with the next one.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, for example 0x1F for a two-byte sequence.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = text[i + k];
            if ((next & 0xC0) != 0x80)
                valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : 0xFFFD);
        // After a bad continuation byte only the lead byte is consumed, so the following bytes are
        // decoded again as lead bytes.
        i += valid ? extra + 1 : 1;
    }
    return out;
}

// The pen position is the origin, and scale turns font units into points.
struct Decomposer {
    double scale;
    AIRealPoint origin;
    std::vector<std::vector<AIPathSegment>> contours;

    AIRealPoint map(const FT_Vector *v) const { return {origin.h + v->x * scale, origin.v + v->y * scale}; }
    AIPathSegment &last() { return contours.back().back(); }
    // A new anchor starts with its out handle on itself, so a following line stays straight and a
    // following curve sets the handle on last().
    void add(AIRealPoint p, AIRealPoint in) { contours.back().push_back({p, in, p, true}); }
};

int MoveTo(const FT_Vector *to, void *user)
{
    auto *d = static_cast<Decomposer *>(user);
    d->contours.emplace_back();
    AIRealPoint p = d->map(to);
    d->add(p, p);
    return 0;
}

int LineTo(const FT_Vector *to, void *user)
{
    auto *d = static_cast<Decomposer *>(user);
    AIRealPoint p = d->map(to);
    d->add(p, p);
    return 0;
}

int ConicTo(const FT_Vector *control, const FT_Vector *to, void *user)
{
    // A quadratic curve is the cubic whose handles lie two thirds of the way to its control point.
    auto *d = static_cast<Decomposer *>(user);
    // For example, from (0,0) with control (3,3) to (6,0), the handles are (2,2) out of the start
    // and (4,2) into the end.
    AIRealPoint from = d->last().p, c = d->map(control), p = d->map(to);
    d->last().out = {from.h + 2.0 / 3 * (c.h - from.h), from.v + 2.0 / 3 * (c.v - from.v)};
    d->add(p, {p.h + 2.0 / 3 * (c.h - p.h), p.v + 2.0 / 3 * (c.v - p.v)});
    return 0;
}

int CubicTo(const FT_Vector *c1, const FT_Vector *c2, const FT_Vector *to, void *user)
{
    auto *d = static_cast<Decomposer *>(user);
    d->last().out = d->map(c1);
    d->add(d->map(to), d->map(c2));
    return 0;
}

bool Same(const AIRealPoint &a, const AIRealPoint &b)
{
    return std::abs(a.h - b.h) < 1e-9 && std::abs(a.v - b.v) < 1e-9;
}

// Closes each contour on its first anchor, marks smooth anchors and turns every contour so that
// outer contours run clockwise.
void Finish(std::vector<std::vector<AIPathSegment>> &contours, bool reverse)
{
    for (auto &c : contours) {
        // A contour that ends back on its start has the duplicate anchor dropped, and its in
        // handle moves to the first anchor.
        if (c.size() > 1 && Same(c.front().p, c.back().p)) {
            c.front().in = c.back().in;
            c.pop_back();
        }
        // PostScript orientation has outer contours counter-clockwise. Reversing the anchor order
        // makes them clockwise, and in and out are swapped because the direction of travel flips.
        if (reverse) {
            std::reverse(c.begin(), c.end());
            for (auto &s : c)
                std::swap(s.in, s.out);
        }
        for (auto &s : c) {
            double ix = s.p.h - s.in.h, iy = s.p.v - s.in.v, ox = s.out.h - s.p.h, oy = s.out.v - s.p.v;
            bool handles = std::hypot(ix, iy) > 1e-9 && std::hypot(ox, oy) > 1e-9;
            // An anchor is smooth only when both handles have length and point in opposite
            // directions along one line: their cross product is near zero against their lengths
            // and their dot product is positive.
            s.corner = !(handles && std::abs(ix * oy - iy * ox) < 1e-6 * std::hypot(ix, iy) * std::hypot(ox, oy) &&
                         ix * ox + iy * oy > 0);
        }
    }
    // Contours with fewer than two anchors enclose nothing and are removed.
    contours.erase(std::remove_if(contours.begin(), contours.end(), [](auto &c) { return c.size() < 2; }),
                   contours.end());
}

} // namespace

std::string FontFile(const std::string &fontName)
{
    // Results are remembered per name, including an empty one.
    static std::map<std::string, std::string> known;
    auto it = known.find(fontName);
    if (it != known.end())
        return it->second;
    std::string file;
    if (FcInit()) {
        FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(fontName.c_str()));
        if (pattern) {
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result;
            if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
                FcChar8 *path = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                    file = reinterpret_cast<const char *>(path);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
    }
    return known[fontName] = file;
}

std::vector<GlyphOutline> LayoutGlyphs(const model::Art &text)
{
    std::vector<GlyphOutline> glyphs;
    // An empty font name falls back to the fallback font, and so does a primary font that cannot
    // be opened.
    FT_Face primary = Fonts().face(FontFile(text.extra().font.empty() ? kFallbackFont : text.extra().font));
    FT_Face fallback = Fonts().face(FontFile(kFallbackFont));
    if (!primary)
        primary = fallback;
    if (!primary)
        return glyphs;
    FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    AIRealPoint pen = text.extra().position;
    FT_Face previousFace = nullptr;
    FT_UInt previousGlyph = 0;
    for (char32_t code : DecodeUtf8(text.extra().text)) {
        // A line break returns the pen to the frame's start and lowers it by 1.2 times the size.
        // Kerning does not carry across the break.
        if (code == U'\n' || code == U'\r') {
            pen = {text.extra().position.h, pen.v - kLineSpacing * text.extra().fontSize};
            previousFace = nullptr;
            continue;
        }
        FT_Face face = primary;
        FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 means the font has no glyph for the character, so the fallback font supplies it
        // when it has one. Otherwise the primary font's missing-glyph shape is used.
        if (index == 0 && fallback && FT_Get_Char_Index(fallback, code) != 0) {
            face = fallback;
            index = FT_Get_Char_Index(face, code);
        }
        // A glyph that fails to load is skipped without moving the pen.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            continue;
        // The glyph is loaded unscaled in font units, so a 12-point size with 2048 units per em
        // gives a scale of 12/2048.
        double scale = text.extra().fontSize / face->units_per_EM;
        // Kerning applies only between consecutive glyphs from the same face.
        if (previousFace == face && FT_HAS_KERNING(face)) {
            FT_Vector kern{};
            if (FT_Get_Kerning(face, previousGlyph, index, FT_KERNING_UNSCALED, &kern) == 0)
                pen.h += kern.x * scale;
        }
        Decomposer d{scale, pen, {}};
        FT_Outline *outline = &face->glyph->outline;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && outline->n_contours > 0 &&
            FT_Outline_Decompose(outline, &funcs, &d) == 0) {
            Finish(d.contours, FT_Outline_Get_Orientation(outline) == FT_ORIENTATION_POSTSCRIPT);
            if (!d.contours.empty())
                glyphs.push_back({std::move(d.contours)});
        }
        // The pen advances even for glyphs without contours, such as spaces.
        pen.h += face->glyph->advance.x * scale;
        previousFace = face;
        previousGlyph = index;
    }
    return glyphs;
}

model::Art *CreateTextOutlines(model::Document &doc, model::Id textFrame, ASInt16 paintOrder, model::Id prep)
{
    const model::Art *text = doc.art(textFrame);
    if (!text)
        return nullptr;
    std::vector<GlyphOutline> glyphs = LayoutGlyphs(*text);
    if (glyphs.empty())
        return nullptr;
    AIPathStyle style = text->style;
    // The outlines take the frame's paint, but not its clipping flag.
    style.clip = false;
    model::Art *group = doc.newArt(kGroupArt, paintOrder, prep);
    if (!group)
        return nullptr;
    model::Id groupId = group->id;
    for (auto &glyph : glyphs) {
        // Each glyph's paths are added inside its own compound path. Parents are kept by id, and
        // the group is looked up again by id at the end.
        model::Art *compound = doc.newArt(kCompoundPathArt, kPlaceInsideOnBottom, groupId);
        compound->style = style;
        model::Id compoundId = compound->id;
        for (auto &contour : glyph.contours) {
            model::Art *path = doc.newArt(kPathArt, kPlaceInsideOnBottom, compoundId);
            path->style = style;
            path->segments = contour;
            path->closed = true;
        }
    }
    return doc.edit(groupId);
}

} // namespace host::geometry
