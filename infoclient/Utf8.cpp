/*
 * Walks the bytes one sequence at a time: ASCII passes, a lead byte picks its form, and
 * continuation bytes are checked and folded into a code point that must not be overlong, a
 * surrogate or above U+10FFFF.
 */
#include "Utf8.h"

namespace {

// Lead-byte forms of the multi-byte sequences: mask, value, continuation bytes, smallest code.
struct LeadForm {
    unsigned char mask;
    unsigned char value;
    std::size_t continuation;
    unsigned long smallest;
};

constexpr LeadForm kLeadForms[] = {
    {0xe0, 0xc0, 1, 0x80},
    {0xf0, 0xe0, 2, 0x800},
    {0xf8, 0xf0, 3, 0x10000},
};

} // namespace

bool isValidUtf8(std::string_view text)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const LeadForm *form = nullptr;
        for (const LeadForm &candidate : kLeadForms)
            if ((lead & candidate.mask) == candidate.value)
                form = &candidate;
        // No form means a stray continuation byte or a lead of 0xf8 and above. The length check
        // keeps every continuation byte inside the text.
        if (form == nullptr || i + form->continuation >= length)
            return false;
        unsigned long code = lead & static_cast<unsigned char>(~form->mask);
        for (std::size_t k = 1; k <= form->continuation; ++k) {
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (bytes[i + k] & 0x3f);
        }
        // Example: C3 A9 gives 0x03, then 0x03<<6 | 0x29 = 0xE9, which is valid; C0 80 gives 0,
        // which is below 0x80 and so refused as overlong.
        if (code < form->smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += form->continuation + 1;
    }
    return true;
}
