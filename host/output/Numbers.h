// Numbers written into files: fixed notation with a dot, trailing zeros dropped, never "-0",
// whatever the process locale says.
#pragma once

#include <string>

namespace host::output {

std::string Num(double value, int decimals = 4);

} // namespace host::output
