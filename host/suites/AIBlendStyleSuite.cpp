#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIBlendStyleSuite};

ASErr GetBlendingMode(AIArtHandle handle, ASInt32 *mode)
{
    if (!mode)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Art &art) {
        *mode = art.blendingMode;
        return kNoErr;
    });
}

ASErr SetBlendingMode(AIArtHandle handle, ASInt32 mode)
{
    if (mode < 0 || mode >= kAINumBlendingModes)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Document &doc, model::Art &art) {
        art.blendingMode = mode;
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetOpacity(AIArtHandle handle, AIReal *opacity)
{
    if (!opacity)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Art &art) {
        *opacity = art.opacity;
        return kNoErr;
    });
}

ASErr SetOpacity(AIArtHandle handle, AIReal opacity)
{
    if (!(opacity >= 0 && opacity <= 1))
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Document &doc, model::Art &art) {
        art.opacity = opacity;
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetIsolated(AIArtHandle handle, AIBoolean *isolated)
{
    if (!isolated)
        return kSPBadParameterError;
    return With(FindArt(handle), [&](model::Art &art) {
        *isolated = art.isolated;
        return kNoErr;
    });
}

ASErr SetIsolated(AIArtHandle handle, AIBoolean isolated)
{
    return With(FindArt(handle), [&](model::Document &doc, model::Art &art) {
        art.isolated = isolated != 0;
        MarkModified(doc);
        return kNoErr;
    });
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
