// The plug-in side that the dialog layer's tests link with: a globals block set up as a
// plug-in's start-up leaves it, and the frame's hooks (which these tests never send messages to).
#pragma once

#include "frame/Globals.h"

struct PluginGlobals : FrameGlobals {
};

namespace dialogtest {

// Points g at a fresh globals block (static, lives for the test program).
void SetUpGlobals();

} // namespace dialogtest
