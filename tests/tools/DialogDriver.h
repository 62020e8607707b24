// Drives the tools plug-in's modal dialogs the way a user does while a command runs: a poll timer
// finds each expected dialog once it runs modally and hands it to the test's step, which sets item
// values through the dialog suites and notifies the items as the user's change would, or presses
// an item. A watchdog ends a dialog that stays open and fails the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include <wx/timer.h>

#include "dialog/WxADMDialog.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMList.h"
#include "hostapi/ADMEntry.h"

namespace dialogdriver {

using Step = std::function<void(ADMDialogRef)>;

inline ADMItemRef Item(ADMDialogRef dialog, ASInt32 number)
{
    ADMItemRef item = sADMDialog->GetItem(dialog, number);
    EXPECT_NE(item, nullptr) << "no item " << number;
    return item;
}

// A user's click on a radio, a check box or a picture radio: the value changes, then the item is
// notified.
inline void Click(ADMDialogRef dialog, ASInt32 number, bool value = true)
{
    ADMItemRef item = Item(dialog, number);
    sADMItem->SetBooleanValue(item, value);
    sADMItem->SendNotify(item, nullptr);
}

// A user's choice of the pop-up entry with that text.
inline void Choose(ADMDialogRef dialog, ASInt32 number, const std::string &text)
{
    ADMItemRef item = Item(dialog, number);
    sADMItem->SetText(item, text.c_str());
    sADMItem->SendNotify(item, nullptr);
}

// A press on a push button; OK and Cancel close the dialog.
inline void Press(ADMDialogRef dialog, ASInt32 number)
{
    sADMItem->SendNotify(Item(dialog, number), nullptr);
}

inline bool On(ADMDialogRef dialog, ASInt32 number)
{
    return sADMItem->GetBooleanValue(Item(dialog, number));
}

inline std::string Text(ADMDialogRef dialog, ASInt32 number)
{
    char text[256] = {};
    sADMItem->GetText(Item(dialog, number), text, sizeof text);
    return text;
}

// The texts of a pop-up's entries, in order.
inline std::string Entries(ADMDialogRef dialog, ASInt32 number)
{
    ADMListRef list = sADMItem->GetList(Item(dialog, number));
    std::string entries;
    for (ASInt32 i = 0, n = list ? sADMList->NumberOfEntries(list) : 0; i < n; ++i) {
        char text[64] = {};
        sADMEntry->GetText(sADMList->IndexEntry(list, i), text, sizeof text - 1);
        entries += (i ? " " : "") + std::string(text);
    }
    return entries;
}

// Expected dialogs in the order they open, each with its step, which ends by closing its dialog
// (a dialog a step leaves open fails the test and is cancelled). run() performs the command;
// every expected dialog must have opened by its end.
class Driver {
public:
    Driver &then(ASInt32 dialogId, Step step)
    {
        expected_.emplace_back(dialogId, std::move(step));
        return *this;
    }

    void run(const std::function<void()> &command, int watchdogMs = 30000)
    {
        wxTimer poll, watchdog;
        poll.Bind(wxEVT_TIMER, [this](wxTimerEvent &) { stepShownDialog(); });
        watchdog.Bind(wxEVT_TIMER, [](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows)
                if (auto *dialog = dynamic_cast<WxADMDialog *>(window); dialog && dialog->IsModal()) {
                    ADD_FAILURE() << "dialog " << dialog->GetId() << " stayed open";
                    dialog->ADM_EndModal(dialog->ADM_GetCancelItemID());
                }
        });
        poll.Start(30);
        watchdog.Start(watchdogMs);
        command();
        poll.Stop();
        watchdog.Stop();
        EXPECT_TRUE(expected_.empty()) << expected_.size() << " expected dialogs did not open";
    }

private:
    void stepShownDialog()
    {
        if (expected_.empty() || busy_)
            return;
        for (wxWindow *window : wxTopLevelWindows) {
            auto *dialog = dynamic_cast<WxADMDialog *>(window);
            if (!dialog || !dialog->IsModal() || !dialog->IsShown())
                continue;
            EXPECT_EQ(dialog->GetId(), expected_.front().first) << "an unexpected dialog opened";
            auto [id, step] = std::move(expected_.front());
            expected_.pop_front();
            busy_ = true;
            step(dialog->ToRef());
            busy_ = false;
            if (dialog->IsModal()) {
                ADD_FAILURE() << "the step left dialog " << id << " open";
                dialog->ADM_EndModal(dialog->ADM_GetCancelItemID());
            }
            return;
        }
    }

    std::deque<std::pair<ASInt32, Step>> expected_;
    bool busy_ = false;
};

} // namespace dialogdriver
