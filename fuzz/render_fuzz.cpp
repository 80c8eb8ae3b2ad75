// The terminal renderer under a fuzzer: a succession of screens, with pages that move by a few
// rows or many, the prompt and its echo, stray cells of any glyph and colours, resizes down to
// one row or two columns, trashed terminals and the exit's scroll. Every frame goes into a real
// terminal emulator, which must then show the rows of video memory that the row map puts on the
// terminal, cell for cell, with the cursor where the BIOS has it, and nothing beyond them; the
// frame must hold only what the renderer may send, and a frame of an unchanged screen nothing.
// On a terminal that draws the glyphs of East Asian "ambiguous" width two cells wide the cells
// after such a glyph may show displaced within their row, but no row may wrap, and each row's
// first cell, which only a row start reaches, must show what the screen's row starts with (on a
// terminal of three columns or more: on one of two a wide glyph fills the row, and a terminal
// may keep its cursor at the glyph's start).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "case_file.h"
#include "drawn_screens.h"
#include "emulator.h"
#include "output_vocabulary.h"
#include "pc/common/input/cp437.h"
#include "pc/common/input/prompt_line.h"
#include "pc/common/video/video_scroll.h"
#include "pc/terminal/renderer/frame_output.h"
#include "pc/terminal/renderer/render.h"
#include "pc/terminal/renderer/sequences.h"
#include "render_script.h"

namespace {

using fuzz::Reader;
using pc::Position;
using pc::terminal::FrameBuffer;
using pc::terminal::Front;
using pc::terminal::RowMap;
using pc::terminal::TerminalSize;

// Enough frames for long successions of changes, few enough that one input stays quick.
constexpr int frame_limit = 64;
constexpr int generated_line_count = 200;

// The typed line's reader, as the core's word reader hands it.
constexpr uint16_t reader_capacity = 128;

struct World {
    // As the terminal machine holds it: the whole segment, so that the echo of a cursor
    // anywhere lands inside it.
    uint16_t video[0x8000];
    Position cursor;
    TerminalSize size;
    int scrolled;
    Front front;
    bool no_line_controls;  // the line discipline alters CR and LF
    bool wide_glyphs;       // the terminal draws the glyphs of ambiguous width two cells wide
    bool probe;             // every clear asks how wide the terminal draws them
    std::vector<std::string> lines;
    int top;
    pc::PromptLine line;
    pc::LineTemplate last;
    bool prompt_open;
    int frames;
};

World world;
FrameBuffer out;
FrameBuffer again;
std::unique_ptr<e2e::Emulator> emulator;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "lorimand_render_fuzz: %s\n", what.c_str());
    std::abort();
}

void require(bool holds, const char* what) {
    if (!holds) fail(what);
}

const std::string& glyph_text(uint8_t character) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (const char32_t code : pc::cp437_glyph) all.push_back(cases::utf8(code));
        return all;
    }();
    return texts[character];
}

// At least two columns: on a terminal of one, libvterm keeps the wait to wrap after a carriage
// return or a scroll region that leaves the cursor where it stood, which ends it on every
// terminal of the VT100 kind, so its rows would show what no terminal does.
TerminalSize size_of(uint8_t rows, uint8_t columns) {
    return {rows == 0 ? pc::screen_rows : 1 + rows % 48,
            columns == 0 ? pc::screen_columns : std::max(2, 1 + columns % 160)};
}

// A terminal that draws the glyphs wide has said so, as it answers the probe.
RowMap row_map() {
    RowMap map =
        pc::terminal::map_rows(world.size, world.cursor, world.scrolled, world.no_line_controls);
    map.wide_glyphs = world.wide_glyphs;
    map.probe_glyph_width = world.probe;
    return map;
}

void feed(const FrameBuffer& bytes) {
    emulator->feed(std::string(bytes.bytes, bytes.length));
}

// Lines of many lengths, blank ones and ones alike among them, so that a moved page has rows
// that more than one shift would keep, and rows of glyphs of ambiguous width.
std::vector<std::string> generated_lines() {
    std::vector<std::string> lines;
    for (int k = 0; k < generated_line_count; ++k) {
        if (k % 5 == 3) {
            lines.emplace_back();
        } else if (k % 11 == 0) {
            lines.emplace_back(static_cast<std::size_t>(k % 81), static_cast<char>(0xCD));
        } else {
            lines.push_back(
                "Zeile " + std::to_string(k % 17) +
                std::string(static_cast<std::size_t>(k * 7 % 74), static_cast<char>('a' + k % 26)));
        }
    }
    return lines;
}

// As the page cuts a text into rows: at each CR, the byte after it skipped, at most 80 a row.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines.emplace_back();
            ++i;
        } else if (lines.back().size() < pc::screen_columns) {
            lines.back() += text[i];
        }
    }
    return lines;
}

void show_page() {
    drawn::show_page(world.video, world.lines, world.top);
}

// The row map on its own terms, since the cell checks take its word for which rows are shown:
// as many of the screen's rows and columns as fit, in their order; on a smaller terminal, until
// the exit's scroll, the status bar on the last row and the cursor's row in sight.
void check_map(const RowMap& map) {
    require(map.rows == std::min(world.size.rows, int{pc::screen_rows}) &&
                map.columns == std::min(world.size.columns, int{pc::screen_columns}),
            "the row map's size is not the terminal's, cut to the screen");
    for (int row = 1; row < map.rows; ++row)
        require(pc::terminal::screen_row(map, row - 1) < pc::terminal::screen_row(map, row),
                "the row map shows the screen's rows out of order");
    if (map.rows == pc::screen_rows || world.scrolled > 0) return;
    require(pc::terminal::screen_row(map, map.rows - 1) == pc::text_rows,
            "a smaller terminal's last row is not the status bar");
    const int row = world.cursor.row;
    if (map.rows >= 2 && row >= 0 && row < pc::screen_rows)
        require(pc::terminal::terminal_row(map, row) >= 0, "the cursor's row out of sight");
}

// What the terminal shows: the rows of video memory that the row map puts on it, as far as its
// columns reach, and blanks in the terminal's own colours wherever it shows none of the screen.
void check_cells(const RowMap& map) {
    for (int row = 0; row < world.size.rows; ++row) {
        const uint16_t* cells = world.video + pc::row_start(pc::terminal::screen_row(map, row));
        const int columns = !world.wide_glyphs                          ? world.size.columns
                            : row < map.rows && world.size.columns >= 3 ? 1
                                                                        : 0;
        for (int column = 0; column < columns; ++column) {
            const e2e::CellLook look = emulator->cell(row, column);
            if (row >= map.rows || column >= map.columns) {
                if (look.glyph != " " || look.attribute != -1)
                    fail("terminal cell " + std::to_string(row + 1) + "," +
                         std::to_string(column + 1) + ", beyond the screen, shows " + look.glyph +
                         " in " + std::to_string(look.attribute));
                continue;
            }
            const uint16_t cell = cells[column];
            if (look.glyph != glyph_text(pc::cell_character(cell)) ||
                look.attribute != pc::cell_attribute(cell) || !look.plain) {
                fail("terminal cell " + std::to_string(row + 1) + "," + std::to_string(column + 1) +
                     " shows " + look.glyph + " in " + std::to_string(look.attribute) +
                     ", video memory holds " + std::to_string(pc::cell_character(cell)) + " in " +
                     std::to_string(pc::cell_attribute(cell)));
            }
        }
    }
}

// The cursor where the BIOS has it, hidden while no cell of the terminal shows that place.
void check_cursor(const RowMap& map) {
    if (world.wide_glyphs) return;  // the column is not sure after a glyph drawn wide
    const int row = pc::terminal::terminal_row(map, world.cursor.row);
    const bool shown = row >= 0 && world.cursor.column >= 0 && world.cursor.column < map.columns;
    require(emulator->cursor_visible() == shown, "the cursor shown where it should not be, or not");
    if (!shown) return;
    require(emulator->cursor_row() == row && emulator->cursor_column() == world.cursor.column,
            "the cursor elsewhere than the BIOS cursor");
}

void check_vocabulary(const FrameBuffer& bytes) {
    const std::string text(bytes.bytes, bytes.length);
    const std::string foreign = e2e::first_foreign_output(text);
    if (!foreign.empty()) fail("the frame holds " + foreign);
    require(emulator->unknown_sequences() == 0, "the emulator met a sequence it does not know");
    if (world.no_line_controls && text.find_first_of("\r\n") != std::string::npos)
        fail("a CR or LF where the line discipline alters them");
}

void render(FrameBuffer& into) {
    into.length = 0;
    pc::terminal::render_frame(world.front, world.video, world.cursor, row_map(), into);
}

// A frame that asks how wide the terminal draws a glyph of ambiguous width gets the answer as
// the terminal draws it: the cursor one column on from the terminal's home, or two. On a
// terminal of two columns a wide glyph fills the row and the cursor stays in it.
void check_answer(const FrameBuffer& bytes) {
    const std::string answers = emulator->answers();
    const std::string text(bytes.bytes, bytes.length);
    if (text.find(pc::terminal::sequences::glyph_width_probe) == std::string::npos) return;
    if (world.size.columns < 3) return;
    const std::string expected = world.wide_glyphs ? "\x1b[1;3R" : "\x1b[1;2R";
    if (!answers.ends_with(expected))
        fail("the probe's answer is not the glyph's width: " + answers.substr(1));
}

void frame() {
    if (world.frames++ >= frame_limit) return;
    render(out);
    require(out.length < FrameBuffer::capacity, "the frame filled its buffer");
    const int wraps = emulator->wraps();  // the noise of a stop may wrap, as the shell's would
    feed(out);
    check_vocabulary(out);
    check_answer(out);
    require(emulator->wraps() == wraps, "a row wrapped on a terminal that draws glyphs wide");
    const RowMap map = row_map();
    check_map(map);
    check_cells(map);
    check_cursor(map);
    render(again);
    require(again.length == 0, "a frame of an unchanged screen sends something");
}

void cell_run(Reader& in) {
    const int row = in.byte() % pc::screen_rows;
    const int column = in.byte() % pc::screen_columns;
    const uint8_t attribute = in.byte();
    int at = row * pc::screen_columns + column;
    for (int count = in.byte(); count > 0; --count, ++at) {
        const uint8_t character = in.byte();
        if (at < pc::screen_cells) world.video[at] = pc::video_cell(attribute, character);
    }
}

void one_cell(Reader& in) {
    const int at = in.word() % pc::screen_cells;
    world.video[at] = in.word();
}

// The echo as the terminal machine draws it before every key of the line.
void draw_echo() {
    world.cursor = pc::draw_line(world.line, world.video + pc::row_start(world.line.origin.row));
}

void open_prompt() {
    world.cursor = drawn::draw_prompt(world.video);
    world.line = pc::start_line(world.cursor, reader_capacity, world.last);
    world.prompt_open = true;
    draw_echo();
}

void type_key(Reader& in) {
    const bool control = (in.byte() & 1) != 0;
    const pc::Key key{control ? pc::KeyKind::control : pc::KeyKind::character, in.byte()};
    if (!world.prompt_open) {
        // A line read where the cursor happens to stand; the core places it before any read.
        if (world.cursor == pc::terminal::unknown_position) return;
        world.line = pc::start_line(world.cursor, reader_capacity, world.last);
        world.prompt_open = true;
    }
    if (pc::edit_line(world.line, key) == pc::EditResult::editing) {
        draw_echo();
        return;
    }
    world.cursor = world.line.origin;
    world.prompt_open = false;
}

void close_prompt() {
    world.cursor = {pc::text_rows, 0};
    world.prompt_open = false;
}

void place_cursor(Reader& in) {
    const uint8_t row = in.byte();
    world.cursor = {row, in.byte()};
}

// As the terminal machine acts on a resize: the size found anew, and everything sent again.
void resize(Reader& in) {
    const uint8_t rows = in.byte();
    world.size = size_of(rows, in.byte());
    emulator->resize(world.size.rows, world.size.columns);
    world.front.trashed = true;
}

// As after a stop: the handler left the terminal in its own colours with the cursor shown, the
// shell wrote over it, and on return the output modes are found anew.
void trash(Reader& in) {
    std::string noise = pc::terminal::sequences::leaving.data();
    const uint8_t count = in.byte();
    for (int i = 0; i < count; ++i) {
        const uint8_t b = in.byte();
        if (b < 0xF0) {
            noise += static_cast<char>(' ' + b % 95);
        } else if (b < 0xF8) {
            noise += "\r\n\x1b[31;44m";
        } else {
            noise += "\x1b[" + std::to_string(b % 8 + 1) + ";" + std::to_string(b) + "H";
        }
    }
    emulator->feed(noise);
    if ((count & 1) != 0) world.no_line_controls = !world.no_line_controls;
    pc::terminal::forget_front(world.front);
}

void exit_scroll() {
    pc::scroll_video_up(world.video, 1, pc::text_attribute, 0, 0, pc::screen_rows - 1,
                        pc::screen_columns - 1);
    if (world.scrolled < pc::screen_rows) ++world.scrolled;
}

// Before the first screen a message takes the cursor along, and nothing else goes out.
void cursor_only() {
    if (world.front.shown || world.cursor == pc::terminal::unknown_position) return;
    out.length = 0;
    pc::terminal::append_cursor_move(world.front, world.cursor, out);
    feed(out);
    check_vocabulary(out);
}

void document(Reader& in) {
    std::string text;
    for (int count = in.byte(); count > 0; --count) text += static_cast<char>(in.byte());
    world.lines = lines_of(text);
}

void run_step(Reader& in) {
    switch (in.byte() % fuzz::step_count) {
        case fuzz::frame: frame(); break;
        case fuzz::page:
            world.top += static_cast<int8_t>(in.byte());
            show_page();
            break;
        case fuzz::cell_run: cell_run(in); break;
        case fuzz::one_cell: one_cell(in); break;
        case fuzz::open_prompt: open_prompt(); break;
        case fuzz::type_key: type_key(in); break;
        case fuzz::close_prompt: close_prompt(); break;
        case fuzz::place_cursor: place_cursor(in); break;
        case fuzz::resize: resize(in); break;
        case fuzz::trash: trash(in); break;
        case fuzz::exit_scroll: exit_scroll(); break;
        case fuzz::cursor_only: cursor_only(); break;
        case fuzz::document: document(in); break;
        default: break;
    }
}

// A terminal as the machine finds it at start: nothing known of what it shows.
void start(Reader& in) {
    for (uint16_t& cell : world.video) cell = pc::text_blank_cell;
    world.cursor = pc::terminal::unknown_position;
    const uint8_t rows = in.byte();
    world.size = size_of(rows, in.byte());
    world.scrolled = 0;
    world.front = pc::terminal::fresh_front();
    const uint8_t flags = in.byte();
    world.no_line_controls = (flags & 1) != 0;
    world.wide_glyphs = (flags & 2) != 0;
    world.probe = (flags & 4) != 0;
    world.lines = generated_lines();
    world.top = 0;
    world.prompt_open = false;
    world.frames = 0;
    emulator = std::make_unique<e2e::Emulator>(world.size.rows, world.size.columns);
    if (world.wide_glyphs) {
        std::vector<char32_t> wide;
        for (int c = 0; c < 256; ++c)
            if (pc::terminal::glyphs.of[c].ambiguous) wide.push_back(pc::cp437_glyph[c]);
        emulator->draw_wide(wide);
    }
}

// What the exit adds to its last frame: the terminal's own colours and a visible cursor.
void leave() {
    if (!world.front.shown) return;
    out.length = 0;
    pc::terminal::append_leaving(out, row_map());
    feed(out);
    check_vocabulary(out);
    require(emulator->cursor_visible(), "the cursor hidden after the exit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Reader in{data, size};
    start(in);
    while (!in.done()) run_step(in);
    world.frames = 0;  // the exit's frame goes out whatever came before
    frame();
    leave();
    return 0;
}
