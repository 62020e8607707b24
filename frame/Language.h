// Language files and message tags. Every text the plug-ins show is written in the code as a tag
// such as <kCancelButton> and looked up in the language table, read at start-up from the language file
// of the host's user-interface language in the folder "Language" beside the plug-in bundles.
// Also the conversion between UTF-8 and the Mac text encoding of the host's language.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "Profile.h"
#include "hostapi/HostTypes.h"

// No usable language file: missing, without a line end, or with a tag line lacking "=".
constexpr ASErr kNoLanguageFileError = 0x7004;

constexpr std::size_t kLanguageNameSize = 32;
constexpr std::size_t kLanguagePathSize = 1024;
constexpr std::size_t kLanguageLineSize = 576;
constexpr std::size_t kLanguageSectionSize = 64;
constexpr std::size_t kLanguageTagSize = 64;
constexpr std::size_t kLanguageMessageSize = kProfile.languageMessageSize;
constexpr std::size_t kConvertTextBufferSize = 1024;

// One record of the language table (a host block of the globals); each field zero-terminated.
struct LanguageEntry {
    char section[kLanguageSectionSize]; // "[NAME]" of the section line above the tag, or empty
    char tag[kLanguageTagSize];         // angle brackets included
    char message[kLanguageMessageSize];
};

// Chooses the language from the host's locale, loads its file (English when that fails) and
// records its name in the globals. 0x7004 when no file is usable; the table is then empty.
ASErr LoadLanguage();

// The language name ("ENGLISH", "JAPANESE", ...) of the host's user-interface locale.
ASErr GetAILanguage(char (&name)[kLanguageNameSize]);
// The same, into a buffer that is cleared first.
ASErr GetOSLanguage(char (&name)[kLanguageNameSize]);

// Reads the language's file into the table; false (and an empty table) when it is unusable.
bool LoadLanguageFile(const char *name);

// The language file's path in the platform encoding: the folder that holds the plug-in bundle,
// then "Language/" and the file name. 0x7004 for an unknown language or a path that does not
// fit the buffer.
ASErr GetLanguagePath(const char *name, char *path, std::size_t pathSize);
// "English.tfd", ...; empty for a name that is not a language.
const char *GetLangFileName(const char *name);

// The file's line delimiter: the first CR or LF in it, or 0 when it has neither. Rewinds.
int GetDelimiterChar(std::FILE *file);
// Reads one line (at most kLanguageLineSize - 1 characters, a leading LF removed) into line.
// No line (nullptr) when the reading reached the end of the file, even after some characters.
char *Get1Line(char (&line)[kLanguageLineSize], std::FILE *file, int delimiter);
// Western languages: turns the ISO 8859-1 bytes of a line into Mac OS Roman, in place.
void ConvertRoman(const char *name, char *line);
// Opens a file named in the platform encoding (converted to the UTF-8 path the system wants).
// For reading only a regular file is opened. Without a file, problem (when given) says why.
std::FILE *MyOpen(const char *path, const char *mode, std::string *problem = nullptr);

// The message of the first record with this tag, or the tag itself.
const char *Tag2Msg(const char *tag);
// The tag of the first record with this section and message, or the text itself.
const char *Msg2Tag(const char *section, const char *text);
// Byte-wise order of the two tags' messages: negative, zero or positive.
int CnvStrCmp(const char *a, const char *b);
// Copies the tag's message into destination, cut to fit (never inside a character); returns it.
char *CnvStrCpy(char *destination, const char *tag, std::size_t destinationSize);

// 0: UTF-8 to the Mac encoding of the host's language; any other value: the reverse.
using ConvertType = int;
constexpr ConvertType kConvertToPlatform = 0;
constexpr ConvertType kConvertToUTF8 = 1;

// Converts a zero-terminated text. Fails with the conversion's code for a text the target
// encoding cannot hold, a result over 1024 bytes, or one that does not fit the output (which is
// then left empty).
ASErr ConvertText(ConvertType type, const char *input, char *output, std::size_t outputSize);

// The reference's path in the platform encoding, into destination; a failing conversion is
// raised to the caller's protected block.
void MyGetFullPath(const SPPlatformFileReference &reference, char *destination, std::size_t destinationSize);

// Whether a message used as a printf format holds exactly the conversions of the arguments a
// call supplies, one letter per argument in order: 'i' an int, 'f' a double, 's' a text. "%%"
// is a literal percent sign; anything else (widths from arguments, "%n", wrong lengths) fails.
bool MessageHasConversions(const char *message, const char *arguments);
// The message with its conversion replaced by text, and "%%" by "%": for a message that holds
// one conversion, shown with a value printf cannot write (a four-character code).
std::string MessageWithText(const char *message, const std::string &text);
// The error message for a code without a row of its own: a message taking one number shows the
// code as its four characters in quotes ('Wrte') when all four are printable, else as a number;
// any other message stands as it is. At most size - 1 bytes, as the plug-in's alert buffer holds.
std::string ErrorCodeMessage(const char *message, ASErr code, std::size_t size);
