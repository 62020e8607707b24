// The language file reader on any bytes, read as the file of a language of each character form
// (Western, Russian, Japanese, Korean, Traditional Chinese) by the frame of a plug-in running in
// the host: every record it keeps is terminated within its fields, and the lookups and the
// copies cut to small buffers stay inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Common/Imports.h"
#include "Common/PluginMain.h"
#include "frame/Globals.h"
#include "frame/Language.h"
#include "frame/LanguageTable.h"
#include "frame/Memory.h"
#include "host/Host.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const char *const kLanguages[] = {"ENGLISH", "RUSSIAN", "JAPANESE", "KOREAN", "TRADITIONALCHINESE"};

// One host with the test plug-in started, its bundle in a folder of this process whose language
// files are all one file (hard links), rewritten for each input.
class Session {
public:
    Session()
        : folder_(fuzz::ScratchFolder() / ("tsl-fuzz-language-" + std::to_string(::getpid()))),
          host_(host::HostOptions{})
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Language");
        input_ = folder_ / "input.tfd";
        std::ofstream(input_).put('\n');
        for (const char *name : kLanguages)
            if (const LanguageRow *row = FindLanguageByName(name))
                fs::create_hard_link(input_, folder_ / "Language" / row->fileName);
        plugin_ = host_.addPlugin(PluginMain, folder_ / "Fuzz.aip");
        host_.startup(plugin_);
        acquireSuites(host_.basicSuite());
        Frame().pluginRef = plugin_;
    }
    ~Session() { fs::remove_all(folder_); }

    void write(const std::uint8_t *data, std::size_t size)
    {
        std::ofstream out(input_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }

private:
    fs::path folder_;
    fs::path input_;
    host::Host host_;
    SPPlugin *plugin_ = nullptr;
};

void CheckTable()
{
    const auto *table = static_cast<const LanguageEntry *>(Frame().languageTable);
    for (long i = 0; i < long(Frame().languageCount); ++i) {
        const LanguageEntry &entry = table[i];
        if (!std::memchr(entry.section, 0, sizeof entry.section) || !std::memchr(entry.tag, 0, sizeof entry.tag)
            || !std::memchr(entry.message, 0, sizeof entry.message))
            std::abort();
        const char *message = Tag2Msg(entry.tag);
        Msg2Tag(entry.section, message);
        for (std::size_t size : {1u, 2u, 3u, 7u, 64u}) {
            char cut[64];
            CnvStrCpy(cut, entry.tag, size);
            if (std::strlen(cut) >= size)
                std::abort();
        }
        CnvStrCmp(entry.tag, table[0].tag);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Session session;
    session.write(data, size);
    for (const char *name : kLanguages)
        if (LoadLanguageFile(name))
            CheckTable();
    // The table goes with the input: an input that ends with as many blocks as it started with
    // is not run a second time by libFuzzer's leak check.
    MyDisposePtr(Frame().languageTable);
    Frame().languageTable = nullptr;
    Frame().languageCount = 0;
    return 0;
}
