// Writes the benchmarks' document of that many rectangles as a host document (NAME.tdoc.json) and
// as an SVG drawing of the same rectangles (NAME.svg), for timing other programs on it; with
// LAYERS (default 1), the rectangles spread over that many layers, Inkscape layers in the SVG.
// Usage: tsl_bench_document PATHS NAME [LAYERS]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <utility>

#include "bench/BenchDocument.h"
#include "host/model/DocumentJson.h"

int main(int argc, char **argv)
{
    const int layers = argc == 4 ? std::atoi(argv[3]) : 1;
    if (argc < 3 || argc > 4 || std::atoi(argv[1]) <= 0 || layers <= 0) {
        std::fprintf(stderr, "usage: tsl_bench_document PATHS NAME [LAYERS]\n");
        return 2;
    }
    try {
        host::model::Document doc = host::model::NewDocument("bench", 1, 700, 700);
        bench::FillDocument(doc, std::atoi(argv[1]), layers);
        const std::string name = argv[2];
        for (auto [file, text] : {std::pair{name + ".tdoc.json", host::model::DocumentText(doc)},
                                  std::pair{name + ".svg", bench::SvgOf(doc)}}) {
            std::ofstream out(file);
            out << text;
            out.close();
            if (!out) {
                std::fprintf(stderr, "tsl_bench_document: cannot write %s\n", file.c_str());
                return 1;
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tsl_bench_document: %s\n", e.what());
        return 1;
    }
    return 0;
}
