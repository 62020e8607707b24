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

// Paths, text frames and compound paths carry a path style; 'TYP?' for other art.
Found<model::Art> FindStyledArt(AIArtHandle handle)
{
    return FindArtWhere(handle, [](const model::Art &art) {
        return art.type == kPathArt || art.type == kTextFrameArt || art.type == kCompoundPathArt;
    });
}

ASErr GetPathStyle(AIArtHandle handle, AIPathStyle *style)
{
    if (!style)
        return kSPBadParameterError;
    return With(FindStyledArt(handle), [&](model::Document &doc, model::Art &art) {
        bool fromMember = art.type == kCompoundPathArt && !art.children.empty();
        *style = fromMember ? doc.art(art.children.front())->style : art.style;
        return kNoErr;
    });
}

ASErr SetPathStyle(AIArtHandle handle, const AIPathStyle *style)
{
    if (!style)
        return kSPBadParameterError;
    return With(FindStyledArt(handle), [&](model::Document &doc, model::Art &art) {
        if (!ColorKnown(doc, style->fill.color) || !ColorKnown(doc, style->stroke.color))
            return kAIStaleHandleError;
        art.style = *style;
        if (art.type == kCompoundPathArt)
            for (model::Id member : art.children)
                doc.art(member)->style = *style;
        MarkModified(doc);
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
