// Link texts: a text that carries a web address over its whole length, drawn blue and underlined.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TextColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const TextColour &) const = default;
};

struct AttributedText {
    std::string text;
    std::string link; // the absolute web address; empty when the text makes none
    TextColour foreground;
    bool singleUnderline = false;
};

struct Hyperlink {
    static AttributedText hyperlinkFromString(const std::string &text, const std::string &url);
};

// The absolute address a text names: a scheme ("letter, then letters, digits, + - .") with ":"
// and more, without spaces or control characters; none otherwise.
std::optional<std::string> webAddressFromString(const std::string &text);

// Only http and https addresses with a host are handed to the desktop to open.
bool isOpenableWebAddress(const std::string &address);
