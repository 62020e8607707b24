// The tools plug-in started in the real host with one document open, for tests that run its
// commands from their menu items as a user does: the host's questions answered by its answers, the
// plug-in's dialogs driven by a dialog driver, the time of day fixed, and the document compared
// with its state before the command.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/PluginMain.h"
#include "DialogDriver.h"
#include "host/Host.h"
#include "host/model/DocumentJson.h"
#include "hostapi/AIMenu.h"
#include "tests/unit/OutputCheck.h"
#include "tools/commands/PrintOutput.h"

namespace commandtest {

inline constexpr const char *kTimeTag = "140509";

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override { setenv(kFixedTimeVariable, kTimeTag, 1); }

    void TearDown() override
    {
        if (host_)
            host_->shutdownAll();
        unsetenv(kFixedTimeVariable);
    }

    // Starts the plug-in with the stored settings ({"Tessaline": {...}} keys) and opens the file.
    void Open(const std::filesystem::path &file, const nlohmann::json &settings = nlohmann::json::object())
    {
        if (host_) {
            host_->shutdownAll();
            host_.reset();
        }
        host_ = std::make_unique<host::Host>(host::HostOptions{});
        for (auto &[key, value] : settings.items())
            host_->preferences().put("Tessaline", key, value);
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
        host_->openDocument(file);
    }

    void Open(const nlohmann::json &doc, const nlohmann::json &settings = nlohmann::json::object())
    {
        auto file = dir_ / "doc.tdoc.json";
        std::ofstream(file) << doc.dump();
        Open(file, settings);
    }

    // Chooses the menu item (the occurrence-th of that name) with the dialogs stepped by the driver;
    // the document as it was before is kept for DocumentUnchanged.
    void RunItem(const std::string &name, dialogdriver::Driver &dialogs, int occurrence = 1)
    {
        before_ = DocumentJson();
        firstEntry_ = host_->journal().entries().size();
        auto *item = host_->menus().findItem(name, occurrence);
        ASSERT_NE(item, nullptr) << name;
        dialogs.run([&] { EXPECT_EQ(host_->sendMenu(item, kAIMenuGoSelector), kNoErr); });
    }

    // The save dialogs of the next run answer these paths in turn (an empty one cancels).
    void AnswerSaveDialog(const std::vector<std::string> &paths)
    {
        nlohmann::json answers = nlohmann::json::array();
        for (auto &path : paths)
            answers.push_back(path.empty() ? nlohmann::json() : nlohmann::json(path));
        host_->answers().load({{"putFile", answers}});
    }

    nlohmann::json DocumentJson() const { return host::model::ToJson(*host_->documents().current()); }
    bool DocumentUnchanged() const { return DocumentJson() == before_; }

    // The files the last run wrote, in the order written.
    std::vector<std::string> Written() const
    {
        std::vector<std::string> written;
        for (auto &entry : RunEntries())
            if (entry.contains("write") && entry.value("result", -1) == 0)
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
    nlohmann::json Stored(const std::string &key) const
    {
        const nlohmann::json *value = host_->preferences().find("Tessaline", key);
        return value ? *value : nlohmann::json();
    }

    std::vector<nlohmann::json> RunEntries() const
    {
        auto &entries = host_->journal().entries();
        return {entries.begin() + std::ptrdiff_t(std::min(firstEntry_, entries.size())), entries.end()};
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    outputcheck::ScratchDir dir_;
    nlohmann::json before_;
    std::size_t firstEntry_ = 0;
};

inline std::string FileName(const std::string &path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace commandtest
