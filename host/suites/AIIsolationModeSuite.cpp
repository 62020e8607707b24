/*
 * Reports and ends isolation mode on the current document. The state is held in
 * Document::isolatedArt, where kNoId means not isolated.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIIsolationModeSuite};

// Returns the answer itself rather than an error code, so having no document simply reads as
// false.
AIBoolean IsInIsolationMode()
{
    model::Document *doc = CurrentDocument();
    return doc && doc->isolatedArt != model::kNoId;
}

ASErr ExitIsolationMode()
{
    return With(FindCurrentDocument(), [](model::Document &doc) {
        // touch runs only on a real change; exiting when not isolated succeeds and leaves the
        // document alone.
        if (doc.isolatedArt != model::kNoId) {
            doc.isolatedArt = model::kNoId;
            doc.touch();
        }
        return kNoErr;
    });
}

} // namespace

const AIIsolationModeSuite kAIIsolationModeSuiteTable = {
    TSL_SLOT(IsInIsolationMode),
    TSL_SLOT(ExitIsolationMode),
};

} // namespace host::suites
