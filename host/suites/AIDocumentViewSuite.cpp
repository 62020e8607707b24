/*
 * Answers document-view queries with one view per document, whose handle carries the document's id
 * and which shows the active artboard whole. Bounds and centre come from ShownRect; setting the
 * centre, zoom and point conversion are marked not offered in the table.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIDocumentViewSuite};

// A view handle names its document; the empty handle the current document's view.
Found<model::Document> FindView(AIDocumentViewHandle view)
{
    // A non-empty view handle is reused as a document handle, so a view of a closed document fails
    // like that document's handle.
    return view ? FindDocument(ToHandle<AIDocumentHandle>(ToId(view))) : FindCurrentDocument();
}

// The view shows the active artboard whole; a document without artboards shows nothing.
AIRealRect ShownRect(const model::Document &doc)
{
    // An active index outside the artboard list gives the all-zero rect, so the centre is then (0,
    // 0).
    if (doc.activeArtboard < 0 || std::size_t(doc.activeArtboard) >= doc.artboards.size())
        return {};
    return doc.artboards[std::size_t(doc.activeArtboard)].bounds;
}

ASErr GetDocumentViewBounds(AIDocumentViewHandle view, AIRealRect *bounds)
{
    return ReadOut(FindView(view), bounds, [](model::Document &doc) { return ShownRect(doc); });
}

ASErr GetDocumentViewCenter(AIDocumentViewHandle view, AIRealPoint *center)
{
    return ReadOut(FindView(view), center, [](model::Document &doc) {
        const AIRealRect r = ShownRect(doc);
        // Example: an artboard from left 0, bottom 0 to right 612, top 792 has centre (306, 396).
        return AIRealPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
}

ASErr CountDocumentViews(ASInt32 *count)
{
    // Exactly one view exists whenever a document is current.
    return ReadOut(FindCurrentDocument(), count, [](model::Document &) { return ASInt32(1); });
}

ASErr GetNthDocumentView(ASInt32 n, AIDocumentViewHandle *view)
{
    if (!view)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        // Only view 0 exists; any other n gives kAIIndexError.
        if (n != 0)
            return kAIIndexError;
        *view = ToHandle<AIDocumentViewHandle>(doc.id);
        return kNoErr;
    });
}

} // namespace

const AIDocumentViewSuite kAIDocumentViewSuiteTable = {
    TSL_SLOT(GetDocumentViewBounds),
    TSL_SLOT(GetDocumentViewCenter),
    TSL_NOT_OFFERED(AIDocumentViewSuite, SetDocumentViewCenter),
    TSL_NOT_OFFERED(AIDocumentViewSuite, GetDocumentViewZoom),
    TSL_NOT_OFFERED(AIDocumentViewSuite, SetDocumentViewZoom),
    TSL_NOT_OFFERED(AIDocumentViewSuite, ArtworkPointToViewPoint),
    TSL_NOT_OFFERED(AIDocumentViewSuite, ViewPointToArtworkPoint),
    TSL_SLOT(CountDocumentViews),
    TSL_SLOT(GetNthDocumentView),
};

} // namespace host::suites
