/*
 * Reads and sets properties of the current document: its handle, file path, title, modified flag,
 * ruler units, colour model, file format name and bleeds. Every entry here works on
 * FindCurrentDocument, so without a current document each one fails through it. Units, colour
 * model and bleeds are changed through Modify, while the modified flag and file format are
 * assigned directly inside With, and SyncDocument only broadcasts a notifier.
 */
#include "DocumentOutput.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIDocumentSuite};

ASErr GetDocument(AIDocumentHandle *document)
{
    // The document handle is made from the document's id, as the document list suite does.
    return ReadOut(FindCurrentDocument(), document,
                   [&](model::Document &doc) { return ToHandle<AIDocumentHandle>(doc.id); });
}

ASErr GetDocumentFileSpecification(SPPlatformFileReference *file)
{
    if (!file)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        // A path CopyPath cannot copy into file gives kSPBadParameterError.
        return CopyPath(doc.path.string(), file) ? kNoErr : kSPBadParameterError;
    });
}

ASErr GetDocumentFileName(const char **name)
{
    return ReadOut(FindCurrentDocument(), name, [&](model::Document &doc) { return doc.title.c_str(); });
}

ASErr GetDocumentModified(AIBoolean *modified)
{
    return ReadOut(FindCurrentDocument(), modified, [&](model::Document &doc) { return doc.modified; });
}

ASErr SetDocumentModified(AIBoolean modified)
{
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        // Any nonzero value sets the flag.
        doc.modified = modified != 0;
        return kNoErr;
    });
}

ASErr GetDocumentRulerUnits(ASInt16 *units)
{
    return ReadOut(FindCurrentDocument(), units, [&](model::Document &doc) { return doc.rulerUnits; });
}

ASErr SetDocumentRulerUnits(ASInt16 units)
{
    // Units outside kInchesUnits..kPixelsUnits are rejected, unlike New, which ignores them.
    if (units < kInchesUnits || units > kPixelsUnits)
        return kSPBadParameterError;
    return Modify(FindCurrentDocument(), [&](model::Document &doc) { doc.rulerUnits = units; });
}

ASErr GetDocumentColorModel(ASInt16 *model)
{
    return ReadOut(FindCurrentDocument(), model, [&](model::Document &doc) { return doc.colorModel; });
}

ASErr SetDocumentColorModel(ASInt16 model)
{
    // Only RGB or CMYK is accepted, the same models New allows.
    if (model != kDocRGBColor && model != kDocCMYKColor)
        return kSPBadParameterError;
    return Modify(FindCurrentDocument(), [&](model::Document &doc) { doc.colorModel = model; });
}

ASErr GetDocumentFileFormat(const char **formatName)
{
    return ReadOut(FindCurrentDocument(), formatName, [&](model::Document &doc) { return doc.fileFormat.c_str(); });
}

ASErr SetDocumentFileFormat(const char *formatName)
{
    // The format name must be non-empty; it is stored without further checks.
    if (!formatName || !*formatName)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        doc.fileFormat = formatName;
        return kNoErr;
    });
}

// Format options are never kept with a document here: clearing them only needs the document.
ASErr ClearDocumentFileFormatParameters()
{
    return With(FindCurrentDocument(), [](model::Document &) { return kNoErr; });
}

ASErr SyncDocument()
{
    return With(FindCurrentDocument(), [](model::Document &) {
        // Syncing only broadcasts the selection-changed notifier.
        Host::current().broadcast(kAIArtSelectionChangedNotifier);
        return kNoErr;
    });
}

ASErr GetDocumentBleeds(AIRealRect *bleeds)
{
    return ReadOut(FindCurrentDocument(), bleeds, [&](model::Document &doc) { return doc.bleeds; });
}

ASErr SetDocumentBleeds(const AIRealRect *bleeds)
{
    if (!bleeds)
        return kSPBadParameterError;
    // Bleeds are stored as given, with no range check.
    return Modify(FindCurrentDocument(), [&](model::Document &doc) { doc.bleeds = *bleeds; });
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
    TSL_SLOT(ClearDocumentFileFormatParameters),
};

} // namespace host::suites
