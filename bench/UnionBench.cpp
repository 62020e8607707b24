// How the host's unions grow with the pieces they unite: Pathfinder's unite of a line of glyph
// outlines (what Extract Frame and Subtract Area unite) and Outline Stroke of a dashed line (every
// dash a piece of the outline), each at 10, 100 and 1,000 pieces. The time a piece (the counter
// "piece") stays flat when the pieces are united in one pass (figures in bench/README.md).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/geometry/PathOps.h"
#include "host/geometry/TextOutline.h"
#include "host/model/Builder.h"

namespace {

using namespace host::model;

// A line of n "W"s at 24 pt, as outlines: one compound path a glyph in a group.
Document GlyphLine(int n, std::vector<Id> &glyphs)
{
    Document doc = NewDocument("glyphs", 2, 100000, 1000);
    Art *frame = doc.newArt(kTextFrameArt, kPlaceInsideOnTop, LayerGroup(doc));
    frame->editExtra().text = std::string(std::size_t(n), 'W');
    frame->editExtra().font = host::geometry::kFallbackFont;
    frame->editExtra().fontSize = 24;
    frame->editExtra().position = {10, 500};
    frame->style.edit()->fill.color = Gray(0.5);
    const Id frameId = frame->id;
    Art *group = host::geometry::CreateTextOutlines(doc, frameId, kPlaceAbove, frameId);
    doc.dispose(frameId);
    glyphs = group ? std::vector<Id>(group->children.begin(), group->children.end()) : std::vector<Id>{};
    return doc;
}

// A straight line dashed [1 1], long enough for n dashes, 2 pt wide.
Document DashedLine(int n, Id &line)
{
    Document doc = NewDocument("dashes", 2, 100000, 1000);
    AIPathStyle style = Stroked(Gray(0), 2);
    style.fillPaint = false;
    style.stroke.dash.length = 2;
    style.stroke.dash.array[0] = 1;
    style.stroke.dash.array[1] = 1;
    line = AddPath(doc, LayerGroup(doc), {{0, 10}, {2.0 * n - 1, 10}}, false, &style).id;
    return doc;
}

void PerPiece(benchmark::State &state, std::size_t pieces)
{
    state.counters["pieces"] = double(pieces);
    state.counters["piece"] = benchmark::Counter(double(pieces), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}

void UniteGlyphs(benchmark::State &state)
{
    std::vector<Id> glyphs;
    const Document line = GlyphLine(int(state.range(0)), glyphs);
    if (glyphs.size() != std::size_t(state.range(0))) {
        state.SkipWithError("the fallback font gives no outlines");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Document doc = line;
        state.ResumeTiming();
        benchmark::DoNotOptimize(host::geometry::Combine(doc, host::geometry::Combination::Unite, glyphs));
    }
    PerPiece(state, glyphs.size());
}

void OutlineDashes(benchmark::State &state)
{
    Id id = kNoId;
    const Document line = DashedLine(int(state.range(0)), id);
    for (auto _ : state) {
        state.PauseTiming();
        Document doc = line;
        state.ResumeTiming();
        benchmark::DoNotOptimize(host::geometry::OutlineStroke(doc, id));
    }
    PerPiece(state, std::size_t(state.range(0)));
}

BENCHMARK(UniteGlyphs)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK(OutlineDashes)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
