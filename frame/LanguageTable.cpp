/*
 * Holds the fixed table of languages and answers lookups by name or locale. Each row ties a host
 * locale to a language name, its file, whether that file is western, its byte form and its Mac
 * encoding. CharacterBoundary walks a text by the form's character lengths, so that a cut never
 * splits a two-byte character.
 */
#include "LanguageTable.h"

#include <array>

#include "Profile.h"

namespace {

using namespace textencoding;

// The names of the Chinese languages are the plug-in's.
constexpr const LanguageTableVariant &kVariant = kProfile.languages;

// English first: it is the fallback.
constexpr std::array<LanguageRow, 11> kLanguages{{
    {"en_US", "ENGLISH", "English.tfd", true, CharacterForm::SingleByte, kMacRoman},
    {"fr_FR", "FRENCH", "French.tfd", true, CharacterForm::SingleByte, kMacRoman},
    {"de_DE", "GERMAN", "German.tfd", true, CharacterForm::SingleByte, kMacRoman},
    {"it_IT", "ITALIAN", "Italian.tfd", true, CharacterForm::SingleByte, kMacRoman},
    {"es_ES", "SPANISH", "Spanish.tfd", true, CharacterForm::SingleByte, kMacRoman},
    {"pt_PT", "PORTUGUESE", "Portuguese.tfd", true, CharacterForm::SingleByte, kMacRoman},
    {"ru_RU", "RUSSIAN", "RussianMac.tfd", false, CharacterForm::SingleByte, kMacCyrillic},
    {"ja_JP", "JAPANESE", "Japanese.tfd", false, CharacterForm::ShiftJIS, kMacJapanese},
    {"ko_KR", "KOREAN", "Korean.tfd", false, CharacterForm::EUC, kMacKorean},
    {"zh_CN", kVariant.simplifiedChineseName, "SimplifiedChinese.tfd", false, CharacterForm::EUC, kMacChineseSimp},
    {"zh_TW", kVariant.traditionalChineseName, "TraditionalChinese.tfd", false, CharacterForm::Big5, kMacChineseTrad},
}};

std::size_t CharacterLength(CharacterForm form, unsigned char lead)
{
    switch (form) {
    case CharacterForm::SingleByte:
        return 1;
    case CharacterForm::ShiftJIS:
        return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    case CharacterForm::EUC:
        return lead >= 0xA1 && lead <= 0xFE ? 2 : 1;
    case CharacterForm::Big5:
        return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
    }
    return 1;
}

} // namespace

const LanguageRow *FindLanguageByName(std::string_view name)
{
    // Names must match exactly and in case: "english" finds no row.
    for (auto &row : kLanguages)
        if (name == row.name)
            return &row;
    return nullptr;
}

const LanguageRow &FindLanguageByLocale(std::string_view locale)
{
    for (auto &row : kLanguages)
        if (locale == row.locale)
            return row;
    // Any locale without an exact match, such as "en_GB", gets English.
    return EnglishLanguage();
}

const LanguageRow &EnglishLanguage()
{
    return kLanguages[0];
}

std::size_t CharacterBoundary(CharacterForm form, const char *text, std::size_t limit)
{
    std::size_t end = 0;
    while (text[end] != '\0') {
        std::size_t length = CharacterLength(form, static_cast<unsigned char>(text[end]));
        // A lead byte whose second byte is missing is kept alone: it is the text's last byte.
        if (length == 2 && text[end + 1] == '\0')
            length = 1;
        // The limit is in bytes. In EUC, a two-byte character followed by "x" gives 3 for limit 3
        // and 2 for limit 2. It gives 0 for limit 1, since the character would end past the limit.
        if (end + length > limit)
            break;
        end += length;
    }
    return end;
}
