/*
 * Stores and returns a per-plugin options word on the host's SPPlugin record, found through
 * findPlugin; an unknown plugin reference gives kSPBadParameterError.
 */
#include "../Host.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAIPluginSuite};

ASErr SetPluginOptions(SPPluginRef ref, ASInt32 options)
{
    SPPlugin *plugin = Host::current().findPlugin(ref);
    if (!plugin)
        return kSPBadParameterError;
    // The value is stored as given, with no bits checked or masked.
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
    TSL_SLOT(SetPluginOptions),
    TSL_SLOT(GetPluginOptions),
};

} // namespace host::suites
