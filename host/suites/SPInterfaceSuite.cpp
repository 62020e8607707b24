/*
 * Lets one plug-in send a message to another. SendMessage rejects an unknown target or any null
 * argument, forwards the call to the host's send, and puts the target's answer in *result while
 * itself returning kNoErr.
 */
#include "../Host.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kSPInterfaceSuite};

ASErr SendMessage(SPPluginRef ref, const char *caller, const char *selector, void *message, ASErr *result)
{
    SPPlugin *plugin = Host::current().findPlugin(ref);
    if (!plugin || !caller || !selector || !message || !result)
        return kSPBadParameterError;
    *result = Host::current().send(plugin, caller, selector, message);
    return kNoErr;
}

} // namespace

const SPInterfaceSuite kSPInterfaceSuiteTable = {
    TSL_SLOT(SendMessage),
};

} // namespace host::suites
