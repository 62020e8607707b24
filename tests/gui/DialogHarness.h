// Test harness for dialogs under Xvfb. Linked into every dialog test program, it starts the
// toolkit once per program as a plug-in's start-up does (kept locale de_DE.UTF-8, process locale
// "C"), fails the running test on any toolkit assert, sends toolkit logs to standard error, and
// drives modal dialogs the way a user does: steps posted before the modal loop runs find the
// dialog, set values through the suites or emit the toolkit event of a user's input, and press an
// item. Every modal run has a watchdog that ends it and fails the test.
#pragma once

#include <functional>
#include <string>

#include <wx/event.h>

#include "dialog/WxADMDialog.h"
#include "hostapi/ADMBasic.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMHost.h"
#include "hostapi/ADMImage.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMList.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/ADMTracker.h"

namespace dialogtest {

inline constexpr const char *kKeptLocale = "de_DE.UTF-8";
// What a modal run returns when the watchdog had to end it.
inline constexpr ASInt32 kWatchdogResult = -9999;

// The suites as the frame's acquisition hands them out.
const ADMDialogSuite &Dialogs();
const ADMItemSuite &Items();
const ADMNotifierSuite &Notifiers();
const ADMTrackerSuite &Trackers();
const ADMBasicSuite &Basic();
const ADMListSuite &Lists();
const ADMEntrySuite &Entries();
const ADMDrawerSuite &Draw();
const ADMImageSuite &Images();
const ADMHostSuite &HostFacts();

// Runs the dialog suite's Modal with an init procedure that calls init (when given), under a
// watchdog of timeoutMs. The watchdog only ends a run that would otherwise hang, so it waits as
// long as a sanitized build on a machine busy with other test processes may need to show a
// dialog and run its steps.
ASInt32 RunModal(ASInt32 dialogID, const std::function<void(ADMDialogRef)> &init, int timeoutMs = 30000);
// The dialog suite's Create with an init procedure that calls init.
ADMDialogRef CreateModeless(ASInt32 dialogID, const std::function<void(ADMDialogRef)> &init);

// Runs the step in the next event loop to go idle (the modal loop, when posted before it runs).
void PostStep(std::function<void()> step);
// Runs the step once, after the delay, in whichever event loop is running then.
void PostStepAfter(int milliseconds, std::function<void()> step);

// The dialog running modally now; none outside a modal loop.
WxADMDialog *ActiveModalDialog();

// A user's input: a click on an item's button, the Escape key, the window's close box.
void PressItem(ADMDialogRef dialog, ASInt32 itemID);
void PressEscape(ADMDialogRef dialog);
void CloseWindow(ADMDialogRef dialog);

// A push-button item with that number in the dialog, labelled "Item N".
ADMItemRef AddButtonItem(ADMDialogRef dialog, ASInt32 itemID);
// An item of the type through the item suite, at the rectangle.
ADMItemRef AddItem(ADMDialogRef dialog, ASInt32 itemID, const char *typeName, ADMRect rect = {10, 10, 110, 30});

// The toolkit control of an item.
wxWindow *ControlOf(ADMItemRef item);
// The window a user types into: the item's control, or a spin edit's text field.
wxWindow *TypingTarget(ADMItemRef item);
// A user's typing: for each character the key-down, character and key-up events the toolkit
// emits, the character inserted when no handler consumed it.
void TypeText(ADMItemRef item, const std::string &text);
// The Return key in the typing target (a spin edit commits its field).
void PressReturn(ADMItemRef item);
// A mouse event of that type at the point of the control, with the modifier keys
// (wxMOD_SHIFT, wxMOD_CONTROL, wxMOD_ALT); true when no handler consumed it.
bool SendMouse(wxWindow *control, wxEventType type, wxPoint point = {2, 2}, int modifiers = 0,
               bool leftButtonHeld = false);
// A left click (button down, then up) on the control.
void Click(wxWindow *control);

// Deletes the windows whose destruction is pending, as the next idle event loop would.
void FlushPendingDeletes();
// Runs the event loop until done() is true or the time is up; returns done(). The time is a
// bound for a run that never gets there, as long as a busy machine may need.
bool SpinUntil(const std::function<bool()> &done, int timeoutMs = 20000);

} // namespace dialogtest
