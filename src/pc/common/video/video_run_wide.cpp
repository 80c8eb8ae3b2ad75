// Built for every x86-64 machine: only these functions use AVX2, and they run only where the
// processor has it.
#include "pc/common/video/video_run_ways.h"

#if LORIMAND_WIDE_RUNS

#include <cpuid.h>
#include <immintrin.h>

#include <cstddef>

#include "pc/pc_facts.h"

namespace pc::video_runs {

namespace {

// With 256-bit vectors a block of sixteen cells is one widening load, one or and one store, and
// sixteen blanks one store. Characters shorter than a block go by poke_short, as in the
// 128-bit way.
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

}  // namespace

[[gnu::target("avx2"), gnu::noinline]] void write_wide(uint16_t* run,
                                                       const uint8_t* __restrict characters,
                                                       int count, int cells, uint16_t high) {
    fill_blanks_wide(run, count, cells, static_cast<uint16_t>(high | blank));
    poke_characters_wide(run, characters, count, high);
}

// The processor must have the instructions and the system must save the 256-bit registers
// (XCR0 bits 1 and 2).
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

}  // namespace pc::video_runs

#endif
