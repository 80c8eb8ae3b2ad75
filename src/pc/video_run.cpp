#include "pc/video_run.h"

#include "pc/pc_facts.h"

namespace pc {

namespace {

// A run is cut at the end of the segment, where the PC's offsets would wrap round.
uint16_t cells_to_segment_end(uint16_t offset, uint16_t cells) {
    const uint16_t room = static_cast<uint16_t>(video_segment_cells - offset / 2);
    return cells < room ? cells : room;
}

// Cells go sixteen at a time, in plain loops of a fixed count that the compiler turns into a
// few vector instructions; where a run does not end on a block, its last block overlaps cells
// already written rather than going one cell at a time. Runs shorter than a block go as two
// overlapping halves or quarters of one; only runs of fewer than four cells go cell by cell.
constexpr int block = 16;

// The characters never lie in video memory: saying so spares the compiler a test of it.
template <int count>
void poke_block(uint16_t* __restrict cells, const uint8_t* __restrict characters, uint16_t high) {
    for (int i = 0; i < count; ++i) cells[i] = static_cast<uint16_t>(high | characters[i]);
}

void fill_block(uint16_t* cells, uint16_t cell) {
    for (int i = 0; i < block; ++i) cells[i] = cell;
}

// `count` cells as two blocks of `part` cells, the second ending with the run.
template <int part>
void poke_in_two(uint16_t* __restrict cells, const uint8_t* __restrict characters, int count,
                 uint16_t high) {
    poke_block<part>(cells, characters, high);
    poke_block<part>(cells + count - part, characters + count - part, high);
}

void poke_characters(uint16_t* __restrict cells, const uint8_t* __restrict characters, int count,
                     uint16_t high) {
    if (count < block) {
        if (count >= block / 2) {
            poke_in_two<block / 2>(cells, characters, count, high);
        } else if (count >= block / 4) {
            poke_in_two<block / 4>(cells, characters, count, high);
        } else {
            for (int i = 0; i < count; ++i) cells[i] = static_cast<uint16_t>(high | characters[i]);
        }
        return;
    }
    for (int i = 0; i + block < count; i += block)
        poke_block<block>(cells + i, characters + i, high);
    poke_block<block>(cells + count - block, characters + count - block, high);
}

// Cells from..to-1 in whole blocks back from `to`: the first block may reach below `from`, into
// the run's characters, which are written after it.
void fill_back(uint16_t* cells, int from, int to, uint16_t cell) {
    if (to < block) {
        for (int i = from; i < to; ++i) cells[i] = cell;
        return;
    }
    for (int i = to; i > from; i -= block) fill_block(cells + (i >= block ? i - block : 0), cell);
}

}  // namespace

void write_video_run(uint16_t (&video)[video_segment_cells], uint16_t offset,
                     const uint8_t* __restrict characters, uint16_t count, uint16_t cells,
                     uint8_t attribute) {
    uint16_t* const run = video + offset / 2;
    const auto high = static_cast<uint16_t>(attribute << 8);
    cells = cells_to_segment_end(offset, cells);
    if (count > cells) count = cells;
    fill_back(run, count, cells, static_cast<uint16_t>(high | blank));
    poke_characters(run, characters, count, high);
}

}  // namespace pc
