// The texts of the shipped language files as a person should see them: read with each file's own
// encoding by iconv, not by the plug-ins' conversion, with the escapes the loader turns into a
// line break (carriage return) and a tab. The first line of a tag counts, as in the loader.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <map>
#include <ostream>
#include <string>

namespace languagetexts {

struct ShippedLanguage {
    const char *locale; // the host's user-interface locale that selects the file
    const char *file;
    const char *encoding; // the file's, as iconv names it
};

inline void PrintTo(const ShippedLanguage &language, std::ostream *out)
{
    *out << language.locale;
}

inline constexpr ShippedLanguage kShippedLanguages[] = {
    {"en_US", "English.tfd", "ISO-8859-1"},   {"fr_FR", "French.tfd", "ISO-8859-1"},
    {"de_DE", "German.tfd", "ISO-8859-1"},    {"it_IT", "Italian.tfd", "ISO-8859-1"},
    {"es_ES", "Spanish.tfd", "ISO-8859-1"},   {"pt_PT", "Portuguese.tfd", "ISO-8859-1"},
    {"ru_RU", "RussianMac.tfd", "MAC-CYRILLIC"}, {"ja_JP", "Japanese.tfd", "CP932"},
    {"ko_KR", "Korean.tfd", "EUC-KR"},        {"zh_CN", "SimplifiedChinese.tfd", "GB2312"},
    {"zh_TW", "TraditionalChinese.tfd", "BIG5"},
};

// The bytes as UTF-8; a failure of the test when they are no text of the encoding.
inline std::string Decoded(std::string bytes, const char *encoding)
{
    iconv_t cd = iconv_open("UTF-8", encoding);
    EXPECT_NE(cd, iconv_t(-1)) << encoding;
    if (cd == iconv_t(-1))
        return {};
    std::string out(bytes.size() * 4 + 4, '\0');
    char *from = bytes.data(), *to = out.data();
    std::size_t left = bytes.size(), room = out.size();
    EXPECT_NE(iconv(cd, &from, &left, &to, &room), std::size_t(-1)) << encoding << ": " << bytes;
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

// Every tag of the file and its text in UTF-8. The file is the one copied beside the bundles of
// the plug-ins folder.
inline std::map<std::string, std::string> FileTexts(const ShippedLanguage &language,
                                                    const std::filesystem::path &plugins = TSL_PLUGINS_DIR "/AI25")
{
    std::ifstream in(plugins / "Language" / language.file, std::ios::binary);
    EXPECT_TRUE(in) << language.file;
    std::map<std::string, std::string> texts;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t equals = line.find('=');
        if (line.rfind("<!--", 0) == 0 || line.empty() || line[0] != '<' || equals == std::string::npos ||
            equals + 1 == line.size())
            continue;
        std::string text = Decoded(line.substr(equals + 1), language.encoding);
        for (auto [from, to] : {std::pair{"\\n", "\r"}, std::pair{"\\t", "\t"}})
            for (std::size_t at; (at = text.find(from)) != std::string::npos;)
                text.replace(at, 2, to);
        texts.emplace(line.substr(0, equals), text);
    }
    return texts;
}

// The text of one tag; the tag itself (as the plug-ins show a tag without a line) when there is none.
inline std::string FileText(const ShippedLanguage &language, const std::string &tag)
{
    const auto texts = FileTexts(language);
    const auto found = texts.find(tag);
    return found == texts.end() ? tag : found->second;
}

} // namespace languagetexts
