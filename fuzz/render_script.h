#pragma once
// How one fuzz input becomes a succession of screens for the terminal renderer: three bytes
// for the terminal, then steps, each a byte that names it and the bytes it takes. A short input
// reads as if padded with zero bytes; the steps end with the input.
//
//   byte 0   the terminal's rows: 0 the screen's 25, else 1 + byte % 48
//   byte 1   its columns: 0 the screen's 80, else 1 + byte % 160, but at least 2
//   byte 2   bit 0: the line discipline alters CR and LF, so only sequences move the cursor;
//            bit 1: the terminal draws the glyphs of East Asian "ambiguous" width two cells wide
//            bit 2: every clear asks the terminal how wide it draws them (the probe)
//   then     steps, the first byte's value modulo step_count naming each
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

enum Step : uint8_t {
    frame,        // render, feed the terminal, check what it shows
    page,         // int8 delta: the page's top moves, the text rows and line number follow
    cell_run,     // row, column, attribute, count, then count characters
    one_cell,     // offset (2 bytes, little-endian) and the cell (2 bytes)
    open_prompt,  // the rule and "Suche nach:" on rows 23 and 24, the echo at the cursor
    type_key,     // kind (character, control), code: into the prompt's line, echoed
    close_prompt,
    place_cursor,  // row, column: the BIOS cursor, anywhere it can stand
    resize,        // rows, columns as the header has them
    trash,         // the terminal shows something else (count, then that many bytes) and the
                   // renderer is told; bit 0 of the count turns the CR and LF flag over
    exit_scroll,   // the whole screen scrolls up one row, as at the exit
    cursor_only,   // a message before the first screen: only the cursor goes out
    document,      // count, then that many bytes: the lines the page shows, split at CR
    step_count,
};

struct Reader {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool done() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint16_t word() {
        const uint8_t low = byte();
        return static_cast<uint16_t>(low | byte() << 8);
    }
};

// For the seeds: a script's bytes from its header and steps.
inline std::string script(uint8_t rows, uint8_t columns, uint8_t flags, const std::string& steps) {
    return std::string{static_cast<char>(rows), static_cast<char>(columns),
                       static_cast<char>(flags)} +
           steps;
}

inline std::string step(Step kind, const std::string& arguments = "") {
    return static_cast<char>(kind) + arguments;
}

}  // namespace fuzz
