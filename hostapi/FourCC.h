// Four-character codes: the host's error codes, message types and parameter keys are 32-bit
// integers spelled as four ASCII characters, first character in the highest byte.
#pragma once

#include <cstdint>

constexpr std::uint32_t FourCC(const char (&code)[5])
{
    return (std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
           (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}

static_assert(FourCC("S!Fd") == 0x53214664u);
