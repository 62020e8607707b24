// Unattended runs of dialogs. plughost hands its --script file to the plug-ins' dialog layers
// through the environment (PLUGHOST_SCRIPT); the file's "dialogs" list holds, in the order the
// dialogs open, the steps a user takes in each one:
//
//   {"dialogs": [{"dialog": 16050, "steps": [{"set": 4, "bool": false}, {"press": 1}]}]}
//
// A step sets an item ("bool", "int", "float" in points, or "text", which numeric items parse with
// its unit) and then notifies it as the user's change would, or presses an item. Each opening of
// a dialog takes the next entry with its id. With a script in force, a dialog that has no entry
// left, or is still open after its steps, is closed as by its close box (its cancel item is
// pressed), so an unattended run never waits for a person. Every step is reported on standard
// error.
#pragma once

#include "hostapi/ADMTypes.h"

class WxADMDialog;

// Posts the steps of the dialog's next script entry, to run once its modal loop runs.
void ScheduleScriptedSteps(WxADMDialog &dialog, ASInt32 dialogID);
