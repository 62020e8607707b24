// plughost as a user runs it: open a document, choose menu items, answer from a script, save.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/model/DocumentJson.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(TSL_SOURCE_DIR) / "tests/fixtures/every-kind.tdoc.json";

std::string ReadFile(const fs::path &p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int status;
    std::string out;
};

// ctest runs the cases in parallel processes: each case has a folder of its own.
fs::path CaseDir()
{
    return fs::path(::testing::TempDir()) /
           (std::string("plughost-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

Outcome RunPlughost(const std::string &arguments)
{
    fs::path prefs = CaseDir() / "prefs.json";
    std::string command = std::string(TSL_BIN_DIR) + "/plughost --prefs '" + prefs.string() + "' " + arguments +
                          " --shutdown </dev/null 2>&1";
    Outcome run{-1, {}};
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    run.status = WEXITSTATUS(pclose(pipe));
    return run;
}

std::vector<nlohmann::json> Journal(const fs::path &file)
{
    std::vector<nlohmann::json> entries;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        entries.push_back(nlohmann::json::parse(line));
    return entries;
}

std::string Quote(const fs::path &p)
{
    return "'" + p.string() + "'";
}

class Plughost : public ::testing::Test {
protected:
    fs::path dir_ = CaseDir();
    fs::path plugins_ = fs::path(TSL_TEST_PLUGINS_DIR) / "hostmenu";
    void SetUp() override
    {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
};

TEST_F(Plughost, DocumentRoundTripsThroughOpenAndSave)
{
    fs::path out = dir_ / "out.tdoc.json";
    Outcome run = RunPlughost("--plugins " + Quote(dir_) + " --open " + Quote(kFixture) + " --save " + Quote(out));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(ReadFile(out), ReadFile(kFixture));
}

TEST_F(Plughost, BadDocumentOrUnknownItemFails)
{
    fs::path bad = dir_ / "bad.tdoc.json";
    std::ofstream(bad) << R"({"format": "tdoc", "version": 1, "layers": []})";
    Outcome run = RunPlughost("--plugins " + Quote(dir_) + " --open " + Quote(bad));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("artboard"), std::string::npos) << run.out;

    run = RunPlughost("--plugins " + Quote(plugins_) + " --run 'No Such Item'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("no menu item \"No Such Item\""), std::string::npos) << run.out;
}

TEST_F(Plughost, RunsMenuItemsWithScriptedAnswers)
{
    fs::path out = dir_ / "out.tdoc.json", journal = dir_ / "journal.jsonl", script = dir_ / "script.json";
    std::ofstream(script) << R"({"host": {"putFile": ["/out/square.eps", "/out/again.eps"], "yesNo": [true, false]}})";
    Outcome run = RunPlughost("--plugins " + Quote(plugins_) + " --journal " + Quote(journal) + " --script " + Quote(script) +
                       " --open " + Quote(kFixture) +
                       " --run 'Host Test Draw' --run 'Host Test Ask' --run 'Host Test Ask' --list-menus --save " +
                       Quote(out));
    ASSERT_EQ(run.status, 0) << run.out;

    // One square drawn, one kept after the questions, one undone after "no".
    auto before = host::model::LoadDocument(kFixture);
    auto after = host::model::LoadDocument(out);
    auto count = [](const host::model::Document &d) {
        int squares = 0;
        d.walkAll([&](const host::model::Art &a) { squares += a.type == kPathArt && a.segments.size() == 4 && a.segments[2].p.h == 72; });
        return squares;
    };
    EXPECT_EQ(count(before), 0);
    EXPECT_EQ(count(after), 2);

    std::vector<std::string> events;
    for (auto &e : Journal(journal)) {
        if (e["event"] == "ask")
            events.push_back(e["kind"].get<std::string>() + "=" + e["answer"].dump());
        else if (e["event"] == "run" || e["event"] == "undo" || e["event"] == "open")
            events.push_back(e["event"].get<std::string>());
        else if (e["event"] == "message" && e["caller"] == "AI Notifier")
            events.push_back("notify");
    }
    EXPECT_EQ(events, (std::vector<std::string>{"open", "notify", "run", "run", "put-file=\"/out/square.eps\"",
                                                "yes-no=true", "run", "put-file=\"/out/again.eps\"",
                                                "yes-no=false", "undo"}))
        << run.out;

    // The tree shows the items; "AI Update" checked the item that asked for it.
    EXPECT_NE(run.out.find("menu \"Object\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("item \"Host Test Draw\" text \"Draw a square\" options 1 enabled checked plug-in HostMenu"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("item \"Host Test Ask\" text \"Ask and keep\" options 2 enabled plug-in HostMenu"),
              std::string::npos);
}

} // namespace

namespace {

// Without a display the plug-ins that show windows cannot start: plughost says so in its own
// words, not the toolkit's, and its exit status tells of the failure.
TEST_F(Plughost, WithoutADisplayItSaysThePluginsNeedOne)
{
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(TSL_BIN_DIR) + "/plughost --prefs '" +
                                (dir_ / "prefs.json").string() + "' --plugins '" TSL_PLUGINS_DIR "/AI25' --list-menus --shutdown </dev/null 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = WEXITSTATUS(pclose(pipe));
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("Korvane TessalineAI25 did not start: its windows need a display, and DISPLAY is not set"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Unable to initialize GTK"), std::string::npos) << out;
}

} // namespace

namespace {

// The exit status tells the truth: every way a run can fail makes it non-zero, with a line that
// says what failed.
TEST_F(Plughost, ExitStatusTellsOfEveryFailure)
{
    const fs::path damaged = dir_ / "damaged.json", trailing = dir_ / "trailing.json";
    const std::string damagedText = R"({"Tessaline": 1})", trailingText = R"({"Tessaline": {"Level": 2}} junk)";
    std::ofstream(damaged) << damagedText;
    std::ofstream(trailing) << trailingText;
    const fs::path afterNul = dir_ / "after-nul.json", deep = dir_ / "deep.json";
    const std::string afterNulText = std::string(R"({"Tessaline": {"Level": 2}})") + '\0' + "junk";
    const std::string deepText = R"({"Tessaline": {"Level": )" + std::string(60000, '[') + std::string(60000, ']') + "}}";
    std::ofstream(afterNul, std::ios::binary) << afterNulText;
    std::ofstream(deep, std::ios::binary) << deepText;
    const std::string tessaline = Quote(fs::path(TSL_PLUGINS_DIR) / "AI25");
    struct Case {
        std::string arguments;
        int status;
        std::string says;
    } cases[] = {
        // The item needs a document: it answers an error.
        {"--plugins " + Quote(plugins_) + " --run 'Host Test Draw'", 1, "menu item \"Host Test Draw\" answered \"DOC?\""},
        {"--plugins " + Quote(dir_ / "missing"), 1, "the plug-ins folder " + (dir_ / "missing").string() + " cannot be read"},
        {"--plugins " + Quote(plugins_) + " --journal " + Quote(dir_ / "no-folder" / "journal.jsonl"), 2,
         "cannot write the journal " + (dir_ / "no-folder" / "journal.jsonl").string()},
        {"--plugins " + Quote(plugins_) + " --prefs " + Quote(damaged), 1, "\"Tessaline\" is not an object of keys"},
        {"--plugins " + Quote(plugins_) + " --prefs " + Quote(trailing), 1, "is damaged"},
        {"--plugins " + Quote(plugins_) + " --prefs " + Quote(afterNul), 1, "holds a NUL byte"},
        {"--plugins " + Quote(plugins_) + " --prefs " + Quote(deep), 1, "nested deeper than 64 levels"},
        {"--plugins " + Quote(plugins_) + " --prefs " + Quote(dir_), 1, "is damaged (cannot be read)"},
        // Too old a host: the plug-in declines to start.
        {"--plugins " + tessaline + " --host-version 10", 1, "Korvane TessalineAI25 did not start"},
        {"--plugins " + Quote(plugins_) + " --host-version 25x", 2, "--host-version needs a positive number"},
    };
    for (auto &c : cases) {
        Outcome run = RunPlughost(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << "\n" << run.out;
    }
    // A damaged preference file is kept as it was, though the plug-ins store values at start-up.
    Outcome run = RunPlughost("--plugins " + tessaline + " --prefs " + Quote(damaged));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(ReadFile(damaged), damagedText);
    EXPECT_EQ(ReadFile(trailing), trailingText);
    // So are the file with bytes after a NUL and the one nested too deep, which a plug-in that
    // stores a value at start-up used to write back.
    for (const auto &[file, text] : {std::pair{afterNul, afterNulText}, std::pair{deep, deepText}}) {
        run = RunPlughost("--plugins " + tessaline + " --prefs " + Quote(file));
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_EQ(ReadFile(file), text);
    }
}

// A journal that cannot take every line (a full disk) makes the run fail too.
TEST_F(Plughost, JournalOnAFullDeviceFails)
{
    Outcome run = RunPlughost("--plugins " + Quote(plugins_) + " --journal /dev/full");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("the journal /dev/full could not be written completely"), std::string::npos) << run.out;
}

} // namespace
