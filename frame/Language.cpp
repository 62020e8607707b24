/*
 * Loads the language file into the globals' table and answers lookups from it. LoadLanguage picks
 * a name from the host's locale. LoadLanguageFile finds the file beside the bundle, detects its
 * line delimiter, reads it line by line, converts western bytes, and turns section and tag lines
 * into LanguageEntry records. Each step runs in its own protected block, so a failing step returns
 * its code and its caller raises it again. Tag2Msg and Msg2Tag then search the table linearly;
 * after a failed load the table is empty, so each tag stands for itself.
 */
#include "Language.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "Globals.h"
#include "LanguageTable.h"
#include "Memory.h"
#include "SuitePointers.h"
#include "hostapi/ai/FilePath.h"
#include "hostapi/ai/Locale.h"

namespace {

constexpr char kLanguageFolder[] = "Language/";
constexpr char kCommentStart[] = "<!--";

// Mac OS Roman codes of the ISO 8859-1 characters 0xA0-0xFF. Characters Mac OS Roman lacks keep
// their byte (0xA4, 0xA6, 0xAD, 0xB2, 0xB3, 0xB9, 0xBC-0xBE, 0xD0, 0xD7, 0xDD, 0xDE, 0xF0, 0xFD,
// 0xFE), and so does the yen sign 0xA5.
constexpr std::array<unsigned char, 96> kIsoToMacRoman{{
    0xCA, 0xC1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA4, 0xAC, 0xA9, 0xBB, 0xC7, 0xC2, 0xAD, 0xA8, 0xF8,
    0xA1, 0xB1, 0xB2, 0xB3, 0xAB, 0xB5, 0xA6, 0xE1, 0xFC, 0xB9, 0xBC, 0xC8, 0xBC, 0xBD, 0xBE, 0xC0,
    0xCB, 0xE7, 0xE5, 0xCC, 0x80, 0x81, 0xAE, 0x82, 0xE9, 0x83, 0xE6, 0xE8, 0xED, 0xEA, 0xEB, 0xEC,
    0xD0, 0x84, 0xF1, 0xEE, 0xEF, 0xCD, 0x85, 0xD7, 0xAF, 0xF4, 0xF2, 0xF3, 0x86, 0xDD, 0xDE, 0xA7,
    0x88, 0x87, 0x89, 0x8B, 0x8A, 0x8C, 0xBE, 0x8D, 0x8F, 0x8E, 0x90, 0x91, 0x93, 0x92, 0x94, 0x95,
    0xF0, 0x96, 0x98, 0x97, 0x99, 0x9B, 0x9A, 0xD6, 0xBF, 0x9D, 0x9C, 0x9E, 0x9F, 0xFD, 0xFE, 0xD8,
}};

LanguageEntry *Table()
{
    return static_cast<LanguageEntry *>(Frame().languageTable);
}

std::size_t EntryCount()
{
    // The count's width depends on the profile; callers see it as a size.
    return std::size_t(Frame().languageCount);
}

CharacterForm FormOf(const char *name)
{
    const LanguageRow *row = FindLanguageByName(name);
    // Unknown names, including the empty name before any load, count as single-byte text.
    return row ? row->form : CharacterForm::SingleByte;
}

// Copies at most size - 1 bytes of text, never splitting a character, and terminates.
void CopyWhole(char *destination, std::size_t size, const char *text, CharacterForm form)
{
    // With no room even for the terminator, nothing is written.
    if (size == 0)
        return;
    // Example in a two-byte form: size 4 gives a limit of 3. For "ab" followed by one two-byte
    // character, that character would end at byte 4, so only "ab" is copied.
    const std::size_t length = CharacterBoundary(form, text, size - 1);
    std::memmove(destination, text, length);
    destination[length] = '\0';
}

void ReplaceAll(char *text, const char *sequence, char replacement)
{
    // Works in place: each two-byte sequence becomes one byte, so the output never outruns the
    // input. A backslash as the text's last byte is copied alone, since the byte after it is the
    // terminator.
    char *out = text;
    for (const char *in = text; *in;) {
        if (in[0] == sequence[0] && in[1] == sequence[1]) {
            *out++ = replacement;
            in += 2;
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
}

// A section line: the text from "[" through the first "]". A section whose "]" is missing or
// lies beyond the field keeps the line's first characters, so the tags below it never fall
// into the section before.
void ReadSection(const char *line, char (&section)[kLanguageSectionSize], CharacterForm form)
{
    const char *close = std::strchr(line, ']');
    // The field must hold the bracketed text and its terminator. For "[MAIN] x" the "]" is at
    // index 5 and the length is 6, so "[MAIN]" is kept and the rest of the line is dropped.
    if (close && std::size_t(close - line) + 1 < kLanguageSectionSize) {
        const std::size_t length = std::size_t(close - line) + 1;
        std::memcpy(section, line, length);
        section[length] = '\0';
        return;
    }
    CopyWhole(section, sizeof section, line, form);
}

// A tag line. A line without "=" makes the file unusable; a tag that does not fit its field, and
// an empty message, add nothing.
void ReadTagLine(const char *line, const char (&section)[kLanguageSectionSize], CharacterForm form)
{
    const char *equals = std::strchr(line, '=');
    if (!equals)
        Exception(kNoLanguageFileError);
    // Everything before "=" is the tag, angle brackets included. Example: "<kOK>=OK" gives the tag
    // "<kOK>" and the message "OK". At most 63 tag bytes fit beside the terminator.
    const std::size_t tagLength = std::size_t(equals - line);
    if (tagLength >= kLanguageTagSize || equals[1] == '\0')
        return;

    // Zeroed first, so the tag, copied without a terminator, still ends in one.
    LanguageEntry entry{};
    std::memcpy(entry.section, section, sizeof entry.section);
    std::memcpy(entry.tag, line, tagLength);
    CopyWhole(entry.message, sizeof entry.message, equals + 1, form);
    // Escapes are replaced after the cut; each replacement shortens the message, so it still fits
    // its field.
    ReplaceAll(entry.message, "\\n", '\r');
    ReplaceAll(entry.message, "\\t", '\t');

    // The count is raised only when SetMemory reports no error.
    Exception(SetMemory(&entry, &Frame().languageTable, sizeof entry, EntryCount()));
    ++Frame().languageCount;
}

} // namespace

ASErr LoadLanguage()
{
    return Protect([] {
        // The block comes uninitialised; the name stays empty until a file has been loaded.
        Frame().languageName[0] = '\0';
        char name[kLanguageNameSize] = {};
        // The lookup runs in its own block; its code is raised again here to leave this one.
        Exception(GetAILanguage(name));
        if (!LoadLanguageFile(name)) {
            std::strncpy(name, EnglishLanguage().name, sizeof name - 1);
            if (!LoadLanguageFile(name)) {
                Exception(kNoLanguageFileError);
            }
        }
        // The name is recorded only after a file has loaded, so a failed load leaves it empty.
        std::strncpy(Frame().languageName, name, sizeof Frame().languageName - 1);
        Frame().languageName[sizeof Frame().languageName - 1] = '\0';
    });
}

ASErr GetAILanguage(char (&name)[kLanguageNameSize])
{
    return Protect([&] {
        std::string locale;
        Exception(ai::Locale::GetUserInterfaceName(locale));
        // The host's locale name is read into a buffer of 32 bytes.
        locale.resize(std::min(locale.size(), kLanguageNameSize - 1));
        // Only exact locales match: "fr_FR" gives "FRENCH", while "fr_CA" has no row and gives
        // English.
        const char *language = FindLanguageByLocale(locale).name;
        std::strncpy(name, language, sizeof name - 1);
        name[sizeof name - 1] = '\0';
    });
}

ASErr GetOSLanguage(char (&name)[kLanguageNameSize])
{
    // When the lookup fails, the buffer is left cleared.
    std::memset(name, 0, sizeof name);
    return GetAILanguage(name);
}

bool LoadLanguageFile(const char *name)
{
    std::FILE *file = nullptr;
    char path[kLanguagePathSize] = {};
    std::string problem;
    // path, problem and file live outside the block so the failure path below can still report the
    // problem and close the file.
    const ASErr code = Protect([&] {
        Exception(GetLanguagePath(name, path, sizeof path));
        file = MyOpen(path, "rt", &problem);
        if (!file)
            Exception(kNoLanguageFileError);
        // A file with no CR or LF at all is rejected.
        const int delimiter = GetDelimiterChar(file);
        if (!delimiter)
            Exception(kNoLanguageFileError);

        // The count is reset before the first record; a raise while reading leaves a partial table
        // that the failure path frees.
        Frame().languageCount = 0;
        const CharacterForm form = FormOf(name);
        char section[kLanguageSectionSize] = {};
        char line[kLanguageLineSize];
        while (Get1Line(line, file, delimiter)) {
            ConvertRoman(name, line);
            // Lines starting with "<!--" are skipped, and so is every line that begins with
            // neither "[" nor "<".
            if (std::strncmp(line, kCommentStart, sizeof kCommentStart - 1) == 0)
                continue;
            if (line[0] == '[')
                ReadSection(line, section, form);
            else if (line[0] == '<')
                ReadTagLine(line, section, form);
        }
        // fgetc reports end of file and read errors alike as EOF; ferror tells them apart, so that
        // a read error fails the load.
        if (std::ferror(file)) {
            problem = std::strerror(errno);
            Exception(kNoLanguageFileError);
        }
        std::fclose(file);
        // Cleared so the cleanup below does not close the file again.
        file = nullptr;
    });
    if (code == kNoErr)
        return true;
    // Seen by whoever runs the host: a damaged installation should not pass silently.
    if (!problem.empty())
        std::fprintf(stderr, "language file %s cannot be read: %s\n", path, problem.c_str());
    // The partial table is freed and its count zeroed, so Tag2Msg then returns every tag
    // unchanged.
    MyDisposePtr(Frame().languageTable);
    Frame().languageTable = nullptr;
    Frame().languageCount = 0;
    if (file)
        std::fclose(file);
    return false;
}

ASErr GetLanguagePath(const char *name, char *path, std::size_t pathSize)
{
    return Protect([&] {
        const std::string fileName = GetLangFileName(name);
        if (fileName.empty())
            Exception(kNoLanguageFileError);
        SPPlatformFileReference reference{};
        Exception(sSPPlugins->GetPluginFileReference(Frame().pluginRef, &reference));
        const std::string bundle = ai::FilePath(reference).GetFullPath().as_UTF8();

        char platform[kConvertTextBufferSize];
        Exception(ConvertText(kConvertToPlatform, bundle.c_str(), platform, sizeof platform));
        std::string folder = platform;
        folder.erase(folder.rfind('/') + 1); // keeps the last "/"; nothing when there is none
        const std::string full = folder + kLanguageFolder + fileName;
        // The path and its terminator must both fit: a 1023-byte path fits a 1024-byte buffer.
        if (full.size() >= pathSize)
            Exception(kNoLanguageFileError);
        std::memcpy(path, full.c_str(), full.size() + 1);
    });
}

const char *GetLangFileName(const char *name)
{
    const LanguageRow *row = FindLanguageByName(name);
    return row ? row->fileName : "";
}

int GetDelimiterChar(std::FILE *file)
{
    int delimiter = 0;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\r' || c == '\n') {
            delimiter = c;
            break;
        }
    }
    // The rewind lets the line reader start again at the first byte.
    std::rewind(file);
    return delimiter;
}

char *Get1Line(char (&line)[kLanguageLineSize], std::FILE *file, int delimiter)
{
    std::size_t length = 0;
    int c = 0;
    // A line that fills 575 bytes stops before its delimiter is read, so the rest of that line
    // comes back as the next line.
    while (length < kLanguageLineSize - 1 && (c = std::fgetc(file)) != EOF && c != delimiter)
        line[length++] = char(c);
    line[length] = '\0';
    if (c == EOF)
        return nullptr;
    // With CR as the delimiter in a file of CR LF line ends, every line after the first begins
    // with the leftover LF: "a\r\nb\r\n" yields "a", then "\nb" trimmed to "b".
    if (line[0] == '\n')
        std::memmove(line, line + 1, length);
    return line;
}

void ConvertRoman(const char *name, char *line)
{
    const LanguageRow *row = FindLanguageByName(name);
    // Files of unknown names are converted too; only rows marked non-western are left alone.
    if (row && !row->westernFile)
        return;
    for (char *p = line; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte >= 0xA0)
            *p = char(kIsoToMacRoman[byte - 0xA0]);
    }
}

const char *Tag2Msg(const char *tag)
{
    LanguageEntry *table = Table();
    // A linear search in file order, so with duplicate tags the first record wins.
    for (std::size_t i = 0; i < EntryCount(); ++i)
        if (std::strcmp(table[i].tag, tag) == 0)
            return table[i].message;
    return tag;
}

const char *Msg2Tag(const char *section, const char *text)
{
    LanguageEntry *table = Table();
    for (std::size_t i = 0; i < EntryCount(); ++i)
        if (std::strcmp(table[i].section, section) == 0 && std::strcmp(table[i].message, text) == 0)
            return table[i].tag;
    return text;
}

int CnvStrCmp(const char *a, const char *b)
{
    // A tag with no record compares as its own text.
    return std::strcmp(Tag2Msg(a), Tag2Msg(b));
}

char *CnvStrCpy(char *destination, const char *tag, std::size_t destinationSize)
{
    // The text is cut by the form of the loaded language.
    CopyWhole(destination, destinationSize, Tag2Msg(tag), FormOf(Frame().languageName));
    return destination;
}

std::string ErrorCodeMessage(const char *message, ASErr code, std::size_t size)
{
    std::string text;
    if (MessageHasConversions(message, "i")) {
        std::string characters = "'";
        // Takes the code's bytes from most to least significant. A byte of 0x80 or more becomes a
        // negative char and fails the test too. Example: 0x7004 has a zero top byte, so it is
        // printed as a number.
        for (int shift = 24; shift >= 0; shift -= 8) {
            const char c = char((std::uint32_t(code) >> shift) & 0xFF);
            if (c < 0x20 || c > 0x7E) {
                characters.clear();
                break;
            }
            characters += c;
        }
        if (!characters.empty())
            return MessageWithText(message, characters + "'");
        std::vector<char> buffer(size);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        // The format's only conversion is an int, as MessageHasConversions checked above.
        std::snprintf(buffer.data(), buffer.size(), message, int(code));
#pragma GCC diagnostic pop
        text = buffer.data();
    } else {
        text = message;
    }
    // Cut to size - 1 bytes, the same limit snprintf kept in the number branch.
    return text.size() < size ? text : text.substr(0, size - 1);
}
