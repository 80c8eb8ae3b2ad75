#pragma once
// A run of cells written into a machine's own copy of video memory, at the speed of a copy.
#include <cstdint>

#include "pc/pc_facts.h"

namespace pc {

// `cells` cells from byte `offset` on, all in `attribute`: the `count` bytes of `characters`
// (at most `cells`), then blanks. A run is cut at the end of the segment, where the PC's
// offsets would wrap round.
void write_video_run(uint16_t (&video)[video_segment_cells], uint16_t offset,
                     const uint8_t* characters, uint16_t count, uint16_t cells, uint8_t attribute);

// The run goes in blocks of 128-bit vectors, or of 256-bit ones where the processor has them:
// the widest this one has is what write_video_run uses. The tests write runs both ways.
enum class RunWidth : uint8_t { narrow, wide };
RunWidth widest_run_width();
void write_video_run(uint16_t (&video)[video_segment_cells], uint16_t offset,
                     const uint8_t* characters, uint16_t count, uint16_t cells, uint8_t attribute,
                     RunWidth width);

}  // namespace pc
