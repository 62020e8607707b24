// Text turned into outlines, for the whole document or the selection, in the real host.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "Common/PluginMain.h"
#include "host/Host.h"
#include "hostapi/AILegacyTextConversion.h"
#include "tests/unit/OutputCheck.h"
#include "tools/helpers/TextOutlines.h"

namespace {

namespace fx = outputcheck::fixtures;
using host::model::Art;

// Builds a fixture text item set in 12 pt DejaVu Sans at (x, y) and filled with CMYK black, in the
// key layout that fx::Doc and fx::Layer take.
nlohmann::json Text(const std::string &text, double x, double y)
{
    return {{"kind", "text"},         {"text", text},       {"font", "DejaVu Sans"},
            {"size", 12.0},          {"position", {x, y}}, {"style", fx::Fill(fx::Cmyk(0, 0, 0, 1))}};
}

// Returns a copy of the art with one boolean key set. For example, With(Text("hidden", 10, 40),
// "hidden") marks that text hidden. The art is taken by value, so the caller's JSON is left
// unchanged.
nlohmann::json With(nlohmann::json art, const char *key, bool value = true)
{
    art[key] = value;
    return art;
}

class TextOutlines : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_ = std::make_unique<host::Host>(host::HostOptions{});
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
        auto file = dir_ / "text.tdoc.json";
        // Six texts are placed. "shown" and "selected" are visible. "hidden", the one inside a
        // hidden group and the one on the layer "Off" (whose last argument is false) are not
        // visible. "   " is visible but holds only spaces. The tests expect only the first two to
        // become outlines.
        std::ofstream(file) << fx::Doc({fx::Layer("Shown", {Text("shown", 10, 10), With(Text("hidden", 10, 40), "hidden"),
                                                            {{"kind", "group"},
                                                             {"hidden", true},
                                                             {"art", {Text("in hidden group", 10, 70)}}},
                                                            With(Text("selected", 10, 100), "selected"),
                                                            Text("   ", 10, 130)}),
                                        fx::Layer("Off", {Text("on hidden layer", 10, 160)}, false)})
                                    .dump();
        doc_ = &host_->openDocument(file);
        // Suites are acquired only after start-up and after the document is open. TearDown
        // releases them before shutdownAll.
        ASSERT_EQ(acquireSuites(host_->basicSuite()), kNoErr);
    }

    void TearDown() override
    {
        releaseSuites(host_->basicSuite());
        host_->shutdownAll();
    }

    // The texts still in the document, and how many selected groups (outlines) there are.
    std::multiset<std::string> Texts() const
    {
        std::multiset<std::string> texts;
        // Both text frames and legacy text count, so a legacy item that was not converted would
        // still show up in the set.
        doc_->walkAll([&](const Art &art) {
            if (art.type == kTextFrameArt || art.type == kLegacyTextArt)
                texts.insert(art.extra().text);
        });
        return texts;
    }

    int Outlines(bool selectedOnly) const
    {
        int outlines = 0;
        // Each compound path is counted. With selectedOnly, only those carrying kArtSelected are
        // counted.
        doc_->walkAll([&](const Art &art) {
            if (art.type == kCompoundPathArt && (!selectedOnly || (art.attributes & kArtSelected)))
                ++outlines;
        });
        return outlines;
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    host::model::Document *doc_ = nullptr;
    outputcheck::ScratchDir dir_;
};

TEST_F(TextOutlines, AllVisibleTextBecomesOutlinesAndNothingIsSelected)
{
    ASSERT_EQ(OutlineOfText(false), kNoErr);
    EXPECT_EQ(Texts(), (std::multiset<std::string>{"hidden", "in hidden group", "on hidden layer", "   "}));
    // 5 glyphs of "shown" plus 8 of "selected" give 13. Per the line above, the spaces-only text
    // stays as text and gives no path.
    EXPECT_EQ(Outlines(false), 5 + 8) << "one compound path per glyph of \"shown\" and \"selected\"";
    EXPECT_EQ(Outlines(true), 0);
}

TEST_F(TextOutlines, SelectedTextBecomesSelectedOutlines)
{
    ASSERT_EQ(OutlineOfText(true), kNoErr);
    EXPECT_EQ(Texts(), (std::multiset<std::string>{"shown", "hidden", "in hidden group", "on hidden layer", "   "}));
    // Only the 8 glyphs of "selected" are outlined, and they stay selected, while "shown" remains
    // a text item.
    EXPECT_EQ(Outlines(true), 8);
}

TEST_F(TextOutlines, LegacyTextIsConvertedThenOutlined)
{
    // Retypes the "shown" frame in place as legacy text before the command runs. The unchanged
    // count of 13 then shows that the legacy item is converted and outlined like a frame.
    doc_->walkAll([&](const Art &art) {
        if (art.type == kTextFrameArt && art.extra().text == "shown")
            doc_->edit(art.id)->type = kLegacyTextArt;
    });
    ASSERT_EQ(OutlineOfText(false), kNoErr);
    EXPECT_EQ(Texts().count("shown"), 0u);
    EXPECT_EQ(Outlines(false), 5 + 8);
}

} // namespace
