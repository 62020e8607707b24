/*
 * String tags, keyed by name, kept in each art object's extra data and read or written by art
 * handle. Setting overwrites an existing tag of the same name, and deleting reports not-found when
 * the name is absent. GetNthTagName walks the container's own iteration order, so an index is
 * meaningful only while the tags stay unchanged.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAITagSuite};

ASErr SetTag(AIArtHandle handle, const char *name, const char *value)
{
    // An empty name is refused on set, though an empty value is allowed.
    if (!name || !*name || !value)
        return kSPBadParameterError;
    if (ASErr invalid = CheckUTF8({name, value}))
        return invalid;
    return Modify(FindArt(handle), [&](model::Art &art) { art.editExtra().tags[name] = value; });
}

ASErr GetTag(AIArtHandle handle, const char *name, const char **value)
{
    if (!name || !value)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](const model::Art &art) {
        auto it = art.extra().tags.find(name);
        if (it == art.extra().tags.end())
            return kAINotFoundError;
        *value = it->second.c_str();
        return kNoErr;
    });
}

ASErr CountTags(AIArtHandle handle, ASInt32 *count)
{
    return ReadOut(FindArt(handle), count, [&](const model::Art &art) { return ASInt32(art.extra().tags.size()); });
}

ASErr GetNthTagName(AIArtHandle handle, ASInt32 n, const char **name)
{
    if (!name)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](const model::Art &art) {
        if (n < 0 || std::size_t(n) >= art.extra().tags.size())
            return kAIIndexError;
        *name = std::next(art.extra().tags.begin(), n)->first.c_str();
        return kNoErr;
    });
}

ASErr DeleteTag(AIArtHandle handle, const char *name)
{
    if (!name)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Document &doc, model::Art &art) {
        // Art without extra data has no tags, so it reports not-found before editExtra is reached.
        if (!art.hasExtra() || !art.editExtra().tags.erase(name))
            return kAINotFoundError;
        MarkModified(doc);
        return kNoErr;
    });
}

} // namespace

const AITagSuite kAITagSuiteTable = {
    TSL_SLOT(SetTag),
    TSL_SLOT(GetTag),
    TSL_SLOT(CountTags),
    TSL_SLOT(GetNthTagName),
    TSL_SLOT(DeleteTag),
};

} // namespace host::suites
