#include "../geometry/Expand.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAISymbolSuite};

ASErr BreakLinkToSymbol(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *expanded)
{
    if (!expanded)
        return kSPBadParameterError;
    return With(FindArtOfType(handle, kSymbolArt), [&](model::Document &doc, model::Art &art) {
        auto symbol = doc.symbols.find(art.symbolName);
        if (symbol == doc.symbols.end() || !doc.art(symbol->second))
            return kAINotFoundError;
        ASErr e = PlaceMadeArt(doc, prep, expanded, [&](model::Id at) {
            return geometry::BreakLinkToSymbol(doc, art.id, paintOrder, at);
        });
        if (!e)
            JournalGeometry("break link to symbol", {{"symbol", art.symbolName}});
        return e;
    });
}

} // namespace

const AISymbolSuite kAISymbolSuiteTable = {
    TSL_SLOT(BreakLinkToSymbol),
};

} // namespace host::suites
