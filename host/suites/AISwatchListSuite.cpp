/*
 * Gives plug-ins each open document's swatch list: the list handle is the document's swatchListId,
 * and the swatches are the document's swatches vector in its own order. FindList and FindSwatch
 * turn handles back into model objects by scanning the open documents and give a stale-handle
 * error when none matches; ReadOut, With and Modify then run the read or edit on what was found.
 * Index calls use vector positions directly, so inserting or removing shifts the indices of later
 * swatches.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAISwatchListSuite};

// The document whose swatch list it is; 'STAL' for a list of no open document.
Found<model::Document> FindList(AISwatchListRef list)
{
    for (auto &d : Host::current().documents().all())
        if (d.swatchListId == ToId(list))
            return {&d, &d};
    return Missing<model::Document>(kAIStaleHandleError);
}

// The swatch and the open document that holds it; 'STAL' when none does.
Found<model::Swatch> FindSwatch(AISwatchRef handle)
{
    // Documents are searched in turn; the first one holding a swatch with that id supplies both
    // the swatch and its document.
    for (auto &d : Host::current().documents().all())
        if (auto *s = d.swatch(ToId(handle)))
            return {s, &d};
    return Missing<model::Swatch>(kAIStaleHandleError);
}

ASErr GetSwatchList(AIDocumentHandle document, AISwatchListRef *list)
{
    // A null document handle means the current document.
    return ReadOut(document ? FindDocument(document) : FindCurrentDocument(), list,
                   [&](model::Document &doc) { return ToHandle<AISwatchListRef>(doc.swatchListId); });
}

ASErr CountSwatches(AISwatchListRef list, ASInt32 *count)
{
    return ReadOut(FindList(list), count, [&](model::Document &doc) { return ASInt32(doc.swatches.size()); });
}

ASErr GetNthSwatch(AISwatchListRef list, ASInt32 n, AISwatchRef *swatch)
{
    if (!swatch)
        return kSPBadParameterError;
    return With(FindList(list), [&](model::Document &doc) {
        // n counts from zero in vector order; an out-of-range n is an index error, not a bad
        // parameter.
        if (n < 0 || std::size_t(n) >= doc.swatches.size())
            return kAIIndexError;
        *swatch = ToHandle<AISwatchRef>(doc.swatches[std::size_t(n)].id);
        return kNoErr;
    });
}

ASErr GetSwatchByName(AISwatchListRef list, const char *name, AISwatchRef *swatch)
{
    if (!name || !swatch)
        return kSPBadParameterError;
    return With(FindList(list), [&](model::Document &doc) {
        // The first swatch whose name matches exactly wins; nothing here keeps names unique, so a
        // later duplicate cannot be reached by name.
        for (auto &s : doc.swatches)
            if (s.name == name) {
                *swatch = ToHandle<AISwatchRef>(s.id);
                return kNoErr;
            }
        return kAINotFoundError;
    });
}

ASErr InsertNthSwatch(AISwatchListRef list, ASInt32 n, AISwatchRef *swatch)
{
    if (!swatch)
        return kSPBadParameterError;
    return With(FindList(list), [&](model::Document &doc) {
        // -1 appends, and n equal to the count appends too; e.g. with 3 swatches valid n runs from
        // -1 to 3.
        if (n < -1 || n > ASInt32(doc.swatches.size()))
            return kAIIndexError;
        model::Swatch s;
        s.id = model::NewId();
        // The default name counts the swatches after insertion, so with 3 swatches the new one is
        // "Swatch 4"; after a removal this can repeat an existing name.
        s.name = "Swatch " + std::to_string(doc.swatches.size() + 1);
        s.color.kind = kNoneColor;
        auto at = n == -1 ? doc.swatches.end() : doc.swatches.begin() + n;
        doc.swatches.insert(at, s);
        MarkModified(doc);
        *swatch = ToHandle<AISwatchRef>(s.id);
        return kNoErr;
    });
}

ASErr RemoveNthSwatch(AISwatchListRef list, ASInt32 n)
{
    return With(FindList(list), [&](model::Document &doc) {
        if (n < 0 || std::size_t(n) >= doc.swatches.size())
            return kAIIndexError;
        // Later swatches move down one index.
        doc.swatches.erase(doc.swatches.begin() + n);
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetSwatchName(AISwatchRef handle, const char **name)
{
    return ReadOut(FindSwatch(handle), name, [&](model::Swatch &swatch) { return swatch.name.c_str(); });
}

ASErr SetSwatchName(AISwatchRef handle, const char *name)
{
    if (!name)
        return kSPBadParameterError;
    // The name must be valid UTF-8; CheckUTF8's error is returned as it is and the swatch keeps
    // its old name.
    if (ASErr invalid = CheckUTF8({name}))
        return invalid;
    return Modify(FindSwatch(handle), [&](model::Swatch &swatch) { swatch.name = name; });
}

ASErr GetAIColor(AISwatchRef handle, AIColor *color)
{
    return ReadOut(FindSwatch(handle), color, [&](model::Swatch &swatch) { return swatch.color; });
}

ASErr SetAIColor(AISwatchRef handle, const AIColor *color)
{
    if (!color)
        return kSPBadParameterError;
    return With(FindSwatch(handle), [&](model::Document &doc, model::Swatch &swatch) {
        // Custom colors and gradients refer to other objects of the same document; a reference
        // this document does not hold is refused as stale and the swatch is left unchanged.
        if ((color->kind == kCustomColor && !doc.customColor(ToId(color->c.c.color))) ||
            (color->kind == kGradient && !doc.gradient(ToId(color->c.b.gradient))))
            return kAIStaleHandleError;
        swatch.color = *color;
        MarkModified(doc);
        return kNoErr;
    });
}

} // namespace

const AISwatchListSuite kAISwatchListSuiteTable = {
    TSL_SLOT(GetSwatchList),
    TSL_SLOT(CountSwatches),
    TSL_SLOT(GetNthSwatch),
    TSL_SLOT(GetSwatchByName),
    TSL_SLOT(InsertNthSwatch),
    TSL_SLOT(RemoveNthSwatch),
    TSL_SLOT(GetSwatchName),
    TSL_SLOT(SetSwatchName),
    TSL_SLOT(GetAIColor),
    TSL_SLOT(SetAIColor),
};

} // namespace host::suites
