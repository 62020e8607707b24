/*
 * Encodes bytes as Base64 text broken into 76-character lines, and decodes such text back.
 * Encoding first builds the unbroken characters, four per three-byte group, then inserts the
 * breaks. Decoding gathers six bits per alphabet character and emits three bytes per four
 * characters, skipping everything else.
 */
#include "Base64EncDec.h"

namespace base64 {
namespace {

constexpr char s_cBase64Tbl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';

// The characters without line breaks: 4 per group of 3 bytes, the last group padded.
std::string encodeGroups(const Bytes &bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes count as zero: for the single byte 0x4D the group is 0x4D0000, whose top
        // two six-bit fields 19 and 16 give "TQ", and two pads follow.
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16)
            | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0u) | (left > 2 ? std::uint32_t{bytes[i + 2]} : 0u);
        out += s_cBase64Tbl[(group >> 18) & 0x3f];
        out += s_cBase64Tbl[(group >> 12) & 0x3f];
        out += left > 1 ? s_cBase64Tbl[(group >> 6) & 0x3f] : kPad;
        out += left > 2 ? s_cBase64Tbl[group & 0x3f] : kPad;
    }
    return out;
}

} // namespace

std::string stringEncodedWithBase64(const Bytes &bytes)
{
    const std::string characters = encodeGroups(bytes);
    std::string out;
    // Reserves two characters for the break after each full 76-character line.
    out.reserve(characters.size() + characters.size() / kLineLength * 2);
    int column = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        out += characters[i];
        if (++column < kLineLength)
            continue;
        column = 0;
        // A break follows every 76th character, but the text never ends with a break after its
        // padding.
        const bool lastPadding = characters[i] == kPad && i + 1 == characters.size();
        // So 56 bytes, whose 76th and last character is "=", end without a break, while 57 bytes,
        // 76 characters without padding, end with one.
        if (!lastPadding)
            out += "\r\n";
    }
    return out;
}

std::optional<Bytes> dataWithBase64String(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x7f)
            return std::nullopt;
    return dataWithBase64CString(text.data(), static_cast<std::ptrdiff_t>(text.size()));
}

Bytes dataWithBase64CString(const char *characters, std::ptrdiff_t length)
{
    Bytes out;
    if (characters == nullptr || length <= 0)
        return out;
    std::uint32_t bits = 0;
    int pending = 0; // alphabet characters in the current group
    // Anything after the first "=" is ignored, even more alphabet characters.
    for (std::ptrdiff_t i = 0; i < length && characters[i] != kPad; ++i) {
        const int value = indexOfBase64Char(characters[i]);
        if (value < 0)
            continue;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if (++pending == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            pending = 0;
        }
    }
    // 2 characters hold 12 bits (one whole byte), 3 characters 18 bits (two bytes).
    if (pending == 2) {
        // For "TQ" the bits are 19<<6|16 = 0x4D0, and dropping the 4 low bits gives 0x4D.
        out.push_back(static_cast<std::uint8_t>(bits >> 4));
    } else if (pending == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

int indexOfBase64Char(char character)
{
    for (int i = 0; i < 64; ++i)
        if (s_cBase64Tbl[i] == character)
            return i;
    return -1;
}

} // namespace base64
