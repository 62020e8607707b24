#include "../Host.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

ASErr SetPluginOptions(SPPluginRef ref, ASInt32 options)
{
    SPPlugin *plugin = Host::current().findPlugin(ref);
    if (!plugin)
        return kSPBadParameterError;
    plugin->options = options;
    return kNoErr;
}

ASErr GetPluginOptions(SPPluginRef ref, ASInt32 *options)
{
    SPPlugin *plugin = Host::current().findPlugin(ref);
    if (!plugin || !options)
        return kSPBadParameterError;
    *options = plugin->options;
    return kNoErr;
}

} // namespace

const AIPluginSuite kAIPluginSuiteTable = {
    .SetPluginOptions = SetPluginOptions,
    .GetPluginOptions = GetPluginOptions,
};

} // namespace host::suites
