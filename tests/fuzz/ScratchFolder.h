// Where a fuzz target writes the files it reads back: a memory file system when the machine has
// one, since a target writes at least one file for each of its millions of inputs (and the host's
// store flushes each file it writes to the disk).
#pragma once

#include <filesystem>
#include <system_error>

namespace fuzz {

inline std::filesystem::path ScratchFolder()
{
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

} // namespace fuzz
