// One hash of every byte the terminal renderer sends over a fixed succession of frames: for
// checking that a change to the renderer's code, a restructuring above all, keeps its output
// byte for byte. Run it before and after the change; the lines it prints must be the same.
//
// Ten terminal sizes, four runs of the program on each, every run from a terminal that shows
// nothing known to the exit's scroll and leaving sequence: pages that move by one row and by
// many, changed cells, the search prompt and its echo, the cursor anywhere, resizes and stops
// (a trashed front) in between, and a front whose line discipline alters CR and LF. The choices
// come from a generator written here, so that every library and machine makes the same ones.
// Only the renderer's public calls and its plain structs are used.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "drawn_screens.h"
#include "pc/common/input/prompt_line.h"
#include "pc/common/video/video_scroll.h"
#include "pc/pc_facts.h"
#include "pc/terminal/renderer/render.h"

namespace {

using pc::Position;
using pc::terminal::FrameBuffer;
using pc::terminal::Front;
using pc::terminal::RowMap;
using pc::terminal::TerminalSize;

// Columns by rows, as terminals are named; below and above the screen each way.
constexpr TerminalSize sizes[] = {
    {25, 80}, {24, 80}, {43, 132}, {12, 40},  {2, 1},
    {1, 2},   {25, 79}, {26, 81},  {60, 200}, {80, 24},
};
constexpr int size_count = sizeof sizes / sizeof sizes[0];
constexpr int runs_per_size = 4;
constexpr int frames_per_run = 550;
constexpr int document_lines = 400;
constexpr uint16_t reader_capacity = 128;  // the typed line's reader, as the core hands it

// SplitMix64: a fixed sequence from a fixed seed, whatever the library.
struct Generator {
    uint64_t state;
    uint64_t next() {
        uint64_t z = state += 0x9E3779B97F4A7C15u;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int below(int bound) { return static_cast<int>(next() % static_cast<uint64_t>(bound)); }
    bool one_in(int count) { return below(count) == 0; }
};

// FNV-1a, 64 bits.
struct Hash {
    uint64_t value = 0xCBF29CE484222325u;
    void add(const char* bytes, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            value ^= static_cast<uint8_t>(bytes[i]);
            value *= 0x100000001B3u;
        }
    }
};

struct Tally {
    Hash hash;
    uint64_t frames = 0;
    uint64_t bytes = 0;
};

Tally total;
Tally per_size[size_count];

struct World {
    // As the terminal machine holds it: the whole segment, so that the echo of a cursor
    // anywhere lands inside it.
    uint16_t video[pc::video_segment_cells];
    Position cursor;
    int size;  // in sizes[]
    int scrolled;
    Front front;
    bool no_line_controls;  // the line discipline alters CR and LF
    int top;
    pc::PromptLine line;
    pc::LineTemplate last;  // the line entered last, which the editing keys copy from
    bool prompt_open;
};

World world;
FrameBuffer out;
std::vector<std::string> lines;
Generator random{0};

// Lines of many lengths, blank ones and ones alike among them, so that a moved page has rows
// that more than one shift would keep; some with glyphs of every code page 437 byte.
std::vector<std::string> make_document(Generator& g) {
    std::vector<std::string> text;
    for (int k = 0; k < document_lines; ++k) {
        const int kind = g.below(8);
        if (kind == 0) {
            text.emplace_back();
        } else if (kind == 1) {
            text.emplace_back(static_cast<std::size_t>(g.below(81)), static_cast<char>(0xCD));
        } else if (kind == 2) {
            std::string line(static_cast<std::size_t>(g.below(81)), ' ');
            for (char& c : line) c = static_cast<char>(g.below(256));
            text.push_back(line);
        } else {
            text.push_back("Zeile " + std::to_string(k % 17) + " " +
                           std::string(static_cast<std::size_t>(g.below(73)),
                                       static_cast<char>('a' + k % 26)));
        }
    }
    return text;
}

void show_page() {
    drawn::show_page(world.video, lines, world.top);
}

RowMap row_map() {
    return pc::terminal::map_rows(sizes[world.size], world.cursor, world.scrolled,
                                  world.no_line_controls);
}

void count(const FrameBuffer& bytes, bool frame) {
    for (Tally* tally : {&total, &per_size[world.size]}) {
        tally->hash.add(bytes.bytes, bytes.length);
        tally->bytes += bytes.length;
        if (frame) ++tally->frames;
    }
}

void render_into_out() {
    pc::terminal::render_frame(world.front, world.video, world.cursor, row_map(), out);
}

void frame() {
    out.length = 0;
    render_into_out();
    count(out, true);
}

void draw_echo() {
    world.cursor = pc::draw_line(world.line, world.video + pc::row_start(world.line.origin.row));
}

// The rule and the prompt on rows 23 and 24, the echo after it, as the search asks.
void open_prompt() {
    world.cursor = drawn::draw_prompt(world.video);
    world.line = pc::start_line(world.cursor, reader_capacity, world.last);
    world.prompt_open = true;
    draw_echo();
}

// Mostly letters, now and then a backspace, a glyph of the upper half or an Enter.
void type_key() {
    if (!world.prompt_open) open_prompt();
    pc::Key key{pc::KeyKind::character, static_cast<uint8_t>('a' + random.below(26))};
    const int kind = random.below(20);
    if (kind < 3) {
        key = {pc::KeyKind::control, pc::backspace};
    } else if (kind == 3) {
        key.code = static_cast<uint8_t>(0x80 + random.below(128));
    } else if (kind == 4 && random.one_in(4)) {
        key = {pc::KeyKind::control, pc::carriage_return};
    }
    if (pc::edit_line(world.line, key) == pc::EditResult::editing) {
        draw_echo();
        return;
    }
    world.cursor = {pc::text_rows, 0};
    world.prompt_open = false;
    show_page();
}

void move_page(int rows) {
    world.top += rows;
    if (world.top < -30) world.top = -30;
    if (world.top > document_lines + 30) world.top = document_lines + 30;
    world.prompt_open = false;
    world.cursor = {pc::text_rows, 0};
    show_page();
}

// As the terminal machine acts on a resize: the size found anew, and everything sent again.
void resize() {
    world.size = random.below(size_count);
    world.front.trashed = true;
}

// As after a stop: the handler left the terminal in its own colours with the cursor shown, and
// on return the output modes are found anew, the line discipline's among them.
void stop() {
    if (random.one_in(3)) world.no_line_controls = !world.no_line_controls;
    pc::terminal::forget_front(world.front);
}

void change_cells() {
    const int runs = 1 + random.below(4);
    for (int r = 0; r < runs; ++r) {
        const uint8_t attribute =
            random.one_in(3) ? static_cast<uint8_t>(random.below(256)) : pc::text_attribute;
        int at = random.below(pc::screen_cells);
        for (int n = random.below(12); n > 0 && at < pc::screen_cells; --n, ++at)
            world.video[at] = pc::video_cell(attribute, static_cast<uint8_t>(random.below(256)));
    }
}

// One step of the session, then (mostly) a frame. Line and page moves come most often, as keys
// do; unchanged screens, and the cursor anywhere it can stand, now and then.
void step() {
    const int choice = random.below(100);
    if (choice < 30) {
        move_page(random.one_in(2) ? 1 : -1);
    } else if (choice < 45) {
        move_page(random.one_in(2) ? pc::text_rows - 1 : 1 - pc::text_rows);
    } else if (choice < 50) {
        move_page(random.below(256) - 128);
    } else if (choice < 55) {
        move_page(random.one_in(2) ? -world.top : document_lines - pc::text_rows - world.top);
    } else if (choice < 62) {
        change_cells();
    } else if (choice < 65) {
        open_prompt();
    } else if (choice < 80) {
        type_key();
    } else if (choice < 82) {
        world.cursor = {static_cast<int16_t>(random.below(256)),
                        static_cast<int16_t>(random.below(256))};
        world.prompt_open = false;
    } else if (choice < 84) {
        resize();
    } else if (choice < 86) {
        stop();
    } else if (choice < 88 && !world.front.shown) {
        // Before the first screen a message takes the cursor along, and nothing else goes out.
        out.length = 0;
        pc::terminal::append_cursor_move(world.front, world.cursor, out);
        count(out, false);
    }
    // Otherwise an unchanged screen: its frame sends nothing, and that is hashed too.
    frame();
}

// One run of the program: from a terminal of which nothing is known to the exit.
void run(int size, int run_number) {
    random = Generator{0x6C6F72696D616E64u + static_cast<uint64_t>(size * 16 + run_number)};
    lines = make_document(random);
    for (uint16_t& cell : world.video) cell = pc::text_blank_cell;
    world.cursor = pc::terminal::unknown_position;
    world.size = size;
    world.scrolled = 0;
    world.front = pc::terminal::fresh_front();
    world.no_line_controls = run_number % 2 == 1;
    world.top = 0;
    world.prompt_open = false;

    if (run_number >= 2) {
        // A message before the first screen.
        world.cursor = {static_cast<int16_t>(random.below(pc::screen_rows)), 0};
        out.length = 0;
        pc::terminal::append_cursor_move(world.front, world.cursor, out);
        count(out, false);
    }
    world.cursor = {pc::text_rows, 0};
    show_page();
    frame();
    for (int n = 1; n < frames_per_run - 3; ++n) step();

    // The exit: the whole screen scrolls up a row or two, the last frame goes out with the
    // terminal's own colours and a visible cursor after it.
    const int scrolls = 1 + random.below(2);
    for (int s = 0; s < scrolls; ++s) {
        pc::scroll_video_up(world.video, 1, pc::text_attribute, 0, 0, pc::screen_rows - 1,
                            pc::screen_columns - 1);
        ++world.scrolled;
        world.cursor = {pc::text_rows, 0};
        if (s + 1 < scrolls) frame();
    }
    out.length = 0;
    render_into_out();
    pc::terminal::append_leaving(out, row_map());
    count(out, true);
}

void print(const char* label, const Tally& tally) {
    std::printf("%sframes %" PRIu64 " bytes %" PRIu64 " hash 0x%016" PRIx64 "\n", label,
                tally.frames, tally.bytes, tally.hash.value);
}

}  // namespace

int main() {
    for (int size = 0; size < size_count; ++size)
        for (int r = 0; r < runs_per_size; ++r) run(size, r);
    for (int size = 0; size < size_count; ++size) {
        const std::string label =
            std::to_string(sizes[size].columns) + "x" + std::to_string(sizes[size].rows) + ": ";
        print(label.c_str(), per_size[size]);
    }
    print("", total);
    return 0;
}
