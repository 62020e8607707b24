// The language file reader on any bytes, read as the file of a language of each character form
// (Western, Russian, Japanese, Korean, Traditional Chinese) by the frame of a plug-in running in
// the host: every record it keeps is terminated within its fields, its message cut to small
// buffers in the language's character form is a prefix that fits them, and the lookups of the
// first, the last and a spread of the records find a record of their tag and stay inside.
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

// A record's own message cut to small buffers by the frame's copy. The copy looks its tag up
// first; a one-record view of the table lets that lookup find this very record at once, so every
// record's message is cut without a walk, also that of a record whose tag an earlier one has.
void CheckCuts(const LanguageEntry &entry)
{
    FrameGlobals &frame = Frame();
    void *const table = frame.languageTable;
    const auto count = frame.languageCount;
    frame.languageTable = const_cast<LanguageEntry *>(&entry);
    frame.languageCount = 1;
    for (std::size_t size : {1u, 2u, 3u, 7u, 64u}) {
        char cut[64];
        CnvStrCpy(cut, entry.tag, size);
        const std::size_t length = std::strlen(cut);
        if (length >= size || std::strncmp(cut, entry.message, length) != 0)
            std::abort();
    }
    frame.languageTable = table;
    frame.languageCount = count;
}

// How many records of a table are looked up in the whole table. Each lookup walks the table
// from its start, as the frame's lookups do, so looking up every record would cost about n²
// comparisons for an input of n records (a seed holds 133, an input of short lines many more).
// The first and the last record and a spread between them are looked up instead.
constexpr long kLookedUp = 8;

// The records looked up: all of a small table, else the first, the last and six spread between.
bool LookedUp(long index, long count)
{
    if (count <= kLookedUp)
        return true;
    for (long k = 0; k < kLookedUp; ++k)
        if (index == k * (count - 1) / (kLookedUp - 1))
            return true;
    return false;
}

// The lookups of a record in the whole table: its tag finds the message of a record with that
// tag at or before it, and the other lookups and copies stay within the table's fields.
void CheckLookups(const LanguageEntry *table, long index)
{
    const LanguageEntry &entry = table[index];
    const char *message = Tag2Msg(entry.tag);
    const auto offset = reinterpret_cast<std::uintptr_t>(message) - reinterpret_cast<std::uintptr_t>(table);
    const std::size_t found = offset / sizeof(LanguageEntry);
    if (reinterpret_cast<std::uintptr_t>(message) < reinterpret_cast<std::uintptr_t>(table)
        || offset % sizeof(LanguageEntry) != offsetof(LanguageEntry, message) || found > std::size_t(index)
        || std::strcmp(table[found].tag, entry.tag) != 0)
        std::abort();
    Msg2Tag(entry.section, message);
    char cut[64];
    CnvStrCpy(cut, entry.tag, sizeof cut);
    CnvStrCmp(entry.tag, table[0].tag);
}

// Every record is terminated within its fields and its message cuts cleanly; a spread of the
// records is looked up in the whole table.
void CheckTable()
{
    const auto *table = static_cast<const LanguageEntry *>(Frame().languageTable);
    const long count = long(Frame().languageCount);
    for (long i = 0; i < count; ++i) {
        const LanguageEntry &entry = table[i];
        if (!std::memchr(entry.section, 0, sizeof entry.section) || !std::memchr(entry.tag, 0, sizeof entry.tag)
            || !std::memchr(entry.message, 0, sizeof entry.message))
            std::abort();
        CheckCuts(entry);
        if (LookedUp(i, count))
            CheckLookups(table, i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Session session;
    session.write(data, size);
    for (const char *name : kLanguages) {
        if (!LoadLanguageFile(name))
            continue;
        // As the frame's loading records it: the copies cut in this language's character form.
        std::strncpy(Frame().languageName, name, sizeof Frame().languageName - 1);
        CheckTable();
    }
    // The table goes with the input: an input that ends with as many blocks as it started with
    // is not run a second time by libFuzzer's leak check.
    MyDisposePtr(Frame().languageTable);
    Frame().languageTable = nullptr;
    Frame().languageCount = 0;
    return 0;
}
