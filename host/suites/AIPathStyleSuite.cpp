#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Path Style Suite"};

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

ASErr GetPathStyle(AIArtHandle handle, AIPathStyle *style)
{
    model::Document *doc;
    model::Art *art;
    if (!style)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (art->type == kCompoundPathArt) {
        *style = art->children.empty() ? art->style : doc->art(art->children.front())->style;
        return kNoErr;
    }
    if (art->type != kPathArt && art->type != kTextFrameArt)
        return kAIBadArtTypeError;
    *style = art->style;
    return kNoErr;
}

ASErr SetPathStyle(AIArtHandle handle, const AIPathStyle *style)
{
    model::Document *doc;
    model::Art *art;
    if (!style)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (art->type != kPathArt && art->type != kTextFrameArt && art->type != kCompoundPathArt)
        return kAIBadArtTypeError;
    if (!ColorKnown(*doc, style->fill.color) || !ColorKnown(*doc, style->stroke.color))
        return kAIStaleHandleError;
    art->style = *style;
    if (art->type == kCompoundPathArt)
        for (model::Id member : art->children)
            doc->art(member)->style = *style;
    MarkModified(doc);
    return kNoErr;
}

ASErr GetCurrentPathStyle(AIPathStyle *style)
{
    model::Document *doc = CurrentDocument();
    if (!style)
        return kSPBadParameterError;
    if (!doc)
        return kAINoDocumentError;
    *style = doc->currentStyle;
    return kNoErr;
}

ASErr SetCurrentPathStyle(const AIPathStyle *style)
{
    model::Document *doc = CurrentDocument();
    if (!style)
        return kSPBadParameterError;
    if (!doc)
        return kAINoDocumentError;
    if (!ColorKnown(*doc, style->fill.color) || !ColorKnown(*doc, style->stroke.color))
        return kAIStaleHandleError;
    doc->currentStyle = *style;
    return kNoErr;
}

} // namespace

const AIPathStyleSuite kAIPathStyleSuiteTable = {TSL_SLOT(GetPathStyle), TSL_SLOT(SetPathStyle),
                                                 TSL_SLOT(GetCurrentPathStyle), TSL_SLOT(SetCurrentPathStyle)};

} // namespace host::suites
