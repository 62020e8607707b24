#include "Numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace host::output {
namespace {

constexpr int kMaxFastDecimals = 9;
constexpr double kPowers[kMaxFastDecimals + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::uint64_t kIntPowers[kMaxFastDecimals + 1] = {1,      10,      100,      1000,      10000,
                                                            100000, 1000000, 10000000, 100000000, 1000000000};
// Scaled values from here on have no fraction of one half (nor a fraction at all).
constexpr double kMaxFastScaled = 0x1p52;

// "00" to "99".
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[std::size_t(2 * i)] = char('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

int DigitCount(std::uint64_t n)
{
    int count = 1;
    for (; n >= 10000; n /= 10000)
        count += 4;
    return count + (n >= 10) + (n >= 100) + (n >= 1000);
}

inline char *WriteUnsigned(char *out, std::uint64_t n)
{
    char *const end = out + DigitCount(n);
    char *p = end;
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (n % 100)], 2);
        n /= 100;
    }
    if (n >= 10)
        std::memcpy(p - 2, &kDigitPairs[2 * n], 2);
    else
        p[-1] = char('0' + n);
    return end;
}

// std::to_chars of the exact value, then the trailing zeros (and a bare dot) dropped.
char *WriteThroughToChars(char *out, double value, int decimals)
{
    char buffer[kMaxNumLength];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc{}) {
        *out = '0';
        return out + 1;
    }
    if (std::memchr(buffer, '.', std::size_t(end - buffer))) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    const std::size_t length = std::size_t(end - buffer);
    if ((length == 2 && buffer[0] == '-' && buffer[1] == '0') || length == 0) {
        *out = '0';
        return out + 1;
    }
    std::memcpy(out, buffer, length);
    return out + length;
}

// The value rounded to D decimals (D known here, so that its divisions become multiplications).
template <int D>
char *WriteFixed(char *out, double value)
{
    constexpr double kScale = kPowers[D];
    constexpr std::uint64_t kUnit = kIntPowers[D];
    // Whole numbers (most coordinates) have no decimals to round.
    if (std::fabs(value) < kMaxFastScaled) {
        const std::int64_t whole = std::int64_t(value);
        if (double(whole) == value) {
            if (whole < 0)
                *out++ = '-';
            return WriteUnsigned(out, whole < 0 ? std::uint64_t(-whole) : std::uint64_t(whole));
        }
    }
    // The magnitude scaled to whole units of the last decimal, rounded to the nearest integer as
    // to_chars rounds the exact product. Below 2^52 every halfway point k + 0.5 is a double, and
    // rounding the product to a double never carries it across one: the computed product is on
    // the same side of k + 0.5 as the exact one unless it lands on it. Those (exact ties, which
    // to_chars rounds to even, and products that round onto a tie) go through to_chars.
    const double scaled = std::fabs(value) * kScale;
    if (!(scaled < kMaxFastScaled))
        return WriteThroughToChars(out, value, D);
    const std::int64_t whole = std::int64_t(scaled); // the floor: scaled is not negative
    const double fraction = scaled - double(whole);   // exact below 2^52
    if (fraction == 0.5)
        return WriteThroughToChars(out, value, D);
    const std::uint64_t units = std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
    if (units == 0) {
        *out = '0';
        return out + 1;
    }
    if (value < 0)
        *out++ = '-';
    out = WriteUnsigned(out, units / kUnit);
    if constexpr (D == 0) {
        return out;
    } else {
        std::uint64_t decimalPart = units % kUnit;
        if (decimalPart == 0)
            return out;
        // All D decimals, then the trailing zeros dropped (there is a digit other than zero).
        *out++ = '.';
        char *p = out + D;
        for (int left = D; left >= 2; left -= 2) {
            p -= 2;
            std::memcpy(p, &kDigitPairs[2 * (decimalPart % 100)], 2);
            decimalPart /= 100;
        }
        if (D % 2)
            *--p = char('0' + decimalPart);
        char *end = out + D;
        while (end[-1] == '0')
            --end;
        return end;
    }
}

} // namespace

char *WriteNum(char *out, double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    // One writer per count of decimals the fast path knows, the others through std::to_chars.
    static constexpr char *(*kFixed[])(char *, double) = {WriteFixed<0>, WriteFixed<1>, WriteFixed<2>, WriteFixed<3>,
                                                         WriteFixed<4>, WriteFixed<5>, WriteFixed<6>, WriteFixed<7>,
                                                         WriteFixed<8>, WriteFixed<9>};
    if (decimals >= 0 && decimals < int(std::size(kFixed)))
        return kFixed[decimals](out, value);
    return WriteThroughToChars(out, value, decimals);
}

void AppendNum(std::string &out, double value, int decimals)
{
    char buffer[kMaxNumLength];
    out.append(buffer, std::size_t(WriteNum(buffer, value, decimals) - buffer));
}

std::string Num(double value, int decimals)
{
    std::string out;
    AppendNum(out, value, decimals);
    return out;
}

namespace {

std::string OutOfRangeText(double value)
{
    char buffer[kMaxNumLength];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return "a number out of the range the file can hold (-2147483647 to 2147483647): " +
           (ec == std::errc{} ? std::string(buffer, end) : std::string("?"));
}

} // namespace

NumberOutOfRange::NumberOutOfRange(double value) : std::runtime_error(OutOfRangeText(value)) {}

void ThrowOutOfRange(double value)
{
    throw NumberOutOfRange(value);
}

void AppendCheckedNum(std::string &out, double value, int decimals)
{
    char buffer[kMaxNumLength];
    out.append(buffer, std::size_t(WriteCheckedNum(buffer, value, decimals) - buffer));
}

std::string CheckedNum(double value, int decimals)
{
    std::string out;
    AppendCheckedNum(out, value, decimals);
    return out;
}

} // namespace host::output
