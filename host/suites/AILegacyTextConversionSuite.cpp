/*
 * Converts legacy text art into native art through geometry::ConvertLegacyText. PlaceMadeArt
 * positions the result against prep and hands back its handle. Only a successful conversion is
 * journaled.
 */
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
    // Art of any other type is refused by the lookup before anything is converted.
    return With(FindArtOfType(handle, kLegacyTextArt), [&](model::Document &doc, const model::Art &art) {
        // PlaceMadeArt supplies the placement id, and the lambda makes the converted art there in
        // the requested paint order.
        ASErr e = PlaceMadeArt(doc, prep, native, [&](model::Id at) {
            return geometry::ConvertLegacyText(doc, art.id, paintOrder, at);
        });
        // e is zero only on success, so failed conversions leave no journal entry.
        if (!e)
            JournalGeometry("convert legacy text");
        return e;
    });
}

} // namespace

// Positional: must follow the field order of AILegacyTextConversionSuite.
const AILegacyTextConversionSuite kAILegacyTextConversionSuiteTable = {
    TSL_SLOT(ConvertToNative),
};

} // namespace host::suites
