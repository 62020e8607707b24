#include "../geometry/Expand.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{"AI Legacy Text Conversion Suite"};

ASErr ConvertToNative(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *native)
{
    if (!native)
        return kSPBadParameterError;
    model::Document *doc;
    model::Art *art;
    if (ASErr e = FindArt(handle, doc, art))
        return e;
    if (art->type != kLegacyTextArt)
        return kAIBadArtTypeError;
    if (prep && !doc->art(ToId(prep)))
        return kAIStaleHandleError;
    model::Art *group = geometry::ConvertLegacyText(*doc, art->id, paintOrder, ToId(prep));
    if (!group)
        return kSPBadParameterError;
    MarkModified(doc);
    *native = ToHandle<AIArtHandle>(group->id);
    Host::current().journal().write({{"event", "geometry"}, {"operation", "convert legacy text"}});
    return kNoErr;
}

} // namespace

const AILegacyTextConversionSuite kAILegacyTextConversionSuiteTable = {TSL_SLOT(ConvertToNative)};

} // namespace host::suites
