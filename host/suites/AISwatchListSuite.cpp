#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Swatch List Suite"};

model::Document *ListDocument(AISwatchListRef list)
{
    for (auto &d : Host::current().documents().all())
        if (d.swatchListId == ToId(list))
            return &d;
    return nullptr;
}

ASErr FindSwatch(AISwatchRef handle, model::Document *&doc, model::Swatch *&swatch)
{
    for (auto &d : Host::current().documents().all())
        if (auto *s = d.swatch(ToId(handle))) {
            doc = &d;
            swatch = s;
            return kNoErr;
        }
    return kAIStaleHandleError;
}

ASErr GetSwatchList(AIDocumentHandle document, AISwatchListRef *list)
{
    if (!list)
        return kSPBadParameterError;
    model::Document *doc = document ? Host::current().documents().find(ToId(document)) : CurrentDocument();
    if (!doc)
        return document ? kAIStaleHandleError : kAINoDocumentError;
    *list = ToHandle<AISwatchListRef>(doc->swatchListId);
    return kNoErr;
}

ASErr CountSwatches(AISwatchListRef list, ASInt32 *count)
{
    model::Document *doc = ListDocument(list);
    if (!count)
        return kSPBadParameterError;
    if (!doc)
        return kAIStaleHandleError;
    *count = ASInt32(doc->swatches.size());
    return kNoErr;
}

ASErr GetNthSwatch(AISwatchListRef list, ASInt32 n, AISwatchRef *swatch)
{
    model::Document *doc = ListDocument(list);
    if (!swatch)
        return kSPBadParameterError;
    if (!doc)
        return kAIStaleHandleError;
    if (n < 0 || std::size_t(n) >= doc->swatches.size())
        return kAIIndexError;
    *swatch = ToHandle<AISwatchRef>(doc->swatches[std::size_t(n)].id);
    return kNoErr;
}

ASErr GetSwatchByName(AISwatchListRef list, const char *name, AISwatchRef *swatch)
{
    model::Document *doc = ListDocument(list);
    if (!name || !swatch)
        return kSPBadParameterError;
    if (!doc)
        return kAIStaleHandleError;
    for (auto &s : doc->swatches)
        if (s.name == name) {
            *swatch = ToHandle<AISwatchRef>(s.id);
            return kNoErr;
        }
    return kAINotFoundError;
}

ASErr InsertNthSwatch(AISwatchListRef list, ASInt32 n, AISwatchRef *swatch)
{
    model::Document *doc = ListDocument(list);
    if (!swatch)
        return kSPBadParameterError;
    if (!doc)
        return kAIStaleHandleError;
    if (n < -1 || n > ASInt32(doc->swatches.size()))
        return kAIIndexError;
    model::Swatch s;
    s.id = model::NewId();
    s.name = "Swatch " + std::to_string(doc->swatches.size() + 1);
    s.color.kind = kNoneColor;
    auto at = n == -1 ? doc->swatches.end() : doc->swatches.begin() + n;
    doc->swatches.insert(at, s);
    MarkModified(doc);
    *swatch = ToHandle<AISwatchRef>(s.id);
    return kNoErr;
}

ASErr RemoveNthSwatch(AISwatchListRef list, ASInt32 n)
{
    model::Document *doc = ListDocument(list);
    if (!doc)
        return kAIStaleHandleError;
    if (n < 0 || std::size_t(n) >= doc->swatches.size())
        return kAIIndexError;
    doc->swatches.erase(doc->swatches.begin() + n);
    MarkModified(doc);
    return kNoErr;
}

ASErr GetSwatchName(AISwatchRef handle, const char **name)
{
    model::Document *doc;
    model::Swatch *swatch;
    if (!name)
        return kSPBadParameterError;
    if (ASErr e = FindSwatch(handle, doc, swatch))
        return e;
    *name = swatch->name.c_str();
    return kNoErr;
}

ASErr SetSwatchName(AISwatchRef handle, const char *name)
{
    model::Document *doc;
    model::Swatch *swatch;
    if (!name)
        return kSPBadParameterError;
    if (ASErr e = FindSwatch(handle, doc, swatch))
        return e;
    swatch->name = name;
    MarkModified(doc);
    return kNoErr;
}

ASErr GetAIColor(AISwatchRef handle, AIColor *color)
{
    model::Document *doc;
    model::Swatch *swatch;
    if (!color)
        return kSPBadParameterError;
    if (ASErr e = FindSwatch(handle, doc, swatch))
        return e;
    *color = swatch->color;
    return kNoErr;
}

ASErr SetAIColor(AISwatchRef handle, const AIColor *color)
{
    model::Document *doc;
    model::Swatch *swatch;
    if (!color)
        return kSPBadParameterError;
    if (ASErr e = FindSwatch(handle, doc, swatch))
        return e;
    if ((color->kind == kCustomColor && !doc->customColor(ToId(color->c.c.color))) ||
        (color->kind == kGradient && !doc->gradient(ToId(color->c.b.gradient))))
        return kAIStaleHandleError;
    swatch->color = *color;
    MarkModified(doc);
    return kNoErr;
}

} // namespace

const AISwatchListSuite kAISwatchListSuiteTable = {
    TSL_SLOT(GetSwatchList),   TSL_SLOT(CountSwatches),   TSL_SLOT(GetNthSwatch), TSL_SLOT(GetSwatchByName),
    TSL_SLOT(InsertNthSwatch), TSL_SLOT(RemoveNthSwatch), TSL_SLOT(GetSwatchName), TSL_SLOT(SetSwatchName),
    TSL_SLOT(GetAIColor),      TSL_SLOT(SetAIColor),
};

} // namespace host::suites
