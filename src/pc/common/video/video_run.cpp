#include "pc/common/video/video_run.h"

#include "pc/common/video/video_run_ways.h"

namespace pc {

namespace {

// A run is cut at the end of the segment, where the PC's offsets would wrap round.
uint16_t cells_to_segment_end(uint16_t offset, uint16_t cells) {
    const uint16_t room = static_cast<uint16_t>(video_segment_cells - offset / 2);
    return cells < room ? cells : room;
}

#if LORIMAND_WIDE_RUNS
// Asked once, before main: the answer cannot change while the program runs.
const RunWidth widest = video_runs::processor_has_avx2() ? RunWidth::wide : RunWidth::narrow;
#else
constexpr RunWidth widest = RunWidth::narrow;
#endif

}  // namespace

RunWidth widest_run_width() {
    return widest;
}

void write_video_run(uint16_t (&video)[video_segment_cells], uint16_t offset,
                     const uint8_t* characters, uint16_t count, uint16_t cells, uint8_t attribute,
                     RunWidth width) {
    uint16_t* const run = video + offset / 2;
    const auto high = static_cast<uint16_t>(attribute << 8);
    cells = cells_to_segment_end(offset, cells);
    if (count > cells) count = cells;
#if LORIMAND_WIDE_RUNS
    if (width == RunWidth::wide) {
        video_runs::write_wide(run, characters, count, cells, high);
        return;
    }
#else
    static_cast<void>(width);
#endif
    video_runs::write_narrow(run, characters, count, cells, high);
}

void write_video_run(uint16_t (&video)[video_segment_cells], uint16_t offset,
                     const uint8_t* characters, uint16_t count, uint16_t cells, uint8_t attribute) {
    write_video_run(video, offset, characters, count, cells, attribute, widest);
}

}  // namespace pc
