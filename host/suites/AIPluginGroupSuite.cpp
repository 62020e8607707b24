/*
 * Exposes the edit art and result art of plugin art by reading the matching id from the art's
 * extra data and converting it to a handle.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPluginGroupSuite};

// which is a pointer to a model::ArtExtra member, so one lookup serves both slots; art that is not
// kPluginArt fails in FindArtOfType.
ASErr Part(AIArtHandle handle, AIArtHandle *out, model::Id model::ArtExtra::*which)
{
    return ReadOut(FindArtOfType(handle, kPluginArt), out,
                   [&](const model::Art &art) { return ToHandle<AIArtHandle>(art.extra().*which); });
}

ASErr GetPluginArtEditArt(AIArtHandle art, AIArtHandle *editArt)
{
    return Part(art, editArt, &model::ArtExtra::editArt);
}

ASErr GetPluginArtResultArt(AIArtHandle art, AIArtHandle *resultArt)
{
    return Part(art, resultArt, &model::ArtExtra::resultArt);
}

} // namespace

const AIPluginGroupSuite kAIPluginGroupSuiteTable = {
    TSL_SLOT(GetPluginArtEditArt),
    TSL_SLOT(GetPluginArtResultArt),
};

} // namespace host::suites
