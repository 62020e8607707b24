/*
 * Undo and silent-mode control for plug-ins, resting on the host's document collection.
 * UndoChanges asks the collection to undo and journals only when it succeeds. The silent flag can
 * be set only inside an open transaction, but it can be read at any time.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIUndoSuite};

ASErr UndoChanges()
{
    Host &host = Host::current();
    // A failed undo becomes a bad-parameter error, and nothing is journaled.
    if (!host.documents().undo())
        return kSPBadParameterError;
    host.journal().write({{"event", "undo"}});
    return kNoErr;
}

ASErr SetSilent(AIBoolean silent)
{
    auto &docs = Host::current().documents();
    if (!docs.inTransaction())
        return kSPBadParameterError;
    docs.setSilent(silent != 0);
    return kNoErr;
}

ASErr IsSilent(AIBoolean *silent)
{
    if (!silent)
        return kSPBadParameterError;
    *silent = Host::current().documents().silent();
    return kNoErr;
}

} // namespace

const AIUndoSuite kAIUndoSuiteTable = {
    TSL_SLOT(UndoChanges),
    TSL_SLOT(SetSilent),
    TSL_SLOT(IsSilent),
};

} // namespace host::suites
