/*
 * Builds blue underlined link texts and checks which texts name absolute web addresses and which
 * of those may be opened. The openable check lowers the address's case once and compares it with
 * the two allowed scheme prefixes.
 */
#include "Hyperlink.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr TextColour kLinkColour{0, 0, 255};

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

AttributedText Hyperlink::hyperlinkFromString(const std::string &text, const std::string &url)
{
    return AttributedText{text, url, kLinkColour, true};
}

std::optional<std::string> webAddressFromString(const std::string &text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front())))
        return std::nullopt;
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f')
            return std::nullopt;
    // The scheme is everything before the first colon; "http:" with nothing after it is refused.
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.'))
            return std::nullopt;
    }
    return text;
}

bool isOpenableWebAddress(const std::string &address)
{
    const auto valid = webAddressFromString(address);
    if (!valid)
        return false;
    const std::string lower = lowered(*valid);
    for (const char *prefix : {"http://", "https://"}) {
        const std::string p{prefix};
        if (lower.rfind(p, 0) == 0) {
            const std::string rest = lower.substr(p.size());
            const auto hostEnd = rest.find_first_of("/?#");
            return !rest.empty() && hostEnd != 0;
        }
    }
    return false;
}
