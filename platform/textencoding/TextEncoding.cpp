/*
 * Offers the conversion manager's calls on top of iconv. IconvName maps an Encoding to an iconv
 * name through kIconvNames, and CreateConverter opens a descriptor for the pair and wraps it in a
 * heap-allocated Converter. Convert and Flush drive iconv into the caller's buffer and turn errno
 * into classic status codes, and DisposeConverter deletes the Converter. ConvertString runs that
 * whole sequence with a fixed chunk and repeats Convert while the output is full. The converter
 * keeps iconv's shift state between Convert calls until Flush resets it.
 */
#include "TextEncoding.h"

#include <cerrno>
#include <iconv.h>

namespace textencoding {

namespace {

struct IconvRow {
    Base base;
    Format format;
    const char *name;
};

// The one mapping from a classic base encoding to the converter that stands in for it.
constexpr IconvRow kIconvNames[] = {
    {kMacRoman, kDefaultFormat, "MACINTOSH"},
    {kMacJapanese, kDefaultFormat, "CP932"},
    {kMacChineseTrad, kDefaultFormat, "BIG5"},
    {kMacKorean, kDefaultFormat, "EUC-KR"},
    {kMacCyrillic, kDefaultFormat, "MAC-CYRILLIC"},
    {kMacChineseSimp, kDefaultFormat, "EUC-CN"},
    {kUnicodeDefault, kUTF8Format, "UTF-8"},
};

struct LocaleRow {
    std::string_view prefix; // matched against the start of the locale name
    Base base;
};

// First match wins, so the traditional-Chinese regions come before the plain language.
constexpr LocaleRow kLocaleBases[] = {
    {"ja", kMacJapanese},       {"ko", kMacKorean}, {"ru", kMacCyrillic}, {"zh_TW", kMacChineseTrad},
    {"zh_HK", kMacChineseTrad}, {"zh", kMacChineseSimp},
};

// E2BIG means the output ran out and EINVAL that the input ends inside a character; EILSEQ and any
// other error count as unmappable.
Status StatusOf(int error)
{
    switch (error) {
    case E2BIG:
        return kOutputBufferFull;
    case EINVAL:
        return kIncompleteElement;
    default:
        return kUnmappableElement;
    }
}

} // namespace

class Converter {
public:
    explicit Converter(iconv_t cd) : cd_(cd) {}
    // Owns the descriptor and closes it once; copying is deleted so no two objects close the same
    // descriptor.
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    iconv_t cd() const { return cd_; }

private:
    iconv_t cd_;
};

Encoding CreateEncoding(Base base, std::uint32_t variant, Format format)
{
    return Encoding{base, variant, format};
}

const char *IconvName(Encoding encoding)
{
    // Only default variants have a converter, and base and format must both match a row, so
    // kUnicodeDefault with kDefaultFormat has none.
    if (encoding.variant != kDefaultVariant)
        return nullptr;
    for (auto &row : kIconvNames)
        if (row.base == encoding.base && row.format == encoding.format)
            return row.name;
    return nullptr;
}

Base PlatformBaseForLocale(std::string_view locale)
{
    // "zh_HK.UTF-8" matches "zh_HK" before "zh", "zh_CN" falls to simplified Chinese, and "fr_FR"
    // or an empty name gets Mac Roman.
    for (auto &row : kLocaleBases)
        if (locale.substr(0, row.prefix.size()) == row.prefix)
            return row.base;
    return kMacRoman;
}

Status CreateConverter(Encoding from, Encoding to, Converter **converter)
{
    if (!converter)
        return kBadParameter;
    *converter = nullptr;
    const char *fromName = IconvName(from);
    const char *toName = IconvName(to);
    if (!fromName || !toName)
        return kUnsupportedEncoding;
    // iconv_open takes the target name first.
    iconv_t cd = iconv_open(toName, fromName);
    if (cd == iconv_t(-1))
        return kUnsupportedEncoding;
    *converter = new Converter(cd);
    return kNoError;
}

Status Convert(Converter *converter, const char *input, std::size_t inputLength, std::size_t *inputRead,
               char *output, std::size_t outputSize, std::size_t *outputLength)
{
    if (!converter || (!input && inputLength) || !output || !inputRead || !outputLength)
        return kBadParameter;
    // iconv's signature takes a non-const char **; the input bytes are only read.
    char *in = const_cast<char *>(input);
    std::size_t inLeft = inputLength;
    char *out = output;
    std::size_t outLeft = outputSize;
    // With no input, iconv gets a null input pointer, which writes any pending shift sequence and
    // resets the state as Flush does.
    const std::size_t result = iconv(converter->cd(), inputLength ? &in : nullptr, &inLeft, &out, &outLeft);
    // Saved at once, before another call can overwrite errno.
    const int error = errno;
    *inputRead = inputLength - inLeft;
    *outputLength = outputSize - outLeft;
    if (result == std::size_t(-1))
        return StatusOf(error);
    // A positive count means characters were replaced by look-alikes: that is a loss, not a
    // conversion.
    if (result > 0)
        return kUnmappableElement;
    return kNoError;
}

Status Flush(Converter *converter, char *output, std::size_t outputSize, std::size_t *outputLength)
{
    if (!converter || !output || !outputLength)
        return kBadParameter;
    char *out = output;
    std::size_t outLeft = outputSize;
    const std::size_t result = iconv(converter->cd(), nullptr, nullptr, &out, &outLeft);
    const int error = errno;
    *outputLength = outputSize - outLeft;
    if (result == std::size_t(-1))
        return StatusOf(error);
    return kNoError;
}

void DisposeConverter(Converter *converter)
{
    delete converter;
}

Status ConvertString(std::string_view input, Encoding from, Encoding to, std::string *output)
{
    if (!output)
        return kBadParameter;
    Converter *converter = nullptr;
    if (Status status = CreateConverter(from, to, &converter))
        return status;
    std::string result;
    char chunk[1024];
    std::size_t offset = 0;
    Status status = kNoError;
    while (true) {
        std::size_t read = 0, written = 0;
        status = Convert(converter, input.data() + offset, input.size() - offset, &read, chunk, sizeof chunk,
                         &written);
        // Output is kept even on failure, and offset advances by what was read, so the next pass
        // resumes where this one stopped.
        result.append(chunk, written);
        offset += read;
        if (status != kOutputBufferFull)
            break;
    }
    if (status == kNoError) {
        std::size_t written = 0;
        // Runs only after a clean conversion, into the emptied chunk.
        status = Flush(converter, chunk, sizeof chunk, &written);
        result.append(chunk, written);
    }
    DisposeConverter(converter);
    // On any failure *output is left as it was.
    if (status == kNoError)
        *output = std::move(result);
    return status;
}

} // namespace textencoding
