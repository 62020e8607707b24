#include "../geometry/Expand.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAILegacyTextConversionSuite};

ASErr ConvertToNative(AIArtHandle handle, ASInt16 paintOrder, AIArtHandle prep, AIArtHandle *native)
{
    if (!native)
        return kSPBadParameterError;
    return With(FindArtOfType(handle, kLegacyTextArt), [&](model::Document &doc, model::Art &art) {
        if (prep && !doc.art(ToId(prep)))
            return kAIStaleHandleError;
        model::Art *group = geometry::ConvertLegacyText(doc, art.id, paintOrder, ToId(prep));
        if (!group)
            return kSPBadParameterError;
        MarkModified(doc);
        *native = ToHandle<AIArtHandle>(group->id);
        JournalGeometry("convert legacy text");
        return kNoErr;
    });
}

} // namespace

const AILegacyTextConversionSuite kAILegacyTextConversionSuiteTable = {
    TSL_SLOT(ConvertToNative),
};

} // namespace host::suites
