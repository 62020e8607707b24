/*
 * Converts strings between zero-terminated and length-prefixed forms in place, shifting the
 * characters one byte right or left within the same buffer.
 */
#include "StringUtils.h"

#include <cstring>

std::int64_t SUstrlen(const char *s)
{
    return std::int64_t(std::strlen(s));
}

void SUmemmove(void *destination, const void *source, std::size_t count)
{
    std::memmove(destination, source, count);
}

unsigned char *SUctopstr(char *s)
{
    const std::int64_t length = SUstrlen(s);
    if (length >= 256)
        return nullptr;
    // The shift overwrites the old terminator, so no byte past it is touched.
    SUmemmove(s + 1, s, std::size_t(length));
    auto *p = reinterpret_cast<unsigned char *>(s);
    p[0] = static_cast<unsigned char>(length);
    return p;
}

char *SUptocstr(unsigned char *s)
{
    const std::size_t length = s[0];
    SUmemmove(s, s + 1, length);
    s[length] = '\0';
    return reinterpret_cast<char *>(s);
}
