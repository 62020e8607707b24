#include "../geometry/Expand.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Expand Suite"};

constexpr ASInt32 kNotOfferedFlags = kExpandPattern | kExpandGradientToMesh | kExpandGradientToPaths;

ASErr Expand(AIArtHandle handle, ASInt32 flags, ASInt32 steps)
{
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (flags & kNotOfferedFlags) {
        Host::current().notImplemented(kAIExpandSuite, "Expand (patterns and gradients)");
        return kHostNotImplementedError;
    }
    if (art->isLayerGroup)
        return kSPBadParameterError;
    model::Id result = geometry::ExpandArt(*doc, art->id, flags);
    MarkModified(doc);
    Host::current().journal().write({{"event", "geometry"},
                                     {"operation", "expand"},
                                     {"flags", flags},
                                     {"replaced", result != ToId(handle)}});
    return kNoErr;
}

} // namespace

const AIExpandSuite kAIExpandSuiteTable = {TSL_SLOT(Expand)};

} // namespace host::suites
