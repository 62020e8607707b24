// The application delegate: builds the table at launch, shows the window only when that
// succeeded, and stores the list when the window is closed (never after a failed start).
#pragma once

class KwfController;

class KwfWindow {
public:
    virtual ~KwfWindow() = default;
    // Shows the window in front of the others, with the keyboard focus.
    virtual void makeKeyAndOrderFront() = 0;
};

class KwfOnlineInfoAppDelegate {
public:
    KwfWindow *window() const { return window_; }
    void setWindow(KwfWindow *window) { window_ = window; }
    KwfController *controller() const { return controller_; }
    void setController(KwfController *controller) { controller_ = controller; }

    // Runs createTable; on failure the application is to terminate at once (isError()).
    void applicationDidFinishLaunching();
    // Called when the window closes: stores the list unless the start failed; always true.
    bool applicationShouldTerminateAfterLastWindowClosed();

    bool isError() const { return isError_; }

private:
    KwfWindow *window_ = nullptr;
    KwfController *controller_ = nullptr;
    // Until the launch has succeeded nothing may be stored, or a stored list would be replaced
    // by an empty one.
    bool isError_ = true;
};
