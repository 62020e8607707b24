#include "DocumentOutput.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIDocumentSuite};

ASErr GetDocument(AIDocumentHandle *document)
{
    if (!document)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        *document = ToHandle<AIDocumentHandle>(doc.id);
        return kNoErr;
    });
}

ASErr GetDocumentFileSpecification(SPPlatformFileReference *file)
{
    if (!file)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        return CopyPath(doc.path.string(), file) ? kNoErr : kSPBadParameterError;
    });
}

ASErr GetDocumentFileName(const char **name)
{
    if (!name)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        *name = doc.title.c_str();
        return kNoErr;
    });
}

ASErr GetDocumentModified(AIBoolean *modified)
{
    if (!modified)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        *modified = doc.modified;
        return kNoErr;
    });
}

ASErr SetDocumentModified(AIBoolean modified)
{
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        doc.modified = modified != 0;
        return kNoErr;
    });
}

ASErr GetDocumentRulerUnits(ASInt16 *units)
{
    if (!units)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        *units = doc.rulerUnits;
        return kNoErr;
    });
}

ASErr SetDocumentRulerUnits(ASInt16 units)
{
    if (units < kInchesUnits || units > kPixelsUnits)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        doc.rulerUnits = units;
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetDocumentColorModel(ASInt16 *model)
{
    if (!model)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        *model = doc.colorModel;
        return kNoErr;
    });
}

ASErr SetDocumentColorModel(ASInt16 model)
{
    if (model != kDocRGBColor && model != kDocCMYKColor)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        doc.colorModel = model;
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetDocumentFileFormat(const char **formatName)
{
    if (!formatName)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        *formatName = doc.fileFormat.c_str();
        return kNoErr;
    });
}

ASErr SetDocumentFileFormat(const char *formatName)
{
    if (!formatName || !*formatName)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        doc.fileFormat = formatName;
        return kNoErr;
    });
}

ASErr SyncDocument()
{
    return With(FindCurrentDocument(), [](model::Document &) {
        Host::current().broadcast(kAIArtSelectionChangedNotifier);
        return kNoErr;
    });
}

ASErr GetDocumentBleeds(AIRealRect *bleeds)
{
    if (!bleeds)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        *bleeds = doc.bleeds;
        return kNoErr;
    });
}

ASErr SetDocumentBleeds(const AIRealRect *bleeds)
{
    if (!bleeds)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        doc.bleeds = *bleeds;
        MarkModified(doc);
        return kNoErr;
    });
}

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
