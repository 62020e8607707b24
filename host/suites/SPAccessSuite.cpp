/*
 * Gives plug-ins counted handles to loaded plug-ins. AcquirePlugin wraps a plug-in the host finds
 * in a new heap SPAccess and raises its accessRefs. ReleasePlugin lowers that count and deletes
 * the handle. GetCurrentPlugin reports the plug-in the host is running now.
 */
#include "../Host.h"
#include "Offered.h"
#include "SuiteTables.h"

struct SPAccess {
    SPPlugin *plugin;
};

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kSPAccessSuite};

ASErr GetCurrentPlugin(SPPluginRef *plugin)
{
    if (!plugin)
        return kSPBadParameterError;
    SPPlugin *current = Host::current().currentPlugin();
    if (!current)
        return kSPBadParameterError;
    *plugin = current;
    return kNoErr;
}

ASErr AcquirePlugin(SPPluginRef ref, SPAccessRef *access)
{
    SPPlugin *plugin = Host::current().findPlugin(ref);
    if (!plugin || !access)
        return kSPBadParameterError;
    ++plugin->accessRefs;
    *access = new SPAccess{plugin};
    return kNoErr;
}

ASErr ReleasePlugin(SPAccessRef access)
{
    // The order of the tests matters: accessRefs is read only after findPlugin has confirmed the
    // plug-in. On any failure the handle is not deleted.
    if (!access || !Host::current().findPlugin(access->plugin) || access->plugin->accessRefs == 0)
        return kSPBlockNotFoundError;
    --access->plugin->accessRefs;
    delete access;
    return kNoErr;
}

} // namespace

const SPAccessSuite kSPAccessSuiteTable = {
    TSL_SLOT(GetCurrentPlugin),
    TSL_SLOT(AcquirePlugin),
    TSL_SLOT(ReleasePlugin),
};

} // namespace host::suites
