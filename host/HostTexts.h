// The host's own texts for a person (menu titles, its commands' item texts, the reasons under
// its error alerts): written in English in the code, marked with N_ for the catalogs
// (host/gui/po/), and shown in the user-interface language through the translator the window
// installs. Without one (no window) they stay English; the journal always keeps them in English.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// Marks a text for the catalogs where it is written as data; it is translated where it is shown.
// The toolkit's translation header defines the same marker.
#ifndef N_
#define N_(s) (s)
#endif

namespace host {

// The catalog of the host's own texts, and the system's catalog of its error texts (strerror).
inline constexpr const char *kHostCatalog = "plughost";
inline constexpr const char *kSystemCatalog = "libc";

// The text in the user-interface language from the catalog, or the text as it is.
using Translator = std::string (*)(const std::string &text, const char *catalog);
void SetTranslator(Translator translator);

std::string Shown(const std::string &text, const char *catalog = kHostCatalog);

// The format's "%s" (or "%N$s", the N-th argument, as translations may reorder them) replaced by
// the arguments, and "%%" by "%". Nothing else of printf: an argument is never read as a format.
std::string FilledIn(const std::string &format, const std::vector<std::string> &arguments);

// A text of the host made of a format and its arguments, in English and as shown.
struct HostText {
    std::string english, shown;
};
// The shown text is filled into the format's translation.
HostText Formatted(const char *format, std::initializer_list<std::string> arguments);

} // namespace host
