// The core's work per key on a 50000-byte text, on the in-memory machine.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_text.h"
#include "display/display.h"
#include "navigation/navigation.h"
#include "pc/memory/memory_machine.h"
#include "viewer/view_state.h"

namespace {

using bench::crlf_document;
using bench::use_text;

// Every position matches the term but for its last byte: 79 comparisons at each of them.
void BM_FindNextWorstCase(benchmark::State& state) {
    use_text(bench::worst_text());
    const std::string term = bench::worst_term();
    for (auto _ : state) {
        view.search_pos = view.text_begin;
        find_next(term.c_str());
        benchmark::DoNotOptimize(view.search_found);
    }
}
BENCHMARK(BM_FindNextWorstCase);

// The same comparisons as a plain loop, for the ratio.
void BM_PlainLoopWorstCase(benchmark::State& state) {
    const std::string text = bench::worst_text();
    const std::string term = bench::worst_term();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::plain_find(text, term));
    }
}
BENCHMARK(BM_PlainLoopWorstCase);

// A word near the end of a document of ordinary lines.
void BM_FindNextTypical(benchmark::State& state) {
    use_text(crlf_document() + "Nebelhorn\r\n");
    for (auto _ : state) {
        view.search_pos = view.text_begin;
        view.top_line = 1;
        find_next("Nebelhorn");
        benchmark::DoNotOptimize(view.page_top);
    }
}
BENCHMARK(BM_FindNextTypical);

void BM_ShowPage(benchmark::State& state) {
    use_text(crlf_document());
    for (auto _ : state) {
        show_page(view.page_top);
        benchmark::DoNotOptimize(pc::memory::machine.video.data());
    }
}
BENCHMARK(BM_ShowPage);

void BM_EndOnFullText(benchmark::State& state) {
    use_text(crlf_document());
    for (auto _ : state) {
        view.page_top = view.text_begin;
        view.top_line = 1;
        go_end();
        benchmark::DoNotOptimize(view.top_line);
    }
}
BENCHMARK(BM_EndOnFullText);

}  // namespace
