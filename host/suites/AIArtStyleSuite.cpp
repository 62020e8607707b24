#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Art Style Suite"};

// An art's style handle names the art whose appearance it is.
ASErr GetArtStyle(AIArtHandle handle, AIArtStyleHandle *style)
{
    if (!style)
        return kSPBadParameterError;
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    *style = art->isLayerGroup ? nullptr : ToHandle<AIArtStyleHandle>(art->id);
    return kNoErr;
}

// The host's appearances are one fill and one stroke held in the art itself: there is nothing
// beyond the art to turn into art, so the art stays as it is.
ASErr ExpandArtStyle(AIArtHandle handle)
{
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    Host::current().journal().write({{"event", "geometry"}, {"operation", "expand art style"}, {"results", 0}});
    return kNoErr;
}

ASInt32 GetEffectsSummary(AIArtStyleHandle style, ASInt32 kindMask)
{
    return 0;
}

} // namespace

const AIArtStyleSuite kAIArtStyleSuiteTable = {TSL_SLOT(GetArtStyle), TSL_SLOT(ExpandArtStyle),
                                               TSL_SLOT(GetEffectsSummary)};

} // namespace host::suites
