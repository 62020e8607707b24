#include "JpegFiles.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace host::output {
namespace {

namespace fs = std::filesystem;

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegExit(j_common_ptr info)
{
    auto *error = reinterpret_cast<JpegError *>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// What the header says.
struct JpegHeader {
    ColorSpace space = ColorSpace::Gray;
    int width = 0, height = 0;
    bool inverted = false;
    // Whether a DCT decoder of PostScript or PDF reads the data as libjpeg does: 8-bit Huffman
    // coding (baseline, extended or progressive), in the colours libjpeg takes it for.
    bool standard = false;
};

using Rows = std::function<bool(const std::uint8_t *row)>;

// Reads the header and, with rows, decodes the pixels from the top, each row to rows until it
// answers false. Adobe's CMYK JPEGs store 255 for no ink: their values are turned back.
void ReadJpeg(const fs::path &file, const std::string &bytes, JpegHeader &header, const Rows *rows)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegExit;
    std::vector<std::uint8_t> row;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        throw LinkedFileError(file.string(), std::string("is no readable JPEG: ") + error.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    else if (info.jpeg_color_space == JCS_GRAYSCALE)
        info.out_color_space = JCS_GRAYSCALE;
    else
        info.out_color_space = JCS_RGB;
    header.space = info.out_color_space == JCS_CMYK ? ColorSpace::Cmyk : info.out_color_space == JCS_GRAYSCALE ? ColorSpace::Gray : ColorSpace::Rgb;
    header.width = int(info.image_width);
    header.height = int(info.image_height);
    header.inverted = header.space == ColorSpace::Cmyk && info.saw_Adobe_marker;
    // By the standard a decoder converts from YCC when the Adobe marker says so, and without the
    // marker for three components only; libjpeg also guesses from JFIF markers and component ids.
    const bool standardYcc = info.saw_Adobe_marker ? info.Adobe_transform != 0 : info.num_components == 3;
    const bool libjpegYcc = info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_YCCK;
    header.standard = !info.arith_code && info.data_precision == 8 &&
                      (info.num_components == 1 || ((info.num_components == 3 || info.num_components == 4) && standardYcc == libjpegYcc));
    if (!rows) {
        // What libjpeg cannot decode at all (a colour conversion it lacks) fails now; starting
        // costs nothing for one scan, but reads all scans of a progressive file.
        if (!jpeg_has_multiple_scans(&info))
            jpeg_start_decompress(&info);
        jpeg_destroy_decompress(&info);
        return;
    }
    jpeg_start_decompress(&info);
    row.resize(std::size_t(info.output_width) * std::size_t(info.output_components));
    bool wanted = true;
    try {
        while (wanted && info.output_scanline < info.output_height) {
            JSAMPROW at = row.data();
            jpeg_read_scanlines(&info, &at, 1);
            if (header.inverted)
                for (auto &v : row)
                    v = std::uint8_t(255 - v);
            wanted = (*rows)(row.data());
        }
        if (wanted)
            jpeg_finish_decompress(&info);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    jpeg_destroy_decompress(&info);
}

// Whether a segment's data begins with the identifier (with its terminating zero).
bool Identified(std::string_view bytes, std::size_t at, std::size_t end, std::string_view id)
{
    return end - at >= id.size() + 1 && bytes.compare(at, id.size(), id) == 0 && bytes[at + id.size()] == '\0';
}

// The parts of the file a DCT decoder reads, from the start marker to the end marker: every
// marker segment but the metadata (comments, and application segments other than JFIF's and
// Adobe's, which tell the colours), and the entropy-coded data of each scan. False when the file
// holds no whole JPEG up to its end marker (cut short, a segment running past the file's end):
// such a file is decoded, as libjpeg makes up for what is missing.
bool DctPieces(std::string_view bytes, std::vector<std::string_view> &pieces)
{
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    std::size_t kept = 0; // where the bytes not yet added to the pieces begin
    std::size_t at = 2;
    for (;;) {
        if (at >= bytes.size() || byte(at) != 0xFF)
            return false;
        const std::size_t start = at;
        while (at < bytes.size() && byte(at) == 0xFF) // fill bytes
            ++at;
        if (at >= bytes.size())
            return false;
        const unsigned marker = byte(at++);
        if (marker == 0xD9) {
            pieces.push_back(bytes.substr(kept, at - kept));
            return true;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) // markers without a segment
            continue;
        if (at + 2 > bytes.size())
            return false;
        const std::size_t length = std::size_t(byte(at)) << 8 | byte(at + 1);
        if (length < 2 || at + length > bytes.size())
            return false;
        const std::size_t end = at + length;
        const bool application = marker >= 0xE0 && marker <= 0xEF;
        const bool colours = (marker == 0xE0 && Identified(bytes, at + 2, end, "JFIF")) ||
                             (marker == 0xEE && Identified(bytes, at + 2, end, "Adobe"));
        if (marker == 0xFE || (application && !colours)) {
            if (start > kept)
                pieces.push_back(bytes.substr(kept, start - kept));
            kept = end;
        }
        at = end;
        if (marker != 0xDA)
            continue;
        // A scan: its data runs to the next marker that is not a restart; 0xFF 0x00 is a data byte.
        for (;;) {
            const void *found = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
            if (!found)
                return false;
            at = std::size_t(static_cast<const char *>(found) - bytes.data());
            if (at + 1 >= bytes.size())
                return false;
            const unsigned next = byte(at + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                at += 2;
            else if (next == 0xFF)
                at += 1;
            else
                break;
        }
    }
}

} // namespace

JpegImage::JpegImage(fs::path file, std::string bytes) : file_(std::move(file)), bytes_(std::move(bytes))
{
    JpegHeader header;
    ReadJpeg(file_, bytes_, header, nullptr);
    space_ = header.space;
    width_ = header.width;
    height_ = header.height;
    dct_.inverted = header.inverted;
    asItIs_ = header.standard && DctPieces(bytes_, dct_.pieces);
    if (!asItIs_)
        dct_.pieces.clear();
}

void JpegImage::eachRow(const std::function<bool(const std::uint8_t *row)> &row) const
{
    JpegHeader header;
    ReadJpeg(file_, bytes_, header, &row);
}

const std::uint8_t *JpegImage::whole(int &width, int &height) const
{
    std::call_once(decoded_, [&] {
        const std::size_t rowBytes = std::size_t(width_) * std::size_t(space_ == ColorSpace::Cmyk ? 4 : space_ == ColorSpace::Rgb ? 3 : 1);
        std::vector<std::uint8_t> pixels(rowBytes * std::size_t(height_));
        std::size_t y = 0;
        eachRow([&](const std::uint8_t *row) {
            std::memcpy(pixels.data() + y++ * rowBytes, row, rowBytes);
            return true;
        });
        pixels_ = std::move(pixels);
    });
    width = width_;
    height = height_;
    return pixels_.data();
}

} // namespace host::output
