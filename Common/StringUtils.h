// Small string helpers of the frame.
#pragma once

#include <cstddef>
#include <cstdint>


std::int64_t SUstrlen(const char *s);
void SUmemmove(void *destination, const void *source, std::size_t count);
// Turns a zero-terminated string into a length-prefixed one in place; no string (and the buffer
// unchanged) when it is 256 characters or longer.
unsigned char *SUctopstr(char *s);
// Turns a length-prefixed string into a zero-terminated one in place.
char *SUptocstr(unsigned char *s);
