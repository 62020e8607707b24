/*
 * Lists, creates, opens, activates and closes the host's documents, handing each out as a handle
 * made from its id. New validates the preset and builds the document with model::NewDocument
 * before adding it to the host's list. Open checks that the file exists and turns any exception
 * from opening into kSPBadParameterError after noting the failure in the journal; New and Close
 * also write journal events.
 */
#include <cerrno>
#include <cstring>
#include <system_error>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "hostapi/AIDocumentList.h"
#include "../model/DocumentJson.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIDocumentListSuite};

ASErr Count(ASInt32 *count)
{
    if (!count)
        return kSPBadParameterError;
    *count = ASInt32(Host::current().documents().all().size());
    return kNoErr;
}

ASErr GetNthDocument(AIDocumentHandle *document, ASInt32 n)
{
    auto &all = Host::current().documents().all();
    if (!document)
        return kSPBadParameterError;
    // The index is checked before std::next advances through the list.
    if (n < 0 || std::size_t(n) >= all.size())
        return kAIIndexError;
    *document = ToHandle<AIDocumentHandle>(std::next(all.begin(), n)->id);
    return kNoErr;
}

ASErr New(const AINewDocumentPreset *preset, AIDocumentHandle *document)
{
    // Only RGB or CMYK and a positive width and height pass; the negated comparisons also reject
    // NaN.
    if (!preset || !document || (preset->colorModel != kDocRGBColor && preset->colorModel != kDocCMYKColor) ||
        !(preset->width > 0) || !(preset->height > 0))
        return kSPBadParameterError;
    if (ASErr invalid = CheckUTF8({preset->title}))
        return invalid;
    auto &docs = Host::current().documents();
    // A null or empty title becomes "Untitled-N", with N the document count plus one: with one
    // open document, "Untitled-2".
    std::string title = preset->title && *preset->title ? preset->title
                                                        : "Untitled-" + std::to_string(docs.all().size() + 1);
    model::Document doc = model::NewDocument(title, preset->colorModel, preset->width, preset->height);
    // Out-of-range ruler units are ignored rather than rejected, leaving the units NewDocument
    // chose.
    if (preset->units >= kInchesUnits && preset->units <= kPixelsUnits)
        doc.rulerUnits = preset->units;
    *document = ToHandle<AIDocumentHandle>(docs.add(std::move(doc)).id);
    Host::current().journal().write({{"event", "new-document"}, {"title", title}});
    return kNoErr;
}

ASErr Open(const SPPlatformFileReference *file, AIDocumentHandle *document)
{
    if (!file || !document)
        return kSPBadParameterError;
    std::filesystem::path path(file->path);
    std::error_code ec;
    // exists with an error_code does not throw; its message is journalled when set, otherwise the
    // standard text for ENOENT.
    if (!std::filesystem::exists(path, ec)) {
        Host::current().journal().noteFileFailure(path.string(), ec ? ec.message() : std::strerror(ENOENT));
        return kAINotFoundError;
    }
    // Any std::exception from opening is written both as an open event and as a file failure, then
    // reported as kSPBadParameterError.
    try {
        *document = ToHandle<AIDocumentHandle>(Host::current().openDocument(path).id);
    } catch (const std::exception &e) {
        Host::current().journal().write({{"event", "open"}, {"path", path.string()}, {"error", e.what()}});
        Host::current().journal().noteFileFailure(path.string(), e.what());
        return kSPBadParameterError;
    }
    return kNoErr;
}

ASErr Activate(AIDocumentHandle document, AIBoolean setFocus)
{
    // A handle the document list does not activate gives kAIStaleHandleError.
    return Host::current().documents().activate(ToId(document)) ? kNoErr : kAIStaleHandleError;
}

ASErr Close(AIDocumentHandle document)
{
    return With(FindDocument(document), [](model::Document &doc) {
        // Title and modified flag are journalled before close, while doc still refers to a listed
        // document.
        Host::current().journal().write(
            {{"event", "close-document"}, {"title", doc.title}, {"modified", doc.modified}});
        Host::current().documents().close(doc.id);
        return kNoErr;
    });
}

} // namespace

const AIDocumentListSuite kAIDocumentListSuiteTable = {
    TSL_SLOT(Count),
    TSL_SLOT(GetNthDocument),
    TSL_SLOT(New),
    TSL_SLOT(Open),
    TSL_SLOT(Activate),
    TSL_SLOT(Close),
};

} // namespace host::suites
