/*
 * A launch without a controller, or whose createTable fails, counts as an error: the window stays
 * hidden and closing saves nothing.
 */
#include "KwfOnlineInfoAppDelegate.h"

#include "KwfController.h"

void KwfOnlineInfoAppDelegate::applicationDidFinishLaunching()
{
    isError_ = controller_ == nullptr || !controller_->createTable();
    if (!isError_ && window_ != nullptr)
        window_->makeKeyAndOrderFront();
}

bool KwfOnlineInfoAppDelegate::applicationShouldTerminateAfterLastWindowClosed()
{
    if (!isError_ && controller_ != nullptr)
        controller_->saveInfo();
    return true;
}
