// Writing a file so that it is never left half written: the bytes go to a temporary file created
// exclusively in the target's folder, are flushed to the disk, and the temporary is renamed over
// the target. On any failure the temporary is removed and the target stays as it was.
//
// The temporary's name is short, whatever the target's name: ".plughost-PID-XXXXXX" (PID: the
// writer's process id in decimal; XXXXXX: six random letters and digits). The writer holds a
// lock on it while it exists. A temporary that a killed run left behind is removed by the next
// write into the same folder: one of this exact pattern whose process no longer runs and whose
// lock nobody holds. No other file is ever removed.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

// A write that failed: "cannot write FILE: REASON", with the file and the system's reason apart.
struct FileWriteError : std::runtime_error {
    FileWriteError(const std::filesystem::path &file, const std::string &reason)
        : std::runtime_error("cannot write " + file.string() + ": " + reason), file(file.string()), reason(reason)
    {
    }
    std::string file, reason;
};

// Replaces (or creates) file with exactly bytes. Throws FileWriteError naming the file and the
// reason (e.g. "No space left on device"). A new file gets the usual permissions (0666 less
// the umask); a replaced one keeps its own.
void WriteFileSafely(const std::filesystem::path &file, std::string_view bytes);

} // namespace host
