// Helpers for tests that check written files with real tools: a scratch folder, running a tool
// and reading what it printed, and reading the uncompressed TIFF plates Ghostscript writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace outputcheck {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path operator/(const std::string &name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct ToolResult {
    int status = -1;
    std::string output; // standard output and standard error together
};

// Runs the program with the arguments (no shell) and collects what it prints.
ToolResult RunTool(const std::vector<std::string> &argv);

// An 8-bit single-channel image (one tiffsep plate).
struct Plate {
    int width = 0, height = 0;
    std::vector<std::uint8_t> samples;
    // The ink at a pixel counted from the top-left corner: 0 none .. 255 full.
    int inkAt(int x, int y) const;
};

// Reads an uncompressed 8-bit grey TIFF; throws std::runtime_error otherwise.
Plate ReadPlate(const std::filesystem::path &file);

} // namespace outputcheck
