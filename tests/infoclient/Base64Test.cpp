// The client's Base64 codec, checked against the coreutils `base64` tool (76-character lines).
#include <gtest/gtest.h>

#include "Base64/Base64EncDec.h"
#include "InfoclientTestSupport.h"

namespace {

using base64::Bytes;

// Deterministic bytes (i * 37 + 11) & 0xff: 11, 48, 85, .... Because 37 is odd, any 256
// consecutive indices give all 256 byte values once.
Bytes patternBytes(std::size_t length)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xff);
    return bytes;
}

// `base64 -w 76` breaks lines with "\n" and ends every non-empty text with one.
std::string asToolWrites(std::string encoded)
{
    // Rewrites the codec's "\r\n" breaks as "\n" and adds the final newline the tool writes; empty
    // input stays empty.
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // compare clamps at the end of the string, so a lone last character is never read past.
        if (encoded.compare(i, 2, "\r\n") == 0) {
            out += '\n';
            ++i;
        } else {
            out += encoded[i];
        }
    }
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out;
}

class Base64Lengths : public testing::TestWithParam<std::size_t> {};

TEST_P(Base64Lengths, EncodesAsTheToolDoesAndDecodesBack)
{
    const Bytes bytes = patternBytes(GetParam());
    const std::string encoded = base64::stringEncodedWithBase64(bytes);
    const infotest::ToolResult tool = infotest::runTool({"base64", "-w", "76"}, std::string(bytes.begin(), bytes.end()));
    ASSERT_EQ(tool.exitCode, 0);
    EXPECT_EQ(asToolWrites(encoded), tool.out);
    // Fewer than three characters are compared whole; a text ending in padding must not have a
    // break after it.
    EXPECT_NE(encoded.substr(encoded.size() >= 3 ? encoded.size() - 3 : 0), "=\r\n"); // never a break after padding
    EXPECT_EQ(base64::dataWithBase64String(encoded), bytes);
}

// 57 bytes fill exactly one 76-character line; 56 and 58 fall just short and just over, 114 fills
// two lines and 115 overflows them.
INSTANTIATE_TEST_SUITE_P(Lengths, Base64Lengths, testing::Values(0, 1, 2, 3, 55, 56, 57, 58, 114, 115, 200));

TEST(Base64Encoding, LineBreaksFollowTheSeventySixthCharacter)
{
    const struct {
        std::size_t bytes;
        // "76\r\n2==" reads as 76 data characters, a break, 2 data characters and two padding
        // signs.
        std::string shape; // runs of data characters, line breaks and padding
    } cases[] = {
        {57, "76\r\n"},
        {58, "76\r\n2=="},
        {114, "76\r\n76\r\n"},
        {56, "75="},
    };
    for (const auto &c : cases) {
        const std::string encoded = base64::stringEncodedWithBase64(patternBytes(c.bytes));
        std::string shape;
        std::size_t run = 0;
        // Runs one past the end so the last run is flushed at i == size.
        for (std::size_t i = 0; i <= encoded.size(); ++i) {
            const bool end = i == encoded.size();
            if (end || encoded[i] == '\r' || encoded[i] == '=') {
                if (run > 0)
                    shape += std::to_string(run);
                run = 0;
                if (end)
                    break;
                if (encoded[i] == '\r') {
                    shape += "\r\n";
                    // Skips the "\n" of the pair; the input is assumed to have no lone "\r".
                    ++i;
                } else {
                    shape += '=';
                }
            } else {
                ++run;
            }
        }
        EXPECT_EQ(shape, c.shape) << c.bytes << " bytes";
    }
    EXPECT_EQ(base64::stringEncodedWithBase64({}), "");
    EXPECT_EQ(base64::stringEncodedWithBase64({'M'}), "TQ==");
    EXPECT_EQ(base64::stringEncodedWithBase64({'M', 'a'}), "TWE=");
    EXPECT_EQ(base64::stringEncodedWithBase64({'M', 'a', 'n'}), "TWFu");
}

TEST(Base64Decoding, Rules)
{
    const struct {
        std::string text;
        // -2 is a sentinel resolved below; 0 and -1 are real lengths passed through.
        std::ptrdiff_t length; // -2: the text's own length
        Bytes bytes;
    } cases[] = {
        {"TWFu", -2, {'M', 'a', 'n'}},
        {"TW\r\nFu", -2, {'M', 'a', 'n'}},        // line breaks are skipped
        {"T W*F.u", -2, {'M', 'a', 'n'}},         // so is anything outside the alphabet
        {"TWE=", -2, {'M', 'a'}},                 // padding ends the text
        {"TWE", -2, {'M', 'a'}},                  // 3 characters: 2 bytes
        {"TQ", -2, {'M'}},                        // 2 characters: 1 byte
        {"T", -2, {}},                            // 1 character fills no byte
        {"TQ==TWFu", -2, {'M'}},                  // nothing after the first "="
        {"TWFuTWFu", 4, {'M', 'a', 'n'}},         // the length limits the read
        {"TWFu", 0, {}},
        {"TWFu", -1, {}},
        {"", -2, {}},
        {"////", -2, {0xff, 0xff, 0xff}},
        {"++++", -2, {0xfb, 0xef, 0xbe}},
    };
    for (const auto &c : cases) {
        const std::ptrdiff_t length = c.length == -2 ? static_cast<std::ptrdiff_t>(c.text.size()) : c.length;
        EXPECT_EQ(base64::dataWithBase64CString(c.text.c_str(), length), c.bytes) << c.text << " / " << length;
    }
    // The std::string form refuses non-ASCII bytes, while ASCII outside the alphabet is skipped,
    // as in the cases above.
    EXPECT_EQ(base64::dataWithBase64String("TWFu\xc3\xa9"), std::nullopt); // not ASCII
    EXPECT_EQ(base64::dataWithBase64String("TWFu"), (Bytes{'M', 'a', 'n'}));
}

TEST(Base64Decoding, AlphabetIndex)
{
    EXPECT_EQ(base64::indexOfBase64Char('A'), 0);
    EXPECT_EQ(base64::indexOfBase64Char('Z'), 25);
    EXPECT_EQ(base64::indexOfBase64Char('a'), 26);
    EXPECT_EQ(base64::indexOfBase64Char('0'), 52);
    EXPECT_EQ(base64::indexOfBase64Char('+'), 62);
    EXPECT_EQ(base64::indexOfBase64Char('/'), 63);
    EXPECT_EQ(base64::indexOfBase64Char('='), -1);
    EXPECT_EQ(base64::indexOfBase64Char('\n'), -1);
    EXPECT_EQ(base64::indexOfBase64Char('\0'), -1);
}

TEST(Base64Decoding, EveryLengthRoundTrips)
{
    // Up to 240 bytes, i.e. 320 characters: four full lines and a part, with every padding case.
    for (std::size_t length = 0; length <= 240; ++length) {
        const Bytes bytes = patternBytes(length);
        EXPECT_EQ(base64::dataWithBase64String(base64::stringEncodedWithBase64(bytes)), bytes) << length;
    }
}

} // namespace
