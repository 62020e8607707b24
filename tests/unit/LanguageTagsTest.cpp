// The shipped language files against each other and against the sources: every tag the code
// uses has a message in every file, every file decodes in its own encoding, and a message used
// as a printf format holds exactly the conversions its call supplies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "PluginUnderTest.h"
#include "frame/Language.h"
#include "LanguageSession.h"

namespace {

namespace fs = std::filesystem;
using langtest::Iconv;

struct LanguageFile {
    const char *name;
    const char *encoding;
};

const LanguageFile kFiles[] = {
    {"English.tfd", "ISO-8859-1"},          {"French.tfd", "ISO-8859-1"},  {"German.tfd", "ISO-8859-1"},
    {"Italian.tfd", "ISO-8859-1"},          {"Spanish.tfd", "ISO-8859-1"}, {"Portuguese.tfd", "ISO-8859-1"},
    {"RussianMac.tfd", "MAC-CYRILLIC"},     {"Japanese.tfd", "CP932"},     {"Korean.tfd", "EUC-KR"},
    {"SimplifiedChinese.tfd", "GB2312"},    {"TraditionalChinese.tfd", "BIG5"},
};

// The tags whose messages the code hands to printf, with the arguments each call supplies: the
// error alert's code, the taper width caution's millimetres and the title of the layered output's
// layer without art. Every other message is shown as
// it is and holds no "%" at all.
const std::map<std::string, std::string> kFormatArguments = {
    {"<kErrorMsg>", "i"},
    {"<kTaperFrameRecomOverMsg>", "f"},
    {"<kLayerWithoutArtMsg>", "s"},
};

// The section of the pop-up list whose texts are turned back into tags.
const std::set<std::string> kShadowDialogTags = {"<kMiterJoinType>", "<kRoundJoinType>", "<kBevelJoinType>"};

struct Message {
    std::string section;
    std::string text; // UTF-8
};

struct ParsedFile {
    std::map<std::string, Message> messages;
    std::vector<std::string> problems;
};

fs::path LanguageFolder()
{
    return fs::path(TSL_SOURCE_DIR) / "resources" / "Language";
}

ParsedFile Parse(const LanguageFile &file)
{
    ParsedFile parsed;
    std::ifstream in(LanguageFolder() / file.name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string raw = bytes.str();
    if (raw.empty() || raw.back() != '\n')
        parsed.problems.push_back("does not end with a line end");
    const std::string text = Iconv(raw, file.encoding);
    if (text[0] == '!') {
        parsed.problems.push_back("does not decode as " + std::string(file.encoding));
        return parsed;
    }
    std::istringstream lines(text);
    std::string section;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("<!--", 0) == 0)
            continue;
        if (line[0] == '[') {
            section = line;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (line[0] != '<' || equals == std::string::npos || equals + 1 == line.size()) {
            parsed.problems.push_back("stray line: " + line);
            continue;
        }
        const std::string tag = line.substr(0, equals);
        if (!parsed.messages.emplace(tag, Message{section, line.substr(equals + 1)}).second)
            parsed.problems.push_back("duplicate " + tag);
    }
    return parsed;
}

// Every quoted tag in the plug-ins' sources.
std::set<std::string> TagsInSources()
{
    const std::regex quotedTag("\"(<[kK][A-Za-z0-9_]*>)\"");
    std::set<std::string> tags;
    for (const char *folder : {"Common", "frame", "dialog", "tools", "layered"}) {
        const fs::path root = fs::path(TSL_SOURCE_DIR) / folder;
        if (!fs::exists(root))
            continue;
        for (auto &entry : fs::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h" && ext != ".mm")
                continue;
            std::ifstream in(entry.path());
            std::stringstream source;
            source << in.rdbuf();
            const std::string s = source.str();
            for (std::sregex_iterator it(s.begin(), s.end(), quotedTag), end; it != end; ++it)
                tags.insert((*it)[1]);
        }
    }
    return tags;
}

TEST(LanguageTags, EveryFileDecodesAndHoldsTheSameTags)
{
    const ParsedFile english = Parse(kFiles[0]);
    ASSERT_FALSE(english.messages.empty());
    for (auto &file : kFiles) {
        SCOPED_TRACE(file.name);
        const ParsedFile parsed = Parse(file);
        EXPECT_EQ(parsed.problems, std::vector<std::string>{});
        std::set<std::string> missing, extra;
        for (auto &[tag, m] : english.messages)
            if (!parsed.messages.count(tag))
                missing.insert(tag);
        for (auto &[tag, m] : parsed.messages)
            if (!english.messages.count(tag))
                extra.insert(tag);
        EXPECT_EQ(missing, std::set<std::string>{});
        EXPECT_EQ(extra, std::set<std::string>{});
    }
}

TEST(LanguageTags, EveryTagInTheSourcesHasAMessageInEveryFile)
{
    const std::set<std::string> used = TagsInSources();
    for (auto &file : kFiles) {
        const ParsedFile parsed = Parse(file);
        for (auto &tag : used)
            EXPECT_TRUE(parsed.messages.count(tag)) << tag << " has no message in " << file.name;
    }
}

TEST(LanguageTags, MessagesHoldExactlyTheConversionsOfTheirCalls)
{
    for (auto &file : kFiles) {
        const ParsedFile parsed = Parse(file);
        for (auto &[tag, message] : parsed.messages) {
            auto format = kFormatArguments.find(tag);
            if (format != kFormatArguments.end()) {
                EXPECT_TRUE(MessageHasConversions(message.text.c_str(), format->second.c_str()))
                    << file.name << " " << tag << ": " << message.text;
            } else {
                EXPECT_EQ(message.text.find('%'), std::string::npos) << file.name << " " << tag;
            }
        }
        for (auto &[tag, arguments] : kFormatArguments)
            EXPECT_TRUE(parsed.messages.count(tag)) << tag;
    }
}

TEST(LanguageTags, MessagesFitBothBuildsAndPopUpTextsAreUnique)
{
    for (auto &file : kFiles) {
        SCOPED_TRACE(file.name);
        const ParsedFile parsed = Parse(file);
        std::map<std::string, std::set<std::string>> textsBySection;
        for (auto &[tag, message] : parsed.messages) {
            // Byte length in the file's encoding: the layered build keeps 255 bytes.
            EXPECT_LE(Iconv(message.text, "UTF-8", file.encoding).size(), 255u) << tag;
            EXPECT_EQ(message.section == "[SHADOW_DIALOG]", kShadowDialogTags.count(tag) == 1) << tag;
            if (!message.section.empty()) {
                EXPECT_TRUE(textsBySection[message.section].insert(message.text).second)
                    << tag << " repeats a text of its section, so its tag could not be found again";
            }
        }
    }
}

} // namespace
