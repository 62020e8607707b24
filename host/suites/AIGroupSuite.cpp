/*
 * Reads and sets the clipped flag of group art. Layer groups may be read but not changed.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIGroupSuite};

ASErr GetGroupClipped(AIArtHandle handle, AIBoolean *clipped)
{
    return ReadOut(FindArtOfType(handle, kGroupArt), clipped, [&](const model::Art &art) { return art.clipped; });
}

ASErr SetGroupClipped(AIArtHandle handle, AIBoolean clipped)
{
    return With(FindArtOfType(handle, kGroupArt), [&](model::Document &doc, model::Art &art) {
        // A layer's own group is refused, so only ordinary groups change clipping.
        if (art.isLayerGroup)
            return kSPBadParameterError;
        art.clipped = clipped != 0;
        MarkModified(doc);
        return kNoErr;
    });
}

} // namespace

// Positional: must follow the field order of AIGroupSuite.
const AIGroupSuite kAIGroupSuiteTable = {
    TSL_SLOT(GetGroupClipped),
    TSL_SLOT(SetGroupClipped),
};

} // namespace host::suites
