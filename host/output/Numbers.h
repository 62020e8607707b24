// Numbers written into files: fixed notation with a dot, trailing zeros dropped, never "-0",
// whatever the process locale says.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

namespace host::output {

// The most characters one number takes.
constexpr int kMaxNumLength = 64;

// Writes the value with at most `decimals` decimals (rounded as std::to_chars rounds the exact
// binary value) from out on, and returns the end; a value that is not finite is written as 0.
char *WriteNum(char *out, double value, int decimals = 4);
void AppendNum(std::string &out, double value, int decimals = 4);
std::string Num(double value, int decimals = 4);

// The largest magnitude the EPS and PDF writers write: the integer range of PostScript and PDF
// (2^31 - 1). A DSC bounding box is whole numbers in that range, and beyond it readers keep a
// number as a single-precision real at best, so that coordinates no longer mean where the art is.
inline constexpr double kMaxFileNumber = 2147483647.0;

// A number the writers cannot write: not finite, or beyond kMaxFileNumber. The file is not written.
struct NumberOutOfRange : std::runtime_error {
    explicit NumberOutOfRange(double value);
};

// As WriteNum, AppendNum and Num, for the writers: a value out of range throws NumberOutOfRange
// instead of being written.
[[noreturn]] void ThrowOutOfRange(double value);
inline char *WriteCheckedNum(char *out, double value, int decimals = 4)
{
    if (!(std::fabs(value) <= kMaxFileNumber)) // NaN fails the comparison too
        ThrowOutOfRange(value);
    return WriteNum(out, value, decimals);
}
void AppendCheckedNum(std::string &out, double value, int decimals = 4);
std::string CheckedNum(double value, int decimals = 4);

} // namespace host::output
