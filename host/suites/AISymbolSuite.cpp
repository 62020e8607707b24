/*
 * Breaks a symbol instance's link by expanding it into ordinary art. The handle must be symbol art
 * whose named symbol is in the document's symbol map and whose definition art still exists.
 * geometry::BreakLinkToSymbol does the expansion at the position PlaceMadeArt works out from prep,
 * and PlaceMadeArt hands back the result through expanded. Only a successful expansion is
 * journaled, under the symbol's name.
 */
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
    return With(FindArtOfType(handle, kSymbolArt), [&](model::Document &doc, const model::Art &art) {
        const std::string name = art.extra().symbolName; // the expansion may remove the instance
        auto symbol = doc.symbols.find(name);
        if (symbol == doc.symbols.end() || !doc.art(symbol->second))
            return kAINotFoundError;
        // The id is copied out for the same reason as the name: the art reference may not survive
        // the expansion.
        const model::Id instance = art.id;
        ASErr e = PlaceMadeArt(doc, prep, expanded, [&](model::Id at) {
            return geometry::BreakLinkToSymbol(doc, instance, paintOrder, at);
        });
        if (!e)
            JournalGeometry("break link to symbol", {{"symbol", name}});
        return e;
    });
}

} // namespace

const AISymbolSuite kAISymbolSuiteTable = {
    TSL_SLOT(BreakLinkToSymbol),
};

} // namespace host::suites
