#include "JsonEvents.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <istream>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace host::model {

namespace {

using json = nlohmann::json;
using Handler = nlohmann::json_sax<json>;

// nlohmann reports every container's size as unknown while parsing.
constexpr std::size_t kUnknownSize = std::numeric_limits<std::size_t>::max();

// The bytes a string holds as they stand: not its quote, not an escape, no control character
// and no byte of a multi-byte UTF-8 sequence (which is checked).
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[std::size_t(c)] = c != '"' && c != '\\';
    return plain;
}();

// Reads a text in memory, or a stream through a buffer refilled as the reading goes on: the bytes
// already read are not kept, so a large file costs only the buffer and the token being read.
class EventReader {
public:
    EventReader(std::string_view text, Handler &handler)
        : p_(text.data()), end_(text.data() + text.size()), handler_(handler)
    {
    }
    EventReader(std::istream &in, std::size_t chunk, Handler &handler)
        : p_(nullptr), end_(nullptr), handler_(handler), in_(&in), chunk_(std::max<std::size_t>(chunk, 1))
    {
    }

    bool read()
    {
        space();
        // The containers open around the value being read: '{' or '['.
        std::string open;
        for (;;) {
            // A value starts here.
            if (!available())
                return false;
            switch (*p_) {
            case '{':
                ++p_;
                if (!handler_.start_object(kUnknownSize))
                    return false;
                space();
                if (available() && *p_ == '}') {
                    ++p_;
                    if (!handler_.end_object())
                        return false;
                    break;
                }
                if (!member())
                    return false;
                open.push_back('{');
                continue;
            case '[':
                ++p_;
                if (!handler_.start_array(kUnknownSize))
                    return false;
                space();
                if (available() && *p_ == ']') {
                    ++p_;
                    if (!handler_.end_array())
                        return false;
                    break;
                }
                open.push_back('[');
                continue;
            case '"':
                ++p_;
                if (!string() || !handler_.string(text_))
                    return false;
                break;
            case 't':
                if (!literal("true") || !handler_.boolean(true))
                    return false;
                break;
            case 'f':
                if (!literal("false") || !handler_.boolean(false))
                    return false;
                break;
            case 'n':
                if (!literal("null") || !handler_.null())
                    return false;
                break;
            default:
                if (!number())
                    return false;
                break;
            }
            // A value ended: what follows closes its containers or starts the next value.
            for (;;) {
                space();
                if (open.empty())
                    return !available();
                if (!available())
                    return false;
                const char c = *p_++;
                const bool object = open.back() == '{';
                if (c == ',') {
                    space();
                    if (object && !member())
                        return false;
                    break;
                }
                if (c == (object ? '}' : ']')) {
                    if (!(object ? handler_.end_object() : handler_.end_array()))
                        return false;
                    open.pop_back();
                    continue;
                }
                return false;
            }
        }
    }

private:
    // True when a byte is there to read at p_ (refilling the buffer when it is used up).
    bool available() { return p_ != end_ || refill(p_); }
    // True when count bytes are there from p_ on.
    bool available(std::size_t count)
    {
        while (std::size_t(end_ - p_) < count)
            if (!refill(p_))
                return false;
        return true;
    }

    // Reads more of the stream into the buffer, keeping the bytes from keep (at most p_) on, and
    // moves keep, p_ and end_ with them. False at the end of the stream (and for a text in memory).
    bool refill(const char *&keep)
    {
        if (!in_ || ended_)
            return false;
        const auto kept = std::size_t(end_ - keep), at = std::size_t(p_ - keep);
        if (kept)
            std::memmove(buffer_.data(), keep, kept);
        if (buffer_.size() < kept + chunk_)
            buffer_.resize(kept + chunk_);
        in_->read(buffer_.data() + kept, std::streamsize(chunk_));
        const auto got = std::size_t(in_->gcount());
        if (got == 0)
            ended_ = true;
        keep = buffer_.data();
        p_ = keep + at;
        end_ = keep + kept + got;
        return got != 0;
    }

    void space()
    {
        for (;;) {
            // Indentation comes in runs of spaces: eight at a time.
            constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
            std::uint64_t eight = 0;
            while (end_ - p_ >= 8 && (std::memcpy(&eight, p_, 8), eight == kEightSpaces))
                p_ += 8;
            if (!available() || !(*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
                return;
            ++p_;
        }
    }

    // A member's key and its colon; the value follows.
    bool member()
    {
        if (!available() || *p_ != '"')
            return false;
        ++p_;
        if (!string() || !handler_.key(text_))
            return false;
        space();
        if (!available() || *p_ != ':')
            return false;
        ++p_;
        space();
        return true;
    }

    bool literal(std::string_view word)
    {
        if (!available(word.size()) || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // A string's text after its opening quote, into text_, up to and past its closing quote.
    bool string()
    {
        text_.clear();
        for (;;) {
            const char *run = p_;
            while (p_ != end_ && kPlain[static_cast<unsigned char>(*p_)])
                ++p_;
            text_.append(run, p_);
            if (p_ == end_) {
                if (!refill(p_))
                    return false;
                continue;
            }
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c == '\\') {
                ++p_;
                if (!escape())
                    return false;
            } else if (c >= 0x80) {
                if (!utf8())
                    return false;
            } else {
                return false; // a control character must be escaped
            }
        }
    }

    // One UTF-8 sequence, well formed as Unicode defines it (no overlong forms, no surrogates,
    // nothing above U+10FFFF), as nlohmann accepts them.
    bool utf8()
    {
        const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(p_[i]); };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (!available(length) || byte(1) < low || byte(1) > high)
            return false;
        for (std::size_t i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                return false;
        text_.append(p_, length);
        p_ += length;
        return true;
    }

    // An escape after its backslash.
    bool escape()
    {
        if (!available())
            return false;
        const char c = *p_++;
        switch (c) {
        case '"': text_ += '"'; return true;
        case '\\': text_ += '\\'; return true;
        case '/': text_ += '/'; return true;
        case 'b': text_ += '\b'; return true;
        case 'f': text_ += '\f'; return true;
        case 'n': text_ += '\n'; return true;
        case 'r': text_ += '\r'; return true;
        case 't': text_ += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        std::uint32_t code = 0;
        if (!hex(code))
            return false;
        if (code >= 0xDC00 && code <= 0xDFFF)
            return false; // a low surrogate without its high one
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t second = 0;
            if (!available(2) || p_[0] != '\\' || p_[1] != 'u')
                return false;
            p_ += 2;
            if (!hex(second) || second < 0xDC00 || second > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        }
        if (code < 0x80) {
            text_ += char(code);
        } else if (code < 0x800) {
            text_ += char(0xC0 | (code >> 6));
            text_ += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text_ += char(0xE0 | (code >> 12));
            text_ += char(0x80 | ((code >> 6) & 0x3F));
            text_ += char(0x80 | (code & 0x3F));
        } else {
            text_ += char(0xF0 | (code >> 18));
            text_ += char(0x80 | ((code >> 12) & 0x3F));
            text_ += char(0x80 | ((code >> 6) & 0x3F));
            text_ += char(0x80 | (code & 0x3F));
        }
        return true;
    }

    // Four hexadecimal digits.
    bool hex(std::uint32_t &code)
    {
        if (!available(4))
            return false;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= std::uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= std::uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= std::uint32_t(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // A number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. An integer is
    // handed on as nlohmann does: unsigned without a sign, signed with one; a fraction or an
    // exponent makes it a double.
    bool number()
    {
        // The token is kept in the buffer while it is read (refilling moves it). A number longer
        // than any double needs is left to nlohmann, so that the buffer never holds a long one.
        const char *start = p_;
        bool tooLong = false;
        const auto next = [&] {
            tooLong = tooLong || std::size_t(p_ - start) > kLongestNumber;
            return !tooLong && (p_ != end_ || refill(start));
        };
        const auto digit = [&] { return next() && *p_ >= '0' && *p_ <= '9'; };
        const auto digits = [&] {
            if (!digit())
                return false;
            while (digit())
                ++p_;
            return true;
        };
        const bool negative = next() && *p_ == '-';
        if (negative)
            ++p_;
        if (next() && *p_ == '0')
            ++p_;
        else if (!digits())
            return false;
        bool whole = true;
        if (next() && *p_ == '.') {
            ++p_;
            if (!digits())
                return false;
            whole = false;
        }
        if (next() && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (next() && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (!digits())
                return false;
            whole = false;
        }
        if (tooLong)
            return false;
        if (whole && negative) {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(start, p_, value);
            return error == std::errc() && end == p_ && handler_.number_integer(value);
        }
        if (whole) {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(start, p_, value);
            return error == std::errc() && end == p_ && handler_.number_unsigned(value);
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, p_, value);
        if (error != std::errc() || end != p_)
            return false;
        text_.assign(start, p_);
        return handler_.number_float(value, text_);
    }

    static constexpr std::size_t kLongestNumber = 4096;

    const char *p_;
    const char *end_;
    Handler &handler_;
    std::string text_; // the string, key or number token being handed on
    std::istream *in_ = nullptr; // the stream read, if any, through buffer_
    std::size_t chunk_ = 0; // the bytes read at a time
    std::vector<char> buffer_;
    bool ended_ = false;
};

} // namespace

bool ReadJsonEvents(std::string_view text, Handler &handler)
{
    return EventReader(text, handler).read();
}

bool ReadJsonEvents(std::istream &in, Handler &handler, std::size_t chunk)
{
    return EventReader(in, chunk, handler).read() && !in.bad();
}

} // namespace host::model
