// Reading language files, choosing the language, and the tag lookups. Built once per frame
// variant; expectations that differ say so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/Exceptions.h"
#include "PluginUnderTest.h"
#include "LanguageSession.h"

namespace {

using namespace langtest;

// One table entry as a comparable triple; the defaulted equality compares section, tag and message
// in that order, so a whole table can be checked with one EXPECT_EQ.
struct Record {
    std::string section, tag, message;
    bool operator==(const Record &) const = default;
};

// Used by gtest when a comparison fails; the message goes through PrintToString so the CR and tab
// bytes the parser produces print escaped instead of breaking the output line.
std::ostream &operator<<(std::ostream &out, const Record &r)
{
    return out << "{" << r.section << " " << r.tag << " = " << testing::PrintToString(r.message) << "}";
}

// Copies the session's table in table order, so comparisons check order and count as well as
// content, and a duplicate tag shows up as two records.
std::vector<Record> Records(const Session &session)
{
    std::vector<Record> records;
    for (std::size_t i = 0; i < session.count(); ++i) {
        const LanguageEntry &e = session.entry(i);
        records.push_back({e.section, e.tag, e.message});
    }
    return records;
}

// The tools build keeps 511 bytes of a message and the layered build 255; the cases below derive
// their expectations from this value so one table serves both builds.
const std::size_t kMessageLimit = kToolsBuild ? 511 : 255;

struct ParserCase {
    const char *what;
    const char *language;
    std::string bytes;
    bool usable;
    std::vector<Record> records;
};

std::vector<ParserCase> ParserCases()
{
    // 570 characters exceed both message limits, and "<kA>=" plus this run is exactly 575
    // characters, the line length the continuation case relies on.
    const std::string longRun(570, 'x');
    const std::string hiragana = "\x82\xA0"; // one two-byte character of Japanese.tfd
    std::string japaneseRun;
    for (int i = 0; i < 285; ++i)
        japaneseRun += hiragana;
    // Rounds the limit down to an even byte count so a cut lands between two-byte characters: 255
    // keeps 254 bytes (127 characters), 511 keeps 510 (255 characters), both shorter than the
    // 570-byte run.
    const std::size_t japaneseKept = (kMessageLimit / 2) * 2;
    // "<k", the run and ">" give 63 and 64 characters; the 64-character tag's line is dropped
    // while the file stays usable.
    const std::string tag63 = "<k" + std::string(60, 'T') + ">";
    const std::string tag64 = "<k" + std::string(61, 'T') + ">";
    return {
        {"LF line ends", "ENGLISH", "<kA>=Alpha\n<kB>=Beta\n", true, {{"", "<kA>", "Alpha"}, {"", "<kB>", "Beta"}}},
        {"CR line ends", "ENGLISH", "<kA>=Alpha\r<kB>=Beta\r", true, {{"", "<kA>", "Alpha"}, {"", "<kB>", "Beta"}}},
        {"CR LF line ends drop the LF", "ENGLISH", "<kA>=Alpha\r\n<kB>=Beta\r\n", true,
         {{"", "<kA>", "Alpha"}, {"", "<kB>", "Beta"}}},
        {"the last line without a line end is lost", "ENGLISH", "<kA>=Alpha\n<kB>=Beta", true, {{"", "<kA>", "Alpha"}}},
        {"comments and other lines are skipped", "ENGLISH",
         "<!-- a comment -->\n<!--=not a tag\n plain text\n\n#<kX>=no\n<kA>=A\n", true, {{"", "<kA>", "A"}}},
        {"only four characters open a comment", "ENGLISH", "<!-x=1\n", true, {{"", "<!-x", "1"}}},
        {"sections apply to the tags below them", "ENGLISH",
         "<kA>=A\n[SHADOW_DIALOG]\n<kB>=B\n[OTHER] trailing text\n<kC>=C\n", true,
         {{"", "<kA>", "A"}, {"[SHADOW_DIALOG]", "<kB>", "B"}, {"[OTHER]", "<kC>", "C"}}},
        {"a section without a closing bracket keeps its line", "ENGLISH", "[OPEN\n<kA>=A\n", true,
         {{"[OPEN", "<kA>", "A"}}},
        {"a section too long for its field is cut", "ENGLISH", "[" + std::string(70, 'S') + "]\n<kA>=A\n", true,
         {{"[" + std::string(62, 'S'), "<kA>", "A"}}},
        {"the first equals sign splits", "ENGLISH", "<kA>=a=b\n<kB> = spaced \n", true,
         {{"", "<kA>", "a=b"}, {"", "<kB> ", " spaced "}}},
        {"an empty message adds no record", "ENGLISH", "<kA>=\n<kB>=B\n", true, {{"", "<kB>", "B"}}},
        {"a tag line without equals makes the file unusable", "ENGLISH", "<kA>=A\n<kB>\n<kC>=C\n", false, {}},
        {"escapes become CR and tab", "ENGLISH", "<kA>=one\\ntwo\\tthree\n<kB>=\\n\n<kC>=\\\\n\n", true,
         {{"", "<kA>", "one\rtwo\tthree"}, {"", "<kB>", "\r"}, {"", "<kC>", "\\\r"}}},
        {"duplicate tags are both kept", "ENGLISH", "<kA>=first\n<kA>=second\n", true,
         {{"", "<kA>", "first"}, {"", "<kA>", "second"}}},
        {"a tag of 63 characters fits, one of 64 is refused", "ENGLISH", tag63 + "=fits\n" + tag64 + "=refused\n", true,
         {{"", tag63, "fits"}}},
        {"long messages are cut", "ENGLISH", "<kA>=" + longRun + "\n", true,
         {{"", "<kA>", longRun.substr(0, kMessageLimit)}}},
        {"a line longer than 575 characters continues as the next line", "ENGLISH",
         "<kA>=" + longRun + "<kB>=B\n", true, {{"", "<kA>", longRun.substr(0, kMessageLimit)}, {"", "<kB>", "B"}}},
        {"cuts never split a two-byte character", "JAPANESE", "<kA>=" + japaneseRun + "\n", true,
         {{"", "<kA>", japaneseRun.substr(0, japaneseKept)}}},
        {"Western files become Mac OS Roman", "ENGLISH", "<kA>=Caf\xE9 \xA7\xA4\n", true,
         {{"", "<kA>", "Caf\x8E \xA4\xA4"}}},
        {"other languages keep their bytes", "JAPANESE", "<kA>=\x95\x5C\x8E\xA6\n", true,
         {{"", "<kA>", "\x95\x5C\x8E\xA6"}}},
        {"an empty file is unusable", "ENGLISH", "", false, {}},
        {"a file without any line end is unusable", "ENGLISH", "<kA>=A", false, {}},
    };
}

// Each case gets an empty folder, so no file from an earlier case can be picked up, and the file
// is written under the name the code itself maps the language to.
TEST(LanguageFile, ParserTable)
{
    for (auto &c : ParserCases()) {
        SCOPED_TRACE(c.what);
        fs::path folder = FreshFolder("parser");
        WriteFile(folder / "Language" / GetLangFileName(c.language), c.bytes);
        // The session must exist before loading, since it starts the host, acquires the suites and
        // sets the frame's plug-in reference the loader works from.
        Session session("en_US", folder / "Test.aip");
        EXPECT_EQ(LoadLanguageFile(c.language), c.usable);
        EXPECT_EQ(Records(session), c.records);
        // An unusable file must leave no table behind, even if some lines were read before the
        // fault.
        if (!c.usable) {
            EXPECT_EQ(Frame().languageTable, nullptr);
        }
    }
}

// A language file that cannot be read is unusable and the plug-in says so on standard error; a
// FIFO, a folder or a device in its place is never opened for reading, so the host cannot hang.
TEST(LanguageFile, UnreadableFilesAreReportedAndNeverBlock)
{
    const fs::path folder = FreshFolder(kToolsBuild ? "unreadable-tools" : "unreadable-layered");
    const fs::path file = folder / "Language" / GetLangFileName("ENGLISH");
    struct Case {
        const char *what;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"missing", [] {}, "No such file or directory"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"a folder", [&] { fs::create_directory(file); }, "not a regular file"},
        {"a device", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
    };
    // Removing first clears the FIFO, folder or link the previous case made, so each case starts
    // from a missing file.
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.make();
        Session session("en_US", folder / "Test.aip");
        // Capture has to start before the load so the report is caught; the check needs the full
        // path and the reason to appear together in one message.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadLanguageFile("ENGLISH"));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("language file " + file.string() + " cannot be read: " + c.reason), std::string::npos)
            << said;
    }
    // Leaves no FIFO or link in the temporary folder after the test.
    fs::remove_all(file);
}

// One locale, the files present in its Language folder, and what follows: the load result, the
// language the frame settles on and what Tag2Msg returns for the marker, which is the tag itself
// when no table is loaded.
struct FallbackCase {
    const char *locale;
    std::vector<std::pair<const char *, const char *>> files; // name, contents
    ASErr result;
    const char *languageName;
    const char *marker; // Tag2Msg("<kMarker>")
};

// Only an exact locale match picks a file: fr_CA and pt_BR fall back to English even with
// French.tfd or Portuguese.tfd present, an unusable file also falls back, and with nothing usable
// the result is an error, an empty language name and no table.
TEST(LanguageFile, FallbackTable)
{
    const char *english = "<kMarker>=English\n";
    // The literal is split because "\xE7a" would read as one longer hex escape; the expected
    // "Fran\x8D" "ais" below is split for the same reason.
    const char *french = "<kMarker>=Fran\xE7" "ais\n";
    const char *unusable = "<kMarker>=x\n<kBroken>\n";
    // The two builds spell the Chinese language names differently, and the frame reports its own
    // build's spelling.
    const char *simplified = kToolsBuild ? "SIMPLIFIEDCHINESE" : "SIMP_CHINESE";
    const char *traditional = kToolsBuild ? "TRADITIONALCHINESE" : "TRAD_CHINESE";
    const FallbackCase cases[] = {
        {"fr_FR", {{"French.tfd", french}, {"English.tfd", english}}, kNoErr, "FRENCH", "Fran\x8D" "ais"},
        {"fr_CA", {{"French.tfd", french}, {"English.tfd", english}}, kNoErr, "ENGLISH", "English"},
        {"en_GB", {{"English.tfd", english}}, kNoErr, "ENGLISH", "English"},
        {"pt_BR", {{"Portuguese.tfd", french}, {"English.tfd", english}}, kNoErr, "ENGLISH", "English"},
        {"fr_FR", {{"English.tfd", english}}, kNoErr, "ENGLISH", "English"},
        {"fr_FR", {{"French.tfd", unusable}, {"English.tfd", english}}, kNoErr, "ENGLISH", "English"},
        {"fr_FR", {}, kNoLanguageFileError, "", "<kMarker>"},
        {"fr_FR", {{"French.tfd", unusable}, {"English.tfd", unusable}}, kNoLanguageFileError, "", "<kMarker>"},
        {"ja_JP", {{"Japanese.tfd", "<kMarker>=\x95\x5C\x8E\xA6\n"}, {"English.tfd", english}}, kNoErr, "JAPANESE",
         "\x95\x5C\x8E\xA6"},
        {"ru_RU", {{"RussianMac.tfd", "<kMarker>=\x8F\xF0\n"}}, kNoErr, "RUSSIAN", "\x8F\xF0"},
        {"ko_KR", {{"Korean.tfd", "<kMarker>=\xC7\xD1\n"}}, kNoErr, "KOREAN", "\xC7\xD1"},
        {"zh_CN", {{"SimplifiedChinese.tfd", "<kMarker>=\xD6\xD0\n"}}, kNoErr, simplified, "\xD6\xD0"},
        {"zh_TW", {{"TraditionalChinese.tfd", "<kMarker>=\xA4\xA4\n"}}, kNoErr, traditional, "\xA4\xA4"},
        {"de_DE", {{"German.tfd", "<kMarker>=Deutsch\n"}}, kNoErr, "GERMAN", "Deutsch"},
        {"it_IT", {{"Italian.tfd", "<kMarker>=Italiano\n"}}, kNoErr, "ITALIAN", "Italiano"},
        {"es_ES", {{"Spanish.tfd", "<kMarker>=Espa\xF1ol\n"}}, kNoErr, "SPANISH", "Espa\x96ol"},
        {"pt_PT", {{"Portuguese.tfd", "<kMarker>=Portugu\xEAs\n"}}, kNoErr, "PORTUGUESE", "Portugu\x90s"},
    };
    for (auto &c : cases) {
        // Locales repeat across cases, so the file count tells which fr_FR case failed.
        SCOPED_TRACE(std::string(c.locale) + " with " + std::to_string(c.files.size()) + " files");
        fs::path folder = FreshFolder("fallback");
        for (auto &[name, contents] : c.files)
            WriteFile(folder / "Language" / name, contents);
        Session session(c.locale, folder / "Test.aip");
        EXPECT_EQ(LoadLanguage(), c.result);
        EXPECT_STREQ(Frame().languageName, c.languageName);
        EXPECT_STREQ(Tag2Msg("<kMarker>"), c.marker);
        // A failed load must clear the table and its count, not keep one from a partly read file.
        if (c.result != kNoErr) {
            EXPECT_EQ(Frame().languageTable, nullptr);
            EXPECT_EQ(session.count(), 0u);
        }
    }
}

TEST(LanguageFile, NonAsciiInstallFolders)
{
    struct Case {
        const char *locale;
        const char *folder; // UTF-8
        bool loads;
    };
    // The path goes through the platform encoding of the host's language and back, so a folder
    // name that encoding cannot hold leaves the plug-in without its language.
    const Case cases[] = {
        {"fr_FR", "Modules Jos\xC3\xA9", true},
        {"ja_JP", "\xE3\x83\x97\xE3\x83\xA9\xE3\x82\xB0\xE3\x82\xA4\xE3\x83\xB3", true},
        {"en_US", "\xE3\x83\x97\xE3\x83\xA9\xE3\x82\xB0", false},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.folder);
        // FreshFolder made a Language folder only in its own folder, so the non-ASCII install
        // folder needs one of its own.
        fs::path folder = FreshFolder("install") / c.folder;
        fs::create_directories(folder / "Language");
        // All three files are present, so when a case fails to load the cause is the path, not a
        // missing file.
        WriteFile(folder / "Language" / "English.tfd", "<kMarker>=found\n");
        WriteFile(folder / "Language" / "French.tfd", "<kMarker>=found\n");
        WriteFile(folder / "Language" / "Japanese.tfd", "<kMarker>=found\n");
        Session session(c.locale, folder / "Test.aip");
        EXPECT_EQ(LoadLanguage(), c.loads ? kNoErr : kNoLanguageFileError);
        EXPECT_STREQ(Tag2Msg("<kMarker>"), c.loads ? "found" : "<kMarker>");
    }
}

// GetLanguagePath joins the bundle's folder, "Language" and the mapped file name; an unknown
// language and an 8-byte buffer too small for the path both give kNoLanguageFileError.
TEST(LanguageFile, PathAndFileNames)
{
    fs::path folder = FreshFolder("paths");
    Session session("en_US", folder / "Test.aip");
    char path[kLanguagePathSize];
    ASSERT_EQ(GetLanguagePath("RUSSIAN", path, sizeof path), kNoErr);
    EXPECT_EQ(std::string(path), (folder / "Language" / "RussianMac.tfd").string());
    EXPECT_EQ(GetLanguagePath("KLINGON", path, sizeof path), kNoLanguageFileError);
    char small[8];
    EXPECT_EQ(GetLanguagePath("ENGLISH", small, sizeof small), kNoLanguageFileError);

    // The name lookup is exact: the other build's Chinese spelling and a lower-case name map to an
    // empty file name.
    EXPECT_STREQ(GetLangFileName("TRADITIONALCHINESE"), kToolsBuild ? "TraditionalChinese.tfd" : "");
    EXPECT_STREQ(GetLangFileName("TRAD_CHINESE"), kToolsBuild ? "" : "TraditionalChinese.tfd");
    EXPECT_STREQ(GetLangFileName("KOREAN"), "Korean.tfd");
    EXPECT_STREQ(GetLangFileName("english"), "");
}

TEST(LanguageFile, DelimiterAndLines)
{
    fs::path file = FreshFolder("lines") / "lines.txt";
    struct Case {
        std::string bytes;
        int delimiter;
    };
    // For CR LF the delimiter is CR, the first line-end byte; with no line end, or an empty file,
    // it is 0; in every case the file is left rewound to its start.
    const Case cases[] = {{"ab\ncd\r", '\n'}, {"ab\r\ncd", '\r'}, {"abc", 0}, {"", 0}};
    for (auto &c : cases) {
        WriteFile(file, c.bytes);
        std::FILE *f = std::fopen(file.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(GetDelimiterChar(f), c.delimiter) << c.bytes;
        EXPECT_EQ(std::ftell(f), 0) << "rewound";
        std::fclose(f);
    }

    // Reading CR LF text with CR as delimiter: the LF after each CR is dropped rather than
    // starting the next line, the empty line yields "", and "last", lacking a line end, is never
    // returned.
    WriteFile(file, "one\r\ntwo\r\n\r\nlast");
    std::FILE *f = std::fopen(file.c_str(), "rb");
    char line[kLanguageLineSize];
    std::vector<std::string> lines;
    while (Get1Line(line, f, '\r'))
        lines.push_back(line);
    std::fclose(f);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", ""}));
}

TEST(LanguageFile, ConvertRomanFollowsMacOSRoman)
{
    // Characters Mac OS Roman lacks keep their byte, and so does the yen sign.
    const std::string unchanged = "\xA4\xA5\xA6\xAD\xB2\xB3\xB9\xBC\xBD\xBE\xD0\xD7\xDD\xDE\xF0\xFD\xFE";
    // Every byte from 0x20 to 0xFF except 0x7F, so one in-place conversion covers the whole upper
    // half; the zero byte is left out because the text is a C string.
    std::string line;
    for (int b = 0x20; b <= 0xFF; ++b)
        if (b != 0x7F)
            line += char(b);
    std::string converted = line;
    ConvertRoman("FRENCH", converted.data());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto from = static_cast<unsigned char>(line[i]);
        const std::string byte(1, line[i]);
        std::string expected;
        // Bytes below 0xA0 are expected unchanged; the rest must match glibc's ISO-8859-1 to
        // MACINTOSH mapping, so é (0xE9) becomes 0x8E.
        if (from < 0xA0 || unchanged.find(line[i]) != std::string::npos)
            expected = byte;
        else
            expected = Iconv(byte, "ISO-8859-1", "MACINTOSH");
        EXPECT_EQ(std::string(1, converted[i]), expected) << std::hex << int(from);
    }

    struct NameCase {
        const char *name;
        bool converts;
    };
    // The Chinese spelling of the other build is not recognised as a non-Roman language, so it is
    // converted like a Western one.
    const NameCase names[] = {
        {"ENGLISH", true}, {"PORTUGUESE", true}, {"JAPANESE", false}, {"KOREAN", false}, {"RUSSIAN", false},
        {"SIMPLIFIEDCHINESE", !kToolsBuild}, {"SIMP_CHINESE", kToolsBuild}, {"TRAD_CHINESE", kToolsBuild},
    };
    for (auto &n : names) {
        char text[] = "\xE9";
        ConvertRoman(n.name, text);
        EXPECT_EQ(text[0] == '\x8E', n.converts) << n.name;
    }
    // An empty string must stay empty and terminated.
    char empty[] = "";
    ConvertRoman("ENGLISH", empty);
    EXPECT_STREQ(empty, "");
}

TEST(LanguageFile, Lookups)
{
    fs::path folder = FreshFolder("lookups");
    WriteFile(folder / "Language" / "Japanese.tfd",
              "<kA>=first\n<kA>=second\n<kRound>=\x83\x89\x83\x45\x83\x93\x83\x68\n"
              "[SHADOW_DIALOG]\n<kMiter>=Miter\n<kRound>=Round\n<kSame>=Miter\n<kB>=b\n");
    Session session("ja_JP", folder / "Test.aip");
    ASSERT_EQ(LoadLanguage(), kNoErr);

    // With a repeated tag the first message wins.
    EXPECT_STREQ(Tag2Msg("<kA>"), "first");
    EXPECT_STREQ(Tag2Msg("<kRound>"), "\x83\x89\x83\x45\x83\x93\x83\x68");
    // An unknown tag comes back as the tag itself.
    EXPECT_STREQ(Tag2Msg("<kMissing>"), "<kMissing>");
    const char *found = Tag2Msg("<kB>");
    // The pointer returned is the table entry's own storage, the last entry being <kB>.
    EXPECT_EQ(found, session.entry(session.count() - 1).message) << "points into the table";

    // The search is confined to the section: "Round" finds the <kRound> under [SHADOW_DIALOG], not
    // the earlier one, and "Miter" finds <kMiter>, the first of two tags sharing that text.
    EXPECT_STREQ(Msg2Tag("[SHADOW_DIALOG]", "Round"), "<kRound>");
    EXPECT_STREQ(Msg2Tag("[SHADOW_DIALOG]", "Miter"), "<kMiter>");
    // An empty section matches the entries before any section line; an unknown section or text
    // returns the message unchanged.
    EXPECT_STREQ(Msg2Tag("", "first"), "<kA>");
    EXPECT_STREQ(Msg2Tag("[OTHER]", "Round"), "Round");
    EXPECT_STREQ(Msg2Tag("[SHADOW_DIALOG]", "none"), "none");

    // Each argument is first looked up as a tag and its message compared; an argument that is no
    // tag is compared as it stands, as "Round" is below.
    EXPECT_EQ(CnvStrCmp("<kMiter>", "<kSame>"), 0);
    EXPECT_LT(CnvStrCmp("<kMiter>", "<kRound>"), 0);
    EXPECT_GT(CnvStrCmp("<kA>", "<kB>"), 0) << "'f' > 'b'";
    EXPECT_GT(CnvStrCmp("<kRound>", "Round"), 0) << "bytes compare unsigned";

    // The copy keeps at most size minus one bytes and returns the destination: four bytes give
    // "fir", three bytes give the one whole two-byte character that fits, and an unknown tag
    // copies the tag itself, cut the same way.
    char buffer[kLanguageMessageSize];
    EXPECT_STREQ(CnvStrCpy(buffer, "<kA>", sizeof buffer), "first");
    char small[4];
    EXPECT_STREQ(CnvStrCpy(small, "<kA>", sizeof small), "fir");
    char three[3];
    EXPECT_STREQ(CnvStrCpy(three, "<kRound>", sizeof three), "\x83\x89") << "whole characters only";
    EXPECT_STREQ(CnvStrCpy(small, "<kNone>", sizeof small), "<kN");
}

// The argument string has one letter per argument, i, f or s; a message matches only when its
// conversions agree in number, kind and order.
TEST(LanguageFile, MessageConversions)
{
    struct Case {
        const char *message;
        const char *arguments;
        bool matches;
    };
    // %% is literal and l is accepted with f, but %ld, %n, an asterisk width, L and a trailing
    // percent sign are refused, as is the right pair of kinds in the wrong order.
    const Case cases[] = {
        {"An error occurred. (Code: %d)", "i", true},
        {"%d", "", false},
        {"no conversions", "i", false},
        {"100%% done", "", true},
        {"width %.1f mm", "f", true},
        {"%5.2lf", "f", true},
        {"%s (%d / %d) ", "sii", true},
        {"%x %X %u", "iii", true},
        {"%ld", "i", false},
        {"%n", "", false},
        {"%*d", "i", false},
        {"%Lf", "f", false},
        {"trailing %", "", false},
        {"%d %f", "fi", false},
    };
    for (auto &c : cases)
        EXPECT_EQ(MessageHasConversions(c.message, c.arguments), c.matches) << c.message;
}

// The shipped files, read by this build: every message arrives whole and unchanged, whatever
// the file's encoding (a two-byte character whose second byte is a backslash must not turn into
// an escape).
TEST(LanguageFile, ShippedFilesLoadInEveryLanguage)
{
    struct Case {
        const char *locale;
        const char *name;
        const char *file;
        const char *fileEncoding;
        const char *tableEncoding; // of the messages once read
    };
    const Case cases[] = {
        {"en_US", "ENGLISH", "English.tfd", "ISO-8859-1", "MACINTOSH"},
        {"fr_FR", "FRENCH", "French.tfd", "ISO-8859-1", "MACINTOSH"},
        {"de_DE", "GERMAN", "German.tfd", "ISO-8859-1", "MACINTOSH"},
        {"it_IT", "ITALIAN", "Italian.tfd", "ISO-8859-1", "MACINTOSH"},
        {"es_ES", "SPANISH", "Spanish.tfd", "ISO-8859-1", "MACINTOSH"},
        {"pt_PT", "PORTUGUESE", "Portuguese.tfd", "ISO-8859-1", "MACINTOSH"},
        {"ru_RU", "RUSSIAN", "RussianMac.tfd", "MAC-CYRILLIC", "MAC-CYRILLIC"},
        {"ja_JP", "JAPANESE", "Japanese.tfd", "CP932", "CP932"},
        {"ko_KR", "KOREAN", "Korean.tfd", "EUC-KR", "EUC-KR"},
        {"zh_CN", kToolsBuild ? "SIMPLIFIEDCHINESE" : "SIMP_CHINESE", "SimplifiedChinese.tfd", "GB2312", "GB2312"},
        {"zh_TW", kToolsBuild ? "TRADITIONALCHINESE" : "TRAD_CHINESE", "TraditionalChinese.tfd", "BIG5", "BIG5"},
    };
    // Each build's test program reads the shipped files from its own copy of the plug-ins folder.
    const fs::path folder = fs::path(TSL_TEST_PLUGINS_DIR) / (kToolsBuild ? "tools" : "layered");
    for (auto &c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(folder / "Language" / c.file, std::ios::binary);
        ASSERT_TRUE(in) << "copied beside the test bundles";
        std::map<std::string, std::string> expected;
        std::size_t tagLines = 0;
        // The expected messages come from the shipped file itself: comment lines, blank lines and
        // section lines are skipped and each tag line counted.
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("<!--", 0) == 0 || line.empty() || line[0] != '<')
                continue;
            ++tagLines;
            const std::size_t equals = line.find('=');
            // Decoding happens before the escapes are replaced, so a backslash that is the second
            // byte of a two-byte character is already part of a decoded character and cannot match
            // "\\n" or "\\t".
            std::string text = Iconv(line.substr(equals + 1), c.fileEncoding);
            for (auto [from, to] : {std::pair{"\\n", "\r"}, std::pair{"\\t", "\t"}})
                for (std::size_t at; (at = text.find(from)) != std::string::npos;)
                    text.replace(at, 2, to);
            // emplace keeps the first message of a repeated tag, as Tag2Msg does.
            expected.emplace(line.substr(0, equals), text);
        }

        Session session(c.locale, folder / "Test.aip");
        ASSERT_EQ(LoadLanguage(), kNoErr);
        EXPECT_STREQ(Frame().languageName, c.name);
        // Every tag line must become exactly one entry, none dropped for length or by the escape
        // handling.
        EXPECT_EQ(session.count(), tagLines);
        for (std::size_t i = 0; i < session.count(); ++i) {
            const LanguageEntry &e = session.entry(i);
            // The table's bytes are decoded from the table's encoding, Mac OS Roman for the
            // Western files after conversion, and must equal the file's decoded message exactly; a
            // tag missing from the expected map compares against an empty string.
            EXPECT_EQ(Iconv(e.message, c.tableEncoding), expected[e.tag]) << e.tag;
        }
    }
}

} // namespace
