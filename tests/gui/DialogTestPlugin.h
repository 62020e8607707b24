// The plug-in side that the dialog layer's tests link with: a globals block set up as a
// plug-in's start-up leaves it, the frame's hooks (which these tests never send messages to), and
// the two host suites the layer reads through: text conversion to the host's platform encoding
// (by a chosen user-interface locale, through iconv) and the plug-in's bundle folder.
#pragma once

#include <string>

#include "frame/Globals.h"

struct PluginGlobals : FrameGlobals {
};

namespace dialogtest {

// Points g at a fresh globals block (static, lives for the test program) and the frame's
// Unicode string and plug-ins suite pointers at the test host's tables.
void SetUpGlobals();

// The host's user-interface locale, which chooses its platform encoding ("en_US" at start).
void SetHostUILocale(const std::string &locale);
// The bundle folder the plug-ins suite reports for every plug-in (empty at start).
void SetBundlePath(const std::string &path);

} // namespace dialogtest
