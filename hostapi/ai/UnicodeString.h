// ai::UnicodeString: a text of the host, kept as UTF-8, with its conversions to and from the host's
// platform encoding through the host's AI Unicode String suite (the plug-in's suite pointer
// sAIUnicodeString must be acquired).
#pragma once

#include <string>
#include <string_view>

#include "hostapi/HostTypes.h"

namespace ai {

class UnicodeString {
public:
    UnicodeString() = default;
    static UnicodeString FromUTF8(std::string_view utf8);
    // The text of a platform-encoded string; the host's code when it has no Unicode form.
    static ASErr FromPlatform(std::string_view platform, UnicodeString &result);

    const std::string &as_UTF8() const { return utf8_; }
    // The text in the platform encoding; the host's code when the encoding lacks a character.
    ASErr as_Platform(std::string &result) const;

    bool empty() const { return utf8_.empty(); }
    bool operator==(const UnicodeString &other) const = default;

private:
    std::string utf8_;
};

} // namespace ai
