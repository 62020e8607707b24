// The languages the plug-ins know: locale, name, file, how the file is read and which Mac
// encoding the text conversion uses. One table for every language fact of the frame.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/textencoding/TextEncoding.h"

// How the bytes of a language's texts form characters once they are read.
enum class CharacterForm {
    SingleByte,
    ShiftJIS, // lead bytes 0x81-0x9F and 0xE0-0xFC start two-byte characters
    EUC,      // lead bytes 0xA1-0xFE start two-byte characters
    Big5,     // lead bytes 0x81-0xFE start two-byte characters
};

struct LanguageRow {
    std::string_view locale;   // the host locale that selects the language
    const char *name;          // the language name of this build
    const char *fileName;
    bool westernFile;          // ISO 8859-1, converted to Mac OS Roman while reading
    CharacterForm form;
    textencoding::Base macEncoding; // the Mac encoding the text conversion uses for the language
};

// The row of a language name of this build, or none.
const LanguageRow *FindLanguageByName(std::string_view name);
// The row of a host locale, compared as a whole; English for every other locale.
const LanguageRow &FindLanguageByLocale(std::string_view locale);
const LanguageRow &EnglishLanguage();

// The longest start of text, at most limit bytes, that does not end inside a character.
std::size_t CharacterBoundary(CharacterForm form, const char *text, std::size_t limit);
