// Every built command on its example, with a fault injected at each host call in turn: the n-th
// call of a slot answers an error instead of doing its work. Whatever call fails, the command
// either shows exactly one alert and leaves the document as it was, or (where the failed call
// was one whose failure it may pass over) ends as a run without the fault ends: the same
// document, the same alerts and the same files. A run that shows nothing and changes the
// document half-way, or shows two alerts, fails. Where the failing call is the undo that takes
// the command's changes back, the document cannot be as it was; the user must then be told, with
// one alert.
//
// A slot a command calls at most kWholeSweep times is failed at each of its calls. A slot called
// more often (the frame extraction allocates thousands of blocks, one per path segment list) is
// failed at its first kFirstCalls calls, where every distinct use of it comes first, at its last
// kLastCalls calls, and at kSpreadCalls calls spread evenly in between: a fault at a call in the
// middle of a long run of the same loop is met the same way as one at its start.
//
// Each command's slots are shared out among kShards tests (slot by slot, in name order), so that
// the sweeps run side by side and each stays within the time a test is given, sanitized too; the
// longest of them (Extract Frame's) are the last tests of the suite to end, so the suite's time
// is at least theirs.
//
// The dialog layer stands in for the host's dialog manager, whose reading of the ruler units and
// of an item's text has no way to answer a failure: the slots only that layer calls for them are
// the host's own workings and are not failed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "hostapi/AIDocument.h"
#include "hostapi/AIUndo.h"
#include "hostapi/AIUnicodeString.h"
#include "tests/tools/CommandFixture.h"
#include "tools/commands/ExtractFrame.h"
#include "tools/commands/PrintOutput.h"
#include "tools/commands/Watermark.h"

namespace {

using commandtest::DialogRun;
using commandtest::json;
using commandtest::Press;
using commandtest::SetBool;
using commandtest::SetText;
namespace fs = std::filesystem;

// A code no slot answers by itself, and that no command takes for a cancel.
const ASErr kInjected = ASErr(FourCC("Flt!"));

constexpr int kWholeSweep = 32;
constexpr int kFirstCalls = 16, kLastCalls = 4, kSpreadCalls = 12;
constexpr int kShards = 6;

using Slot = std::pair<std::string, std::string>;

const std::set<Slot> kDialogManagersOwn = {{kAIDocumentSuite, "GetDocumentRulerUnits"},
                                           {kAIUnicodeStringSuite, "UTF8ToPlatform"}};

// The calls of a slot called count times that the sweep fails, in order.
std::vector<int> CallsToFail(int count)
{
    std::set<int> chosen;
    if (count <= kWholeSweep) {
        for (int n = 1; n <= count; ++n)
            chosen.insert(n);
    } else {
        for (int n = 1; n <= kFirstCalls; ++n)
            chosen.insert(n);
        for (int n = count - kLastCalls + 1; n <= count; ++n)
            chosen.insert(n);
        const int first = kFirstCalls + 1, last = count - kLastCalls;
        for (int i = 1; i <= kSpreadCalls; ++i)
            chosen.insert(first + int((long long)(last - first) * i / (kSpreadCalls + 1)));
    }
    return {chosen.begin(), chosen.end()};
}

// The folders of one run: everything a command writes lands below out.
struct Folders {
    fs::path out, hot, share, preview, records, listing;
    explicit Folders(const fs::path &out)
        : out(out), hot(out / "hot"), share(out / "share"), preview(share / "Tsl7" / "Tandora"),
          records(out.parent_path() / "records"), listing(out.parent_path() / "listing")
    {
    }
};

struct Command {
    const char *name;
    const char *item;
    const char *example;
    json preferences;
    // The dialogs a user answers on the way; they are asked only in runs that get that far.
    std::function<std::vector<DialogRun>(const Folders &)> dialogs;
    // What the command needs around it before each run (its folders, the tools it calls).
    std::function<void(const Folders &)> prepare;
};

// One test: the command and the share of its slots it sweeps.
struct Sweep {
    const Command *command;
    int shard; // 0 .. kShards - 1
};

std::string NameOf(const Sweep &s)
{
    return std::string(s.command->name) + "_" + std::to_string(s.shard + 1) + "of" + std::to_string(kShards);
}

void PrintTo(const Sweep &s, std::ostream *out)
{
    *out << NameOf(s);
}

// The folders the watermark's shares are mounted on, as the listing tool names them, and the
// stand-in tools it calls.
void PrepareShares(const Folders &f)
{
    fs::create_directories(f.hot);
    fs::create_directories(f.preview);
    fs::create_directories(f.records);
    const std::string columns = "  1.8Ti  1.2Ti  620Gi  67%  0  0  100%  ";
    std::ofstream(f.listing) << "Filesystem  Size  Used  Avail  Capacity  iused  ifree  %iused  Mounted on\n"
                             << "//bob@fs1/Hot" << columns << f.hot.string() << "\n"
                             << "//bob@fs1/KorvaneCmn" << columns << f.share.string() << "\n";
    setenv("TSL_TOOL_PATH", TSL_SOURCE_DIR "/tests/platform/standin-tools", 1);
    setenv("STANDIN_RECORDS", f.records.c_str(), 1);
    setenv("STANDIN_LISTING", f.listing.c_str(), 1);
}

class FaultSweep : public commandtest::CommandTest, public ::testing::WithParamInterface<Sweep> {
protected:
    void SetUp() override { setenv(kFixedTimeVariable, "140509", 1); }
    void TearDown() override
    {
        CommandTest::TearDown();
        for (const char *name : {kFixedTimeVariable, "TSL_TOOL_PATH", "STANDIN_RECORDS", "STANDIN_LISTING"})
            unsetenv(name);
    }

    struct Outcome {
        std::string document;
        std::vector<std::string> alerts;
        std::set<std::string> files;
    };

    // One run on a fresh host: the faults are counted from the moment the document is open.
    Outcome RunOnce(const std::function<void()> &injectFaults)
    {
        const Command &c = *GetParam().command;
        const Folders folders(out_);
        fs::remove_all(out_);
        fs::create_directories(out_);
        if (c.prepare)
            c.prepare(folders);
        Start(c.preferences);
        host_->answers().load({{"putFile", {(out_ / "job.eps").string()}}});
        Open(fs::path(TSL_SOURCE_DIR) / "examples" / c.example);
        before_ = Snapshot();
        host_->faults().clear();
        injectFaults();
        const std::size_t from = host_->journal().entries().size();
        RunAnswering(c.item, c.dialogs ? c.dialogs(folders) : std::vector<DialogRun>{});
        Outcome o{Snapshot(), {}, {}};
        const auto &entries = host_->journal().entries();
        for (std::size_t i = from; i < entries.size(); ++i)
            if (entries[i].value("event", "") == "alert")
                o.alerts.push_back(entries[i].value("text", ""));
        for (auto &entry : fs::recursive_directory_iterator(out_))
            o.files.insert(fs::relative(entry.path(), out_).string());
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
        auto *menuItem = host_->menus().findItem(item);
        ASSERT_NE(menuItem, nullptr) << item;
        EXPECT_EQ(host_->sendMenu(menuItem, kAIMenuGoSelector), kNoErr);
    }

    fs::path out_ = dir_ / "out";
};

TEST_P(FaultSweep, EveryFailingHostCallShowsOneAlertAndLeavesTheDocument)
{
    const Outcome clean = RunOnce([] {});
    ASSERT_TRUE(clean.document != before_ || !clean.files.empty()) << "the command does nothing without a fault";
    ASSERT_TRUE(clean.alerts.empty()) << json(clean.alerts).dump();
    const std::string original = before_;
    std::map<Slot, int> calls = host_->faults().allCalls();
    int runs = 0, passedOver = 0, slotsSampled = 0, slotsSwept = 0, index = 0;
    for (auto &[slot, count] : calls) {
        if (kDialogManagersOwn.count(slot) || index++ % kShards != GetParam().shard)
            continue;
        ++slotsSwept;
        const std::vector<int> chosen = CallsToFail(count);
        slotsSampled += int(chosen.size()) < count;
        for (int n : chosen) {
            SCOPED_TRACE(slot.first + " " + slot.second + " call " + std::to_string(n) + " of " + std::to_string(count));
            const Outcome o = RunOnce([&] { host_->faults().inject(slot.first, slot.second, n, kInjected); });
            ++runs;
            if (o.alerts.size() == 1 && o.document == original)
                continue;
            // An undo that fails cannot put the document back: the user is told, once.
            if (slot == Slot(kAIUndoSuite, "UndoChanges") && o.alerts.size() == 1)
                continue;
            const bool asWithoutTheFault = o.document == clean.document && o.alerts == clean.alerts && o.files == clean.files;
            EXPECT_TRUE(asWithoutTheFault) << "alerts: " << json(o.alerts).dump()
                                           << (o.document == original ? ", the document as it was" : ", the document changed")
                                           << ", files: " << json(o.files).dump();
            passedOver += asWithoutTheFault;
        }
    }
    RecordProperty("faulted runs", runs);
    RecordProperty("faults passed over", passedOver);
    std::printf("%s: %d faulted runs over %d slots (%d of them sampled), %d passed over\n", NameOf(GetParam()).c_str(),
                runs, slotsSwept, slotsSampled, passedOver);
}

// The relief output's dialog: standard mode, level 5, shape 2, order 1 (as the example's script).
constexpr ASInt32 kReliefDialogId = 16079;

const Command kCommands[] = {
    {"PrintOutputPerInk", "Tessaline Tessaline Output", "label.tdoc.json", {{"PrintLayerCheck", true}}, {}, {}},
    {"PrintOutputOneFile", "Tessaline Tessaline Output", "label.tdoc.json", {{"PrintLayerCheck", false}}, {}, {}},
    {"Subtract", "Tessaline Subtract", "subtract.tdoc.json", json::object(), {}, {}},
    {"ExtractFrame", "Tessaline Outline", "sticker.tdoc.json", json::object(),
     [](const Folders &) {
         return std::vector<DialogRun>{{kExtractFrameDialogId, {SetText(4, "Round"), SetText(3, "2 mm"), Press(1)}}};
     },
     {}},
    {"Watermark", "Tessaline Watermark", "Mug.tdoc.json", json::object(),
     [](const Folders &f) {
         return std::vector<DialogRun>{{kWatermarkDialogId, {SetText(30, f.hot.string()), SetBool(33, false), Press(1)}}};
     },
     PrepareShares},
    {"ReliefOutput", "Tessaline 2.5D Tsl Output", "label-relief.tdoc.json", {{"PrintLayerCheck", true}},
     [](const Folders &) {
         return std::vector<DialogRun>{{kReliefDialogId,
                                        {SetBool(13, true), SetText(15, "5"), SetBool(7, true), SetBool(10, true),
                                         Press(1)}}};
     },
     {}},
};

std::vector<Sweep> Sweeps()
{
    std::vector<Sweep> sweeps;
    for (const Command &c : kCommands)
        for (int shard = 0; shard < kShards; ++shard)
            sweeps.push_back({&c, shard});
    return sweeps;
}

INSTANTIATE_TEST_SUITE_P(Commands, FaultSweep, ::testing::ValuesIn(Sweeps()),
                         [](const auto &info) { return NameOf(info.param); });

} // namespace
