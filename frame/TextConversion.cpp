/*
 * Converts texts between UTF-8 and the Mac encoding of the host's current language, and uses that
 * conversion to open files and to report file paths. ConvertText builds a converter for one
 * direction, runs it once into a fixed buffer and copies the result into the caller's buffer.
 * MyOpen converts a path to UTF-8 before opening it and accepts only regular files for plain
 * reading. MyGetFullPath converts a host file reference back to the platform encoding.
 */
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Exceptions.h"
#include "Language.h"
#include "LanguageTable.h"
#include "hostapi/ai/FilePath.h"

namespace {

// The Mac encoding of the host's language at the time of the call, not of the loaded file.
textencoding::Encoding MacEncoding()
{
    char language[kLanguageNameSize] = {};
    Exception(GetOSLanguage(language));
    const LanguageRow *row = FindLanguageByName(language);
    // A language name that is not in the table falls back to Mac Roman instead of failing.
    const textencoding::Base base = row ? row->macEncoding : textencoding::kMacRoman;
    return textencoding::CreateEncoding(base, textencoding::kDefaultVariant, textencoding::kDefaultFormat);
}

} // namespace

ASErr ConvertText(ConvertType type, const char *input, char *output, std::size_t outputSize)
{
    textencoding::Converter *converter = nullptr;
    const ASErr code = Protect([&] {
        if (outputSize == 0)
            Exception(textencoding::kOutputBufferFull);
        // The output is emptied first, so a failure after this point leaves an empty string rather
        // than the old contents.
        output[0] = '\0';
        const textencoding::Encoding mac = MacEncoding();
        const textencoding::Encoding utf8 = textencoding::CreateEncoding(
            textencoding::kUnicodeDefault, textencoding::kDefaultVariant, textencoding::kUTF8Format);
        if (type == kConvertToPlatform)
            Exception(textencoding::CreateConverter(utf8, mac, &converter));
        else
            Exception(textencoding::CreateConverter(mac, utf8, &converter));

        // The terminating zero is converted too, so the result ends at the first zero.
        char buffer[kConvertTextBufferSize];
        std::size_t read = 0, converted = 0, flushed = 0;
        Exception(textencoding::Convert(converter, input, std::strlen(input) + 1, &read, buffer, sizeof buffer,
                                        &converted));
        Exception(textencoding::Flush(converter, buffer + converted, sizeof buffer - converted, &flushed));
        const std::size_t length = strnlen(buffer, converted + flushed);
        // The result needs one byte more than its length: with outputSize 4, "abc" fits and "abcd"
        // fails.
        if (length >= outputSize)
            Exception(textencoding::kOutputBufferFull);
        std::memcpy(output, buffer, length);
        output[length] = '\0';
    });
    // This runs after Protect returns, so the converter is disposed of on success and on every
    // failure alike.
    textencoding::DisposeConverter(converter);
    return code;
}

std::FILE *MyOpen(const char *path, const char *mode, std::string *problem)
{
    auto fail = [problem](const char *why) -> std::FILE * {
        if (problem)
            *problem = why;
        return nullptr;
    };
    char utf8Path[kConvertTextBufferSize];
    if (ConvertText(kConvertToUTF8, path, utf8Path, sizeof utf8Path) != kNoErr)
        return fail("its name cannot be converted to UTF-8");
    if (std::strchr(mode, 'r') == nullptr || std::strchr(mode, '+') != nullptr) {
        std::FILE *file = std::fopen(utf8Path, mode);
        return file ? file : fail(std::strerror(errno));
    }
    // Opened without blocking and checked before it is read: a FIFO or a device named like the
    // file would otherwise hang the host or feed it endless input.
    const int fd = open(utf8Path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(std::strerror(errno));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return fail("not a regular file");
    }
    // Blocking is restored once the file is known to be regular, so later reads wait for data as
    // the stdio stream expects.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE *file = fdopen(fd, mode);
    if (!file) {
        // errno is saved before close, which may change it.
        const int error = errno;
        close(fd);
        return fail(std::strerror(error));
    }
    return file;
}

void MyGetFullPath(const SPPlatformFileReference &reference, char *destination, std::size_t destinationSize)
{
    const std::string path = ai::FilePath(reference).GetFullPath().as_UTF8();
    Exception(ConvertText(kConvertToPlatform, path.c_str(), destination, destinationSize));
}
