#include "TestPlugin.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "frame/Language.h"
#include "frame/Profile.h"
#include "hostapi/SPMessage.h"

const std::size_t kPluginGlobalsSize = sizeof(PluginGlobals);

namespace testplugin {

Behaviour &behaviour()
{
    static Behaviour b;
    return b;
}

std::vector<std::string> &calls()
{
    static std::vector<std::string> c;
    return c;
}

namespace {

// Bundled builds cannot be inspected from the test program, so they also append every call to
// the file named by TSL_TEST_PLUGIN_LOG.
void Record(const std::string &call)
{
    calls().push_back(call);
    if (const char *log = std::getenv("TSL_TEST_PLUGIN_LOG")) {
        std::ofstream out(log, std::ios::app);
        out << call << '\n';
    }
}

// Dialog-layer suites stand in as tables of one slot each; the frame only stores the pointers.
struct StandInWxSuite {
    const char *name;
};
StandInWxSuite gWxSuites[12];

std::string LanguageTag()
{
    if (const char *tag = std::getenv("TSL_TEST_PLUGIN_SHOW_TAG"))
        return tag;
    return behaviour().languageTag;
}

} // namespace
} // namespace testplugin

using namespace testplugin;

ASErr pluginStartup(void *message)
{
    Record("pluginStartup");
    ++g->startups;
    const std::string tag = LanguageTag();
    if (!tag.empty()) {
        Frame().pluginRef = static_cast<SPMessageData *>(message)->self;
        const ASErr code = LoadLanguage();
        Record("LoadLanguage=" + std::to_string(code) + " " + Frame().languageName);
        Record("Tag2Msg " + tag + "=" + Tag2Msg(tag.c_str()));
    }
    return behaviour().startupResult;
}

void pluginShutdown(void *)
{
    Record("pluginShutdown");
}

ASErr handlePluginCaller(const char *caller, const char *selector, void *)
{
    Record(std::string("handlePluginCaller ") + caller + "/" + selector);
    return behaviour().callerResult;
}

ASErr reloadPluginSuiteFunctions(void *)
{
    Record("reloadPluginSuiteFunctions");
    return behaviour().reloadResult;
}

void unloadPluginSuiteFunctions(void *)
{
    Record("unloadPluginSuiteFunctions");
}

ASErr goAbout(void *)
{
    Record("goAbout");
    return kNoErr;
}

namespace testplugin {
namespace {

// The dialog layer's side, recorded like the hooks.
void ExitWxApplication()
{
    Record("ExitWxApplication");
}

ASErr AcquireWxSuite(const char *name, ASInt32, const void **suite)
{
    auto &refused = behaviour().refusedWxSuites;
    if (std::find(refused.begin(), refused.end(), name) != refused.end())
        return kSPSuiteNotFoundError;
    static int next = 0;
    auto &slot = gWxSuites[next++ % 12];
    slot.name = name;
    *suite = &slot;
    return kNoErr;
}

} // namespace
} // namespace testplugin

const DialogLayerEntry kDialogLayer{testplugin::AcquireWxSuite, testplugin::ExitWxApplication};
