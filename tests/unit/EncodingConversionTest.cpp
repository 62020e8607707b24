// The frame's text conversion and the host's Unicode strings, per user-interface locale. Built
// once per frame variant: both convert every language with its own Mac encoding.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIUnicodeString.h"
#include "hostapi/ai/FilePath.h"
#include "hostapi/ai/Locale.h"
#include "hostapi/ai/UnicodeString.h"
#include "PluginUnderTest.h"
#include "LanguageSession.h"
#include "platform/textencoding/TextEncoding.h"

namespace {

using namespace langtest;

// One case under the named locale: utf8 converted to the platform encoding must give platform, and
// platform converted back must give utf8 again.
struct RoundTrip {
    const char *locale;
    std::string utf8;
    std::string platform; // empty: the conversion fails in this build
};

// Each case opens its own Session, so the platform encoding follows that session's locale. The
// same cafe text converts under en_US and fr_CA but is unmappable under ja_JP and ko_KR. The last
// case is the empty text, which converts both ways.
TEST(ConvertText, RoundTripsPerLanguage)
{
    const std::string cafe = "Caf\xC3\xA9", cafeRoman = "Caf\x8E";
    const std::string hyouji = "\xE8\xA1\xA8\xE7\xA4\xBA";
    const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8";
    const std::string zhongwen = "\xE4\xB8\xAD\xE6\x96\x87";
    const std::string hanguk = "\xED\x95\x9C\xEA\xB5\xAD";
    const RoundTrip cases[] = {
        {"en_US", cafe, cafeRoman},
        {"de_DE", "\xC3\xA4\xC3\x9F", "\x8A\xA7"},
        {"ja_JP", hyouji, "\x95\x5C\x8E\xA6"},
        {"ja_JP", cafe, ""},
        {"ru_RU", privet, "\x8F\xF0\xE8"},
        {"zh_CN", zhongwen, "\xD6\xD0\xCE\xC4"},
        {"zh_TW", zhongwen, "\xA4\xA4\xA4\xE5"},
        {"ko_KR", hanguk, "\xC7\xD1\xB1\xB9"},
        {"ko_KR", cafe, ""},
        {"fr_CA", cafe, cafeRoman},
        {"en_US", "", ""},
    };
    fs::path folder = FreshFolder("convert");
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.utf8);
        Session session(c.locale, folder / "Test.aip");
        char platform[kConvertTextBufferSize];
        const ASErr toPlatform = ConvertText(kConvertToPlatform, c.utf8.c_str(), platform, sizeof platform);
        // The empty-text case has an empty platform but is not treated as a failure, so it runs
        // the full round trip.
        if (c.platform.empty() && !c.utf8.empty()) {
            EXPECT_EQ(toPlatform, textencoding::kUnmappableElement);
            // A failed conversion leaves the output as an empty string, never partly written.
            EXPECT_STREQ(platform, "");
            continue;
        }
        ASSERT_EQ(toPlatform, kNoErr);
        EXPECT_EQ(std::string(platform), c.platform);
        char back[kConvertTextBufferSize];
        ASSERT_EQ(ConvertText(kConvertToUTF8, platform, back, sizeof back), kNoErr);
        EXPECT_EQ(std::string(back), c.utf8);
    }
}

TEST(ConvertText, Failures)
{
    Session session("ja_JP", FreshFolder("convert-failures") / "Test.aip");
    char out[kConvertTextBufferSize];
    // The result and its terminating zero must fit 1024 bytes.
    EXPECT_EQ(ConvertText(kConvertToPlatform, std::string(1023, 'a').c_str(), out, sizeof out), kNoErr);
    EXPECT_EQ(std::strlen(out), 1023u);
    // One character more than fits is refused with kOutputBufferFull rather than cut short.
    EXPECT_EQ(ConvertText(kConvertToPlatform, std::string(1024, 'a').c_str(), out, sizeof out),
              textencoding::kOutputBufferFull);
    // A caller's buffer too small for the result: nothing is cut, the output is left empty.
    char small[4];
    EXPECT_EQ(ConvertText(kConvertToPlatform, "\xE8\xA1\xA8\xE7\xA4\xBA", small, sizeof small),
              textencoding::kOutputBufferFull);
    EXPECT_STREQ(small, "");
    // Malformed input is reported as kUnmappableElement in either direction.
    EXPECT_EQ(ConvertText(kConvertToPlatform, "\xE8(", out, sizeof out), textencoding::kUnmappableElement);
    EXPECT_EQ(ConvertText(kConvertToUTF8, "\x81", out, sizeof out), textencoding::kUnmappableElement);
    // Any value but 0 converts to UTF-8.
    ASSERT_EQ(ConvertText(7, "\x95\x5C", out, sizeof out), kNoErr);
    EXPECT_STREQ(out, "\xE8\xA1\xA8");
}

// Loading English.tfd sets the frame's language name to ENGLISH, yet conversion still uses the
// ja_JP session's encoding. The encoding follows the host's locale, not the loaded language file.
TEST(ConvertText, UsesTheHostsLanguageNotTheLoadedFile)
{
    fs::path folder = FreshFolder("convert-language");
    WriteFile(folder / "Language" / "English.tfd", "<kA>=A\n");
    Session session("ja_JP", folder / "Test.aip");
    ASSERT_EQ(LoadLanguage(), kNoErr);
    EXPECT_STREQ(Frame().languageName, "ENGLISH");
    char out[16];
    ASSERT_EQ(ConvertText(kConvertToPlatform, "\xE8\xA1\xA8", out, sizeof out), kNoErr);
    EXPECT_STREQ(out, "\x95\x5C");
}

TEST(ConvertText, MyOpenTakesPlatformEncodedPaths)
{
    // The folder name is stored as UTF-8 on disk, but MyOpen is handed the path in the platform
    // encoding and still finds the file. A byte that cannot be converted makes MyOpen return
    // nullptr.
    fs::path folder = FreshFolder("convert-open") / "\xE8\xA1\xA8";
    fs::create_directories(folder);
    WriteFile(folder / "file.txt", "x");
    Session session("ja_JP", folder / "Test.aip");
    char platform[kConvertTextBufferSize];
    ASSERT_EQ(ConvertText(kConvertToPlatform, (folder / "file.txt").c_str(), platform, sizeof platform), kNoErr);
    std::FILE *file = MyOpen(platform, "rt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), 'x');
    std::fclose(file);
    EXPECT_EQ(MyOpen("\x81", "rt"), nullptr);
}

TEST(ConvertText, MyGetFullPath)
{
    Session session("ja_JP", FreshFolder("full-path") / "Test.aip");
    SPPlatformFileReference reference{};
    std::strcpy(reference.path, "/opt/\xE8\xA1\xA8/Test.aip");
    char destination[kConvertTextBufferSize];
    // Protect runs the lambda and returns kNoErr, or the error raised inside it; the converted
    // path lands in destination.
    EXPECT_EQ(Protect([&] { MyGetFullPath(reference, destination, sizeof destination); }), kNoErr);
    EXPECT_STREQ(destination, "/opt/\x95\x5C/Test.aip");

    // An 8-byte destination cannot hold the converted path. MyGetFullPath raises kOutputBufferFull
    // instead of returning and leaves destination empty.
    char small[8];
    bool continued = false;
    EXPECT_EQ(Protect([&] {
                  MyGetFullPath(reference, small, sizeof small);
                  continued = true;
              }),
              textencoding::kOutputBufferFull);
    EXPECT_FALSE(continued) << "the failure is raised";
    EXPECT_STREQ(small, "");
}

TEST(HostStrings, LocaleIsTheHostsSettingNotTheProcessLocale)
{
    Session session("ja_JP", FreshFolder("locale") / "Test.aip");
    // The process locale is saved and restored so tests after this one keep theirs. Setting it to
    // C shows that the reported ja_JP comes from the session.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    std::string name;
    EXPECT_EQ(ai::Locale::GetUserInterfaceName(name), kNoErr);
    EXPECT_EQ(name, "ja_JP");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(HostStrings, UnicodeStringConvertsThroughTheHost)
{
    Session session("ru_RU", FreshFolder("unicode") / "Test.aip");
    const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8";
    std::string platform;
    ASSERT_EQ(ai::UnicodeString::FromUTF8(privet).as_Platform(platform), kNoErr);
    EXPECT_EQ(platform, "\x8F\xF0\xE8") << "the host's platform encoding follows its locale in every build";
    ai::UnicodeString back;
    ASSERT_EQ(ai::UnicodeString::FromPlatform(platform, back), kNoErr);
    EXPECT_EQ(back.as_UTF8(), privet);
    EXPECT_EQ(ai::UnicodeString::FromUTF8("\xE8\xA1\xA8").as_Platform(platform), kAITextConversionError);

    // The suite's two-call protocol: ask the length, then convert into a buffer that fits.
    std::size_t needed = 0;
    // A null buffer of size 0 only reports the needed length, 3 bytes for privet.
    EXPECT_EQ(sAIUnicodeString->UTF8ToPlatform(privet.data(), privet.size(), nullptr, 0, &needed), kNoErr);
    EXPECT_EQ(needed, 3u);
    char buffer[3];
    // A buffer of exactly the reported 3 bytes is still refused with kSPBadParameterError.
    EXPECT_EQ(sAIUnicodeString->UTF8ToPlatform(privet.data(), privet.size(), buffer, sizeof buffer, &needed),
              kSPBadParameterError);
    // A null source with a nonzero length is a bad parameter even when only the length is asked
    // for.
    EXPECT_EQ(sAIUnicodeString->PlatformToUTF8(nullptr, 2, nullptr, 0, &needed), kSPBadParameterError);

    SPPlatformFileReference reference{};
    std::strcpy(reference.path, "/opt/plug-ins/Test.aip");
    // An ASCII file reference comes back unchanged as UTF-8 through FilePath's full path.
    EXPECT_EQ(ai::FilePath(reference).GetFullPath().as_UTF8(), "/opt/plug-ins/Test.aip");
}

} // namespace
