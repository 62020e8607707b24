#include "DialogTestPlugin.h"

#include <cstring>

#include "frame/Hooks.h"

const std::size_t kPluginGlobalsSize = sizeof(PluginGlobals);

namespace dialogtest {

void SetUpGlobals()
{
    static PluginGlobals globals;
    std::memset(static_cast<FrameGlobals *>(&globals), 0, sizeof(FrameGlobals));
    g = &globals;
}

} // namespace dialogtest

ASErr pluginStartup(void *)
{
    return kNoErr;
}

void pluginShutdown(void *)
{
}

ASErr handlePluginCaller(const char *, const char *, void *)
{
    return kNoErr;
}

ASErr reloadPluginSuiteFunctions(void *)
{
    return kNoErr;
}

void unloadPluginSuiteFunctions(void *)
{
}

// The about box is not part of these tests.
ASErr goAbout(void *)
{
    return kNoErr;
}
