// The text-encoding conversion stand-in: known byte sequences of each Mac encoding, the
// converter's failures and the platform encoding chosen for a locale.
#include <gtest/gtest.h>

#include <string>

#include "platform/textencoding/TextEncoding.h"

namespace {

using namespace textencoding;

// Builds an encoding of the given base with the default variant and format, so each row below
// needs to name only its base.
Encoding Mac(Base base)
{
    return CreateEncoding(base, kDefaultVariant, kDefaultFormat);
}

// The Unicode side of every conversion in this file: the default Unicode base in UTF-8 format.
Encoding UTF8()
{
    return CreateEncoding(kUnicodeDefault, kDefaultVariant, kUTF8Format);
}

TEST(TextEncoding, KnownBytesRoundTrip)
{
    struct Case {
        Base base;
        std::string utf8;
        std::string mac;
    };
    // Each row pairs UTF-8 text with the exact bytes expected in that base. The two kMacChinese
    // rows share their UTF-8 text, so the two bases must give different bytes for the same input.
    const Case cases[] = {
        {kMacRoman, "Caf\xC3\xA9 \xC3\xB1 \xE2\x80\xA0", "Caf\x8E \x96 \xA0"},
        {kMacJapanese, "\xE8\xA1\xA8\xE7\xA4\xBA\xEF\xBD\xB1", "\x95\x5C\x8E\xA6\xB1"},
        {kMacCyrillic, "\xD0\x9F\xD1\x80\xD0\xB8", "\x8F\xF0\xE8"},
        {kMacChineseSimp, "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},
        {kMacChineseTrad, "\xE4\xB8\xAD\xE6\x96\x87", "\xA4\xA4\xA4\xE5"},
        {kMacKorean, "\xED\x95\x9C\xEA\xB5\xAD", "\xC7\xD1\xB1\xB9"},
    };
    for (auto &c : cases) {
        // Labels any failure with the encoding's iconv name, so a failing row can be told apart
        // from the others.
        SCOPED_TRACE(IconvName(Mac(c.base)));
        std::string mac, back;
        // Checking the forward output against fixed bytes, and not only the round trip, catches a
        // pair of conversions that undo each other but are both wrong.
        EXPECT_EQ(ConvertString(c.utf8, UTF8(), Mac(c.base), &mac), kNoError);
        EXPECT_EQ(mac, c.mac);
        EXPECT_EQ(ConvertString(mac, Mac(c.base), UTF8(), &back), kNoError);
        EXPECT_EQ(back, c.utf8);
    }
}

TEST(TextEncoding, Failures)
{
    // out starts non-empty so the check after the three failures shows that failed conversions
    // leave the output string as it was.
    std::string out = "kept";
    // Japanese text has no Mac Roman form; a lone lead byte is no CP932 text.
    EXPECT_EQ(ConvertString("\xE8\xA1\xA8", UTF8(), Mac(kMacRoman), &out), kUnmappableElement);
    EXPECT_EQ(ConvertString(std::string("\x81\0", 2), Mac(kMacJapanese), UTF8(), &out), kUnmappableElement);
    // A truncated sequence gets kIncompleteElement, a result distinct from the unmappable cases
    // above.
    EXPECT_EQ(ConvertString("\xC3", UTF8(), Mac(kMacRoman), &out), kIncompleteElement);
    EXPECT_EQ(out, "kept");

    Converter *converter = nullptr;
    EXPECT_EQ(CreateConverter(Mac(Base(4)), UTF8(), &converter), kUnsupportedEncoding);
    // A failed creation leaves the out pointer null.
    EXPECT_EQ(converter, nullptr);
    // A variant other than the default is refused, just as an unsupported base is.
    EXPECT_EQ(CreateConverter(CreateEncoding(kMacRoman, 1, kDefaultFormat), UTF8(), &converter), kUnsupportedEncoding);

    ASSERT_EQ(CreateConverter(UTF8(), Mac(kMacRoman), &converter), kNoError);
    char small[4];
    std::size_t read = 0, written = 0;
    // Six single-byte characters into a four-byte buffer: conversion stops when the buffer is
    // full, with read and written both 4, one output byte per input byte.
    EXPECT_EQ(Convert(converter, "abcdef", 6, &read, small, sizeof small, &written), kOutputBufferFull);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(written, 4u);
    EXPECT_EQ(Convert(nullptr, "a", 1, &read, small, sizeof small, &written), kBadParameter);
    DisposeConverter(converter);
}

TEST(TextEncoding, PlatformEncodingOfLocales)
{
    struct Case {
        const char *locale;
        Base base;
    };
    const Case cases[] = {
        {"ja_JP", kMacJapanese},   {"ru_RU", kMacCyrillic}, {"zh_CN", kMacChineseSimp},
        {"zh_TW", kMacChineseTrad}, {"zh_HK", kMacChineseTrad}, {"en_US", kMacRoman},
        {"fr_CA", kMacRoman},       {"ko_KR", kMacKorean},   {"", kMacRoman},
    };
    // Both Chinese Hong Kong and Taiwan locales expect the traditional base, while the English and
    // French rows expect kMacRoman.
    for (auto &c : cases)
        EXPECT_EQ(PlatformBaseForLocale(c.locale), c.base) << c.locale;
}

} // namespace
