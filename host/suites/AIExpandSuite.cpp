/*
 * Expands one piece of art in place through geometry::ExpandArt. Pattern and gradient flags and
 * layer groups are refused. The journal entry records the flags and whether the art came back
 * under a new id.
 */
#include "../geometry/Expand.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIExpandSuite};

// Asking for any of these flags fails the whole call, even when other flags are set with them.
constexpr ASInt32 kNotOfferedFlags = kExpandPattern | kExpandGradientToMesh | kExpandGradientToPaths;

ASErr Expand(AIArtHandle handle, ASInt32 flags, ASInt32 steps)
{
    return With(FindArt(handle), [&](model::Document &doc, const model::Art &art) {
        if (flags & kNotOfferedFlags) {
            Host::current().notImplemented(kAIExpandSuite, "Expand (patterns and gradients)");
            return kHostNotImplementedError;
        }
        if (art.isLayerGroup)
            return kSPBadParameterError;
        model::Id result = geometry::ExpandArt(doc, art.id, flags);
        MarkModified(doc);
        // replaced is true when ExpandArt returned an id other than the one passed in.
        JournalGeometry("expand", {{"flags", flags}, {"replaced", result != ToId(handle)}});
        return kNoErr;
    });
}

} // namespace

const AIExpandSuite kAIExpandSuiteTable = {
    TSL_SLOT(Expand),
};

} // namespace host::suites
