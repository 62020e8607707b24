/*
 * Pushes and pops plugin contexts on the current host's context stack and hands out the host's
 * application window.
 */
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIContextSuite};

// A context handle is its depth on the host's context stack.
ASErr PushAppContext(SPPluginRef ref, AIAppContextHandle *context)
{
    Host &host = Host::current();
    // An unknown plugin reference, like a null out-pointer, gives kSPBadParameterError before
    // anything is pushed.
    SPPlugin *plugin = host.findPlugin(ref);
    if (!plugin || !context)
        return kSPBadParameterError;
    *context = ToHandle<AIAppContextHandle>(model::Id(host.pushContext(plugin)));
    return kNoErr;
}

ASErr PopAppContext(AIAppContextHandle context)
{
    // The handle is turned back into a depth; a false result from popContext becomes
    // kSPBadParameterError.
    return Host::current().popContext(int(ToId(context))) ? kNoErr : kSPBadParameterError;
}

ASErr GetPlatformAppWindow(AIWindowRef *window)
{
    // Only a null out-pointer fails; no document is needed.
    if (!window)
        return kSPBadParameterError;
    *window = Host::current().appWindow();
    return kNoErr;
}

} // namespace

const AIContextSuite kAIContextSuiteTable = {
    TSL_SLOT(PushAppContext),
    TSL_SLOT(PopAppContext),
    TSL_SLOT(GetPlatformAppWindow),
};

} // namespace host::suites
