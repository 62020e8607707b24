// The host's journal: one JSON object per line for every message sent, every question asked of
// the user and every slot called that the host does not offer. It also keeps the last file
// operation of the host that failed, so that the error alert that follows it can name the file
// and the system's reason, which the plug-in's own text does not.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>

#include "HostTexts.h"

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

    // A file operation of the host that failed: the file (the one the host was asked to write or
    // read, or the linked file it could not read) and why, as the system says it: in English for
    // the journal, and as the alert shows it in the user-interface language.
    struct FileFailure {
        std::string file, reason, shownReason;
    };
    // Remembers the failure in place of the one before; the next error alert shows it. A reason
    // that is one of the system's error texts is shown in the system's translation.
    void noteFileFailure(std::string file, std::string reason);
    void noteFileFailure(std::string file, HostText reason);
    // The failure remembered, which is then forgotten (an alert shows it once).
    std::optional<FileFailure> takeFileFailure();
    // Forgets it: a new command starts, and what failed before is no longer its matter.
    void clearFileFailure() { fileFailure_.reset(); }

private:
    std::ofstream out_;
    bool failed_ = false;
    std::vector<nlohmann::json> entries_;
    std::optional<FileFailure> fileFailure_;
};

// A result code as the journal shows it: the number, and its four characters when printable.
nlohmann::json CodeToJson(std::int32_t code);

} // namespace host
