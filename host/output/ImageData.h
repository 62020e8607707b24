// The data of images in the EPS text: ASCII85, so that the file stays 7-bit clean, on lines of at
// most 255 characters as DSC asks, ended by "~>"; for samples, compressed on the way by zlib's
// deflate (FlateDecode). The data is appended to the text as it comes, so an image is never held
// in a second form beside the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <zlib.h>

namespace host::output {

// A line of data never begins with "%", which a DSC reader would take for a comment: such a line
// starts with a space, which ASCII85Decode skips.
class Ascii85Lines {
public:
    explicit Ascii85Lines(std::string &out) : out_(out) {}
    Ascii85Lines(const Ascii85Lines &) = delete;
    Ascii85Lines &operator=(const Ascii85Lines &) = delete;
    void add(const std::uint8_t *data, std::size_t size);
    // The last bytes, "~>" and the line's end.
    void finish();

private:
    static constexpr int kLine = 255;
    void group(const std::uint8_t *bytes, int count);
    void put(char c);
    void flush();

    std::string &out_;
    std::uint8_t pending_[4]{};
    int count_ = 0;
    int column_ = 0;
    char buffer_[4096];
    std::size_t used_ = 0;
};

// Samples deflated (zlib's default level, as qpdf compresses the PDF writer's streams) and
// written as ASCII85 lines.
class FlateAscii85Lines {
public:
    explicit FlateAscii85Lines(std::string &out);
    ~FlateAscii85Lines();
    FlateAscii85Lines(const FlateAscii85Lines &) = delete;
    FlateAscii85Lines &operator=(const FlateAscii85Lines &) = delete;
    void add(const std::uint8_t *data, std::size_t size);
    void finish();

private:
    void deflateAll(int flush);

    Ascii85Lines text_;
    z_stream stream_{};
    std::uint8_t chunk_[65536];
};

} // namespace host::output
