// A tools command run from its menu item in the real host, on a document built as JSON, with its
// dialogs driven as a user drives them: once a modal dialog of the expected number shows, the
// steps set item values through the dialog layer, notify the items as the user's change does and
// press an item. A dialog nobody expected, or one still open after a watchdog, fails the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/timer.h>

#include "Common/PluginMain.h"
#include "dialog/ItemSuite.h"
#include "dialog/ListSuite.h"
#include "dialog/WxADMDialog.h"
#include "dialog/WxADMItem.h"
#include "host/Host.h"
#include "host/HostCommands.h"
#include "frame/Language.h"
#include "host/model/DocumentJson.h"
#include "hostapi/FourCC.h"
#include "hostapi/AIMenu.h"
#include "tests/unit/OutputCheck.h"

namespace commandtest {

using nlohmann::json;
using DialogStep = std::function<void(WxADMDialog &)>;

// What a user does in one modal dialog, in order; the last step should close it.
struct DialogRun {
    ASInt32 dialogId;
    std::vector<DialogStep> steps;
};

inline ADMItemRef Item(WxADMDialog &dialog, ASInt32 number)
{
    WxADMItem *item = dialog.ADM_GetItem(number);
    EXPECT_NE(item, nullptr) << "item " << number;
    return item ? item->ToRef() : nullptr;
}

// A user's change of an item's value, then the notification it sends.
inline DialogStep SetFloat(ASInt32 number, float points)
{
    return [=](WxADMDialog &d) {
        itemsuite::WxSetFloatValue(Item(d, number), points);
        itemsuite::WxSendNotify(Item(d, number), nullptr);
    };
}
inline DialogStep SetText(ASInt32 number, std::string utf8)
{
    return [=](WxADMDialog &d) {
        itemsuite::WxSetText(Item(d, number), utf8.c_str());
        itemsuite::WxSendNotify(Item(d, number), nullptr);
    };
}
inline DialogStep SetBool(ASInt32 number, bool value)
{
    return [=](WxADMDialog &d) {
        itemsuite::WxSetBooleanValue(Item(d, number), value);
        itemsuite::WxSendNotify(Item(d, number), nullptr);
    };
}
// A click: items 1 and 2 close the dialog.
inline DialogStep Press(ASInt32 number)
{
    return [=](WxADMDialog &d) { itemsuite::WxSendNotify(Item(d, number), nullptr); };
}

// What an item shows: its on state, its text, a pop-up's entries (their texts, space-separated).
inline bool On(WxADMDialog &d, ASInt32 number)
{
    return itemsuite::WxGetBooleanValue(Item(d, number));
}
inline std::string Text(WxADMDialog &d, ASInt32 number)
{
    char text[256] = {};
    itemsuite::WxGetText(Item(d, number), text, sizeof text);
    return text;
}
inline std::string Entries(WxADMDialog &d, ASInt32 number)
{
    ADMListRef list = itemsuite::WxGetList(Item(d, number));
    std::string entries;
    for (ASInt32 i = 0, n = list ? listsuite::WxNumberOfEntries(list) : 0; i < n; ++i) {
        char text[64] = {};
        entrysuite::WxGetText(listsuite::WxIndexEntry(list, i), text, sizeof text - 1);
        entries += (i ? " " : "") + std::string(text);
    }
    return entries;
}

// The anchors of a path in the host's JSON; the host's results are made of corner points.
using Contour = std::vector<std::pair<double, double>>;

inline Contour Anchors(const json &path)
{
    Contour anchors;
    for (auto &segment : path["segments"])
        anchors.emplace_back(segment["p"][0].get<double>(), segment["p"][1].get<double>());
    return anchors;
}

struct Box {
    double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
    double Width() const { return right - left; }
};

inline Box BoundsOf(const Contour &contour)
{
    Box b;
    for (auto [x, y] : contour) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.bottom = std::min(b.bottom, y), b.top = std::max(b.top, y);
    }
    return b;
}

// The shoelace area of the closed contour, without sign.
inline double AreaOf(const Contour &p)
{
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        auto [x0, y0] = p[i];
        auto [x1, y1] = p[(i + 1) % p.size()];
        twice += x0 * y1 - x1 * y0;
    }
    return std::fabs(twice) / 2;
}

// A run that must leave the document as it was: the document, the user's dialogs, the host call
// whose first call fails (none: nothing fails) and the message shown: a message tag,
// kInjectedFailure for the failing call's code ('BOOM') through "<kErrorMsg>", or none.
inline constexpr const char *kInjectedFailure = "";
inline constexpr ASErr kInjectedCode = FourCC("BOOM");
struct UnchangedCase {
    const char *what;
    json document;
    std::vector<DialogRun> dialogs;
    const char *alertTag;
    const char *suite = nullptr, *slot = nullptr;
};

class CommandTest : public ::testing::Test {
protected:
    // The bundle of the plug-in linked into the test.
    std::string bundle_ = TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip";

    void TearDown() override
    {
        if (host_)
            host_->shutdownAll();
    }

    // Starts the host and the plug-in with the stored preferences ({"key": value} under
    // "Tessaline") in the host language.
    void Start(const json &preferences = json::object(), const std::string &uiLocale = "en_US")
    {
        if (host_) {
            host_->shutdownAll();
            host_.reset();
        }
        host::HostOptions options;
        options.uiLocale = uiLocale;
        host_ = std::make_unique<host::Host>(options);
        host::InstallHostCommands(*host_);
        for (auto &[key, value] : preferences.items())
            host_->preferences().put("Tessaline", key, value);
        plugin_ = host_->addPlugin(PluginMain, bundle_);
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
    }

    void Open(const json &document)
    {
        if (!host_)
            Start();
        auto file = dir_ / "doc.tdoc.json";
        std::ofstream(file) << document.dump();
        host_->openDocument(file);
    }

    void Open(const std::filesystem::path &file)
    {
        if (!host_)
            Start();
        host_->openDocument(file);
    }

    // Chooses the menu item (the first of its name, or "NAME#2") with the dialogs answered in
    // order; remembers the document as it was before.
    void Run(const std::string &itemName, std::vector<DialogRun> dialogs = {})
    {
        const auto mark = itemName.rfind('#');
        const std::string name = mark == std::string::npos ? itemName : itemName.substr(0, mark);
        const int occurrence = mark == std::string::npos ? 1 : std::stoi(itemName.substr(mark + 1));
        auto *item = host_->menus().findItem(name, occurrence);
        ASSERT_NE(item, nullptr) << itemName;
        Drive([&] { EXPECT_EQ(host_->sendMenu(item, kAIMenuGoSelector), kNoErr); }, std::move(dialogs));
    }

    // Does what a user does (choosing an item, pressing a launcher button) with the dialogs it
    // opens answered in order; remembers the document as it was before.
    void Drive(const std::function<void()> &action, std::vector<DialogRun> dialogs)
    {
        before_ = Snapshot();
        firstEntry_ = host_->journal().entries().size();
        std::size_t next = 0;
        // The dialogs whose steps are running. A step may open another modal dialog (a button
        // that asks more); a timer does not fire again while its own handler runs, so each
        // dialog's steps start a fresh poll for the dialogs they open.
        std::vector<wxWindow *> running;
        std::vector<std::unique_ptr<wxTimer>> polls;
        std::function<void()> startPoll;
        auto handle = [&](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows) {
                auto *dialog = dynamic_cast<WxADMDialog *>(window);
                if (!dialog || !dialog->IsModal() || !dialog->IsShown() ||
                    std::find(running.begin(), running.end(), window) != running.end())
                    continue;
                running.push_back(window);
                startPoll();
                const std::size_t entry = next++;
                if (entry < dialogs.size() && dialogs[entry].dialogId == dialog->GetId()) {
                    for (auto &step : dialogs[entry].steps)
                        if (dialog->IsModal())
                            step(*dialog);
                } else {
                    ADD_FAILURE() << "unexpected dialog " << dialog->GetId();
                    dialog->ADM_EndModal(dialog->ADM_GetCancelItemID());
                }
                std::erase(running, window);
                return;
            }
        };
        startPoll = [&] {
            polls.push_back(std::make_unique<wxTimer>());
            polls.back()->Bind(wxEVT_TIMER, handle);
            polls.back()->Start(30);
        };
        wxTimer watchdog;
        watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows)
                if (auto *dialog = dynamic_cast<WxADMDialog *>(window); dialog && dialog->IsModal()) {
                    ADD_FAILURE() << "dialog " << dialog->GetId() << " stayed open";
                    dialog->ADM_EndModal(dialog->ADM_GetCancelItemID());
                }
        });
        startPoll();
        watchdog.StartOnce(30000);
        action();
        EXPECT_EQ(next, dialogs.size()) << "dialogs shown; alerts: " << json(Alerts()).dump();
    }

    host::model::Document &Doc() { return *host_->documents().current(); }
    std::string Snapshot() { return host::model::ToJson(Doc()).dump(); }
    bool Unchanged() { return Snapshot() == before_; }
    json Saved() { return host::model::ToJson(Doc()); }

    // The texts of the alerts shown so far.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (auto &entry : host_->journal().entries())
            if (entry.value("event", "") == "alert")
                texts.push_back(entry.value("text", ""));
        return texts;
    }

    // Runs the item once for each case on a fresh host.
    void ExpectUnchanged(const std::string &itemName, const std::vector<UnchangedCase> &cases)
    {
        for (auto &c : cases) {
            SCOPED_TRACE(c.what);
            Start();
            Open(c.document);
            if (c.suite)
                host_->faults().inject(c.suite, c.slot, 1, kInjectedCode);
            Run(itemName, c.dialogs);
            EXPECT_TRUE(Unchanged());
            std::vector<std::string> expected;
            if (c.alertTag && *c.alertTag) {
                expected.push_back(Tag2Msg(c.alertTag));
            } else if (c.alertTag) {
                // A host code is shown as its four characters.
                expected.push_back(MessageWithText(Tag2Msg("<kErrorMsg>"), "'BOOM'"));
            }
            EXPECT_EQ(Alerts(), expected);
        }
    }

    // The journal entries of the host action of that name.
    std::vector<json> Actions(const std::string &name) const
    {
        std::vector<json> played;
        for (auto &entry : host_->journal().entries())
            if (entry.value("action", "") == name)
                played.push_back(entry);
        return played;
    }

    // The save dialogs of the next run answer these paths in turn (an empty one cancels).
    void AnswerSaveDialog(const std::vector<std::string> &paths)
    {
        json answers = json::array();
        for (auto &path : paths)
            answers.push_back(path.empty() ? json() : json(path));
        host_->answers().load({{"putFile", answers}});
    }

    // The journal entries of the last run.
    std::vector<json> RunEntries() const
    {
        auto &entries = host_->journal().entries();
        return {entries.begin() + std::ptrdiff_t(std::min(firstEntry_, entries.size())), entries.end()};
    }

    // The files the last run wrote, in the order written.
    std::vector<std::string> Written() const
    {
        std::vector<std::string> written;
        for (auto &entry : RunEntries())
            if (entry.contains("write") && entry.value("result", json(-1)) == 0) // a failure is its code's text
                written.push_back(entry["write"]);
        return written;
    }

    // The alerts and questions of the last run, in order: "alert:TEXT", "ask:KIND".
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (auto &entry : RunEntries()) {
            const std::string event = entry.value("event", "");
            if (event == "alert")
                events.push_back("alert:" + entry.value("text", ""));
            else if (event == "ask")
                events.push_back("ask:" + entry.value("kind", ""));
        }
        return events;
    }

    // A stored setting of the plug-in; null when it was never stored.
    json Stored(const std::string &key) const
    {
        const json *value = host_->preferences().find("Tessaline", key);
        return value ? *value : json();
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    outputcheck::ScratchDir dir_;
    std::string before_;
    std::size_t firstEntry_ = 0;
};

inline std::string FileName(const std::string &path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace commandtest
