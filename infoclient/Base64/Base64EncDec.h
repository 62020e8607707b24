// The client's Base64 codec: the standard alphabet, "\r\n" after every 76 characters, and a
// forgiving decoder that skips anything outside the alphabet (the line breaks included).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base64 {

using Bytes = std::vector<std::uint8_t>;

// Line length of the encoded text; the service expects exactly this.
inline constexpr int kLineLength = 76;

std::string stringEncodedWithBase64(const Bytes &bytes);

// No data when the text holds a character outside ASCII.
std::optional<Bytes> dataWithBase64String(std::string_view text);

// Reads until `length` characters are read or a "=" is met; an incomplete last group gives the
// whole bytes its bits fill. Zero or negative length gives empty data.
Bytes dataWithBase64CString(const char *characters, std::ptrdiff_t length);

// The character's value 0..63 in the alphabet, or -1.
int indexOfBase64Char(char character);

} // namespace base64
