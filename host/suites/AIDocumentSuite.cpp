#include "DocumentOutput.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Document Suite"};

#define TSL_DOCUMENT                                                                                                   \
    model::Document *doc = CurrentDocument();                                                                          \
    if (!doc)                                                                                                          \
        return kAINoDocumentError;

ASErr GetDocument(AIDocumentHandle *document)
{
    if (!document)
        return kSPBadParameterError;
    TSL_DOCUMENT
    *document = ToHandle<AIDocumentHandle>(doc->id);
    return kNoErr;
}

ASErr GetDocumentFileSpecification(SPPlatformFileReference *file)
{
    if (!file)
        return kSPBadParameterError;
    TSL_DOCUMENT
    return CopyPath(doc->path.string(), file) ? kNoErr : kSPBadParameterError;
}

ASErr GetDocumentFileName(const char **name)
{
    if (!name)
        return kSPBadParameterError;
    TSL_DOCUMENT
    *name = doc->title.c_str();
    return kNoErr;
}

ASErr GetDocumentModified(AIBoolean *modified)
{
    if (!modified)
        return kSPBadParameterError;
    TSL_DOCUMENT
    *modified = doc->modified;
    return kNoErr;
}

ASErr SetDocumentModified(AIBoolean modified)
{
    TSL_DOCUMENT
    doc->modified = modified != 0;
    return kNoErr;
}

ASErr GetDocumentRulerUnits(ASInt16 *units)
{
    if (!units)
        return kSPBadParameterError;
    TSL_DOCUMENT
    *units = doc->rulerUnits;
    return kNoErr;
}

ASErr SetDocumentRulerUnits(ASInt16 units)
{
    if (units < kInchesUnits || units > kPixelsUnits)
        return kSPBadParameterError;
    TSL_DOCUMENT
    doc->rulerUnits = units;
    MarkModified(doc);
    return kNoErr;
}

ASErr GetDocumentColorModel(ASInt16 *model)
{
    if (!model)
        return kSPBadParameterError;
    TSL_DOCUMENT
    *model = doc->colorModel;
    return kNoErr;
}

ASErr SetDocumentColorModel(ASInt16 model)
{
    if (model != kDocRGBColor && model != kDocCMYKColor)
        return kSPBadParameterError;
    TSL_DOCUMENT
    doc->colorModel = model;
    MarkModified(doc);
    return kNoErr;
}

ASErr GetDocumentFileFormat(const char **formatName)
{
    if (!formatName)
        return kSPBadParameterError;
    TSL_DOCUMENT
    *formatName = doc->fileFormat.c_str();
    return kNoErr;
}

ASErr SetDocumentFileFormat(const char *formatName)
{
    if (!formatName || !*formatName)
        return kSPBadParameterError;
    TSL_DOCUMENT
    doc->fileFormat = formatName;
    return kNoErr;
}

ASErr SyncDocument()
{
    TSL_DOCUMENT
    Host::current().broadcast(kAIArtSelectionChangedNotifier);
    return kNoErr;
}

ASErr GetDocumentBleeds(AIRealRect *bleeds)
{
    if (!bleeds)
        return kSPBadParameterError;
    TSL_DOCUMENT
    *bleeds = doc->bleeds;
    return kNoErr;
}

ASErr SetDocumentBleeds(const AIRealRect *bleeds)
{
    if (!bleeds)
        return kSPBadParameterError;
    TSL_DOCUMENT
    doc->bleeds = *bleeds;
    MarkModified(doc);
    return kNoErr;
}

#undef TSL_DOCUMENT

} // namespace

const AIDocumentSuite kAIDocumentSuiteTable = {
    TSL_SLOT(GetDocument),
    TSL_SLOT(GetDocumentFileSpecification),
    TSL_SLOT(GetDocumentFileName),
    TSL_SLOT(GetDocumentModified),
    TSL_SLOT(SetDocumentModified),
    TSL_SLOT(GetDocumentRulerUnits),
    TSL_SLOT(SetDocumentRulerUnits),
    TSL_SLOT(GetDocumentColorModel),
    TSL_SLOT(SetDocumentColorModel),
    TSL_SLOT(GetDocumentFileFormat),
    TSL_SLOT(SetDocumentFileFormat),
    TSL_SLOT(SyncDocument),
    TSL_SLOT(GetDocumentBleeds),
    TSL_SLOT(SetDocumentBleeds),
    TSL_SLOT(WriteDocument),
    TSL_SLOT(Copy),
    TSL_SLOT(Paste),
};

} // namespace host::suites
