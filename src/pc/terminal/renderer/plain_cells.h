#pragma once
// Most cells of a page are plain text, printable ASCII in the text colours: eight of them are
// looked at, and sent, at once. Where the machine has no 128-bit vectors (`eight_at_once`
// false), every cell takes the general way, which gives the same bytes.
#include <bit>
#include <cstdint>

#include "pc/pc_facts.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pc::terminal {

// Printable ASCII is its own glyph: one byte, one cell wide on every terminal.
constexpr uint8_t first_plain = 0x20;
constexpr uint8_t last_plain = 0x7E;

#if defined(__SSE2__)

constexpr bool eight_at_once = true;

struct EightCells {
    __m128i cells;

    explicit EightCells(const uint16_t* at)
        : cells(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))) {}

    // Two bits for each cell, from the first cell up: set where it does not lie between `low`
    // and `high` (cells: attribute and character).
    uint32_t outside(uint16_t low, uint16_t high) const {
        const __m128i above_low = _mm_sub_epi16(cells, _mm_set1_epi16(static_cast<int16_t>(low)));
        const __m128i beyond =
            _mm_subs_epu16(above_low, _mm_set1_epi16(static_cast<int16_t>(high - low)));
        const int inside = _mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128()));
        return ~static_cast<uint32_t>(inside) & 0xFFFF;
    }

    // Two bits for each cell that is not a plain character in `attribute`.
    uint32_t not_plain_in(uint8_t attribute) const {
        return outside(video_cell(attribute, first_plain), video_cell(attribute, last_plain));
    }

    // Plain characters in any attributes.
    bool plain() const {
        const EightCells characters{_mm_and_si128(cells, _mm_set1_epi16(0xFF))};
        return characters.outside(first_plain, last_plain) == 0;
    }

    // Two bits for each cell, from the first cell up: set where it equals the other's.
    uint32_t same_as(const EightCells& other) const {
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(cells, other.cells)));
    }

    // Two bits for each cell, from the first cell up: set where it is `cell`.
    uint32_t equal_to(uint16_t cell) const {
        const __m128i all = _mm_set1_epi16(static_cast<int16_t>(cell));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(cells, all)));
    }

    // The eight characters as eight bytes at `to`.
    void store_characters(char* to) const {
        const __m128i characters = _mm_and_si128(cells, _mm_set1_epi16(0xFF));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(characters, characters));
    }

  private:
    explicit EightCells(__m128i cells_) : cells(cells_) {}
};

#else

constexpr bool eight_at_once = false;

// Declared only: the code that takes eight cells at once still compiles, and never runs.
struct EightCells {
    explicit EightCells(const uint16_t* at);
    uint32_t not_plain_in(uint8_t attribute) const;
    bool plain() const;
    uint32_t same_as(const EightCells& other) const;
    uint32_t equal_to(uint16_t cell) const;
    void store_characters(char* to) const;
};

#endif

// Of the masks above, two bits a cell: the first cell a mask holds, and how many cells reach
// from the first of the eight through the last it holds. Neither is for an empty mask.
inline int first_cell_in(uint32_t cells) {
    return std::countr_zero(cells) / 2;
}

inline int cells_through_last_in(uint32_t cells) {
    return (31 - std::countl_zero(cells)) / 2 + 1;
}

}  // namespace pc::terminal
