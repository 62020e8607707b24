#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Group Suite"};

ASErr FindGroup(AIArtHandle handle, model::Document *&doc, model::Art *&art)
{
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    return art->type == kGroupArt ? kNoErr : kAIBadArtTypeError;
}

ASErr GetGroupClipped(AIArtHandle handle, AIBoolean *clipped)
{
    model::Document *doc;
    model::Art *art;
    if (!clipped)
        return kSPBadParameterError;
    if (ASErr e = FindGroup(handle, doc, art))
        return e;
    *clipped = art->clipped;
    return kNoErr;
}

ASErr SetGroupClipped(AIArtHandle handle, AIBoolean clipped)
{
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindGroup(handle, doc, art))
        return e;
    if (art->isLayerGroup)
        return kSPBadParameterError;
    art->clipped = clipped != 0;
    MarkModified(doc);
    return kNoErr;
}

} // namespace

const AIGroupSuite kAIGroupSuiteTable = {TSL_SLOT(GetGroupClipped), TSL_SLOT(SetGroupClipped)};

} // namespace host::suites
