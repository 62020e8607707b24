// The test plug-in's bundles in plughost: the host's --ui-locale picks the language file that lies
// beside the bundles, in both frame variants.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode so the bytes compared against the log are unchanged.
std::string ReadFile(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The message of a tag as the language file beside the bundles holds it (raw bytes).
std::string FileMessage(const fs::path &file, const std::string &tag)
{
    // The first line beginning with the tag and '=' supplies the message, everything after the
    // '='; without one, a placeholder is returned so a mismatch is reported readably.
    std::istringstream lines(ReadFile(file));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(tag + "=", 0) == 0)
            return line.substr(tag.size() + 1);
    return "(no line for " + tag + ")";
}

// One run: the plug-in subfolder of the frame variant, the locale passed to --ui-locale, the
// language name the plug-in logs, and the language file expected to be used.
struct Case {
    const char *variant;
    const char *locale;
    const char *language;
    const char *file;
};

// Lets gtest print a parameter as its variant and locale in failure output.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.variant << " " << c.locale;
}

class LanguageBundle : public ::testing::TestWithParam<Case> {};

TEST_P(LanguageBundle, HostLocaleSelectsTheFile)
{
    const Case &c = GetParam();
    const fs::path plugins = fs::path(TSL_TEST_PLUGINS_DIR) / c.variant;
    // Each variant and locale gets its own log, removed first so a log from an earlier run cannot
    // pass the check.
    const fs::path log = fs::path(::testing::TempDir()) / (std::string("language-") + c.variant + "-" + c.locale);
    fs::remove(log);
    // The environment tells the test plug-in where to log and which tag to show, and --shutdown
    // with stdin from /dev/null lets plughost exit without waiting for input.
    const std::string command = "TSL_TEST_PLUGIN_LOG='" + log.string() +
                                "' TSL_TEST_PLUGIN_SHOW_TAG='<kCancelButton>' " + TSL_BIN_DIR +
                                "/plughost --plugins '" + plugins.string() + "' --ui-locale " + c.locale +
                                " --prefs '" + log.string() + ".prefs.json' --shutdown </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::string message = FileMessage(plugins / "Language" / c.file, "<kCancelButton>");
    // The log must hold startup, a language load returning 0, the tag's message exactly as in the
    // file, and shutdown, with an extra exit line only for the layered variant.
    EXPECT_EQ(ReadFile(log), "pluginStartup\nLoadLanguage=0 " + std::string(c.language) +
                                 "\nTag2Msg <kCancelButton>=" + message + "\npluginShutdown\n" +
                                 (std::string(c.variant) == "layered" ? "ExitWxApplication\n" : ""));
}

// fr_CA falls back to the English file, and zh_TW is logged under a different language name in
// each variant while both use the same file.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageBundle,
                         ::testing::Values(Case{"tools", "ja_JP", "JAPANESE", "Japanese.tfd"},
                                           Case{"layered", "ja_JP", "JAPANESE", "Japanese.tfd"},
                                           Case{"tools", "fr_CA", "ENGLISH", "English.tfd"},
                                           Case{"layered", "fr_CA", "ENGLISH", "English.tfd"},
                                           Case{"layered", "zh_TW", "TRAD_CHINESE", "TraditionalChinese.tfd"},
                                           Case{"tools", "zh_TW", "TRADITIONALCHINESE", "TraditionalChinese.tfd"}),
                         [](const auto &info) {
                             // Names each instance by variant and locale, for example
                             // "tools_ja_JP".
                             return std::string(info.param.variant) + "_" + info.param.locale;
                         });

} // namespace
