// User defaults file, service settings and the bundle's string tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "InfoclientTestSupport.h"
#include "ScopedEnvironment.h"
#include "LocalizedStrings.h"
#include "kvws/ServiceSettings.h"
#include "platform/userdefaults/UserDefaults.h"

namespace {

using nlohmann::json;
using platform::userdefaults::UserDefaults;

// Reads the file as raw bytes into one string. A file that cannot be opened gives an empty string,
// because the stream iterator then starts at its end.
std::string readAll(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using testsupport::ScopedEnvironment;

// Every key is stored as a member of the one JSON object, never turned into a file name. This
// holds even for keys shaped like relative or absolute paths, ones holding both slash kinds, and
// the empty key. The directory walk afterwards shows that nothing was created beside the defaults
// file.
TEST(UserDefaultsFile, KeysAreMembersNeverPaths)
{
    const infotest::TempDir dir;
    const auto file = dir.path() / "Newsvane" / "UserDefaults.json";
    UserDefaults defaults(file);
    EXPECT_EQ(defaults.dictionaryForKey("TessalinePlugin:AI25:ENGLISH"), std::nullopt); // no file yet
    const std::string keys[] = {"TessalinePlugin:AI25:ENGLISH", "../../escape", "/etc/passwd", "a/b\\c", ""};
    for (const std::string &key : keys)
        defaults.setObject(json{{"count", 1}, {"key", key}}, key);
    // The folder "Newsvane" does not exist yet, so synchronize has to create it as well as the
    // file.
    ASSERT_TRUE(defaults.synchronize());

    std::vector<std::string> files;
    // The walk lists every entry under the temporary folder, relative to it. With one folder
    // holding one file, the recursive order puts the folder first, so the expected list is fixed.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir.path()))
        files.push_back(entry.path().lexically_relative(dir.path()).string());
    EXPECT_EQ(files, (std::vector<std::string>{"Newsvane", "Newsvane/UserDefaults.json"}));
    const json onDisk = json::parse(readAll(file));
    for (const std::string &key : keys) {
        EXPECT_EQ(onDisk[key]["key"], key);
        // A new UserDefaults is built for each key, so the value is read back from disk and not
        // from the state held by the object that wrote it.
        EXPECT_EQ(UserDefaults(file).dictionaryForKey(key).value()["key"], key);
    }
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask 0077 selects the group and other permission bits, and every one of them must be
    // clear.
    EXPECT_EQ(status.st_mode & 0077, 0u); // private to the user
}

// Two objects on the same file stand for two processes. The second writes first. The first must
// then merge its change into what is on disk at that moment, not into what it read when it was
// built, or "another" would be lost.
TEST(UserDefaultsFile, SynchronizeKeepsOtherKeysAndReplacesTheFileWhole)
{
    const infotest::TempDir dir;
    const auto file = dir.path() / "UserDefaults.json";
    std::ofstream(file) << R"({"other": {"x": 1}, "mine": {"old": true}, "scalar": 5})";
    UserDefaults first(file);
    UserDefaults second(file);
    first.setObject(json{{"new", 1}}, "mine");
    second.setObject(json{{"y", 2}}, "another"); // written by another process in between
    ASSERT_TRUE(second.synchronize());
    // The order matters: the first object synchronizes after the second has already changed the
    // file.
    ASSERT_TRUE(first.synchronize());
    const json onDisk = json::parse(readAll(file));
    EXPECT_EQ(onDisk["other"]["x"], 1);
    EXPECT_EQ(onDisk["another"]["y"], 2);
    // The old member "old" is gone, so the dictionary under a key is replaced as a whole rather
    // than merged member by member.
    EXPECT_EQ(onDisk["mine"], (json{{"new", 1}}));
    EXPECT_EQ(onDisk["scalar"], 5);
    // Keys that are not dictionaries are written back unchanged, as "scalar" shows, but they are
    // not returned as dictionaries.
    EXPECT_EQ(UserDefaults(file).dictionaryForKey("scalar"), std::nullopt); // not a dictionary
    // Only the defaults file may remain in the folder, so any other file used while writing must
    // be gone when synchronize returns.
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "UserDefaults.json"); // no temporary file left
}

// A file whose key "mine" holds objects nested n levels deep: {"mine": {"a": {"a": ... {}}}}.
std::string nested(int levels)
{
    std::string text = "{\"mine\": ";
    // The loop adds levels - 1 wrapping objects, then the innermost {}. That many wrappers plus
    // the file's own object need exactly levels closing braces. For example, nested(2) gives
    // {"mine": {"a": {}}} and nested(1) gives {"mine": {}}.
    for (int i = 1; i < levels; ++i)
        text += "{\"a\": ";
    text += "{}";
    text += std::string(static_cast<std::size_t>(levels), '}');
    return text;
}

// A damaged file reads as empty, and when the defaults are stored it is kept under a name of its
// own, never written over: the lists of other versions and languages in it can still be mended.
TEST(UserDefaultsFile, DamagedFilesAreKeptAside)
{
    // Each case gives the name shown by SCOPED_TRACE, the file's text, and the reason the log line
    // must name.
    const struct {
        const char *name;
        std::string text;
        const char *damage;
    } cases[] = {
        {"cut off", "{\"mine\": {\"count\": 1", "it is not JSON"},
        {"empty", "", "it is not JSON"},
        {"not an object", "[{\"mine\": {\"count\": 1}}]", "it is not a JSON object"},
        // The file's object and 64 below it: one level more than the bound.
        {"just too deep", nested(UserDefaults::kMaxDepth), "it is nested deeper than 64 levels"},
        {"20,000 levels", nested(20000), "it is nested deeper than 64 levels"},
        {"100,000 levels", nested(100000), "it is nested deeper than 64 levels"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so ".damaged" names left by one case cannot change the
        // names chosen in the next.
        const infotest::TempDir dir;
        const auto file = dir.path() / "UserDefaults.json";
        std::ofstream(file) << c.text;
        std::vector<std::string> log;
        // The second argument receives each log line. Collecting them lets the test require
        // exactly one line on reading and one more when the file is kept aside.
        UserDefaults defaults(file, [&log](const std::string &line) { log.push_back(line); });
        EXPECT_EQ(defaults.dictionaryForKey("mine"), std::nullopt);
        EXPECT_EQ(readAll(file), c.text); // reading changes nothing
        // Reading the damaged file logs once, and only once, even though the read returns nothing.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("is damaged (" + std::string{c.damage}), std::string::npos) << log[0];

        // Storing after a damaged read writes only what was set, and the damaged text moves to a
        // name of its own first.
        defaults.setObject(json{{"count", 2}}, "mine");
        ASSERT_TRUE(defaults.synchronize());
        EXPECT_EQ(json::parse(readAll(file)), (json{{"mine", {{"count", 2}}}}));
        EXPECT_EQ(readAll(dir.path() / "UserDefaults.json.damaged"), c.text);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_NE(log[1].find("kept as " + (dir.path() / "UserDefaults.json.damaged").string()), std::string::npos) << log[1];

        // A second damaged file does not take the first one's place.
        std::ofstream(file) << "{";
        defaults.setObject(json{{"count", 3}}, "mine");
        ASSERT_TRUE(defaults.synchronize());
        EXPECT_EQ(readAll(dir.path() / "UserDefaults.json.damaged"), c.text);
        EXPECT_EQ(readAll(dir.path() / "UserDefaults.json.damaged-2"), "{");
        EXPECT_EQ(UserDefaults(file).dictionaryForKey("mine").value()["count"], 3);
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration order is unspecified, so the names are sorted before comparing.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"UserDefaults.json", "UserDefaults.json.damaged", "UserDefaults.json.damaged-2"}));
    }
}

// The parent of the defaults file is a regular file, so its folder cannot be created. synchronize
// must report this by returning false; if it threw, gtest would record a failure.
TEST(UserDefaultsFile, UnwritableFolders)
{
    const infotest::TempDir dir;
    const auto blocked = dir.path() / "plain-file";
    std::ofstream(blocked) << "x";
    UserDefaults unwritable(blocked / "UserDefaults.json");
    unwritable.setObject(json::object(), "k");
    EXPECT_FALSE(unwritable.synchronize());
}

// Nesting up to the bound is read and written back; the written file stays about as large as what
// it holds (indenting by the depth once made a 40 KB file 800 MB).
TEST(UserDefaultsFile, NestingUpToTheBoundIsKeptAndWrittenCompactly)
{
    const infotest::TempDir dir;
    const auto file = dir.path() / "UserDefaults.json";
    // kMaxDepth - 1 levels plus the file's own object reach exactly the bound, so this file must
    // be read as valid, not as damaged.
    const std::string text = nested(UserDefaults::kMaxDepth - 1);
    std::ofstream(file) << text;
    UserDefaults defaults(file);
    EXPECT_EQ(defaults.dictionaryForKey("mine").value(), json::parse(text)["mine"]);
    defaults.setObject(json{{"count", 2}}, "other");
    ASSERT_TRUE(defaults.synchronize());
    const std::string written = readAll(file);
    // The slack of 32 bytes covers the added member "other". Any indentation repeated per level
    // over 63 levels would go past it.
    EXPECT_LE(written.size(), text.size() + 32) << written;
    const json onDisk = json::parse(written);
    EXPECT_EQ(onDisk["mine"], json::parse(text)["mine"]);
    EXPECT_EQ(onDisk["other"]["count"], 2);
    // Without a ".damaged" file, the read at the bound was not treated as damage when the defaults
    // were stored.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "UserDefaults.json.damaged"));
}

// The German locale punctuates numbers differently from the C locale. The written count must still
// come out as plain digits.
TEST(UserDefaultsFile, NumbersDoNotFollowTheProcessLocale)
{
    const infotest::TempDir dir;
    // setlocale with nullptr only queries the locale. The result is copied because the next
    // setlocale call may overwrite the string it points to.
    const char *old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old != nullptr ? old : "C";
    // setlocale returns nullptr when the locale is not installed, and the locale then stays as it
    // was.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not generated";
    UserDefaults defaults(dir.path() / "UserDefaults.json");
    defaults.setObject(json{{"count", 1234567}, {"prefVersion", 1}}, "k");
    ASSERT_TRUE(defaults.synchronize());
    // The saved locale is put back so the tests after this one run under it.
    std::setlocale(LC_ALL, saved.c_str());
    const std::string text = readAll(dir.path() / "UserDefaults.json");
    EXPECT_NE(text.find("1234567"), std::string::npos) << text;
}

// An absolute XDG_CONFIG_HOME is used as the base folder, with the application's name below it.
// Null, empty and relative values all fall back to .config under HOME.
TEST(UserDefaultsFile, StandardFileFollowsXdgConfigHome)
{
    {
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", "/tmp/cfg-test");
        EXPECT_EQ(UserDefaults::standardFile("Newsvane"), "/tmp/cfg-test/Newsvane/UserDefaults.json");
    }
    const ScopedEnvironment home("HOME", "/home/someone");
    for (const char *xdg : {static_cast<const char *>(nullptr), "", "relative/dir"}) {
        const ScopedEnvironment unset("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(UserDefaults::standardFile("Newsvane"), "/home/someone/.config/Newsvane/UserDefaults.json");
    }
}

TEST(Settings, FileTable)
{
    // Key and vector are given as hex text. Dropping two digits with substr(2) removes one byte,
    // which is how the "key of 31 bytes" case is built; appending "00" to the vector adds a byte.
    const std::string key = infotest::hex(infotest::testKey());
    const std::string iv = infotest::hex(infotest::testIV());
    // Values are passed already quoted, so a case can put a bare number such as 7 where text is
    // expected. The optional extra text is added before the closing brace.
    const auto settingsText = [&](const std::string &endpoint, const std::string &ns, const std::string &k,
                                  const std::string &v, const std::string &extra = "") {
        return "{\"endpointHost\": " + endpoint + ", \"namespaceHost\": " + ns + ", \"payloadKey\": " + k
            + ", \"payloadIV\": " + v + extra + "}";
    };
    const auto q = [](const std::string &text) { return "\"" + text + "\""; };
    const struct {
        const char *name;
        std::string text;
        const char *problem; // empty: accepted
        const char *setting; // the setting named as missing or not valid
    } cases[] = {
        {"complete", settingsText(q("127.0.0.1:8080"), q("kvws.example.test"), q(key), q(iv)), "", ""},
        {"host name and IPv6", settingsText(q("service.example.test"), q("[::1]:80"), q(key), q(iv)), "", ""},
        {"time-outs", settingsText(q("h"), q("n"), q(key), q(iv), ", \"connectTimeoutSeconds\": 3, \"totalTimeoutSeconds\": 600"), "", ""},
        {"empty endpoint", settingsText(q(""), q("n"), q(key), q(iv)), "endpointHost", "endpointHost"},
        {"endpoint with a path", settingsText(q("h/evil?x"), q("n"), q(key), q(iv)), "endpointHost", "endpointHost"},
        {"endpoint with a user", settingsText(q("user@h"), q("n"), q(key), q(iv)), "endpointHost", "endpointHost"},
        {"endpoint with a scheme", settingsText(q("http://h"), q("n"), q(key), q(iv)), "endpointHost", "endpointHost"},
        {"port out of range", settingsText(q("h:70000"), q("n"), q(key), q(iv)), "endpointHost", "endpointHost"},
        {"empty port", settingsText(q("h:"), q("n"), q(key), q(iv)), "endpointHost", "endpointHost"},
        {"namespace not text", settingsText(q("h"), "7", q(key), q(iv)), "namespaceHost", "namespaceHost"},
        {"empty key", settingsText(q("h"), q("n"), q(""), q(iv)), "payloadKey", "payloadKey"},
        {"key of 31 bytes", settingsText(q("h"), q("n"), q(key.substr(2)), q(iv)), "payloadKey", "payloadKey"},
        {"key not hexadecimal", settingsText(q("h"), q("n"), q(std::string(64, 'g')), q(iv)), "payloadKey", "payloadKey"},
        {"vector of 17 bytes", settingsText(q("h"), q("n"), q(key), q(iv + "00")), "payloadIV", "payloadIV"},
        {"time-out zero", settingsText(q("h"), q("n"), q(key), q(iv), ", \"totalTimeoutSeconds\": 0"), "time-out", "totalTimeoutSeconds"},
        {"time-out as text", settingsText(q("h"), q("n"), q(key), q(iv), ", \"connectTimeoutSeconds\": \"5\""), "time-out", "connectTimeoutSeconds"},
        {"not JSON", "endpointHost=h", "not a JSON object", "endpointHost"},
    };
    const infotest::TempDir dir;
    const auto file = dir.path() / "Settings.json";
    // Each case overwrites one file. std::ofstream truncates by default, so a shorter text leaves
    // nothing of the longer one before it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file) << c.text;
        const kvws::SettingsResult result = kvws::loadServiceSettings(file);
        // An empty problem marks a case that must be accepted.
        if (*c.problem == '\0') {
            ASSERT_TRUE(result.settings.has_value()) << result.problem;
        } else {
            EXPECT_FALSE(result.settings.has_value());
            EXPECT_NE(result.problem.find(c.problem), std::string::npos) << result.problem;
            // For text that is not JSON, the setting named is endpointHost, as the table expects.
            EXPECT_EQ(result.setting, c.setting);
        }
        // The result names the file it read, whether or not the settings were accepted.
        EXPECT_EQ(result.file, file);
    }
    std::ofstream(file) << settingsText(q("127.0.0.1:8080"), q("kvws.example.test"), q(key), q(iv));
    const kvws::ServiceSettings settings = kvws::loadServiceSettings(file).settings.value();
    // Both URLs use the http scheme: the endpoint is built from endpointHost, the namespace from
    // namespaceHost. The SOAP action is the namespace followed by getSoftware.
    EXPECT_EQ(settings.endpointURL(), "http://127.0.0.1:8080/kvws/kvws.asmx");
    EXPECT_EQ(settings.methodNamespaceURI(), "http://kvws.example.test/kvws/");
    EXPECT_EQ(settings.soapAction(), "http://kvws.example.test/kvws/getSoftware");
    EXPECT_EQ(infotest::hex(std::vector<std::uint8_t>(settings.payloadKey.begin(), settings.payloadKey.end())), key);
    // With no time-outs in the file, the connection time-out is 10 seconds and the total is 30.
    EXPECT_EQ(settings.connectTimeoutSeconds, 10);
    EXPECT_EQ(settings.totalTimeoutSeconds, 30);
    // A missing file gives a result without settings, not an exception.
    EXPECT_FALSE(kvws::loadServiceSettings(dir.path() / "missing.json").settings.has_value());
}

// When the environment variable is unset, the settings file is Settings.json in the given
// resources folder. When it is set, its value is used as the path unchanged.
TEST(Settings, TheEnvironmentNamesAnotherFile)
{
    {
        const ScopedEnvironment unset(kvws::kSettingsEnvironmentVariable, nullptr);
        EXPECT_EQ(kvws::settingsFile("/app/Contents/Resources"), "/app/Contents/Resources/Settings.json");
    }
    const ScopedEnvironment set(kvws::kSettingsEnvironmentVariable, "/tmp/test-settings.json");
    EXPECT_EQ(kvws::settingsFile("/app/Contents/Resources"), "/tmp/test-settings.json");
}

TEST(Settings, TheShippedFileHasNoValuesOfTheService)
{
    // The settings file in the source resources must be rejected, and the problem must name
    // endpointHost.
    const kvws::SettingsResult shipped = kvws::loadServiceSettings(TSL_SOURCE_DIR "/resources/Newsvane/Settings.json");
    EXPECT_FALSE(shipped.settings.has_value());
    EXPECT_NE(shipped.problem.find("endpointHost"), std::string::npos);
}

TEST(StringTables, BothLanguagesHoldEveryKey)
{
    const std::filesystem::path resources = TSL_SOURCE_DIR "/resources/Newsvane";
    const LocalizedStrings english(resources, "en");
    const LocalizedStrings japanese(resources, "ja");
    for (const char *key : {"keyIllegalParameter", "keyNoInfoMessage", "keyGetInfoError", "keyNoServiceSetting",
             "windowTitle", "columnChecked", "columnDate", "columnTitle"}) {
        EXPECT_NE(english.localizedString(key), key);
        EXPECT_NE(japanese.localizedString(key), key);
        EXPECT_NE(english.localizedString(key), japanese.localizedString(key)) << key;
    }
    EXPECT_EQ(english.localizedString("noSuchKey"), "noSuchKey");
    // A language with no table falls back to the English texts. A folder that does not exist gives
    // back the bare keys.
    EXPECT_EQ(LocalizedStrings(resources, "fr").localizedString("keyNoInfoMessage"), english.localizedString("keyNoInfoMessage"));
    EXPECT_EQ(LocalizedStrings("/nonexistent", "en").localizedString("keyNoInfoMessage"), "keyNoInfoMessage");
}

// The cases show the order of precedence: LC_ALL, then LC_MESSAGES, then LANG. In the fourth case
// LC_ALL names German, which has no table, so the result is English even though LC_MESSAGES names
// Japanese. Empty or absent values give English.
TEST(StringTables, LanguageFromTheMessageLocale)
{
    const struct {
        const char *all, *messages, *lang;
        const char *language;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "ja"},
        {"de_DE.UTF-8", "ja_JP.UTF-8", nullptr, "en"},
        {"", "", "", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const auto &c : cases) {
        // The three variables are restored at the end of each pass, in the reverse order of
        // setting.
        const ScopedEnvironment all("LC_ALL", c.all);
        const ScopedEnvironment messages("LC_MESSAGES", c.messages);
        const ScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(LocalizedStrings::preferredLanguage(), c.language);
    }
}

} // namespace
