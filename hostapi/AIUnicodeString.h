// AI Unicode String: conversions between UTF-8 and the host's platform encoding, the classic Mac
// encoding of the host's user-interface language (Mac Roman, Mac Japanese, Mac Cyrillic, Mac
// traditional or simplified Chinese). The helper class ai::UnicodeString is built on it.
#pragma once

#include "HostTypes.h"

inline constexpr char kAIUnicodeStringSuite[] = "AI Unicode String Suite";

// A text that has no form in the target encoding, or is not valid in its own.
constexpr ASErr kAITextConversionError = ASErr(FourCC("TCnv"));

typedef struct AIUnicodeStringSuite {
    // Converts length bytes of platform-encoded text to UTF-8 into buffer (size bytes, terminator
    // included). *needed gets the length of the whole result without its terminator, also when
    // buffer is empty, which asks for that length only. 'Parm' for an empty text or needed
    // pointer or a buffer too small for the result; 'TCnv' for an unconvertible text.
    ASErr (*PlatformToUTF8)(const char *text, std::size_t length, char *buffer, std::size_t size, std::size_t *needed);
    // The reverse: UTF-8 to the platform encoding, with the same rules.
    ASErr (*UTF8ToPlatform)(const char *text, std::size_t length, char *buffer, std::size_t size, std::size_t *needed);
} AIUnicodeStringSuite;
