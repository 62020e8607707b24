// Writing a file so that it is never left half written: the bytes go to a temporary file created
// exclusively in the target's folder, are flushed to the disk, and the temporary is renamed over
// the target. On any failure the temporary is removed and the target stays as it was.
#pragma once

#include <filesystem>
#include <string_view>

namespace host {

// Replaces (or creates) file with exactly bytes. Throws std::runtime_error naming the file and
// the reason (e.g. "No space left on device"). A new file gets the usual permissions (0666 less
// the umask); a replaced one keeps its own.
void WriteFileSafely(const std::filesystem::path &file, std::string_view bytes);

} // namespace host
