// The print output run from its menu item in the real host, with the save dialog answered by the
// host's answers and the time of day fixed. Every file written is separated by Ghostscript into
// one plate per ink: each ink file's plate must hold exactly that ink's art, and every file of a
// run must have the same bounding box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "Common/PluginMain.h"
#include "host/Host.h"
#include "host/model/DocumentJson.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIMenu.h"
#include "frame/Language.h"
#include "tests/unit/OutputCheck.h"
#include "tests/unit/SmallDisk.h"
#include "tools/commands/PrintOutput.h"

namespace {

namespace fx = outputcheck::fixtures;
using outputcheck::ReadPlate;
using outputcheck::RunTool;
using outputcheck::Separate;
using outputcheck::Separation;

constexpr const char *kTimeTag = "140509";

class PrintOutput : public ::testing::Test {
protected:
    void SetUp() override { setenv(kFixedTimeVariable, kTimeTag, 1); }

    void TearDown() override
    {
        if (host_)
            host_->shutdownAll();
        unsetenv(kFixedTimeVariable);
    }

    // Starts the plug-in with the print output per ink layer (or as one file) and opens the file.
    void Open(const std::filesystem::path &file, bool perInkLayer = true)
    {
        if (host_) {
            host_->shutdownAll();
            host_.reset();
        }
        host_ = std::make_unique<host::Host>(host::HostOptions{});
        host_->preferences().put("Tessaline", "PrintLayerCheck", perInkLayer);
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
        host_->openDocument(file);
    }

    void Open(const nlohmann::json &doc, bool perInkLayer = true)
    {
        auto file = dir_ / "doc.tdoc.json";
        std::ofstream(file) << doc.dump();
        Open(file, perInkLayer);
    }

    // Runs the menu item with the save dialog answering path (none: cancel); returns the files
    // the run wrote, in name order.
    std::vector<std::string> Run(std::optional<std::string> path)
    {
        host_->answers().load({{"putFile", {path ? nlohmann::json(*path) : nlohmann::json()}}});
        before_ = host::model::ToJson(*host_->documents().current()).dump();
        EXPECT_EQ(host_->sendMenu(host_->menus().findItem("Tessaline Tessaline Output"), kAIMenuGoSelector), kNoErr);
        std::vector<std::string> written;
        for (auto &entry : host_->journal().entries())
            if (entry.contains("write") && entry.value("result", -1) == 0)
                written.push_back(entry["write"]);
        return written;
    }

    bool DocumentUnchanged() const { return host::model::ToJson(*host_->documents().current()).dump() == before_; }

    // The journal's events of the kinds asked for, in order.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (auto &entry : host_->journal().entries()) {
            std::string event = entry.value("event", "");
            if (event == "alert")
                events.push_back("alert:" + entry.value("text", ""));
            else if (event == "ask")
                events.push_back("ask:" + entry.value("kind", ""));
        }
        return events;
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    outputcheck::ScratchDir dir_;
    std::string before_;
};

const char *const kProcessInks[] = {"Cyan", "Magenta", "Yellow", "Black"};

std::string Name(const std::string &path)
{
    return std::filesystem::path(path).filename().string();
}

// The bundled label: a white underlay with bleed, process art (a patch, outlined text, a placed
// photo and a band filled with a pattern of magenta squares), a clear gloss over the photo and a
// cut line.
TEST_F(PrintOutput, TheExampleLabelWritesOneFilePerInkHoldingExactlyThatInk)
{
    Open(std::filesystem::path(TSL_SOURCE_DIR) / "examples/label.tdoc.json");
    auto written = Run((dir_ / "label.eps").string());
    ASSERT_EQ(written.size(), 4u);
    const std::vector<std::string> names{"label_Tsl_LAYER_04_140509_01_01.eps", "label_Tsl_LAYER_04_140509_02_05.eps",
                                         "label_Tsl_LAYER_04_140509_03_02.eps", "label_Tsl_LAYER_04_140509_04_99.eps"};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Name(written[i]), names[i]);
    EXPECT_TRUE(DocumentUnchanged());

    Separation white = Separate(written[0]), colour = Separate(written[1]), clear = Separate(written[2]),
               cut = Separate(written[3]);
    const auto size = [](const Separation &s) {
        auto plate = ReadPlate(s.PlateFile("Cyan"));
        return std::pair(plate.width, plate.height);
    };
    for (const Separation *s : {&colour, &clear, &cut}) {
        EXPECT_EQ(s->boundingBox, white.boundingBox);
        EXPECT_EQ(size(*s), size(white));
    }
    EXPECT_EQ(white.boundingBox, "%%BoundingBox: 2 2 208 128");

    // Points: underlay only, gloss (over the photo), patch, cut line, a square of the pattern and
    // a gap between its squares (squares of 4 points every 8, from the page origin).
    struct {
        int x, y;
    } underlay{15, 60}, gloss{60, 90}, patch{155, 65}, cutLine{5, 65}, square{52, 52}, gap{56, 56};
    const auto processInk = [](const Separation &s, auto point) {
        int sum = 0;
        for (const char *ink : kProcessInks)
            sum += s.InkAt(ink, point.x, point.y);
        return sum;
    };

    EXPECT_GT(white.InkAt("RawWhite", underlay.x, underlay.y), 200);
    EXPECT_GT(white.InkAt("RawWhite", patch.x, patch.y), 200);
    for (const char *ink : {"RawClear", "CutContour", "Cyan", "Magenta", "Yellow", "Black"})
        EXPECT_EQ(white.InkedPixels(ink), 0) << ink;

    EXPECT_GT(colour.InkAt("Cyan", patch.x, patch.y), 200);
    EXPECT_EQ(colour.InkAt("Cyan", underlay.x, underlay.y), 0);
    EXPECT_GT(colour.InkedPixels("Black"), 100) << "the outlined text";
    EXPECT_GT(processInk(colour, gloss), 100) << "the placed photo";
    EXPECT_GT(colour.InkAt("Magenta", square.x, square.y), 200);
    EXPECT_EQ(colour.InkAt("Magenta", gap.x, gap.y), 0);
    EXPECT_EQ(processInk(cut, gloss), 0) << "an image has no paint for the cut file";
    for (const char *ink : {"RawWhite", "RawClear", "CutContour"})
        EXPECT_EQ(colour.InkedPixels(ink), 0) << ink;

    EXPECT_GT(clear.InkAt("RawClear", gloss.x, gloss.y), 200);
    EXPECT_EQ(clear.InkAt("RawClear", patch.x, patch.y), 0);
    for (const char *ink : {"RawWhite", "CutContour", "Cyan", "Magenta", "Yellow", "Black"})
        EXPECT_EQ(clear.InkedPixels(ink), 0) << ink;

    // The cut file carries every painted art with the cut line on top.
    EXPECT_GT(cut.InkNear("CutContour", cutLine.x, cutLine.y), 200);
    EXPECT_EQ(cut.InkAt("CutContour", underlay.x, underlay.y), 0);
    EXPECT_EQ(cut.InkAt("CutContour", patch.x, patch.y), 0);
}

TEST_F(PrintOutput, TheTextIsOutlinedInTheFilesButNotInTheDocument)
{
    Open(std::filesystem::path(TSL_SOURCE_DIR) / "examples/label.tdoc.json");
    auto written = Run((dir_ / "label.eps").string());
    ASSERT_FALSE(written.empty());
    for (auto &file : written) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("TESSALINE"), std::string::npos) << file;
    }
    EXPECT_NE(before_.find("TESSALINE"), std::string::npos);
    EXPECT_TRUE(DocumentUnchanged());
}

// File names for chosen paths: the extension is cut only when its dot lies among the last five
// characters and after the last "/".
TEST(PrintOutputNames, BaseNameOfTheChosenPath)
{
    const struct {
        const char *chosen, *base;
    } cases[] = {
        {"/out/job.eps", "/out/job"},         {"/out/job", "/out/job"},
        {"/out/my.job.eps", "/out/my.job"},   {"/out/job.backup", "/out/job.backup"},
        {"/out/v.1/ab", "/out/v.1/ab"},       {"/out/a.b", "/out/a"},
        {".eps", ".eps"},                     {"/out/.eps", "/out/"},
    };
    for (auto &c : cases)
        EXPECT_EQ(BaseNameOfPath(c.chosen), c.base) << c.chosen;
}

nlohmann::json ProcessOnly()
{
    return fx::Doc({fx::Layer("Art", {fx::Rect(10, 10, 90, 90, fx::Fill(fx::Cmyk(1, 0, 0, 0)))})});
}

TEST_F(PrintOutput, ADocumentWithoutSpotColoursWritesOneColourFile)
{
    Open(ProcessOnly());
    auto written = Run((dir_ / "job.backup").string());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(Name(written[0]), "job.backup_Tsl_LAYER_01_140509_01_05.eps");
    EXPECT_GT(Separate(written[0]).InkAt("Cyan", 50, 50), 200);
    EXPECT_TRUE(DocumentUnchanged());
}

// A stroked cut line lying on the art's edge: its stroke reaches beyond the filled art. The run
// measures the common rectangle with the strokes inside, so every file has the one box, the cut
// file's as much as the others'; Ghostscript finds each file's ink inside that box (to its pixel).
TEST_F(PrintOutput, AStrokedLineOnTheEdgeGivesEveryFileTheSameBox)
{
    const nlohmann::json line{{"kind", "path"},
                              {"closed", false},
                              {"segments", {{{"p", {10, 90}}}, {{"p", {90, 90}}}}},
                              {"style", {{"stroke", {{"on", true}, {"color", fx::Spot("CutContour")}, {"width", 4}}}}}};
    Open(fx::Doc({fx::Layer("Art", {line, fx::Rect(20, 20, 80, 80, fx::Fill(fx::Spot("RawWhite"))),
                                    fx::Rect(10, 10, 90, 90, fx::Fill(fx::Cmyk(1, 0, 0, 0)))})},
                 {fx::SpotColor("CutContour", {0, 1, 0, 0}), fx::SpotColor("RawWhite", {0, 0, 0, 0.1})}));
    auto written = Run((dir_ / "job.eps").string());
    ASSERT_EQ(written.size(), 3u);
    for (auto &file : written) {
        SCOPED_TRACE(Name(file));
        EXPECT_EQ(Separate(file).boundingBox, "%%BoundingBox: 8 10 92 92");
        auto gs = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", file});
        std::smatch m;
        ASSERT_TRUE(std::regex_search(gs.output, m, std::regex(R"(%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+))")))
            << gs.output;
        // Ghostscript rounds to whole pixels outwards: a point of room.
        EXPECT_GE(std::stoi(m[1]), 8 - 1);
        EXPECT_GE(std::stoi(m[2]), 10 - 1);
        EXPECT_LE(std::stoi(m[3]), 92 + 1);
        EXPECT_LE(std::stoi(m[4]), 92 + 1);
    }
    EXPECT_GT(Separate(written[2]).InkedPixels("CutContour"), 0) << "the cut file holds the line";
    EXPECT_TRUE(DocumentUnchanged());
}

TEST_F(PrintOutput, AFolderWithADotKeepsItsName)
{
    Open(ProcessOnly());
    std::filesystem::create_directories(dir_ / "v.1");
    auto written = Run((dir_ / "v.1/ab").string());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], (dir_ / "v.1/ab_Tsl_LAYER_01_140509_01_05.eps").string());
}

TEST_F(PrintOutput, CancellingWritesNothingAndLeavesTheDocument)
{
    Open(std::filesystem::path(TSL_SOURCE_DIR) / "examples/label.tdoc.json");
    EXPECT_TRUE(Run(std::nullopt).empty());
    EXPECT_TRUE(DocumentUnchanged());
    EXPECT_EQ(Events(), std::vector<std::string>{"ask:put-file"});
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

// The save dialog proposes the document's name without its extension, the host's own ".tdoc.json"
// counting as one, followed by ".eps": per ink layer and as one file.
TEST_F(PrintOutput, TheSaveDialogProposesTheDocumentsNameWithEps)
{
    const struct {
        const char *file, *proposed;
    } cases[] = {{"label.tdoc.json", "label.eps"}, {"v1.2 label.tdoc.json", "v1.2 label.eps"}};
    for (bool perInkLayer : {true, false})
        for (auto &c : cases) {
            SCOPED_TRACE(std::string(c.file) + (perInkLayer ? " per ink layer" : " one file"));
            std::ofstream(dir_ / c.file) << ProcessOnly().dump();
            Open(dir_ / c.file, perInkLayer);
            EXPECT_TRUE(Run(std::nullopt).empty());
            std::string proposed = "?";
            for (auto &entry : host_->journal().entries())
                if (entry.value("kind", "") == "put-file")
                    proposed = entry.value("defaultName", "");
            EXPECT_EQ(proposed, c.proposed);
        }
}

TEST_F(PrintOutput, TheChosenPathIsWhereTheNextDialogStarts)
{
    Open(ProcessOnly());
    Run((dir_ / "job.eps").string());
    std::string stored;
    if (auto *value = host_->preferences().find("Tessaline", "TslEpsFilePath"))
        stored = *value;
    EXPECT_EQ(stored, (dir_ / "job.eps").string());
    Run(std::nullopt);
    auto &entries = host_->journal().entries();
    std::vector<std::string> starts;
    for (auto &entry : entries)
        if (entry.value("kind", "") == "put-file")
            starts.push_back(entry.value("startFolder", ""));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1], (dir_ / "job.eps").string());
}

// Failures found before the dialog: nothing is asked and the message is shown.
TEST_F(PrintOutput, FailuresBeforeTheDialogAreReportedWithoutAsking)
{
    const struct {
        const char *what;
        const char *message;
        nlohmann::json doc;
        bool perInkLayer = true;
    } cases[] = {
        {"art within a point of the origin", "<kNoDataError2Msg>",
         fx::Doc({fx::Layer("Art", {fx::Rect(0.2, 0.2, 0.9, 0.9, fx::Fill(fx::Cmyk(1, 0, 0, 0)))})})},
        {"art within a point of the origin, one file", "<kNoDataError2Msg>",
         fx::Doc({fx::Layer("Art", {fx::Rect(0.2, 0.2, 0.9, 0.9, fx::Fill(fx::Cmyk(1, 0, 0, 0)))})}), false},
        {"a gradient mixing a spot colour with gray", "<kNotGradientSpecialLayerMsg>",
         fx::Doc({fx::Layer("Art", {fx::Rect(10, 10, 90, 90,
                                             fx::Fill({{"gradient", "Mix"},
                                                       {"origin", {10, 50}},
                                                       {"angle", 0},
                                                       {"length", 80}}))})},
                 {fx::SpotColor("RawClear", {0.1, 0, 0, 0})},
                 {{{"name", "Mix"},
                   {"type", "linear"},
                   {"stops",
                    {{{"color", fx::Spot("RawClear")}, {"rampPoint", 0}},
                     {{"color", {{"gray", 0.1}}}, {"rampPoint", 100}}}}}}), true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.doc, c.perInkLayer);
        EXPECT_TRUE(Run((dir_ / "job.eps").string()).empty());
        auto events = Events();
        EXPECT_EQ(events, std::vector<std::string>{std::string("alert:") + Tag2Msg(c.message)});
        EXPECT_TRUE(DocumentUnchanged());
    }
}

// Locked art is unlocked for the bounds once; it must print in every ink file, not only the first.
TEST_F(PrintOutput, LockedArtPrintsInEveryInkFile)
{
    auto locked = [](nlohmann::json art) {
        art["locked"] = true;
        return art;
    };
    Open(fx::Doc({fx::Layer("Art", {locked(fx::Rect(10, 10, 40, 40, fx::Fill(fx::Spot("RawWhite")))),
                                    locked(fx::Rect(60, 10, 90, 40, fx::Fill(fx::Cmyk(1, 0, 0, 0)))),
                                    locked(fx::Rect(10, 60, 40, 90, fx::Fill(fx::Spot("RawClear"))))})},
                 {fx::SpotColor("RawWhite", {0, 0, 0, 0.1}), fx::SpotColor("RawClear", {0.1, 0, 0, 0})}));
    auto written = Run((dir_ / "job.eps").string());
    ASSERT_EQ(written.size(), 3u);
    EXPECT_GT(Separate(written[0]).InkAt("RawWhite", 25, 25), 200);
    EXPECT_GT(Separate(written[1]).InkAt("Cyan", 75, 25), 200);
    EXPECT_GT(Separate(written[2]).InkAt("RawClear", 25, 75), 200);
    EXPECT_TRUE(DocumentUnchanged());
}

TEST_F(PrintOutput, WhiteAndWhiteOnTopShareTheirCodeAndDifferInPosition)
{
    Open(fx::Doc({fx::Layer("Art", {fx::Rect(10, 10, 40, 40, fx::Fill(fx::Spot("RawWhite_TOP"))),
                                    fx::Rect(60, 10, 90, 40, fx::Fill(fx::Spot("RawWhite")))})},
                 {fx::SpotColor("RawWhite", {0, 0, 0, 0.1}), fx::SpotColor("RawWhite_TOP", {0, 0, 0, 0.2})}));
    auto written = Run((dir_ / "job.eps").string());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(Name(written[0]), "job_Tsl_LAYER_02_140509_01_01.eps");
    EXPECT_EQ(Name(written[1]), "job_Tsl_LAYER_02_140509_02_01.eps");
    Separation white = Separate(written[0]), top = Separate(written[1]);
    EXPECT_GT(white.InkAt("RawWhite", 75, 25), 200);
    EXPECT_EQ(white.InkedPixels("RawWhite_TOP"), 0);
    EXPECT_GT(top.InkAt("RawWhite_TOP", 25, 25), 200);
    EXPECT_EQ(top.InkedPixels("RawWhite"), 0);
}

TEST_F(PrintOutput, OnlyUnpaintedArtAsksForThePathAndWritesNothing)
{
    Open(fx::Doc({fx::Layer("Art", {fx::Rect(10, 10, 90, 90, {{"fill", {{"on", false}, {"color", "none"}}}})})}));
    EXPECT_TRUE(Run((dir_ / "job.eps").string()).empty());
    EXPECT_EQ(Events(), std::vector<std::string>{"ask:put-file"});
    EXPECT_TRUE(DocumentUnchanged());
}

// The main job as scripts/run does it: the host program opens the example and runs the item.
TEST_F(PrintOutput, TheHostProgramWritesTheExampleInkFiles)
{
    auto script = dir_ / "script.json", prefs = dir_ / "preferences.json";
    std::ofstream(script) << nlohmann::json{{"host", {{"putFile", {(dir_ / "out/label.eps").string()}}}}}.dump();
    std::ofstream(prefs) << nlohmann::json{{"Tessaline", {{"PrintLayerCheck", true}}}}.dump();
    std::filesystem::create_directories(dir_ / "out");
    auto r = RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--prefs", prefs.string(),
                      "--script", script.string(), "--open", TSL_SOURCE_DIR "/examples/label.tdoc.json", "--run",
                      "Tessaline Tessaline Output", "--shutdown"});
    EXPECT_EQ(r.status, 0) << r.output;
    std::set<std::string> names;
    for (auto &entry : std::filesystem::directory_iterator(dir_ / "out"))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"label_Tsl_LAYER_04_140509_01_01.eps", "label_Tsl_LAYER_04_140509_02_05.eps",
                                            "label_Tsl_LAYER_04_140509_03_02.eps",
                                            "label_Tsl_LAYER_04_140509_04_99.eps"}));
}

TEST_F(PrintOutput, TheOneFileOutputWritesTheWholeDocument)
{
    const struct {
        const char *chosen, *written;
    } cases[] = {{"art", "art.eps"}, {"art.eps.old", "art.eps.old"}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.chosen);
        Open(std::filesystem::path(TSL_SOURCE_DIR) / "examples/label.tdoc.json", false);
        auto written = Run((dir_ / c.chosen).string());
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(Name(written[0]), c.written);
        EXPECT_TRUE(DocumentUnchanged());
        Separation all = Separate(written[0]);
        EXPECT_EQ(all.boundingBox, "%%BoundingBox: 2 2 208 128");
        // The text stays text here; the host's EPS writer draws it as its glyph outlines in black.
        for (const char *ink : {"RawWhite", "RawClear", "CutContour", "Cyan", "Black"})
            EXPECT_GT(all.InkedPixels(ink), 0) << ink;
    }
}

} // namespace

namespace {

// Paths the user chooses reach the plug-in in the platform encoding: a Western name is written
// under its UTF-8 name and remembered byte for byte; a name the encoding cannot hold (Cyrillic
// under an English host) is an error the user is told of, not a cancel.
TEST_F(PrintOutput, ChosenPathsInThePlatformEncodingAreWrittenOrReported)
{
    Open(ProcessOnly());
    std::filesystem::create_directories(dir_ / "Caf\xc3\xa9");
    auto written = Run((dir_ / "Caf\xc3\xa9/R\xc3\xa9sum\xc3\xa9.eps").string());
    ASSERT_EQ(written.size(), 1u) << host_->journal().entries().back().dump();
    EXPECT_EQ(written[0], (dir_ / "Caf\xc3\xa9/R\xc3\xa9sum\xc3\xa9_Tsl_LAYER_01_140509_01_05.eps").string());
    EXPECT_TRUE(std::filesystem::exists(written[0]));
    std::string stored;
    ASSERT_NE(host_->preferences().find("Tessaline", "TslEpsFilePath"), nullptr);
    ASSERT_TRUE(host::Preferences::TextOf(*host_->preferences().find("Tessaline", "TslEpsFilePath"), stored));
    EXPECT_EQ(stored, (dir_ / "Caf\x8e/R\x8esum\x8e.eps").string()); // Mac Roman
    EXPECT_TRUE(DocumentUnchanged());

    Open(ProcessOnly());
    std::filesystem::create_directories(dir_ / "cyr");
    EXPECT_TRUE(Run((dir_ / "cyr/\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.eps").string()).empty());
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "ask:put-file");
    EXPECT_EQ(events[1].rfind("alert:An error occurred. (Code: ", 0), 0u) << events[1];
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "cyr"));
    EXPECT_TRUE(DocumentUnchanged());
}

// A host code in an alert is shown as its four characters, not as a number.
TEST_F(PrintOutput, AWriteFailureShowsItsCodeAsFourCharacters)
{
    Open(ProcessOnly());
    host_->faults().inject(kAIDocumentSuite, "WriteDocument", 1, ASErr(FourCC("Wrte")));
    EXPECT_TRUE(Run((dir_ / "job.eps").string()).empty());
    EXPECT_EQ(Events(), (std::vector<std::string>{"ask:put-file", "alert:An error occurred. (Code: 'Wrte')"}));
    EXPECT_TRUE(DocumentUnchanged());
}

// The disk fills up during the second of the example's four ink files: the first stays whole,
// nothing half written is left, the user reads one alert with the code, and plughost fails.
TEST_F(PrintOutput, AFullDiskLeavesNoHalfFileAndFailsTheRun)
{
    auto script = dir_ / "script.json", prefs = dir_ / "preferences.json", out = dir_ / "out";
    std::filesystem::create_directories(out);
    std::ofstream(script) << nlohmann::json{{"host", {{"putFile", {(out / "label.eps").string()}}}}}.dump();
    std::ofstream(prefs) << nlohmann::json{{"Tessaline", {{"PrintLayerCheck", true}}}}.dump();
    const auto report = dir_ / "report.json";
    auto result = smalldisk::RunWithSmallDisk(out, 8 * 1024, [&] {
        auto r = RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--prefs", prefs.string(),
                          "--script", script.string(), "--open", TSL_SOURCE_DIR "/examples/label.tdoc.json", "--run",
                          "Tessaline Tessaline Output", "--shutdown"});
        nlohmann::json files = nlohmann::json::object();
        for (auto &entry : std::filesystem::directory_iterator(out)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::string text(std::istreambuf_iterator<char>(in), {});
            files[entry.path().filename().string()] = text.size() >= 6 && text.ends_with("%%EOF\n");
        }
        std::ofstream(report) << nlohmann::json{{"status", r.status}, {"output", r.output}, {"files", files}}.dump();
        return 0;
    });
    if (!result)
        GTEST_SKIP() << "this system cannot mount a small tmpfs";
    std::ifstream in(report);
    nlohmann::json seen = nlohmann::json::parse(in);
    EXPECT_EQ(seen["status"], 1) << seen["output"];
    EXPECT_NE(seen["output"].get<std::string>().find("reported an error: An error occurred. (Code: 'Wrte') (" +
                                                     out.string() + "/label_Tsl_LAYER_04_140509_02_05.eps: No space left on device)"),
              std::string::npos)
        << seen["output"];
    EXPECT_EQ(seen["files"], (nlohmann::json{{"label_Tsl_LAYER_04_140509_01_01.eps", true}}));
}

// The alert after a failed write or read keeps the plug-in's text (a code) and names, in the
// host's alert, the file and the system's reason: a read-only folder, a folder that is not there,
// a full disk, a linked file that is missing, a name the host's platform encoding cannot hold,
// a path longer than a file reference, a folder too long for the names made in it.
TEST_F(PrintOutput, AnAlertAfterAFileFailureNamesTheFileAndTheReason)
{
    const auto prefs = dir_ / "preferences.json";
    std::ofstream(prefs) << nlohmann::json{{"Tessaline", {{"PrintLayerCheck", true}}}}.dump();
    // The label without its photo beside it.
    const auto unlinked = dir_ / "unlinked" / "label.tdoc.json";
    std::filesystem::create_directories(unlinked.parent_path());
    std::filesystem::copy_file(TSL_SOURCE_DIR "/examples/label.tdoc.json", unlinked);
    const auto readOnly = dir_ / "read-only", full = dir_ / "full", missing = dir_ / "missing";
    const std::string deep = (dir_ / std::string(200, 'd') / std::string(200, 'e') / std::string(200, 'f') /
                              std::string(200, 'g') / std::string(200, 'h'))
                                 .string()
                                 .substr(0, 970);
    for (const auto &folder : {readOnly, full, std::filesystem::path(deep)})
        std::filesystem::create_directories(folder);
    enum Mount { None, ReadOnly, FullDisk };
    const struct Case {
        const char *what;
        Mount mount;
        std::string answer, document, code;
        std::string file; // the file named, or the folder of the ink file named
        std::string reason;
    } cases[] = {
        {"read-only folder", ReadOnly, (readOnly / "label.eps").string(), "", "'Wrte'", readOnly.string(),
         "Read-only file system"},
        {"missing folder", None, (missing / "label.eps").string(), "", "'Wrte'", missing.string(),
         "No such file or directory"},
        {"full disk", FullDisk, (full / "label.eps").string(), "", "'Wrte'", full.string(), "No space left on device"},
        {"missing linked file", None, (dir_ / "label.eps").string(), unlinked.string(), "'LNK?'",
         (unlinked.parent_path() / "label-photo.jpg").string(), "The linked file is missing (No such file or directory)"},
        {"name the encoding cannot hold", None, (dir_ / "\xd0\x9f.eps").string(), "", "-8754",
         (dir_ / "\xd0\x9f.eps").string(), "The name cannot be written in the text encoding of the host's language (MACINTOSH)"},
        {"path longer than a file reference", None, deep + "/" + std::string(60, 'k') + ".eps", "", "'Parm'",
         deep + "/" + std::string(60, 'k') + ".eps", "The path is longer than the 1023 bytes a file reference holds"},
        {"folder too long for the names made in it", None, deep + "/" + std::string(30, 'k') + ".eps", "", "-8785",
         deep + "/" + std::string(30, 'k') + ".eps",
         "The path is " + std::to_string(deep.size() + 35) +
             " bytes long in the text encoding of the host's language (MACINTOSH): a name made in its folder may not fit "
             "the 1023 bytes of a file reference"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto script = dir_ / ("script-" + std::to_string(n) + ".json");
        const auto journal = dir_ / ("journal-" + std::to_string(n++) + ".jsonl");
        std::ofstream(script) << nlohmann::json{{"host", {{"putFile", {c.answer}}}}}.dump();
        outputcheck::ToolResult run;
        auto body = [&] {
            run = RunTool({TSL_BIN_DIR "/plughost", "--plugins", TSL_PLUGINS_DIR "/AI25", "--prefs", prefs.string(),
                           "--script", script.string(), "--journal", journal.string(), "--open",
                           c.document.empty() ? TSL_SOURCE_DIR "/examples/label.tdoc.json" : c.document, "--run",
                           "Tessaline Tessaline Output", "--shutdown"});
            std::ofstream(journal.string() + ".out") << run.status << "\n" << run.output;
            return 0;
        };
        std::optional<int> mounted = 0;
        if (c.mount == ReadOnly)
            mounted = smalldisk::RunWithReadOnlyFolder(readOnly, body);
        else if (c.mount == FullDisk)
            mounted = smalldisk::RunWithSmallDisk(full, 8 * 1024, body);
        else
            body();
        if (!mounted) {
            std::cerr << "skipped (this system cannot mount the case's folder): " << c.what << '\n';
            continue;
        }
        std::ifstream lines(journal);
        std::vector<nlohmann::json> alerts;
        for (std::string line; std::getline(lines, line);)
            if (auto entry = nlohmann::json::parse(line); entry.value("event", "") == "alert")
                alerts.push_back(entry);
        std::ifstream outFile(journal.string() + ".out");
        const std::string output(std::istreambuf_iterator<char>(outFile), {});
        ASSERT_EQ(alerts.size(), 1u) << output;
        const nlohmann::json &alert = alerts[0];
        EXPECT_EQ(alert.value("kind", ""), "error");
        EXPECT_EQ(alert.value("text", ""), "An error occurred. (Code: " + c.code + ")"); // the plug-in's own text
        const std::string file = alert.value("file", "");
        if (c.code == "'Wrte'") {
            EXPECT_EQ(std::filesystem::path(file).parent_path().string(), c.file);
            EXPECT_EQ(std::filesystem::path(file).filename().string().rfind("label_Tsl_LAYER_", 0), 0u) << file;
        } else {
            EXPECT_EQ(file, c.file);
        }
        EXPECT_EQ(alert.value("reason", ""), c.reason);
        EXPECT_NE(output.find("reported an error: An error occurred. (Code: " + c.code + ") (" + file + ": " + c.reason + ")"),
                  std::string::npos)
            << output;
    }
}

} // namespace
