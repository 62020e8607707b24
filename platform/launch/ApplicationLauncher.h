// Opening an application bundle with one argument string, as the system's launch service does.
//
// Stand-in: a bundle "NAME.app" runs the executable NAME.app/Contents/Linux/NAME directly (never
// through a shell) with the argument string as its only argument. A hidden start passes
// TSL_LAUNCH_HIDDEN=1 to the application. Every launch is appended as one JSON line to the file
// named by TSL_LAUNCH_JOURNAL when that is set. Tests may replace the launcher.
//
// An application outlives the process that opened it, as on a desktop, unless that process has
// set TSL_LAUNCH_WITH_HOST=1: the host of a run without a desktop (plughost without --gui) does,
// and the applications it opens are then ended (SIGTERM) when it ends, so that none is left behind
// on a display that goes with the run.
#pragma once

#include <functional>
#include <string>

#include "hostapi/HostTypes.h"

constexpr ASErr kFileNotFoundError = -43;  // no application at that path
constexpr ASErr kLaunchFailedError = -10810; // the application could not be started

constexpr const char *kLaunchWithHostVariable = "TSL_LAUNCH_WITH_HOST";

struct LaunchRequest {
    std::string application; // path of the NAME.app bundle (UTF-8)
    std::string argument;    // the one argument string (UTF-8)
    bool hidden = false;
};

using Launcher = std::function<ASErr(const LaunchRequest &)>;

// Checks that the bundle exists (as making a file-system reference does).
ASErr CheckApplicationPath(const std::string &application);
// Starts the application through the current launcher.
ASErr OpenApplication(const LaunchRequest &request);
// Replaces the launcher (an empty one restores the real one); returns the previous one.
Launcher SetLauncher(Launcher launcher);
