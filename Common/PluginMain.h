// The plug-in's entry point and the acquisition of its suites around every message.
#pragma once

#include "hostapi/HostTypes.h"

struct SPBasicSuite;

// Nested acquisitions: only the outermost acquires and releases.
extern std::int16_t gAcquireCount;

ASErr acquireSuites(SPBasicSuite *basic);
ASErr releaseSuites(SPBasicSuite *basic);

ASErr StartupPlugin(void *message);
ASErr ShutdownPlugin(void *message);
ASErr AboutPlugin(void *message);
ASErr UnloadPlugin(void *message);
ASErr ReloadPlugin(void *message);

// The failure report of a message; shows nothing (the commands show their own failures).
void report_error(void *message, ASErr code);
// Which results of a message go to report_error.
bool ShouldReportError(ASErr code);

extern "C" __attribute__((visibility("default"))) ASErr PluginMain(const char *caller, const char *selector,
                                                                    void *message);
