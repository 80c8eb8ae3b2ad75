// The terminal renderer's frame: what a page change, a one-line scroll and an unchanged screen
// cost, in time and, as the counter "bytes", in terminal output per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench_text.h"
#include "display/display.h"
#include "navigation/navigation.h"
#include "pc/terminal/renderer/render.h"

namespace {

using pc::terminal::FrameBuffer;
using pc::terminal::Front;
using Video = std::array<uint16_t, 2000>;

constexpr pc::Position resting_cursor{24, 0};  // column 1 of row 25
const pc::terminal::RowMap full_screen = pc::terminal::map_rows({25, 80}, resting_cursor, 0, false);

// The screen as the core leaves it: the page from the current top and the status bar.
Video current_screen() {
    show_page(view.page_top);
    return pc::memory::machine.video;
}

// Two screens a move apart, from the top of a document of mixed lines.
struct ScreenPair {
    Video before;
    Video after;
};

ScreenPair screens_around(void (*move)()) {
    bench::use_text(bench::mixed_document());
    show_status_bar();
    ScreenPair pair;
    pair.before = current_screen();
    move();
    pair.after = current_screen();
    return pair;
}

FrameBuffer out;

std::size_t render(Front& front, const Video& video) {
    out.length = 0;
    pc::terminal::render_frame(front, video.data(), resting_cursor, full_screen, out);
    return out.length;
}

// Each iteration renders one frame, going back and forth between the two screens, so that
// every frame is the same kind of change.
void render_back_and_forth(benchmark::State& state, const ScreenPair& pair) {
    static Front front;
    front = pc::terminal::fresh_front();
    render(front, pair.before);  // the first frame clears and sends everything
    std::size_t bytes = 0;
    bool forth = true;
    for (auto _ : state) {
        bytes += render(front, forth ? pair.after : pair.before);
        forth = !forth;
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_RenderPageChange(benchmark::State& state) {
    render_back_and_forth(state, screens_around(page_down));
}
BENCHMARK(BM_RenderPageChange);

void BM_RenderLineScroll(benchmark::State& state) {
    render_back_and_forth(state, screens_around(line_down));
}
BENCHMARK(BM_RenderLineScroll);

void BM_RenderUnchanged(benchmark::State& state) {
    render_back_and_forth(state, screens_around([] {}));
}
BENCHMARK(BM_RenderUnchanged);

}  // namespace
