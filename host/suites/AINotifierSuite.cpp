/*
 * Lets plugins register notifiers with the host and switch them on and off. Handles come from
 * host.addNotifier, and each later call checks them with isNotifier before dereferencing.
 */
#include "../Host.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAINotifierSuite};

ASErr AddNotifier(SPPluginRef self, const char *name, const char *type, AINotifierHandle *notifier)
{
    Host &host = Host::current();
    SPPlugin *plugin = host.findPlugin(self);
    // Name and type must both be non-empty strings, and self must be a plugin the host knows.
    if (!plugin || !name || !*name || !type || !*type || !notifier)
        return kSPBadParameterError;
    *notifier = host.addNotifier(plugin, name, type);
    return kNoErr;
}

ASErr SetNotifierActive(AINotifierHandle notifier, AIBoolean active)
{
    if (!Host::current().isNotifier(notifier))
        return kSPBadParameterError;
    notifier->active = active != 0;
    return kNoErr;
}

ASErr IsNotifierActive(AINotifierHandle notifier, AIBoolean *active)
{
    if (!Host::current().isNotifier(notifier) || !active)
        return kSPBadParameterError;
    *active = notifier->active;
    return kNoErr;
}

} // namespace

const AINotifierSuite kAINotifierSuiteTable = {
    TSL_SLOT(AddNotifier),
    TSL_SLOT(SetNotifierActive),
    TSL_SLOT(IsNotifierActive),
};

} // namespace host::suites
