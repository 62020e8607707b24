// The host's journal: one JSON object per line for every message sent, every question asked of
// the user and every slot called that the host does not offer.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace host {

class Journal {
public:
    Journal() = default;
    // Creates (or empties) the file; std::runtime_error naming the file when it cannot be written.
    explicit Journal(const std::filesystem::path &file);

    bool isOpen() const { return out_.is_open(); }
    // Writes the entry as one line and flushes, so the journal is complete even after a crash.
    // Never throws: bytes that are not UTF-8 are written as U+FFFD, and a write that fails is
    // remembered (failed()).
    void write(const nlohmann::json &entry);
    // Whether a line could not be written to the file.
    bool failed() const { return failed_; }

    // The last entries written, for tests that read what the host did without a file.
    const std::vector<nlohmann::json> &entries() const { return entries_; }

private:
    std::ofstream out_;
    bool failed_ = false;
    std::vector<nlohmann::json> entries_;
};

// A result code as the journal shows it: the number, and its four characters when printable.
nlohmann::json CodeToJson(std::int32_t code);

} // namespace host
