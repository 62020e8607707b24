// Writes the photo benchmark's files: NAME.jpg, a CMYK JPEG of WIDTH x HEIGHT pixels as a
// print shop gets them (Adobe's inverted CMYK, as Photoshop writes it, quality 90) of a picture
// with a photo's detail: soft colour fields under fine grain; and NAME.tdoc.json, the label of
// LABEL (the bundled examples/label.tdoc.json) with that JPEG as its placed photo, fitted into
// the photo's place at its own proportions. The same arguments always give the same files.
// Usage: tsl_bench_photo WIDTH HEIGHT NAME LABEL
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <nlohmann/json.hpp>

namespace {

// A hash of a pixel's position and a channel: grain the same on every run.
std::uint32_t Grain(std::uint32_t x, std::uint32_t y, std::uint32_t c)
{
    std::uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

bool WritePhoto(const std::string &file, int width, int height)
{
    FILE *out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info); // CMYK with the Adobe marker
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        const double v = double(y) / height;
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            // Colour fields: a few slow waves per ink, so that every ink varies over the picture.
            const double field[4] = {0.45 + 0.35 * std::sin(6.1 * u + 2.3 * v), 0.40 + 0.30 * std::sin(4.7 * v - 3.1 * u + 1.0),
                                     0.50 + 0.30 * std::cos(5.3 * u * v + 3.7 * v), 0.15 + 0.12 * std::sin(9.0 * u + 7.0 * v)};
            for (int c = 0; c < 4; ++c) {
                const double grain = (double(Grain(std::uint32_t(x), std::uint32_t(y), std::uint32_t(c)) & 0xFFFF) / 65535.0 - 0.5) * 0.06;
                const double ink = std::fmin(1.0, std::fmax(0.0, field[c] + grain));
                row[std::size_t(x) * 4 + std::size_t(c)] = JSAMPLE(std::lround((1 - ink) * 255)); // Adobe's: 255 no ink
            }
        }
        JSAMPROW at = row.data();
        jpeg_write_scanlines(&info, &at, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0;
}

// The placed art of the label, wherever it lies among the layers and groups.
nlohmann::json *PlacedArt(nlohmann::json &art)
{
    if (art.is_object() && art.value("kind", "") == "placed")
        return &art;
    for (const char *members : {"layers", "art"})
        if (art.is_object() && art.contains(members))
            for (auto &member : art[members])
                if (auto *found = PlacedArt(member))
                    return found;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5 || std::atoi(argv[1]) <= 0 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: tsl_bench_photo WIDTH HEIGHT NAME LABEL\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const std::string name = argv[3];
    try {
        const std::string photo = std::filesystem::absolute(name + ".jpg").string();
        if (!WritePhoto(photo, width, height)) {
            std::fprintf(stderr, "tsl_bench_photo: cannot write %s\n", photo.c_str());
            return 1;
        }
        std::ifstream in(argv[4]);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json label = nlohmann::json::parse(text.str());
        nlohmann::json *placed = PlacedArt(label);
        if (!placed) {
            std::fprintf(stderr, "tsl_bench_photo: %s places no file\n", argv[4]);
            return 1;
        }
        // Bounds are left, top, right, bottom: the photo keeps its place's top left corner and
        // height, and takes the width its proportions give.
        auto &bounds = (*placed)["bounds"];
        const double left = bounds[0], top = bounds[1], bottom = bounds[3];
        bounds[2] = left + (top - bottom) * width / height;
        (*placed)["file"] = photo;
        std::ofstream out(name + ".tdoc.json");
        out << label.dump(2) << '\n';
        out.close();
        if (!out) {
            std::fprintf(stderr, "tsl_bench_photo: cannot write %s.tdoc.json\n", name.c_str());
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tsl_bench_photo: %s\n", e.what());
        return 1;
    }
    return 0;
}
