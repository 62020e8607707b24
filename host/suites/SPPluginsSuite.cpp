/*
 * Exposes the host's plug-in list to plug-ins: names, bundle paths, a count and lookup by index.
 * Calls that take a ref resolve it through the host first, and an unknown ref or a null
 * out-pointer gives kSPBadParameterError.
 */
#include <cstring>

#include "../Host.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kSPPluginsSuite};

constexpr std::size_t kMaxNameLength = 255;

ASErr SetPluginName(SPPluginRef ref, const char *name)
{
    SPPlugin *plugin = Host::current().findPlugin(ref);
    if (!plugin || !name || !*name)
        return kSPBadParameterError;
    // strnlen caps the stored name at 255 bytes, so a 300-character name keeps its first 255. An
    // empty name is refused above.
    plugin->name.assign(name, strnlen(name, kMaxNameLength));
    return kNoErr;
}

ASErr GetPluginName(SPPluginRef ref, const char **name)
{
    SPPlugin *plugin = Host::current().findPlugin(ref);
    if (!plugin || !name)
        return kSPBadParameterError;
    *name = plugin->name.c_str();
    return kNoErr;
}

ASErr GetPluginFileReference(SPPluginRef ref, SPPlatformFileReference *fileRef)
{
    SPPlugin *plugin = Host::current().findPlugin(ref);
    if (!plugin || !fileRef)
        return kSPBadParameterError;
    const std::string path = plugin->bundle.string();
    // The path and its terminating null must both fit, so a path exactly as long as the buffer is
    // refused.
    if (path.size() >= sizeof fileRef->path)
        return kSPBadParameterError;
    std::memcpy(fileRef->path, path.c_str(), path.size() + 1);
    return kNoErr;
}

ASErr CountPlugins(ASInt32 *count)
{
    if (!count)
        return kSPBadParameterError;
    *count = ASInt32(Host::current().plugins().size());
    return kNoErr;
}

ASErr GetNthPlugin(ASInt32 n, SPPluginRef *plugin)
{
    auto &plugins = Host::current().plugins();
    if (!plugin || n < 0 || std::size_t(n) >= plugins.size())
        return kSPBadParameterError;
    *plugin = plugins[std::size_t(n)].get();
    return kNoErr;
}

} // namespace

const SPPluginsSuite kSPPluginsSuiteTable = {
    TSL_SLOT(SetPluginName),
    TSL_SLOT(GetPluginName),
    TSL_SLOT(GetPluginFileReference),
    TSL_SLOT(CountPlugins),
    TSL_SLOT(GetNthPlugin),
};

} // namespace host::suites
