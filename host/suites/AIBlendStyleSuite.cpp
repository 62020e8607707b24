#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Blend Style Suite"};

ASErr GetBlendingMode(AIArtHandle handle, ASInt32 *mode)
{
    model::Document *doc;
    model::Art *art;
    if (!mode)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    *mode = art->blendingMode;
    return kNoErr;
}

ASErr SetBlendingMode(AIArtHandle handle, ASInt32 mode)
{
    model::Document *doc;
    model::Art *art;
    if (mode < 0 || mode >= kAINumBlendingModes)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    art->blendingMode = mode;
    MarkModified(doc);
    return kNoErr;
}

ASErr GetOpacity(AIArtHandle handle, AIReal *opacity)
{
    model::Document *doc;
    model::Art *art;
    if (!opacity)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    *opacity = art->opacity;
    return kNoErr;
}

ASErr SetOpacity(AIArtHandle handle, AIReal opacity)
{
    model::Document *doc;
    model::Art *art;
    if (!(opacity >= 0 && opacity <= 1))
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    art->opacity = opacity;
    MarkModified(doc);
    return kNoErr;
}

ASErr GetIsolated(AIArtHandle handle, AIBoolean *isolated)
{
    model::Document *doc;
    model::Art *art;
    if (!isolated)
        return kSPBadParameterError;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    *isolated = art->isolated;
    return kNoErr;
}

ASErr SetIsolated(AIArtHandle handle, AIBoolean isolated)
{
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    art->isolated = isolated != 0;
    MarkModified(doc);
    return kNoErr;
}

} // namespace

const AIBlendStyleSuite kAIBlendStyleSuiteTable = {TSL_SLOT(GetBlendingMode), TSL_SLOT(SetBlendingMode),
                                                   TSL_SLOT(GetOpacity),      TSL_SLOT(SetOpacity),
                                                   TSL_SLOT(GetIsolated),     TSL_SLOT(SetIsolated)};

} // namespace host::suites
