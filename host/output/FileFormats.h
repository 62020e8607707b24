// The file formats the host writes: the one table of their names, extensions and writers.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "host/model/Document.h"

namespace host::output {

enum class Writer { Native, Eps, Pdf, Png };

struct FileFormat {
    const char *name;
    const char *extension;
    Writer writer;
};

std::span<const FileFormat> FileFormats();
const FileFormat *FindFileFormat(std::string_view name);

// How a PNG is drawn: resolution (pixels per inch), anti-aliasing, background, and the area
// (the active artboard, or the bounds of the visible art).
struct PngSettings {
    double resolution = 72;
    bool antiAlias = true;
    bool transparentBackground = false;
    double background[3] = {1, 1, 1};
    bool useArtboard = false;
    bool interlaced = false;
};

struct WriteOptions {
    int artboard = -1; // PDF page box: this artboard, or the document's active one when -1
    PngSettings png;
};

// Writes the document in the format to exactly that path. The document itself is not changed.
// Throws std::runtime_error when the file cannot be written or the document cannot be drawn.
void WriteFile(const model::Document &doc, const FileFormat &format, const std::filesystem::path &file,
               const WriteOptions &options = {});

} // namespace host::output
