// The dialog layer started where there is no display: a clear error, no crash, no dialogs.
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/app.h>

#include "dialog/WxApplication.h"
#include "dialog/WxWrapper.h"
#include "frame/Globals.h"
#include "gui/DialogTestPlugin.h"

namespace {

TEST(DialogLayerWithoutDisplay, StartFailsWithACodeAndDialogsStayAway)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    dialogtest::SetUpGlobals();
    Frame().dialogScale = 0;

    EXPECT_EQ(StartWxApplication(), kWxNoDisplayError);
    EXPECT_EQ(wxTheApp, nullptr);
    EXPECT_EQ(Frame().dialogScale, 1.0);
    // Asking again gives the same answer.
    EXPECT_EQ(StartWxApplication(), kWxNoDisplayError);

    const ADMDialogSuite *dialogs = nullptr;
    ASSERT_EQ(AcquireWxSuite(kADMDialogSuite, 3, reinterpret_cast<const void **>(&dialogs)), kNoErr);
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->Modal(nullptr, "", 1, 0, nullptr, nullptr), -1);
    EXPECT_EQ(dialogs->Create(nullptr, "", 1, 0, nullptr, nullptr), nullptr);
    ExitWxApplication();
}

} // namespace
