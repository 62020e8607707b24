#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPluginGroupSuite};

ASErr Part(AIArtHandle handle, AIArtHandle *out, model::Id model::Art::*which)
{
    return ReadOut(FindArtOfType(handle, kPluginArt), out,
                   [&](const model::Art &art) { return ToHandle<AIArtHandle>(art.*which); });
}

ASErr GetPluginArtEditArt(AIArtHandle art, AIArtHandle *editArt)
{
    return Part(art, editArt, &model::Art::editArt);
}

ASErr GetPluginArtResultArt(AIArtHandle art, AIArtHandle *resultArt)
{
    return Part(art, resultArt, &model::Art::resultArt);
}

} // namespace

const AIPluginGroupSuite kAIPluginGroupSuiteTable = {
    TSL_SLOT(GetPluginArtEditArt),
    TSL_SLOT(GetPluginArtResultArt),
};

} // namespace host::suites
