// A plug-in built on the frame with recording hooks, for the frame's and the host's tests. The
// same source is linked into test programs (in-process plug-in) and built as a bundle that the
// host loads from a folder.
#pragma once

#include <string>
#include <vector>

#include "frame/Globals.h"

struct PluginGlobals : FrameGlobals {
    int startups; // how many times pluginStartup ran on this block
};

namespace testplugin {

// What the hooks do; tests set these before sending a message.
struct Behaviour {
    ASErr startupResult = kNoErr;
    ASErr callerResult = kNoErr;
    ASErr reloadResult = kNoErr;
    // The dialog layer's suites this stand-in refuses (names), for the layered build's refuse-all rule.
    std::vector<std::string> refusedWxSuites;
    // When set, start-up also loads the language and records the result and this tag's message
    // (bundles: the environment variable TSL_TEST_PLUGIN_SHOW_TAG).
    std::string languageTag;
};

Behaviour &behaviour();
// Each hook appends its name (and for handlePluginCaller "caller/selector").
std::vector<std::string> &calls();

} // namespace testplugin
