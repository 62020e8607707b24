/*
 * Checks that a message's printf conversions take exactly the argument kinds a caller supplies,
 * and puts one text in place of every conversion. ArgumentOf skips flags, width, precision and an
 * optional l, then sorts the conversion letter into a kind. Both functions treat %% as a literal
 * percent sign.
 */
#include <cstring>
#include <string>

#include "Language.h"

namespace {

// The argument kind a printf conversion consumes ('i', 'f', 's'), or 0 for one no call of the
// plug-ins supplies safely.
char ArgumentOf(const char *&p)
{
    while (*p && std::strchr("-+ #0'", *p))
        ++p;
    while (*p >= '0' && *p <= '9')
        ++p;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
    }
    const bool longModifier = *p == 'l';
    if (longModifier)
        ++p;
    const char conversion = *p;
    if (conversion == '\0')
        return 0;
    ++p;
    if (std::strchr("diouxXc", conversion) && !longModifier)
        return 'i';
    if (std::strchr("eEfFgGaA", conversion))
        return 'f';
    if (conversion == 's' && !longModifier)
        return 's';
    return 0;
}

} // namespace

bool MessageHasConversions(const char *message, const char *arguments)
{
    std::string found;
    for (const char *p = message; *p;) {
        if (*p++ != '%')
            continue;
        if (*p == '%') {
            ++p;
            continue;
        }
        const char kind = ArgumentOf(p);
        if (!kind)
            return false;
        found += kind;
    }
    // For "%d of %s", found is "is", so only the arguments "is" pass. A message with no
    // conversions matches only an empty argument string.
    return found == arguments;
}

std::string MessageWithText(const char *message, const std::string &text)
{
    std::string out;
    for (const char *p = message; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        // A conversion of no known kind is dropped from the output along with its flags and width.
        if (ArgumentOf(p))
            out += text;
    }
    return out;
}
