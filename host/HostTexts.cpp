/*
 * Fills argument strings into text formats and sends texts through an optional translator held for
 * the whole process. Formatted fills the same arguments into the English format and into its
 * translation, so the journal and the window each get their own text.
 */
#include "HostTexts.h"

#include <cstdlib>

namespace host {
namespace {

Translator gTranslator = nullptr;

} // namespace

std::string FilledIn(const std::string &format, const std::vector<std::string> &arguments)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the very end is copied as it is, like any other character.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t at = next;
        std::size_t end = i + 1;
        // The positional form counts only when digits run from just after '%' up to the first '$'.
        // For example, "%2$s" gives at = 1 and end at the 's', and it does not advance the
        // sequential counter.
        if (const std::size_t dollar = format.find('$', i + 1);
            dollar != std::string::npos && dollar > i + 1 &&
            format.find_first_not_of("0123456789", i + 1) == dollar) {
            at = std::strtoul(format.c_str() + i + 1, nullptr, 10) - 1;
            end = dollar + 1;
        } else {
            ++next;
        }
        if (end < format.size() && format[end] == 's') {
            // A missing argument fills in nothing.
            out += at < arguments.size() ? arguments[at] : std::string();
            i = end;
        } else {
            // A '%' that is not followed by 's' is kept, and the scan goes on with the next
            // character.
            out += format[i];
        }
    }
    return out;
}

void SetTranslator(Translator translator)
{
    gTranslator = translator;
}

std::string Shown(const std::string &text, const char *catalog)
{
    return gTranslator ? gTranslator(text, catalog) : text;
}

HostText Formatted(const char *format, std::initializer_list<std::string> arguments)
{
    const std::vector<std::string> values(arguments);
    return {FilledIn(format, values), FilledIn(Shown(format), values)};
}

} // namespace host
