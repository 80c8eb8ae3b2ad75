#include "pc/common/video/video_run_ways.h"

#include <cstddef>
#include <cstring>

#include "pc/pc_facts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pc::video_runs {

namespace {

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

}  // namespace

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

namespace {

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

}  // namespace

[[gnu::noinline]] void write_narrow(uint16_t* run, const uint8_t* __restrict characters, int count,
                                    int cells, uint16_t high) {
    fill_blanks(run, count, cells, static_cast<uint16_t>(high | blank));
    poke_characters(run, characters, count, high);
}

}  // namespace pc::video_runs
