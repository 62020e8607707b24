// The host's preference store on any file: it starts from the file or reports why not; what it
// read is found key by key, and after a change the file it writes reads back as the same store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/Preferences.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The process's own folder, removed again when the process ends.
struct Folder {
    fs::path path = fuzz::ScratchFolder() / ("tsl-fuzz-preferences-" + std::to_string(::getpid()));
    Folder()
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Folder folder;
    const fs::path file = folder.path / "preferences.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    std::string problem;
    host::Preferences store(file, &problem);
    if (!problem.empty())
        return 0;
    for (const auto &[prefix, keys] : store.all().items()) {
        if (!keys.is_object())
            continue;
        for (const auto &[key, value] : keys.items()) {
            const nlohmann::json *found = store.find(prefix, key);
            if (!found || *found != value)
                std::abort();
        }
    }
    if (!store.put("Fuzz", "Checked", true))
        return 0;
    std::string again;
    const host::Preferences reread(file, &again);
    if (!again.empty() || reread.all() != store.all())
        std::abort();
    return 0;
}
