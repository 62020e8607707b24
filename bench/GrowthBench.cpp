// How the host's costs grow with the size of what it holds: walking a document's layers (the
// walk a document's reading and writing make, and the layer suite's), reading a document file of
// many layers, and loading a language file of many records into the plug-in frame's table.
// Each is timed at 1,000, 10,000 and 100,000 (figures in bench/README.md).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Common/Imports.h"
#include "Common/PluginMain.h"
#include "frame/Globals.h"
#include "frame/Language.h"
#include "frame/LanguageTable.h"
#include "frame/Memory.h"
#include "host/Host.h"
#include "host/model/Builder.h"
#include "host/model/DocumentJson.h"

namespace {

namespace fs = std::filesystem;
using namespace host::model;

fs::path ScratchFolder(const std::string &what)
{
    const fs::path folder = fs::temp_directory_path() / ("tsl-bench-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A document of that many layers, each holding one rectangle; with sublayers, every layer after
// the first of each ten is a sub-layer of that first.
Document ManyLayers(int count, bool sublayers)
{
    Document doc = NewDocument("layers", 2, 1000, 1000);
    Id parent = doc.layers.front();
    for (int i = 1; i < count; ++i) {
        Id id;
        if (sublayers && i % 10 != 0) {
            id = doc.insertSubLayer(parent, "Layer " + std::to_string(i + 1)).id;
        } else {
            id = doc.insertLayer(kNoId, kPlaceBelowAll, "Layer " + std::to_string(i + 1)).id;
            parent = id;
        }
        AddRectangle(doc, doc.layer(id)->group, {double(i % 900), 20, double(i % 900) + 10, 10});
    }
    return doc;
}

void LayerWalk(benchmark::State &state, bool sublayers)
{
    const Document doc = ManyLayers(int(state.range(0)), sublayers);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.allLayersPreOrder());
    state.SetComplexityN(state.range(0));
}

void BM_LayerWalk(benchmark::State &state) { LayerWalk(state, false); }
void BM_LayerWalkWithSublayers(benchmark::State &state) { LayerWalk(state, true); }

void BM_ReadDocumentOfLayers(benchmark::State &state)
{
    const fs::path folder = ScratchFolder("layers");
    const fs::path file = folder / "layers.tdoc.json";
    {
        Document doc = ManyLayers(int(state.range(0)), true);
        SaveDocument(doc, file);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadDocument(file));
    state.SetComplexityN(state.range(0));
    fs::remove_all(folder);
}

// A host with the frame's test plug-in started, whose English language file is rewritten.
class LanguageSession {
public:
    LanguageSession() : folder_(ScratchFolder("language")), host_(host::HostOptions{})
    {
        fs::create_directories(folder_ / "Language");
        file_ = folder_ / "Language" / FindLanguageByName("ENGLISH")->fileName;
        write(1);
        plugin_ = host_.addPlugin(PluginMain, folder_ / "Bench.aip");
        host_.startup(plugin_);
        acquireSuites(host_.basicSuite());
        Frame().pluginRef = plugin_;
    }
    ~LanguageSession() { fs::remove_all(folder_); }

    void write(long records)
    {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << "<!-- " << records << " records -->\n";
        for (long i = 0; i < records; ++i) {
            if (i % 100 == 0)
                out << "[Section" << i / 100 << "]\n";
            out << "<kRecord" << i << ">=The message of record " << i << "\n";
        }
    }

private:
    fs::path folder_, file_;
    host::Host host_;
    SPPlugin *plugin_ = nullptr;
};

void BM_LoadLanguageFile(benchmark::State &state)
{
    static LanguageSession session;
    session.write(long(state.range(0)));
    for (auto _ : state) {
        // Every load grows the table from nothing, as the plug-in's start does.
        MyDisposePtr(Frame().languageTable);
        Frame().languageTable = nullptr;
        if (!LoadLanguageFile("ENGLISH") || Frame().languageCount != state.range(0)) {
            state.SkipWithError("the language file was not loaded whole");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_LayerWalk)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerWalkWithSublayers)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDocumentOfLayers)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLanguageFile)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
