/*
 * Lists the formats in output::FileFormats for plug-ins. A format handle is simply the address of
 * an entry in that list, so lookups compare addresses. SetDocumentFileFormat records the chosen
 * format's name on the current document.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "host/output/FileFormats.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIFileFormatSuite};

// 'STAL' for a handle that is no format.
Found<const output::FileFormat> FindFormat(AIFileFormatHandle handle)
{
    // Linear scan by address: a handle that does not point at an entry is stale, never
    // dereferenced.
    for (auto &f : output::FileFormats())
        if (reinterpret_cast<const void *>(&f) == reinterpret_cast<const void *>(handle))
            return Held(&f);
    return Missing<const output::FileFormat>(kAIStaleHandleError);
}

ASErr CountFileFormats(ASInt32 *count)
{
    if (!count)
        return kSPBadParameterError;
    *count = ASInt32(output::FileFormats().size());
    return kNoErr;
}

ASErr GetNthFileFormat(ASInt32 n, AIFileFormatHandle *format)
{
    if (!format)
        return kSPBadParameterError;
    auto formats = output::FileFormats();
    // Valid indices run from 0 to size - 1; a negative n fails here as well.
    if (n < 0 || std::size_t(n) >= formats.size())
        return kAIIndexError;
    *format = reinterpret_cast<AIFileFormatHandle>(const_cast<output::FileFormat *>(&formats[std::size_t(n)]));
    return kNoErr;
}

ASErr GetFileFormatName(AIFileFormatHandle handle, const char **name)
{
    return ReadOut(FindFormat(handle), name, [&](const output::FileFormat &format) { return format.name; });
}

ASErr GetFileFormatExtension(AIFileFormatHandle handle, const char **extension)
{
    return ReadOut(FindFormat(handle), extension, [&](const output::FileFormat &format) { return format.extension; });
}

ASErr SetDocumentFileFormat(AIFileFormatHandle handle)
{
    return With(FindFormat(handle), [](const output::FileFormat &format) {
        // The format is resolved before the document, so a stale handle is reported even when no
        // document is open.
        return With(FindCurrentDocument(), [&](model::Document &doc) {
            doc.fileFormat = format.name;
            return kNoErr;
        });
    });
}

} // namespace

const AIFileFormatSuite kAIFileFormatSuiteTable = {
    TSL_SLOT(CountFileFormats),
    TSL_SLOT(GetNthFileFormat),
    TSL_SLOT(GetFileFormatName),
    TSL_SLOT(GetFileFormatExtension),
    TSL_SLOT(SetDocumentFileFormat),
};

} // namespace host::suites
