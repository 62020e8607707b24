#include "../geometry/Transform.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Transform Art Suite"};

ASErr TransformArt(AIArtHandle handle, const AIRealMatrix *matrix, AIReal lineScale, ASInt32 flags)
{
    if (!matrix)
        return kSPBadParameterError;
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    geometry::TransformArt(*doc, art->id, *matrix, lineScale, flags);
    MarkModified(doc);
    Host::current().journal().write({{"event", "geometry"},
                                     {"operation", "transform"},
                                     {"matrix", {matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty}},
                                     {"lineScale", lineScale},
                                     {"flags", flags}});
    return kNoErr;
}

} // namespace

const AITransformArtSuite kAITransformArtSuiteTable = {TSL_SLOT(TransformArt)};

} // namespace host::suites
