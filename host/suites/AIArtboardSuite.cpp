#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Artboard Suite"};

ASErr Board(ASInt32 index, model::Document *&doc, model::Artboard *&board)
{
    doc = CurrentDocument();
    if (!doc)
        return kAINoDocumentError;
    if (index < 0 || std::size_t(index) >= doc->artboards.size())
        return kAIIndexError;
    board = &doc->artboards[std::size_t(index)];
    return kNoErr;
}

ASErr CountArtboards(ASInt32 *count)
{
    return CountInCurrentDocument(count, [](model::Document &doc) -> auto & { return doc.artboards; });
}

ASErr GetArtboardBounds(ASInt32 index, AIRealRect *bounds)
{
    model::Document *doc;
    model::Artboard *board;
    if (!bounds)
        return kSPBadParameterError;
    if (ASErr e = Board(index, doc, board))
        return e;
    *bounds = board->bounds;
    return kNoErr;
}

ASErr SetArtboardBounds(ASInt32 index, const AIRealRect *bounds)
{
    model::Document *doc;
    model::Artboard *board;
    if (!bounds || !(bounds->right > bounds->left) || !(bounds->top > bounds->bottom))
        return kSPBadParameterError;
    if (ASErr e = Board(index, doc, board))
        return e;
    board->bounds = *bounds;
    MarkModified(doc);
    return kNoErr;
}

ASErr GetArtboardName(ASInt32 index, const char **name)
{
    model::Document *doc;
    model::Artboard *board;
    if (!name)
        return kSPBadParameterError;
    if (ASErr e = Board(index, doc, board))
        return e;
    *name = board->name.c_str();
    return kNoErr;
}

ASErr AddArtboard(const AIRealRect *bounds, const char *name, ASInt32 *index)
{
    model::Document *doc = CurrentDocument();
    if (!bounds || !index || !(bounds->right > bounds->left) || !(bounds->top > bounds->bottom))
        return kSPBadParameterError;
    if (!doc)
        return kAINoDocumentError;
    std::string title = name && *name ? name : "Artboard " + std::to_string(doc->artboards.size() + 1);
    doc->artboards.push_back({title, *bounds});
    MarkModified(doc);
    *index = ASInt32(doc->artboards.size() - 1);
    return kNoErr;
}

ASErr DeleteArtboard(ASInt32 index)
{
    model::Document *doc;
    model::Artboard *board;
    if (ASErr e = Board(index, doc, board))
        return e;
    if (doc->artboards.size() == 1)
        return kSPBadParameterError;
    doc->artboards.erase(doc->artboards.begin() + index);
    if (doc->activeArtboard >= int(doc->artboards.size()))
        doc->activeArtboard = int(doc->artboards.size()) - 1;
    MarkModified(doc);
    return kNoErr;
}

ASErr GetActiveArtboard(ASInt32 *index)
{
    model::Document *doc = CurrentDocument();
    if (!index)
        return kSPBadParameterError;
    if (!doc)
        return kAINoDocumentError;
    *index = doc->activeArtboard;
    return kNoErr;
}

ASErr SetActiveArtboard(ASInt32 index)
{
    model::Document *doc;
    model::Artboard *board;
    if (ASErr e = Board(index, doc, board))
        return e;
    doc->activeArtboard = index;
    return kNoErr;
}

} // namespace

const AIArtboardSuite kAIArtboardSuiteTable = {
    TSL_SLOT(CountArtboards), TSL_SLOT(GetArtboardBounds), TSL_SLOT(SetArtboardBounds), TSL_SLOT(GetArtboardName),
    TSL_SLOT(AddArtboard),    TSL_SLOT(DeleteArtboard),    TSL_SLOT(GetActiveArtboard), TSL_SLOT(SetActiveArtboard),
};

} // namespace host::suites
