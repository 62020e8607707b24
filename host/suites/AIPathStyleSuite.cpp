#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPathStyleSuite};

bool ColorKnown(model::Document &doc, const AIColor &c)
{
    if (c.kind == kCustomColor)
        return doc.customColor(ToId(c.c.c.color)) != nullptr;
    if (c.kind == kGradient)
        return doc.gradient(ToId(c.c.b.gradient)) != nullptr;
    if (c.kind == kPattern)
        for (auto &p : doc.patterns)
            if (p.id == ToId(c.c.p.pattern))
                return true;
    return c.kind != kPattern && c.kind >= kGrayColor && c.kind <= kNoneColor;
}

// Paths, text frames and compound paths carry a path style, and groups take one (see below);
// 'TYP?' for other art and for a layer's group, which has no paint.
Found<model::Art> FindStyledArt(AIArtHandle handle)
{
    return FindArtWhere(handle, [](const model::Art &art) {
        return art.type == kPathArt || art.type == kTextFrameArt || art.type == kCompoundPathArt ||
               (art.type == kGroupArt && !art.isLayerGroup);
    });
}

ASErr GetPathStyle(AIArtHandle handle, AIPathStyle *style)
{
    if (!style)
        return kSPBadParameterError;
    return With(FindStyledArt(handle), [&](model::Document &doc, const model::Art &art) {
        if (art.type == kGroupArt) {
            // A group has no paint of its own: it reads as unpainted.
            *style = doc.currentStyle;
            style->fillPaint = style->strokePaint = false;
            style->clip = false;
            return kNoErr;
        }
        bool fromMember = art.type == kCompoundPathArt && !art.children.empty();
        *style = fromMember ? doc.art(art.children.front())->style : art.style;
        return kNoErr;
    });
}

// A style written to a group paints the art the group shows: the fill and stroke go to every
// path, compound path and text frame inside it that does not clip, each keeping its own clip
// flag, fill rule and resolution. Clipping paths stay as they are.
void PaintGroup(model::Document &doc, model::Id group, const AIPathStyle &style)
{
    doc.walk(group, [&](const model::Art &a) {
        const model::Art *parent = doc.art(a.parent);
        const bool styled = a.type == kPathArt || a.type == kTextFrameArt || a.type == kCompoundPathArt;
        const bool clips = doc.isClipping(a.id) || (parent && parent->type == kCompoundPathArt && doc.isClipping(parent->id));
        if (!styled || clips)
            return;
        model::Art &m = *doc.edit(a.id);
        AIPathStyle painted = m.style;
        painted.fillPaint = style.fillPaint;
        painted.fill = style.fill;
        painted.strokePaint = style.strokePaint;
        painted.stroke = style.stroke;
        Assign(doc, m.style, painted);
    });
}

ASErr SetPathStyle(AIArtHandle handle, const AIPathStyle *style)
{
    if (!style)
        return kSPBadParameterError;
    return With(FindStyledArt(handle), [&](model::Document &doc, const model::Art &art) {
        if (!ColorKnown(doc, style->fill.color) || !ColorKnown(doc, style->stroke.color))
            return kAIStaleHandleError;
        if (art.type == kGroupArt)
            PaintGroup(doc, art.id, *style);
        else
            AssignArt(doc, art.id, &model::Art::style, *style);
        if (art.type == kCompoundPathArt)
            for (model::Id member : art.children)
                AssignArt(doc, member, &model::Art::style, *style);
        return kNoErr;
    });
}

ASErr GetCurrentPathStyle(AIPathStyle *style)
{
    return ReadOut(FindCurrentDocument(), style, [&](model::Document &doc) { return doc.currentStyle; });
}

ASErr SetCurrentPathStyle(const AIPathStyle *style)
{
    if (!style)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        if (!ColorKnown(doc, style->fill.color) || !ColorKnown(doc, style->stroke.color))
            return kAIStaleHandleError;
        doc.currentStyle = *style;
        return kNoErr;
    });
}

} // namespace

const AIPathStyleSuite kAIPathStyleSuiteTable = {
    TSL_SLOT(GetPathStyle),
    TSL_SLOT(SetPathStyle),
    TSL_SLOT(GetCurrentPathStyle),
    TSL_SLOT(SetCurrentPathStyle),
};

} // namespace host::suites
