#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIArtStyleSuite};

// An art's style handle names the art whose appearance it is.
ASErr GetArtStyle(AIArtHandle handle, AIArtStyleHandle *style)
{
    return ReadOut(FindArt(handle), style,
                   [&](model::Art &art) { return art.isLayerGroup ? nullptr : ToHandle<AIArtStyleHandle>(art.id); });
}

// The host's appearances are one fill and one stroke held in the art itself: there is nothing
// beyond the art to turn into art, so the art stays as it is.
ASErr ExpandArtStyle(AIArtHandle handle)
{
    return With(FindArt(handle), [](model::Art &) {
        JournalGeometry("expand art style", {{"results", 0}});
        return kNoErr;
    });
}

ASInt32 GetEffectsSummary(AIArtStyleHandle style, ASInt32 kindMask)
{
    return 0;
}

} // namespace

const AIArtStyleSuite kAIArtStyleSuiteTable = {
    TSL_SLOT(GetArtStyle),
    TSL_SLOT(ExpandArtStyle),
    TSL_SLOT(GetEffectsSummary),
};

} // namespace host::suites
