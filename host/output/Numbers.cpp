#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace host::output {

std::string Num(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc{})
        return "0";
    if (std::memchr(buffer, '.', std::size_t(end - buffer))) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    std::size_t length = std::size_t(end - buffer);
    if ((length == 2 && buffer[0] == '-' && buffer[1] == '0') || length == 0)
        return "0";
    return std::string(buffer, length);
}

} // namespace host::output
