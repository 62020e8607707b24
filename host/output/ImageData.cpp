/*
 * Streams bytes into the EPS text as ASCII85: Ascii85Lines gathers bytes into groups of four,
 * encodes each group, and buffers the characters before appending them to the output string.
 * FlateAscii85Lines runs samples through deflate and hands each filled chunk to its own
 * Ascii85Lines. Callers add data in pieces of any size, then call finish once.
 */
#include "ImageData.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace host::output {

void Ascii85Lines::add(const std::uint8_t *data, std::size_t size)
{
    // Tops up a group left partial by an earlier call, then encodes whole groups straight from the
    // input; with 2 bytes pending and 7 new ones, 2 complete the group, 4 form one more and 1 is
    // kept.
    while (size > 0 && count_ > 0) {
        pending_[count_++] = *data++;
        --size;
        if (count_ == 4) {
            group(pending_, 4);
            count_ = 0;
        }
    }
    for (; size >= 4; data += 4, size -= 4)
        group(data, 4);
    for (; size > 0; --size)
        pending_[count_++] = *data++;
}

void Ascii85Lines::finish()
{
    if (count_ > 0) {
        // The zero padding only completes the value; one leftover byte still yields just two
        // characters.
        for (int i = count_; i < 4; ++i)
            pending_[i] = 0;
        group(pending_, count_);
        count_ = 0;
    }
    put('~');
    put('>');
    flush();
    out_ += '\n';
    column_ = 0;
}

// Four bytes as five digits of base 85 from "!" ("z" for four zeros); the last group of the data
// holds count bytes (the rest zero) and gives count + 1 digits.
void Ascii85Lines::group(const std::uint8_t *bytes, int count)
{
    std::uint32_t value = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
    if (value == 0 && count == 4) {
        put('z');
        return;
    }
    char digits[5];
    for (int i = 4; i >= 0; --i) {
        digits[i] = char('!' + value % 85);
        value /= 85;
    }
    for (int i = 0; i <= count; ++i)
        put(digits[i]);
}

void Ascii85Lines::put(char c)
{
    // Keeps room for three characters, since one call may write a newline, a leading space and the
    // character itself.
    if (used_ + 3 > sizeof buffer_)
        flush();
    if (column_ == kLine) {
        buffer_[used_++] = '\n';
        column_ = 0;
    }
    if (column_ == 0 && c == '%') {
        buffer_[used_++] = ' ';
        column_ = 1;
    }
    buffer_[used_++] = c;
    ++column_;
}

void Ascii85Lines::flush()
{
    out_.append(buffer_, used_);
    used_ = 0;
}

FlateAscii85Lines::FlateAscii85Lines(std::string &out) : text_(out)
{
    if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
}

FlateAscii85Lines::~FlateAscii85Lines()
{
    deflateEnd(&stream_);
}

void FlateAscii85Lines::add(const std::uint8_t *data, std::size_t size)
{
    // zlib counts in unsigned int: a row longer than that goes in parts.
    while (size > 0) {
        const std::size_t part = std::min<std::size_t>(size, 1u << 30);
        stream_.next_in = const_cast<Bytef *>(data);
        stream_.avail_in = uInt(part);
        deflateAll(Z_NO_FLUSH);
        data += part;
        size -= part;
    }
}

void FlateAscii85Lines::finish()
{
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    deflateAll(Z_FINISH);
    text_.finish();
}

void FlateAscii85Lines::deflateAll(int flush)
{
    for (;;) {
        stream_.next_out = chunk_;
        stream_.avail_out = sizeof chunk_;
        const int result = deflate(&stream_, flush);
        text_.add(chunk_, sizeof chunk_ - stream_.avail_out);
        // Under Z_NO_FLUSH, all input taken with space still free in chunk_ means deflate holds
        // nothing more back; a full chunk means further output may be waiting.
        if (result == Z_STREAM_END || (flush == Z_NO_FLUSH && stream_.avail_in == 0 && stream_.avail_out != 0))
            return;
        if (result == Z_STREAM_ERROR)
            throw std::runtime_error("zlib could not compress an image");
    }
}

} // namespace host::output
