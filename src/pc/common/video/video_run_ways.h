#pragma once
// The two ways a run of cells goes into video memory: in 128-bit vectors (cell by cell where the
// machine has none), and in 256-bit ones where the processor has AVX2. Cells go sixteen at a
// time; where a run does not end on a block, its last block overlaps cells already written
// rather than going one cell at a time. Runs shorter than a block go as two overlapping halves
// or quarters of one; only runs of fewer than four cells go cell by cell.
#include <cstdint>

// x86-64 processors from about 2013 on have AVX2; whether this one has is asked at the start.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LORIMAND_WIDE_RUNS 1
#else
#define LORIMAND_WIDE_RUNS 0
#endif

namespace pc::video_runs {

constexpr int block = 16;

// `count` characters (at most `cells`) from `run` on, then blanks up to `cells`, in the
// attribute that is the high byte of `high`. Each way is a function of its own, so that
// choosing one costs only the test and a call.
void write_narrow(uint16_t* run, const uint8_t* characters, int count, int cells, uint16_t high);
#if LORIMAND_WIDE_RUNS
void write_wide(uint16_t* run, const uint8_t* characters, int count, int cells, uint16_t high);
bool processor_has_avx2();
#endif

// A run shorter than a block, the same in both ways.
void poke_short(uint16_t* cells, const uint8_t* characters, int count, uint16_t high);

}  // namespace pc::video_runs
