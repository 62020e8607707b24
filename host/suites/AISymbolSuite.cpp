#include "../geometry/Expand.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Symbol Suite"};

ASErr BreakLinkToSymbol(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *expanded)
{
    if (!expanded)
        return kSPBadParameterError;
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (art->type != kSymbolArt)
        return kAIBadArtTypeError;
    auto symbol = doc->symbols.find(art->symbolName);
    if (symbol == doc->symbols.end() || !doc->art(symbol->second))
        return kAINotFoundError;
    if (prep && !doc->art(ToId(prep)))
        return kAIStaleHandleError;
    model::Art *copy = geometry::BreakLinkToSymbol(*doc, art->id, paintOrder, ToId(prep));
    if (!copy)
        return kSPBadParameterError;
    MarkModified(doc);
    *expanded = ToHandle<AIArtHandle>(copy->id);
    Host::current().journal().write({{"event", "geometry"}, {"operation", "break link to symbol"}, {"symbol", art->symbolName}});
    return kNoErr;
}

} // namespace

const AISymbolSuite kAISymbolSuiteTable = {TSL_SLOT(BreakLinkToSymbol)};

} // namespace host::suites
