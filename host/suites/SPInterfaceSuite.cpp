#include "../Host.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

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
    .SendMessage = SendMessage,
};

} // namespace host::suites
