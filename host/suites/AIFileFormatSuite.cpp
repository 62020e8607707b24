#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "host/output/FileFormats.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI File Format Suite"};

const output::FileFormat *FormatOf(AIFileFormatHandle handle)
{
    for (auto &f : output::FileFormats())
        if (reinterpret_cast<const void *>(&f) == reinterpret_cast<const void *>(handle))
            return &f;
    return nullptr;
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
    if (n < 0 || std::size_t(n) >= formats.size())
        return kAIIndexError;
    *format = reinterpret_cast<AIFileFormatHandle>(const_cast<output::FileFormat *>(&formats[std::size_t(n)]));
    return kNoErr;
}

ASErr GetFileFormatName(AIFileFormatHandle handle, const char **name)
{
    if (!name)
        return kSPBadParameterError;
    const output::FileFormat *f = FormatOf(handle);
    if (!f)
        return kAIStaleHandleError;
    *name = f->name;
    return kNoErr;
}

ASErr GetFileFormatExtension(AIFileFormatHandle handle, const char **extension)
{
    if (!extension)
        return kSPBadParameterError;
    const output::FileFormat *f = FormatOf(handle);
    if (!f)
        return kAIStaleHandleError;
    *extension = f->extension;
    return kNoErr;
}

ASErr SetDocumentFileFormat(AIFileFormatHandle handle)
{
    const output::FileFormat *f = FormatOf(handle);
    if (!f)
        return kAIStaleHandleError;
    model::Document *doc = CurrentDocument();
    if (!doc)
        return kAINoDocumentError;
    doc->fileFormat = f->name;
    return kNoErr;
}

} // namespace

const AIFileFormatSuite kAIFileFormatSuiteTable = {TSL_SLOT(CountFileFormats), TSL_SLOT(GetNthFileFormat),
                                                   TSL_SLOT(GetFileFormatName), TSL_SLOT(GetFileFormatExtension),
                                                   TSL_SLOT(SetDocumentFileFormat)};

} // namespace host::suites
