// The core's work per key on a 50000-byte text, on the in-memory machine.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "display/display.h"
#include "navigation/navigation.h"
#include "pc/memory/memory_machine.h"
#include "viewer/view_state.h"

namespace {

std::string text;

void use_text(const std::string& t) {
    pc::memory::reset();
    text = t;
    view.text_begin = reinterpret_cast<const uint8_t*>(text.data());
    view.text_end = view.text_begin + text.size();
    view.page_top = view.text_begin;
    view.top_line = 1;
}

std::string crlf_document() {
    std::string t;
    for (int line = 1; t.size() < 50000 - 80; ++line) {
        t += "Zeile " + std::to_string(line) + ": Der Leuchtturm von Lorimand steht am Rand.\r\n";
    }
    return t;
}

// Every position matches the term but for its last byte: 79 comparisons at each of them.
void BM_FindNextWorstCase(benchmark::State& state) {
    use_text(std::string(50000, 'a'));
    const std::string term = std::string(78, 'a') + "b";
    for (auto _ : state) {
        view.search_pos = view.text_begin;
        find_next(term.c_str());
        benchmark::DoNotOptimize(view.search_found);
    }
}
BENCHMARK(BM_FindNextWorstCase);

// The same comparisons as a plain loop, for the ratio.
void BM_PlainLoopWorstCase(benchmark::State& state) {
    const std::string t(50000, 'a');
    const std::string term = std::string(78, 'a') + "b";
    for (auto _ : state) {
        long found = -1;
        for (std::size_t p = 0; p + term.size() <= t.size() && found < 0; ++p) {
            std::size_t i = 0;
            while (i < term.size() && t[p + i] == term[i]) ++i;
            if (i == term.size()) found = static_cast<long>(p);
        }
        benchmark::DoNotOptimize(found);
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
