/*
 * Reads and sets the blending mode, opacity and isolation of an art object found by handle through
 * FindArt. Setters check their value first, so a bad value gives kSPBadParameterError before the
 * handle is looked up, and then store it with ModifyField.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIBlendStyleSuite};

ASErr GetBlendingMode(AIArtHandle handle, ASInt32 *mode)
{
    return ReadOut(FindArt(handle), mode, [&](const model::Art &art) { return art.blendingMode; });
}

ASErr SetBlendingMode(AIArtHandle handle, ASInt32 mode)
{
    // Valid modes run from 0 to kAINumBlendingModes minus one.
    if (mode < 0 || mode >= kAINumBlendingModes)
        return kSPBadParameterError;
    return ModifyField(FindArt(handle), &model::Art::blendingMode, mode);
}

ASErr GetOpacity(AIArtHandle handle, AIReal *opacity)
{
    return ReadOut(FindArt(handle), opacity, [&](const model::Art &art) { return art.opacity; });
}

ASErr SetOpacity(AIArtHandle handle, AIReal opacity)
{
    // The negated range also rejects NaN; both 0 and 1 are allowed.
    if (!(opacity >= 0 && opacity <= 1))
        return kSPBadParameterError;
    return ModifyField(FindArt(handle), &model::Art::opacity, double(opacity));
}

ASErr GetIsolated(AIArtHandle handle, AIBoolean *isolated)
{
    return ReadOut(FindArt(handle), isolated, [&](const model::Art &art) { return art.isolated; });
}

ASErr SetIsolated(AIArtHandle handle, AIBoolean isolated)
{
    // Any nonzero AIBoolean is stored as true.
    return ModifyField(FindArt(handle), &model::Art::isolated, isolated != 0);
}

} // namespace

const AIBlendStyleSuite kAIBlendStyleSuiteTable = {
    TSL_SLOT(GetBlendingMode),
    TSL_SLOT(SetBlendingMode),
    TSL_SLOT(GetOpacity),
    TSL_SLOT(SetOpacity),
    TSL_SLOT(GetIsolated),
    TSL_SLOT(SetIsolated),
};

} // namespace host::suites
