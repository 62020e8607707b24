// A modeless dialog per test for the item tests, destroyed with the test.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "DialogTestPlugin.h"
#include "frame/Globals.h"

namespace dialogtest {

inline constexpr ASInt32 kItemsDialogID = 16200;

// A modeless dialog for one test, destroyed with it.
class ItemsTest : public testing::Test {
protected:
    void SetUp() override
    {
        dialog_ = CreateModeless(kItemsDialogID, nullptr);
        ASSERT_NE(dialog_, nullptr);
    }
    void TearDown() override
    {
        Dialogs().Destroy(dialog_);
        FlushPendingDeletes();
        SetBundlePath("");
        SetHostUILocale("en_US");
        Frame().dialogScale = 1;
    }
    ADMItemRef Add(const char *typeName, ASInt32 itemID = 100, ADMRect rect = {10, 10, 110, 30})
    {
        return AddItem(dialog_, itemID, typeName, rect);
    }
    std::string Text(ADMItemRef item, ASInt32 length = 128)
    {
        std::vector<char> text(length, 'X');
        text.push_back('\0'); // a guard for a copy that would not terminate
        Items().GetText(item, text.data(), length);
        return text.data();
    }

    ADMDialogRef dialog_ = nullptr;
};

} // namespace dialogtest
