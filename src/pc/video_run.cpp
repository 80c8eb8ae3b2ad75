#include "pc/video_run.h"

#include <cstddef>
#include <cstring>

#include "pc/pc_facts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// 256-bit vectors where the processor has them, as x86-64 processors from about 2013 on do;
// whether it has is asked when the program starts.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LORIMAND_WIDE_RUNS 1
#include <cpuid.h>
#include <immintrin.h>
#else
#define LORIMAND_WIDE_RUNS 0
#endif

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
// With 128-bit vectors a cell is its character's byte interleaved with the attribute's, which
// is one unpack; the compiler's own version widens and ors.
template <int count>
void poke_block(uint16_t* __restrict cells, const uint8_t* __restrict characters, uint16_t high) {
#if defined(__SSE2__)
    static_assert(count == block || count == block / 2 || count == block / 4);
    const __m128i attributes = _mm_set1_epi8(static_cast<char>(high >> 8));
    auto* const to = reinterpret_cast<__m128i*>(cells);
    if constexpr (count == block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(characters));
        _mm_storeu_si128(to, _mm_unpacklo_epi8(bytes, attributes));
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi8(bytes, attributes));
    } else if constexpr (count == block / 2) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(characters));
        _mm_storeu_si128(to, _mm_unpacklo_epi8(bytes, attributes));
    } else {
        int32_t four = 0;
        std::memcpy(&four, characters, sizeof four);
        _mm_storel_epi64(to, _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), attributes));
    }
#else
    for (int i = 0; i < count; ++i) cells[i] = static_cast<uint16_t>(high | characters[i]);
#endif
}

// Sixteen blanks: with 128-bit vectors two stores of a value made once a run.
#if defined(__SSE2__)
using Blanks = __m128i;

Blanks blanks_of(uint16_t cell) {
    return _mm_set1_epi16(static_cast<int16_t>(cell));
}

void fill_block(uint16_t* cells, Blanks blanks) {
    auto* const to = reinterpret_cast<__m128i*>(cells);
    _mm_storeu_si128(to, blanks);
    _mm_storeu_si128(to + 1, blanks);
}
#else
using Blanks = uint16_t;

Blanks blanks_of(uint16_t cell) {
    return cell;
}

void fill_block(uint16_t* cells, Blanks cell) {
    for (int i = 0; i < block; ++i) cells[i] = cell;
}
#endif

// `count` cells as two blocks of `part` cells, the second ending with the run.
template <int part>
void poke_in_two(uint16_t* __restrict cells, const uint8_t* __restrict characters, int count,
                 uint16_t high) {
    poke_block<part>(cells, characters, high);
    poke_block<part>(cells + count - part, characters + count - part, high);
}

void poke_short(uint16_t* __restrict cells, const uint8_t* __restrict characters, int count,
                uint16_t high) {
    if (count >= block / 2) {
        poke_in_two<block / 2>(cells, characters, count, high);
    } else if (count >= block / 4) {
        poke_in_two<block / 4>(cells, characters, count, high);
    } else {
        for (int i = 0; i < count; ++i) cells[i] = static_cast<uint16_t>(high | characters[i]);
    }
}

void poke_characters(uint16_t* __restrict cells, const uint8_t* __restrict characters, int count,
                     uint16_t high) {
    if (count < block) {
        poke_short(cells, characters, count, high);
        return;
    }
    const std::ptrdiff_t last = count - block;
    for (std::ptrdiff_t i = 0; i < last; i += block)
        poke_block<block>(cells + i, characters + i, high);
    poke_block<block>(cells + last, characters + last, high);
}

// Cells from..to-1 in whole blocks, the last ending at `to`: where there are fewer than a
// block's worth, it reaches below `from`, into the run's characters, which are written after it.
void fill_blanks(uint16_t* cells, int from, int to, uint16_t cell) {
    if (to < block) {
        for (int i = from; i < to; ++i) cells[i] = cell;
        return;
    }
    uint16_t* const last = cells + to - block;
    const Blanks blanks = blanks_of(cell);
    for (uint16_t* at = cells + from; at < last; at += block) fill_block(at, blanks);
    fill_block(last, blanks);
}

// Each way is a function of its own, so that choosing one costs only the test and a jump.
[[gnu::noinline]] void write_narrow(uint16_t* run, const uint8_t* __restrict characters, int count,
                                    int cells, uint16_t high) {
    fill_blanks(run, count, cells, static_cast<uint16_t>(high | blank));
    poke_characters(run, characters, count, high);
}

#if LORIMAND_WIDE_RUNS

// The same with 256-bit vectors: a block of sixteen cells is one widening load, one or and one
// store, and sixteen blanks one store. Runs shorter than a block go as above.
[[gnu::target("avx2")]] void poke_block_wide(uint16_t* __restrict cells,
                                             const uint8_t* __restrict characters,
                                             __m256i attributes) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(characters));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells),
                        _mm256_or_si256(_mm256_cvtepu8_epi16(bytes), attributes));
}

[[gnu::target("avx2")]] void poke_characters_wide(uint16_t* __restrict cells,
                                                  const uint8_t* __restrict characters, int count,
                                                  uint16_t high) {
    if (count < block) {
        poke_short(cells, characters, count, high);
        return;
    }
    const __m256i attributes = _mm256_set1_epi16(static_cast<int16_t>(high));
    const std::ptrdiff_t last = count - block;
    for (std::ptrdiff_t i = 0; i < last; i += block)
        poke_block_wide(cells + i, characters + i, attributes);
    poke_block_wide(cells + last, characters + last, attributes);
}

[[gnu::target("avx2")]] void fill_blanks_wide(uint16_t* cells, int from, int to, uint16_t cell) {
    if (to < block) {
        for (int i = from; i < to; ++i) cells[i] = cell;
        return;
    }
    const __m256i blanks = _mm256_set1_epi16(static_cast<int16_t>(cell));
    uint16_t* const last = cells + to - block;
    for (uint16_t* at = cells + from; at < last; at += block)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), blanks);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(last), blanks);
}

[[gnu::target("avx2"), gnu::noinline]] void write_wide(uint16_t* run,
                                                       const uint8_t* __restrict characters,
                                                       int count, int cells, uint16_t high) {
    fill_blanks_wide(run, count, cells, static_cast<uint16_t>(high | blank));
    poke_characters_wide(run, characters, count, high);
}

// Asked once, before main: the answer cannot change while the program runs. The processor must
// have the instructions and the system must save the 256-bit registers (XCR0 bits 1 and 2).
// Asked of the processor directly: the compiler's own test brings 4 kB of code along.
bool processor_has_avx2() {
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
    if ((c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) return false;
    unsigned saved_low = 0;
    unsigned saved_high = 0;
    __asm__("xgetbv" : "=a"(saved_low), "=d"(saved_high) : "c"(0));
    if ((saved_low & 6u) != 6u) return false;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
    return (b & bit_AVX2) != 0;
}

const RunWidth widest = processor_has_avx2() ? RunWidth::wide : RunWidth::narrow;

#else

constexpr RunWidth widest = RunWidth::narrow;

#endif

}  // namespace

RunWidth widest_run_width() {
    return widest;
}

void write_video_run(uint16_t (&video)[video_segment_cells], uint16_t offset,
                     const uint8_t* __restrict characters, uint16_t count, uint16_t cells,
                     uint8_t attribute, RunWidth width) {
    uint16_t* const run = video + offset / 2;
    const auto high = static_cast<uint16_t>(attribute << 8);
    cells = cells_to_segment_end(offset, cells);
    if (count > cells) count = cells;
#if LORIMAND_WIDE_RUNS
    if (width == RunWidth::wide) {
        write_wide(run, characters, count, cells, high);
        return;
    }
#else
    static_cast<void>(width);
#endif
    write_narrow(run, characters, count, cells, high);
}

void write_video_run(uint16_t (&video)[video_segment_cells], uint16_t offset,
                     const uint8_t* characters, uint16_t count, uint16_t cells, uint8_t attribute) {
    write_video_run(video, offset, characters, count, cells, attribute, widest);
}

}  // namespace pc
