#pragma once
// What the page shows of video memory: the content of its screen element, 25 rows of 80 glyphs
// joined by line feeds, every byte as its code page 437 glyph. Runs of cells in any attribute
// but the text's own (07h, the element's own colours) stand in a span of the class "aXX" (the
// attribute in hex), and the cursor's cell in a span of the class "cursor" too.
#include <cstddef>
#include <cstdint>

#include "pc/pc_facts.h"

namespace pc::web {

namespace markup {
constexpr char16_t run_open[] = u"<span class=\"a00\">";
constexpr char16_t cursor_open[] = u"<span class=\"cursor a00\">";
constexpr char16_t close[] = u"</span>";
constexpr char16_t longest_glyph[] = u"&amp;";  // the glyphs that are markup are escaped
constexpr std::size_t length(const char16_t* text) {
    std::size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}
}  // namespace markup

// Every cell in a run of its own, the cursor's the longest, and a line feed after each row.
constexpr std::size_t longest_screen_markup =
    screen_cells * (markup::length(markup::run_open) + markup::length(markup::longest_glyph) +
                    markup::length(markup::close)) +
    markup::length(markup::cursor_open) - markup::length(markup::run_open) + screen_rows;

// Writes the markup for the screen's cells (row-major, screen_cells of them) into `out`, which
// holds longest_screen_markup units, and gives its length. A cursor off the screen is not shown.
std::size_t screen_markup(const uint16_t* cells, Position cursor, char16_t* out);

}  // namespace pc::web
