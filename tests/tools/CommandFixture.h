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
#include "dialog/WxADMDialog.h"
#include "dialog/WxADMItem.h"
#include "host/Host.h"
#include "host/HostCommands.h"
#include "host/model/DocumentJson.h"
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

class CommandTest : public ::testing::Test {
protected:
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
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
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
        before_ = Snapshot();
        std::size_t next = 0;
        bool running = false;
        wxTimer poll, watchdog;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            if (running)
                return;
            for (wxWindow *window : wxTopLevelWindows) {
                auto *dialog = dynamic_cast<WxADMDialog *>(window);
                if (!dialog || !dialog->IsModal() || !dialog->IsShown())
                    continue;
                running = true;
                if (next < dialogs.size() && dialogs[next].dialogId == dialog->GetId()) {
                    for (auto &step : dialogs[next].steps)
                        if (dialog->IsModal())
                            step(*dialog);
                } else {
                    ADD_FAILURE() << "unexpected dialog " << dialog->GetId();
                    dialog->ADM_EndModal(dialog->ADM_GetCancelItemID());
                }
                ++next;
                running = false;
                return;
            }
        });
        watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent &) {
            for (wxWindow *window : wxTopLevelWindows)
                if (auto *dialog = dynamic_cast<WxADMDialog *>(window); dialog && dialog->IsModal()) {
                    ADD_FAILURE() << "dialog " << dialog->GetId() << " stayed open";
                    dialog->ADM_EndModal(dialog->ADM_GetCancelItemID());
                }
        });
        poll.Start(30);
        watchdog.StartOnce(30000);
        auto *item = host_->menus().findItem(itemName);
        ASSERT_NE(item, nullptr) << itemName;
        EXPECT_EQ(host_->sendMenu(item, kAIMenuGoSelector), kNoErr);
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

    // The journal entries of the host action of that name.
    std::vector<json> Actions(const std::string &name) const
    {
        std::vector<json> played;
        for (auto &entry : host_->journal().entries())
            if (entry.value("action", "") == name)
                played.push_back(entry);
        return played;
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    outputcheck::ScratchDir dir_;
    std::string before_;
};

} // namespace commandtest
