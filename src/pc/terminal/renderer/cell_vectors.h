#pragma once
// The renderer's work on many cells at once, in one place: with the 128-bit vectors of SSE2
// where the machine has them, else a word of four cells at a time. Each operation gives the
// same answer both ways. Most cells of a page are plain text, printable ASCII in the text
// colours: eight of them are looked at, and sent, at once (`EightCells`); where the machine has
// no such vectors (`eight_at_once` false), every cell takes the general way, which gives the
// same bytes.
#include <bit>
#include <cstdint>
#include <cstring>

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

// Four cells as one word, for comparing rows a word at a time.
inline uint64_t four_cells(const uint16_t* cells) {
    uint64_t word = 0;
    std::memcpy(&word, cells, sizeof word);
    return word;
}

// Whether two rows hold the same `columns` cells. Rows that differ mostly differ in their
// first four cells; a whole row of the screen is compared without a call.
inline bool same_cells(const uint16_t* a, const uint16_t* b, int columns) {
    if (columns != screen_columns) {
        return std::memcmp(a, b, static_cast<std::size_t>(columns) * sizeof(uint16_t)) == 0;
    }
    if (four_cells(a) != four_cells(b)) return false;
#if defined(__SSE2__)
    // The differences of eight cells at a time or-ed together, and looked at once.
    __m128i difference = _mm_setzero_si128();
#pragma GCC unroll 10
    for (int column = 0; column < screen_columns; column += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + column));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + column));
        difference = _mm_or_si128(difference, _mm_xor_si128(x, y));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(difference, _mm_setzero_si128())) == 0xFFFF;
#else
    uint64_t difference = 0;
    for (int column = 4; column < screen_columns; column += 4)
        difference |= four_cells(a + column) ^ four_cells(b + column);
    return difference == 0;
#endif
}

// From `column` on, where the first cell of `wanted` that `shown` does not hold stands, or
// near `limit` when none does before it: eight cells at a time where the machine can, else four.
inline int past_same_cells(const uint16_t* wanted, const uint16_t* shown, int column, int limit) {
    if constexpr (eight_at_once) {
        while (column + 8 <= limit) {
            const uint32_t differs =
                ~EightCells(wanted + column).same_as(EightCells(shown + column)) & 0xFFFF;
            if (differs != 0) return column + first_cell_in(differs);
            column += 8;
        }
    }
    while (column + 4 <= limit && four_cells(wanted + column) == four_cells(shown + column))
        column += 4;
    return column;
}

// Where the run of `cell` that closes a row of the screen starts; the row's last cell is `cell`.
inline int16_t start_of_closing_run(const uint16_t* row, uint16_t cell) {
    if constexpr (eight_at_once) {
        // Eight cells at a time while they are all `cell`; a row is whole blocks of eight.
        static_assert(screen_columns % 8 == 0);
        for (int start = screen_columns; start != 0; start -= 8) {
            const uint32_t other = ~EightCells(row + start - 8).equal_to(cell) & 0xFFFF;
            if (other != 0) return static_cast<int16_t>(start - 8 + cells_through_last_in(other));
        }
        return 0;
    }
    // Four cells at a time while they are all `cell`.
    int start = screen_columns;
    const uint64_t four = cell * 0x0001000100010001u;
    for (uint64_t cells = 0; start >= 4; start -= 4) {
        std::memcpy(&cells, row + start - 4, sizeof cells);
        if (cells != four) break;
    }
    while (start > 0 && row[start - 1] == cell) --start;
    return static_cast<int16_t>(start);
}

// The rows' first cells, four each as one word, looked through four rows at a time: room for
// whole fours.
constexpr int start_slots = (screen_rows + 3) / 4 * 4;

// A bit for each row up to `last` whose first cells are `value`.
inline uint32_t rows_starting_as(const uint64_t (&starts)[start_slots], uint64_t value, int last) {
    uint32_t rows = 0;
#if defined(__SSE2__)
    // Two rows are two pairs of 32-bit halves; a row is alike where both its halves are.
    const __m128i key = _mm_set1_epi64x(static_cast<long long>(value));
#pragma GCC unroll 7
    for (int row = 0; row < start_slots; row += 4) {
        const __m128 pair = _mm_castsi128_ps(
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(starts + row)), key));
        const __m128 next_pair = _mm_castsi128_ps(_mm_cmpeq_epi32(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(starts + row + 2)), key));
        const __m128 low = _mm_shuffle_ps(pair, next_pair, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 high = _mm_shuffle_ps(pair, next_pair, _MM_SHUFFLE(3, 1, 3, 1));
        rows |= static_cast<uint32_t>(_mm_movemask_ps(_mm_and_ps(low, high))) << row;
    }
#else
    for (int row = 0; row < start_slots; ++row) rows |= (starts[row] == value ? 1u : 0u) << row;
#endif
    return rows & ((2u << last) - 1);
}

}  // namespace pc::terminal
