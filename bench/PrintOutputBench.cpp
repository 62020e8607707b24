// Times the print output per ink layer on a generated document of many paths over every ink kind,
// beside the host writing the same document once as one EPS, and prints both and their ratio; then
// the EPS writer's rate against building the same text in memory and writing the same bytes
// through the host's safe write alone.
// Usage: tsl_print_output_bench [paths] (default 10000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Common/PluginMain.h"
#include "bench/BenchDocument.h"
#include "frame/SuitePointers.h"
#include "host/Host.h"
#include "host/SafeFile.h"
#include "host/output/EpsWriter.h"
#include "host/model/Builder.h"
#include "hostapi/AIDocument.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIMenu.h"
#include "tools/helpers/SpotLayers.h"

namespace {

using namespace host::model;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char **argv)
{
    const int paths = argc > 1 ? std::atoi(argv[1]) : 10000;
    const auto folder = std::filesystem::temp_directory_path() / ("tsl-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    host::Host host(host::HostOptions{});
    host.preferences().put("Tessaline", "PrintLayerCheck", true);
    SPPlugin *plugin = host.addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
    if (host.startup(plugin) != kNoErr) {
        std::fprintf(stderr, "the tools plug-in did not start\n");
        return 1;
    }
    bench::FillDocument(host.documents().add(NewDocument("bench", 1, 700, 700)), paths);

    host.answers().load({{"putFile", {(folder / "bench.eps").string()}}});
    const auto perInkStart = Clock::now();
    const ASErr perInkResult = host.sendMenu(host.menus().findItem("Tessaline Tessaline Output"), kAIMenuGoSelector);
    const double perInk = Seconds(Clock::now() - perInkStart);
    int files = 0;
    for (auto &entry : std::filesystem::directory_iterator(folder))
        files += entry.path().extension() == ".eps";

    acquireSuites(host.basicSuite());
    SPPlatformFileReference file{};
    std::snprintf(file.path, sizeof file.path, "%s", (folder / "whole.eps").c_str());
    const auto wholeStart = Clock::now();
    const ASErr wholeResult = sAIDocument->WriteDocument(&file, kAIEpsFileFormatName, false);
    const double whole = Seconds(Clock::now() - wholeStart);
    releaseSuites(host.basicSuite());

    // The EPS text of the same document built in memory, and the same bytes written through the
    // host's safe write alone (temporary file, fsync, rename): what the writer's rate is held
    // against.
    std::string bytes;
    {
        std::ifstream in(folder / "whole.eps", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const Document *current = host.documents().current();
    const auto textStart = Clock::now();
    const std::string text = current ? host::output::EpsText(*current) : std::string();
    const double inMemory = Seconds(Clock::now() - textStart);
    const auto plainStart = Clock::now();
    host::WriteFileSafely(folder / "plain.eps", bytes);
    const double plain = Seconds(Clock::now() - plainStart);
    host.shutdownAll();
    std::filesystem::remove_all(folder);

    if (perInkResult != kNoErr || wholeResult != kNoErr || files == 0 || text != bytes) {
        std::fprintf(stderr, "a run failed (per ink layer %d, %d files; one EPS %d; in-memory text %s the file)\n",
                     int(perInkResult), files, int(wholeResult), text == bytes ? "matches" : "differs from");
        return 1;
    }
    std::printf("paths: %d\n", paths);
    std::printf("per-ink-layer output: %d files in %.3f s\n", files, perInk);
    std::printf("host, one EPS:        %.3f s\n", whole);
    std::printf("ratio:                %.1f\n", perInk / whole);
    const double megabytes = double(bytes.size()) / 1e6;
    std::printf("one EPS size:         %.0f KB\n", double(bytes.size()) / 1e3);
    std::printf("one EPS rate:         %.0f MB/s (plain write of the same bytes: %.0f MB/s)\n", megabytes / whole,
                plain > 0 ? megabytes / plain : 0.0);
    std::printf("EPS text in memory:   %.4f s (%.0f MB/s)\n", inMemory, inMemory > 0 ? megabytes / inMemory : 0.0);
    std::printf("plain safe write:     %.4f s (temporary file, fsync, rename)\n", plain);
    return 0;
}
