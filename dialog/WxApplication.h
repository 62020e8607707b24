// The toolkit's application object and the dialog layer's start and end in a plug-in.
//
// One toolkit runs per process and wxWidgets has one application object. The first plug-in to
// start makes its WxWidgetsApp the instance and only then starts the toolkit; a plug-in that
// finds an application object running (the host's or the other plug-in's) uses that one. The
// dialog layers that use an application object one of them started count themselves on it; the
// last one to end tells it to exit.
#pragma once

#include <string>

#include <wx/app.h>

#include "hostapi/HostTypes.h"

// The toolkit could not start: no display to connect to.
constexpr ASErr kWxNoDisplayError = ASErr(FourCC("!Dsp"));

class WxWidgetsApp : public wxApp {
public:
    ~WxWidgetsApp() override;
    // Dialogs get no parent window; the image handlers are registered (once per process).
    bool OnInit() override;
};

// Starts or joins the toolkit and sets the dialog scale to 1. Asserts and error logs of a toolkit
// the layer starts go to standard error. kWxNoDisplayError when there is no display; then
// the layer has no application object, WxModal returns -1 and WxCreate no dialog.
ASErr StartWxApplication();

// Tells the toolkit's application object to exit when this was the last dialog layer using the
// one it started; the exit a plug-in hands to the frame (frame/Hooks.h).
void ExitWxApplication();

// Keeps the process locale as the locale dialogs run in (in full, and as much as fits in the
// globals' savedLocale) and switches the process to the "C" locale.
void KeepStartupLocale();
// The locale kept at start-up; empty before KeepStartupLocale.
const std::string &KeptLocale();
