// Every built command on its example, with a fault injected at each host call in turn: the n-th
// call of a slot answers an error instead of doing its work. Whatever call fails, the command
// either shows exactly one alert and leaves the document as it was, or (where the failed call
// was one whose failure it may pass over) ends as a run without the fault ends: the same
// document and the same alerts. A run that shows nothing and changes the document half-way, or
// shows two alerts, fails. Where the failing call is the undo that takes the command's changes
// back, the document cannot be as it was; the user must then be told, with one alert.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "hostapi/AIUndo.h"
#include "tests/tools/CommandFixture.h"
#include "tools/commands/PrintOutput.h"

namespace {

using commandtest::DialogRun;
using commandtest::json;
namespace fs = std::filesystem;

// A code no slot answers by itself, and that no command takes for a cancel.
const ASErr kInjected = ASErr(FourCC("Flt!"));

struct Command {
    const char *name;
    const char *item;
    const char *example;
    json preferences;
    // The dialogs a user answers on the way; they are asked only in runs that get that far.
    std::vector<DialogRun> dialogs;
};

void PrintTo(const Command &c, std::ostream *out)
{
    *out << c.name;
}

class FaultSweep : public commandtest::CommandTest, public ::testing::WithParamInterface<Command> {
protected:
    void SetUp() override { setenv(kFixedTimeVariable, "140509", 1); }
    void TearDown() override
    {
        CommandTest::TearDown();
        unsetenv(kFixedTimeVariable);
    }

    struct Outcome {
        std::string document;
        std::vector<std::string> alerts;
        std::set<std::string> files;
    };

    // One run on a fresh host: the faults are counted from the moment the document is open.
    Outcome RunOnce(const std::function<void()> &injectFaults)
    {
        const Command &c = GetParam();
        fs::remove_all(out_);
        fs::create_directories(out_);
        Start(c.preferences);
        host_->answers().load({{"putFile", {(out_ / "job.eps").string()}}});
        Open(fs::path(TSL_SOURCE_DIR) / "examples" / c.example);
        before_ = Snapshot();
        host_->faults().clear();
        injectFaults();
        const std::size_t from = host_->journal().entries().size();
        RunAnswering(c.item, c.dialogs);
        Outcome o{Snapshot(), {}, {}};
        const auto &entries = host_->journal().entries();
        for (std::size_t i = from; i < entries.size(); ++i)
            if (entries[i].value("event", "") == "alert")
                o.alerts.push_back(entries[i].value("text", ""));
        for (auto &entry : fs::directory_iterator(out_))
            o.files.insert(entry.path().filename().string());
        return o;
    }

    // As Run, but a dialog the faulted run never reaches is no failure.
    void RunAnswering(const std::string &item, const std::vector<DialogRun> &dialogs)
    {
        std::size_t answered = 0;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows) {
                auto *dialog = dynamic_cast<WxADMDialog *>(window);
                if (!dialog || !dialog->IsModal() || !dialog->IsShown())
                    continue;
                poll.Stop();
                if (answered < dialogs.size() && dialogs[answered].dialogId == dialog->GetId()) {
                    for (auto &step : dialogs[answered].steps)
                        if (dialog->IsModal())
                            step(*dialog);
                } else {
                    ADD_FAILURE() << "unexpected dialog " << dialog->GetId();
                    dialog->ADM_EndModal(dialog->ADM_GetCancelItemID());
                }
                ++answered;
                poll.Start(30);
                return;
            }
        });
        poll.Start(30);
        EXPECT_EQ(host_->sendMenu(host_->menus().findItem(item), kAIMenuGoSelector), kNoErr);
    }

    fs::path out_ = dir_ / "out";
};

TEST_P(FaultSweep, EveryFailingHostCallShowsOneAlertAndLeavesTheDocument)
{
    const Outcome clean = RunOnce([] {});
    ASSERT_TRUE(clean.document != before_ || !clean.files.empty()) << "the command does nothing without a fault";
    ASSERT_TRUE(clean.alerts.empty()) << json(clean.alerts).dump();
    const std::string original = before_;
    std::map<std::pair<std::string, std::string>, int> calls = host_->faults().allCalls();
    int runs = 0, passedOver = 0;
    for (auto &[slot, count] : calls)
        for (int n = 1; n <= count; ++n) {
            SCOPED_TRACE(slot.first + " " + slot.second + " call " + std::to_string(n) + " of " + std::to_string(count));
            const Outcome o = RunOnce([&] { host_->faults().inject(slot.first, slot.second, n, kInjected); });
            ++runs;
            if (o.alerts.size() == 1 && o.document == original)
                continue;
            // An undo that fails cannot put the document back: the user is told, once.
            if (slot == std::pair<std::string, std::string>(kAIUndoSuite, "UndoChanges") && o.alerts.size() == 1)
                continue;
            const bool asWithoutTheFault = o.document == clean.document && o.alerts == clean.alerts && o.files == clean.files;
            EXPECT_TRUE(asWithoutTheFault) << "alerts: " << json(o.alerts).dump()
                                           << (o.document == original ? ", the document as it was" : ", the document changed")
                                           << ", files: " << json(o.files).dump();
            passedOver += asWithoutTheFault;
        }
    RecordProperty("faulted runs", runs);
    RecordProperty("faults passed over", passedOver);
    std::printf("%s: %d faulted runs over %zu slots, %d passed over\n", GetParam().name, runs, calls.size(), passedOver);
}

const Command kCommands[] = {
    {"PrintOutputPerInk", "Tessaline Tessaline Output", "label.tdoc.json", {{"PrintLayerCheck", true}}, {}},
    {"PrintOutputOneFile", "Tessaline Tessaline Output", "label.tdoc.json", {{"PrintLayerCheck", false}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, FaultSweep, ::testing::ValuesIn(kCommands),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
