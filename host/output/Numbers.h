// Numbers written into files: fixed notation with a dot, trailing zeros dropped, never "-0",
// whatever the process locale says.
#pragma once

#include <string>

namespace host::output {

// The most characters one number takes.
constexpr int kMaxNumLength = 64;

// Writes the value with at most `decimals` decimals (rounded as std::to_chars rounds the exact
// binary value) from out on, and returns the end; a value that is not finite is written as 0.
char *WriteNum(char *out, double value, int decimals = 4);
void AppendNum(std::string &out, double value, int decimals = 4);
std::string Num(double value, int decimals = 4);

} // namespace host::output
