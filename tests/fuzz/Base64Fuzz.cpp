// The Base64 codec on any bytes: decoding a text never reads past it, and whatever decodes comes
// back unchanged through encoding and decoding again; any bytes survive encoding and decoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Base64/Base64EncDec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (const auto decoded = base64::dataWithBase64String(text)) {
        const auto again = base64::dataWithBase64String(base64::stringEncodedWithBase64(*decoded));
        if (!again || *again != *decoded)
            std::abort();
    }
    const base64::Bytes counted = base64::dataWithBase64CString(text.data(), std::ptrdiff_t(size));
    (void)counted;
    const base64::Bytes bytes(data, data + size);
    const auto roundTrip = base64::dataWithBase64String(base64::stringEncodedWithBase64(bytes));
    if (!roundTrip || *roundTrip != bytes)
        std::abort();
    for (const char c : text)
        if (base64::indexOfBase64Char(c) > 63)
            std::abort();
    return 0;
}
