/*
 * Serves the artboard suite over the current document's artboard list. Each entry finds the
 * artboard at an index through FindBoard, or the document through FindCurrentDocument, and reads
 * or changes it; the table at the end exposes the entries in suite order. Adding and deleting call
 * MarkModified themselves, and deletion keeps at least one artboard and pulls the active index
 * back inside the shortened list.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIArtboardSuite};

// The artboard at the index of the current document: 'DOC?' without a document, 'IDX?' past
// the end.
Found<model::Artboard> FindBoard(ASInt32 index)
{
    return FindInCurrentDocument(
        [&](model::Document &doc) {
            // The negative test comes first so the size_t cast never turns a negative index into a
            // huge one; either out-of-range case yields nullptr, which is paired with
            // kAIIndexError.
            return index < 0 || std::size_t(index) >= doc.artboards.size() ? nullptr
                                                                           : &doc.artboards[std::size_t(index)];
        },
        kAIIndexError);
}

ASErr CountArtboards(ASInt32 *count)
{
    return CountInCurrentDocument(count, [](model::Document &doc) -> auto & { return doc.artboards; });
}

ASErr GetArtboardBounds(ASInt32 index, AIRealRect *bounds)
{
    return ReadOut(FindBoard(index), bounds, [&](model::Artboard &board) { return board.bounds; });
}

bool IsEmpty(const AIRealRect &r)
{
    // Written with negated comparisons so a NaN coordinate also counts as empty; zero width or
    // height, or right left of left or top below bottom, is empty. Example: left 0, right 5,
    // bottom 0, top 10 is not empty, but left 0, right 0 is.
    return !(r.right > r.left) || !(r.top > r.bottom);
}

ASErr SetArtboardBounds(ASInt32 index, const AIRealRect *bounds)
{
    // The rect is checked before the lookup, so bad bounds give kSPBadParameterError even when the
    // index is also wrong.
    if (!bounds || IsEmpty(*bounds))
        return kSPBadParameterError;
    return Modify(FindBoard(index), [&](model::Artboard &board) { board.bounds = *bounds; });
}

ASErr GetArtboardName(ASInt32 index, const char **name)
{
    return ReadOut(FindBoard(index), name, [&](model::Artboard &board) { return board.name.c_str(); });
}

ASErr AddArtboard(const AIRealRect *bounds, const char *name, ASInt32 *index)
{
    if (!bounds || !index || IsEmpty(*bounds))
        return kSPBadParameterError;
    if (ASErr invalid = CheckUTF8({name}))
        return invalid;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        // A null or empty name gets a title numbered from the new count: with two artboards the
        // new one is "Artboard 3". Duplicate names are not checked.
        std::string title = name && *name ? name : "Artboard " + std::to_string(doc.artboards.size() + 1);
        // Appended at the end, so the index written back is the new size minus one.
        doc.artboards.push_back({title, *bounds});
        MarkModified(doc);
        *index = ASInt32(doc.artboards.size() - 1);
        return kNoErr;
    });
}

ASErr DeleteArtboard(ASInt32 index)
{
    return With(FindBoard(index), [&](model::Document &doc, model::Artboard &) {
        // The only remaining artboard cannot be deleted.
        if (doc.artboards.size() == 1)
            return kSPBadParameterError;
        // FindBoard has already accepted index, so the erase stays inside the list.
        doc.artboards.erase(doc.artboards.begin() + index);
        // Only an active index now past the end is moved: three boards, active 2, deleting index 1
        // leaves size 2 and active 1.
        if (doc.activeArtboard >= int(doc.artboards.size()))
            doc.activeArtboard = int(doc.artboards.size()) - 1;
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetActiveArtboard(ASInt32 *index)
{
    return ReadOut(FindCurrentDocument(), index, [&](model::Document &doc) { return doc.activeArtboard; });
}

ASErr SetActiveArtboard(ASInt32 index)
{
    return With(FindBoard(index), [&](model::Document &doc, model::Artboard &) {
        // The index is already checked by FindBoard; no MarkModified is called here.
        doc.activeArtboard = index;
        return kNoErr;
    });
}

} // namespace

const AIArtboardSuite kAIArtboardSuiteTable = {
    TSL_SLOT(CountArtboards),
    TSL_SLOT(GetArtboardBounds),
    TSL_SLOT(SetArtboardBounds),
    TSL_SLOT(GetArtboardName),
    TSL_SLOT(AddArtboard),
    TSL_SLOT(DeleteArtboard),
    TSL_SLOT(GetActiveArtboard),
    TSL_SLOT(SetActiveArtboard),
};

} // namespace host::suites
