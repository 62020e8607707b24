// The host window's toolkit for a test program's fixture, started as plughost --gui starts it
// (before any plug-in starts) once before the fixture's first test and stopped after its last; a
// test of the fixture skips when there is no display.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/gui/MainWindow.h"

namespace hosttoolkit {

template <class Base = ::testing::Test>
class WithToolkit : public Base {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "host_window_test";
        static char *argv[] = {name, nullptr};
        std::string problem;
        started_ = host::gui::StartToolkit(argc, argv, &problem);
    }
    static void TearDownTestSuite()
    {
        if (started_)
            host::gui::StopToolkit();
    }
    void SetUp() override
    {
        Base::SetUp();
        if (!started_)
            GTEST_SKIP() << "no display (run under xvfb-run)";
    }
    inline static bool started_ = false;
};

} // namespace hosttoolkit
