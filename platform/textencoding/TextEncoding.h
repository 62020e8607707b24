// Text-encoding conversion between UTF-8 and the classic Mac text encodings, the way the
// operating system's conversion manager offers it: describe the two encodings, create a
// converter, convert into a caller's buffer, flush, dispose. Built on iconv; a text with a
// character the target lacks is refused, never approximated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace textencoding {

using Status = std::int32_t;

// Base encodings by their classic numbers.
enum Base : std::uint32_t {
    kMacRoman = 0,
    kMacJapanese = 1,
    kMacChineseTrad = 2,
    kMacKorean = 3,
    kMacCyrillic = 7,
    kMacChineseSimp = 25,
    kUnicodeDefault = 0x100,
};

enum Format : std::uint32_t {
    kDefaultFormat = 0,
    kUTF8Format = 2, // with kUnicodeDefault
};

constexpr std::uint32_t kDefaultVariant = 0;

struct Encoding {
    Base base;
    std::uint32_t variant;
    Format format;
};

// Status codes: 0 is success; the others are the conversion manager's classic numbers.
constexpr Status kNoError = 0;
constexpr Status kUnsupportedEncoding = -8738; // no converter for that pair of encodings
constexpr Status kUnmappableElement = -8754;   // the input holds a character the target lacks, or is malformed
constexpr Status kIncompleteElement = -8755;   // the input ends inside a character
constexpr Status kOutputBufferFull = -8785;    // the output does not fit the caller's buffer
constexpr Status kBadParameter = -50;          // an empty converter, input or output pointer

Encoding CreateEncoding(Base base, std::uint32_t variant, Format format);

// The iconv name of an encoding, or none when the stand-in has no converter for it.
const char *IconvName(Encoding encoding);

// The platform encoding the system uses for a user-interface locale ("ja_JP", "fr_FR" ...):
// Mac Japanese, Mac Korean, Mac Cyrillic, Mac traditional or simplified Chinese by the locale's
// language and region, Mac Roman for every other locale.
Base PlatformBaseForLocale(std::string_view locale);

class Converter;

Status CreateConverter(Encoding from, Encoding to, Converter **converter);
// Converts inputLength bytes (a zero byte is converted like any other). *inputRead and
// *outputLength tell how far it got, also on failure.
Status Convert(Converter *converter, const char *input, std::size_t inputLength, std::size_t *inputRead,
               char *output, std::size_t outputSize, std::size_t *outputLength);
// Writes what the converter still holds (a closing shift sequence) and resets it.
Status Flush(Converter *converter, char *output, std::size_t outputSize, std::size_t *outputLength);
void DisposeConverter(Converter *converter);

// The whole text at once, into a string of any length.
Status ConvertString(std::string_view input, Encoding from, Encoding to, std::string *output);

} // namespace textencoding
