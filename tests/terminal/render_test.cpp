// The renderer's frames fed to a real terminal emulator: after every frame the emulator must
// show video memory, whatever changed and however the rows moved.
#include "pc/terminal/renderer/render.h"

#include "pc/terminal/renderer/frame_output.h"
#include "pc/terminal/renderer/sequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "case_file.h"
#include "emulator.h"
#include "output_vocabulary.h"
#include "pc/common/input/cp437.h"

namespace pc::terminal {

void PrintTo(const TerminalSize& size, std::ostream* out) {
    *out << size.columns << "x" << size.rows;
}

namespace {

class Renderer : public testing::Test {
  protected:
    Renderer() { video.fill(text_blank_cell); }

    void use_terminal(TerminalSize terminal) {
        size = terminal;
        emulator = std::make_unique<e2e::Emulator>(terminal.rows, terminal.columns);
    }

    // Renders one frame and feeds it to the emulator; gives the frame's bytes.
    std::string frame() {
        out->length = 0;
        render_frame(front, video.data(), cursor, row_map(), *out);
        std::string bytes(out->bytes, out->length);
        emulator->feed(bytes);
        return bytes;
    }

    // The emulator's rows show these screen rows (from 0), top to bottom, as far as its
    // columns reach, and the cursor where one of them has it, or none when none has.
    testing::AssertionResult emulator_shows(const std::vector<int>& rows) const {
        const int columns = std::min(size.columns, screen_columns);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < columns; ++column) {
                const uint16_t cell = cell_at(rows[row], column);
                const e2e::CellLook look = emulator->cell(static_cast<int>(row), column);
                if (look.glyph != cases::utf8(cp437_glyph[cell_character(cell)]) ||
                    look.attribute != cell_attribute(cell) || !look.plain) {
                    return testing::AssertionFailure()
                           << "cell " << row + 1 << "," << column + 1 << " shows " << look.glyph
                           << " in " << look.attribute << ", screen row " << rows[row] + 1
                           << " has " << +cell_character(cell) << " in " << +cell_attribute(cell);
                }
            }
        }
        const auto cursor_row = std::find(rows.begin(), rows.end(), cursor.row);
        const bool shown = cursor_row != rows.end() && cursor.column < columns;
        if (shown != emulator->cursor_visible())
            return testing::AssertionFailure() << "cursor shown: " << emulator->cursor_visible();
        if (shown && (emulator->cursor_row() != cursor_row - rows.begin() ||
                      emulator->cursor_column() != cursor.column)) {
            return testing::AssertionFailure()
                   << "cursor at " << emulator->cursor_row() << "," << emulator->cursor_column();
        }
        return testing::AssertionSuccess();
    }

    testing::AssertionResult emulator_shows_video() const {
        return emulator_shows(screen_rows_from(0, screen_rows));
    }

    // A frame may get smaller as the renderer learns to send less, never larger than the bytes
    // it took when the case was written, which `bound` is.
    static testing::AssertionResult at_most(const std::string& bytes, std::size_t bound) {
        if (bytes.size() <= bound) return testing::AssertionSuccess();
        std::string shown;
        for (const char c : bytes) shown += c == '\x1b' ? std::string("\\e") : std::string(1, c);
        return testing::AssertionFailure()
               << bytes.size() << " bytes, more than " << bound << ": " << shown;
    }

    // `count` screen rows (from 0) from `first` on.
    static std::vector<int> screen_rows_from(int first, int count) {
        std::vector<int> rows;
        for (int row = first; row < first + count; ++row) rows.push_back(row);
        return rows;
    }

    // The same rows, then the status bar's.
    static std::vector<int> above_status_bar(int first, int count) {
        std::vector<int> rows = screen_rows_from(first, count);
        rows.push_back(status_row - 1);
        return rows;
    }

    uint16_t& cell_at(int row, int column) {
        return video[static_cast<std::size_t>(row * screen_columns + column)];
    }
    uint16_t cell_at(int row, int column) const {
        return video[static_cast<std::size_t>(row * screen_columns + column)];
    }

    void write_row(int row, const std::string& text, uint8_t attribute = text_attribute) {
        for (int column = 0; column < screen_columns; ++column) {
            const uint8_t c = column < static_cast<int>(text.size())
                                  ? static_cast<uint8_t>(text[static_cast<std::size_t>(column)])
                                  : ' ';
            cell_at(row, column) = video_cell(attribute, c);
        }
    }

    void show_lines_from(int first) {
        for (int row = 0; row < text_rows; ++row)
            write_row(row, "Zeile " + std::to_string(first + row) + " mit Text");
        // The status bar as the viewer draws it: the line number in a field of five.
        const std::string number = std::to_string(first);
        write_row(status_row - 1,
                  " Zeile: " + number + std::string(7 - number.size(), ' ') +
                      "Filename: LORIMAND.TXT" + std::string(13, ' ') +
                      "\x18 \x19 PGUP PGDOWN HOME END  ESC ",
                  status_attribute);
    }

    std::array<uint16_t, screen_cells> video{};
    Front front = fresh_front();
    bool no_line_controls = false;  // the line discipline alters CR and LF
    bool wide_glyphs = false;       // the terminal answered that it draws them two cells wide
    bool probe = false;             // a clear asks how wide the terminal draws them

    RowMap row_map() const {
        RowMap map = map_rows(size, cursor, scrolled, no_line_controls);
        map.wide_glyphs = wide_glyphs;
        map.probe_glyph_width = probe;
        return map;
    }
    Position cursor{24, 0};
    TerminalSize size{screen_rows, screen_columns};
    int scrolled = 0;  // rows the whole screen has scrolled up
    std::unique_ptr<FrameBuffer> out = std::make_unique<FrameBuffer>();
    std::unique_ptr<e2e::Emulator> emulator =
        std::make_unique<e2e::Emulator>(screen_rows, screen_columns);
};

TEST_F(Renderer, TheFirstFrameClearsAndShowsEveryCell) {
    emulator->feed("\x1b[31;44m\x1b[2J\x1b[5;5Hnoise");  // what another program left
    show_lines_from(1);
    const std::string bytes = frame();
    // Cleared in the text colours, the rows' closing blanks need no erase.
    EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos);
    EXPECT_TRUE(emulator_shows_video());
    // The terminal's modes set, the clear and the rows' text.
    EXPECT_TRUE(at_most(bytes, 612));
    EXPECT_EQ(e2e::first_foreign_output(bytes), "");
}

// The clear leaves blanks in the text colours on a terminal the screen covers, where blank rows
// then need nothing more; on a wider one it leaves the terminal's own colours, and every row,
// blank or not, is sent.
TEST_F(Renderer, AfterAClearOnlyRowsThatAreNotBlankInTheTextColoursShowAlready) {
    write_row(2, "Text");
    const std::string bytes = frame();
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ' '), 0) << bytes;
    EXPECT_TRUE(emulator_shows_video());

    use_terminal({25, 100});
    front = fresh_front();
    frame();
    EXPECT_TRUE(emulator_shows_video());
}

// Modes another program left in the terminal, fed to it before the first frame or while the
// viewer was stopped: the frames must show the screen all the same, the first page and the
// next one, and leave the keys and the mouse as the key decoder reads them.
struct LeftMode {
    const char* name;
    const char* left;
};

void PrintTo(const LeftMode& mode, std::ostream* out) {
    *out << mode.name;
}

class LeftModes : public Renderer,
                  public testing::WithParamInterface<std::tuple<LeftMode, bool>> {};

TEST_P(LeftModes, AreSetAsTheFramesNeedThem) {
    const auto& [mode, after_a_stop] = GetParam();
    if (after_a_stop) {
        show_lines_from(40);
        frame();
        out->length = 0;
        append_leaving(*out, row_map());
        emulator->feed(std::string(out->bytes, out->length));
        forget_front(front);
    }
    emulator->feed(mode.left);
    show_lines_from(1);
    frame();
    EXPECT_TRUE(emulator_shows_video()) << "the first page";
    show_lines_from(1 + text_rows);
    frame();
    EXPECT_TRUE(emulator_shows_video()) << "the next page";
    show_lines_from(2 + text_rows);
    frame();
    EXPECT_TRUE(emulator_shows_video()) << "a line on";
    // The keys as a terminal sends them when it starts.
    e2e::Emulator fresh(screen_rows, screen_columns);
    EXPECT_EQ(emulator->mouse_mode(), 0);
    EXPECT_EQ(emulator->up_key(), fresh.up_key());
    EXPECT_EQ(emulator->keypad_enter_key(), fresh.keypad_enter_key());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LeftModes,
    testing::Combine(
        testing::Values(LeftMode{"scroll_region", "\x1b[1;24r"},
                        LeftMode{"scroll_region_in_origin_mode", "\x1b[5;20r\x1b[?6h"},
                        LeftMode{"insert_mode", "\x1b[4h"},
                        LeftMode{"line_drawing_in_g0", "\x1b(0"},
                        LeftMode{"line_drawing_in_g1_shifted_out", "\x1b)0\x0e"},
                        LeftMode{"mouse_reports", "\x1b[?1000h\x1b[?1002h\x1b[?1006h"},
                        LeftMode{"application_keys", "\x1b[?1h\x1b="},
                        LeftMode{"bold_blinking_colours", "\x1b[1;5;31;44m"},
                        LeftMode{"all_of_them",
                                 "\x1b[3;22r\x1b[?6h\x1b[4h\x1b(0\x1b)0\x0e\x1b[?1000h\x1b[?1h"
                                 "\x1b=\x1b[1;31m"}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<LeftMode, bool>>& param) {
        return std::string(std::get<0>(param.param).name) +
               (std::get<1>(param.param) ? "_while_stopped" : "_before_the_start");
    });

// The exit leaves the modes as terminals start: a line longer than the terminal wraps again.
TEST_F(Renderer, TheExitLeavesAutowrapOn) {
    show_lines_from(1);
    frame();
    out->length = 0;
    append_leaving(*out, row_map());
    emulator->feed(std::string(out->bytes, out->length));
    emulator->feed("\x1b[1H" + std::string(screen_columns + 1, 'y'));
    EXPECT_EQ(emulator->cell(1, 0).glyph, "y");
}

TEST_F(Renderer, AnUnchangedScreenSendsNothing) {
    show_lines_from(1);
    frame();
    EXPECT_EQ(frame(), "");
}

TEST_F(Renderer, ChangedCellsGoOutWithOneMovePerRunAndColoursOnlyWhenTheyChange) {
    show_lines_from(1);
    frame();
    cell_at(5, 10) = video_cell(text_attribute, 'X');
    cell_at(5, 11) = video_cell(text_attribute, 'Y');  // adjacent
    cell_at(7, 3) = video_cell(status_attribute, 'Z');
    // The status bar came last in the first frame: its colours go first, then the text
    // colours once for both cells of the run.
    EXPECT_TRUE(at_most(frame(), 29));
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, RowsBelowStartWithLineFeedsAndTheCursorsRowWithACarriageReturn) {
    show_lines_from(1);
    frame();
    cell_at(3, 0) = video_cell(text_attribute, 'A');
    cell_at(4, 0) = video_cell(text_attribute, 'B');     // the next row
    cell_at(6, 0) = video_cell(text_attribute, 'C');     // two rows on
    cell_at(24, 8) = video_cell(status_attribute, '9');  // in the line number
    EXPECT_TRUE(at_most(frame(), 33));
    EXPECT_TRUE(emulator_shows_video());
    cell_at(24, 8) = video_cell(status_attribute, '8');
    EXPECT_TRUE(at_most(frame(), 17));
    EXPECT_TRUE(emulator_shows_video());
}

// On a terminal that draws the glyphs of ambiguous width two cells wide, with autowrap off and
// room kept for each of them, no row wraps: the next row starts by a line feed whatever glyphs
// the row above holds. Elsewhere, where they are taken to be one cell wide, only after a row
// that could not have reached past the last column had they been drawn wide after all.
struct RowBefore {
    const char* name;
    uint8_t glyph;  // the row above is this glyph `count` times
    int count;
    bool wide_glyphs;
    bool line_feed;
};

void PrintTo(const RowBefore& row, std::ostream* out) {
    *out << row.name;
}

class RowStarts : public Renderer, public testing::WithParamInterface<RowBefore> {};

TEST_P(RowStarts, GoByLineFeedOnlyWhereNoRowCanHaveWrapped) {
    wide_glyphs = GetParam().wide_glyphs;
    frame();
    write_row(0, std::string(static_cast<std::size_t>(GetParam().count),
                             static_cast<char>(GetParam().glyph)));
    write_row(1, "x");
    const std::string bytes = frame();
    EXPECT_EQ(bytes.find("\r\nx") != std::string::npos, GetParam().line_feed) << bytes;
    EXPECT_TRUE(emulator_shows_video());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowStarts,
    testing::Values(
        RowBefore{"narrow glyphs", 'a', 60, false, true},
        RowBefore{"narrow glyphs to the last column", 'a', screen_columns, false, true},
        RowBefore{"ambiguous glyphs that fit even two cells wide", 0xCD, 40, false, true},
        RowBefore{"ambiguous glyphs past the middle", 0xCD, 41, false, false},
        RowBefore{"ambiguous glyphs to the last column", 0xCD, screen_columns, false, false},
        RowBefore{"wide glyphs past the middle", 0xCD, 41, true, true},
        RowBefore{"wide glyphs to the last column", 0xCD, screen_columns, true, true}),
    [](const testing::TestParamInfo<RowBefore>& row) {
        std::string name = row.param.name;
        for (char& c : name) c = c == ' ' ? '_' : c;
        return name;
    });

TEST_F(Renderer, WhereTheLineDisciplineAltersCarriageReturnsOnlySequencesMoveTheCursor) {
    no_line_controls = true;
    show_lines_from(1);
    frame();
    show_lines_from(2);
    write_row(22, std::string(screen_columns, static_cast<char>(0xCD)));
    const std::string bytes = frame();
    EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, ACharacterTypedAtTheCursorIsItsGlyphAlone) {
    show_lines_from(1);
    frame();
    write_row(23, "Suche nach:");
    cursor = {23, 12};
    frame();
    cell_at(23, 12) = video_cell(text_attribute, 'N');
    cursor = {23, 13};
    EXPECT_TRUE(at_most(frame(), 1));
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, APromptsBlankIsWrittenRatherThanTheCursorMoved) {
    show_lines_from(1);
    frame();
    write_row(23, "Suche nach:");
    cursor = {23, 12};
    EXPECT_TRUE(at_most(frame(), 28));
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, AShortUnchangedStretchIsWrittenOverRatherThanJumped) {
    write_row(0, "abcdefghijklmnopqrstuvwxyz");
    frame();
    write_row(0, "aXcXefghijklmnopqrstuvwxyY");
    cursor = {0, 4};
    // One cell between the changes costs a byte; the long stretch after them a cursor move;
    // the way back a carriage return and four cells.
    EXPECT_TRUE(at_most(frame(), 22));
    EXPECT_TRUE(emulator_shows_video());
}

// A long run of changed plain text with a stretch of unchanged cells in it, at places inside
// and across the blocks in which plain text is looked at: up to five cells are written over
// as part of the run; more end it, and are written over only where that is shorter than the
// cursor move past them.
struct UnchangedStretch {
    const char* name;
    std::string before;
    std::string after;
    std::size_t bound;  // the frame's bytes: a move to row 1, the run, a move to the status bar
};

void PrintTo(const UnchangedStretch& stretch, std::ostream* out) {
    *out << stretch.name;
}

class UnchangedStretches : public Renderer, public testing::WithParamInterface<UnchangedStretch> {};

TEST_P(UnchangedStretches, AreWrittenOverUpToFiveCells) {
    const UnchangedStretch& stretch = GetParam();
    write_row(0, stretch.before);
    frame();
    write_row(0, stretch.after);
    cursor = {24, 0};
    EXPECT_TRUE(at_most(frame(), stretch.bound));
    EXPECT_TRUE(emulator_shows_video());
}

const std::string a40(40, 'a');

INSTANTIATE_TEST_SUITE_P(
    PlainText, UnchangedStretches,
    testing::Values(
        UnchangedStretch{"FiveInsideABlock", a40,
                         "a" + std::string(5, 'b') + std::string(5, 'a') + std::string(29, 'b'),
                         50},
        UnchangedStretch{"SixInsideABlock", a40,
                         "a" + std::string(1, 'b') + std::string(6, 'a') + std::string(32, 'b'),
                         50},
        UnchangedStretch{"SixCheaperThanTheMove", a40,
                         "a" + std::string(5, 'b') + std::string(6, 'a') + std::string(28, 'b'),
                         50},
        UnchangedStretch{
            "OneAtEveryBlocksEnd", a40,
            "a" + std::string(7, 'b') + "a" + std::string(7, 'b') + "a" + std::string(23, 'b'), 50},
        UnchangedStretch{"TenAfterTheLastChange", a40,
                         "a" + std::string(29, 'b') + std::string(10, 'a'), 40},
        UnchangedStretch{"AfterAGlyphThatIsNotPlain", a40,
                         "a\x81" + std::string(6, 'b') + std::string(4, 'a') + std::string(28, 'b'),
                         51}),
    [](const testing::TestParamInfo<UnchangedStretch>& stretch) { return stretch.param.name; });

// A frame never fills up, but if one did, a sequence would go in as far as the frame has room
// and no byte further.
TEST(FrameRoom, ASequenceThatDoesNotFitGoesInAsFarAsTheFrameHasRoom) {
    const auto out = std::make_unique<FrameBuffer>();
    for (const std::size_t room : {std::size_t{0}, std::size_t{3}, std::size_t{23}}) {
        out->length = FrameBuffer::capacity - room;
        append_cursor_position(*out, {9, 19});
        EXPECT_EQ(out->length, FrameBuffer::capacity - room + std::min<std::size_t>(room, 8));
        EXPECT_EQ(
            std::string(out->bytes + FrameBuffer::capacity - room, std::min<std::size_t>(room, 8)),
            std::string("\x1b[10;20H").substr(0, room));
    }
}

TEST_F(Renderer, ACursorMoveAloneIsJustTheMove) {
    show_lines_from(1);
    frame();
    cursor = {23, 12};
    EXPECT_TRUE(at_most(frame(), 8));
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, EveryByteGoesOutAsItsGlyphInEveryColour) {
    for (int i = 0; i < screen_cells; ++i)
        video[static_cast<std::size_t>(i)] =
            video_cell(static_cast<uint8_t>(i / 256 * 0x11 + i % 7), static_cast<uint8_t>(i));
    const std::string bytes = frame();
    EXPECT_TRUE(emulator_shows_video());
    EXPECT_EQ(e2e::first_foreign_output(bytes), "");
}

TEST_F(Renderer, ATrashedTerminalIsClearedAndSentEverything) {
    show_lines_from(1);
    frame();
    emulator->feed("\x1b[H\x1b[2Jnoise");
    front.trashed = true;
    EXPECT_NE(frame().find("\x1b[2J"), std::string::npos);
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, BlanksAreErasedOnlyUpToColumn80OfAWiderTerminal) {
    use_terminal({25, 100});
    show_lines_from(1);
    frame();
    emulator->feed("\x1b[3;90Hkeep");  // something else's on the terminal beyond the screen
    write_row(2, "kurz");
    frame();
    EXPECT_EQ(emulator->row_glyphs(2),
              "kurz" + std::string(85, ' ') + "keep" + std::string(7, ' '));
}

// The rows a shift brings in, at the bottom when the page moves on and at the top when it moves
// back, are blanks in the colours set at the time, all the terminal's width across.
TEST_F(Renderer, RowsThatAShiftBringsInKeepTheTerminalsColoursBeyondColumn80) {
    use_terminal({25, 100});
    show_lines_from(30);
    frame();
    for (const auto& [first, fresh_row] : {std::pair{31, 23}, std::pair{30, 0}}) {
        show_lines_from(first);
        const std::string bytes = frame();
        EXPECT_NE(bytes.find("\x1b[1;24r"), std::string::npos) << "no shift: " << bytes;
        EXPECT_TRUE(emulator_shows_video());
        int coloured = 0;
        for (int column = 80; column < 100; ++column)
            coloured += emulator->cell(fresh_row, column).attribute != -1 ? 1 : 0;
        EXPECT_EQ(coloured, 0) << "cells beyond column 80 in row " << fresh_row + 1;
    }
}

// A terminal of fewer rows than the screen: the status bar on its last row, and above it the
// rows from the top of the screen, or, while the cursor stands on a row below them (the
// prompt's), the rows that end with the cursor's.
struct FewerRows {
    const char* name;
    TerminalSize terminal;
    Position cursor;
    int first;  // the screen row (from 0) on the terminal's first row
};

void PrintTo(const FewerRows& param, std::ostream* out) {
    *out << param.name;
}

class ATerminalOfFewerRows : public Renderer, public testing::WithParamInterface<FewerRows> {
  protected:
    // The page with the prompt's two rows and what was typed there.
    void show_prompt() {
        show_lines_from(40);
        write_row(22, std::string(screen_columns, static_cast<char>(0xCD)));
        write_row(23, "Suche nach: Zei");
    }

    std::vector<int> rows_shown() const {
        return above_status_bar(GetParam().first, GetParam().terminal.rows - 1);
    }
};

TEST_P(ATerminalOfFewerRows, ShowsTheStatusBarLastAndTheCursorsRowAboveIt) {
    use_terminal(GetParam().terminal);
    show_prompt();
    cursor = GetParam().cursor;
    frame();
    EXPECT_TRUE(emulator_shows(rows_shown()));
    EXPECT_EQ(emulator->lines_scrolled_off(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ATerminalOfFewerRows,
    testing::Values(FewerRows{"viewing_on_80x24", {24, 80}, {24, 0}, 0},
                    FewerRows{"prompt_on_80x24", {24, 80}, {23, 15}, 1},
                    FewerRows{"prompt_on_80x15", {15, 80}, {23, 15}, 10},
                    FewerRows{"prompt_beyond_the_columns_of_60x15", {15, 60}, {23, 70}, 10},
                    FewerRows{"viewing_on_60x2", {2, 60}, {24, 0}, 0},
                    FewerRows{"prompt_on_80x2", {2, 80}, {23, 15}, 23},
                    FewerRows{"prompt_on_one_row", {1, 80}, {23, 15}, 0}),
    [](const testing::TestParamInfo<FewerRows>& row) { return std::string(row.param.name); });

// Opening and closing the prompt slides the rows by one: a shift inside the scroll region of
// the rows above the status bar, which costs far less than sending them again.
TEST_F(Renderer, ThePromptSlidesTheRowsOfA24RowTerminalByAShift) {
    use_terminal({24, 80});
    const auto show_page = [&] {
        // Rows as unlike each other as a document's, which only a shift keeps.
        for (int row = 0; row < text_rows; ++row)
            write_row(
                row, std::string(static_cast<std::size_t>(20 + row), static_cast<char>('A' + row)));
    };
    show_page();
    frame();
    write_row(22, std::string(screen_columns, static_cast<char>(0xCD)));
    write_row(23, "Suche nach:");
    cursor = {23, 12};
    const std::string opening = frame();
    EXPECT_NE(opening.find("\x1b[1;23r\x1b[M"), std::string::npos) << opening;
    // The rule's 80 glyphs of three bytes each, with the moves that keep them inside the row
    // where they are drawn two cells wide, the prompt, and little else.
    EXPECT_TRUE(at_most(opening, 310));
    EXPECT_TRUE(emulator_shows(above_status_bar(1, 23)));
    show_page();
    cursor = {24, 0};
    const std::string closing = frame();
    EXPECT_NE(closing.find("\x1b[1;23r\x1b[L"), std::string::npos) << closing;
    // The first row and the two the prompt took.
    EXPECT_LT(closing.size(), 150u);
    EXPECT_TRUE(emulator_shows(above_status_bar(0, 23)));
}

// The exit's scroll of the whole screen on a smaller terminal: what it shows goes up a row, the
// status bar with it, and the last row is left blank in the terminal's own colours with the
// cursor at its start.
class ExitScroll : public Renderer, public testing::WithParamInterface<TerminalSize> {};

TEST_P(ExitScroll, MovesWhatASmallerTerminalShowsUpAndLeavesItsLastRowToTheShell) {
    const int rows = GetParam().rows;
    use_terminal(GetParam());
    show_lines_from(40);
    frame();
    for (int i = 0; i < text_rows * screen_columns; ++i)
        video[static_cast<std::size_t>(i)] = video[static_cast<std::size_t>(i + screen_columns)];
    write_row(status_row - 1, "");
    scrolled = 1;
    const std::string bytes = frame();
    if (rows > 2) {
        EXPECT_NE(bytes.find("\x1b[1;" + std::to_string(rows) + "r\x1b[M"), std::string::npos)
            << bytes;
    }
    std::vector<int> shown = screen_rows_from(0, rows > 2 ? rows - 2 : 0);
    if (rows > 1) shown.push_back(23);  // the status bar
    shown.push_back(24);
    EXPECT_TRUE(emulator_shows(shown));
    out->length = 0;
    append_leaving(*out, row_map());
    const std::string leaving(out->bytes, out->length);
    emulator->feed(leaving);
    EXPECT_EQ(e2e::first_foreign_output(leaving), "");
    for (int column = 0; column < GetParam().columns; ++column)
        EXPECT_EQ(emulator->cell(rows - 1, column).attribute, -1) << "column " << column + 1;
    EXPECT_EQ(emulator->cursor_row(), rows - 1);
    EXPECT_EQ(emulator->cursor_column(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExitScroll,
                         testing::Values(TerminalSize{24, 80}, TerminalSize{15, 60},
                                         TerminalSize{20, 100}, TerminalSize{2, 80},
                                         TerminalSize{1, 80}),
                         [](const testing::TestParamInfo<TerminalSize>& size) {
                             return std::to_string(size.param.columns) + "x" +
                                    std::to_string(size.param.rows);
                         });

// Pages that moved by k text rows, either way: the rows move inside the scroll region and the
// status bar stays.
// On a terminal of 25 rows and on one of 24 alike.
class RowShifts : public Renderer, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RowShifts, MoveTheTextRowsAndSendTheNewOnes) {
    const auto [by, rows] = GetParam();
    use_terminal({rows, 80});
    show_lines_from(30);
    frame();
    show_lines_from(30 + by);
    const std::string bytes = frame();
    EXPECT_NE(bytes.find("\x1b[1;" + std::to_string(rows - 1) + "r"), std::string::npos);
    EXPECT_TRUE(emulator_shows(above_status_bar(0, rows - 1)));
    EXPECT_EQ(e2e::first_foreign_output(bytes), "");
}

INSTANTIATE_TEST_SUITE_P(ByRows, RowShifts,
                         testing::Combine(testing::Values(1, 2, 5, 12, 21, -1, -3, -12, -21),
                                          testing::Values(25, 24)));

TEST_F(Renderer, AScrollThatChangesTheLineNumberSwitchesColoursOnce) {
    show_lines_from(30);
    frame();
    for (int first : {31, 32, 31}) {
        show_lines_from(first);
        const std::string bytes = frame();
        const std::regex colours("\x1b\\[[0-9;]*m");
        const auto switches = std::distance(
            std::sregex_iterator(bytes.begin(), bytes.end(), colours), std::sregex_iterator());
        EXPECT_EQ(switches, 1) << bytes;
        EXPECT_TRUE(emulator_shows_video());
    }
}

TEST_F(Renderer, TheExitScrollMovesTheWholeScreenUpOneRow) {
    show_lines_from(1);
    frame();
    for (int i = 0; i < text_rows * screen_columns; ++i)
        video[static_cast<std::size_t>(i)] = video[static_cast<std::size_t>(i + screen_columns)];
    write_row(status_row - 1, "");
    const std::string bytes = frame();
    EXPECT_NE(bytes.find("\x1b[1;25r\x1b[M\x1b[r"), std::string::npos);
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, APageThatSharesNoRowErasesTheTextRowsAtOnce) {
    show_lines_from(200);
    frame();
    show_lines_from(1);
    const std::string bytes = frame();
    EXPECT_NE(bytes.find("\x1b[24;80H\x1b[1J"), std::string::npos);
    EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos);
    EXPECT_TRUE(emulator_shows_video());
}

// Until a terminal has said that it draws the glyphs of ambiguous width two cells wide they are
// taken to be one cell wide: a row of them to the last column, as the prompt's rule, goes as
// one run, without moves or an inserted blank to keep room.
TEST_F(Renderer, GlyphsOfAmbiguousWidthTakenOneCellWideGoWithoutRoomKept) {
    show_lines_from(1);
    frame();
    write_row(22, std::string(screen_columns, static_cast<char>(0xCD)));
    write_row(23, "Suche nach:");
    cursor = {23, 12};
    const std::string bytes = frame();
    EXPECT_EQ(bytes.find("\x1b[@"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find('G'), std::string::npos) << bytes;
    EXPECT_TRUE(emulator_shows_video());
}

// The probe goes with a clear, before it, so that the clear erases its glyph: the terminal
// answers where the glyph left its cursor, one column on where it draws it one cell wide, two
// where it draws it wide. A frame without a clear asks nothing.
class Probe : public Renderer, public testing::WithParamInterface<bool> {};

TEST_P(Probe, GoesWithTheClearAndTheAnswerTellsTheWidth) {
    const bool wide = GetParam();
    use_terminal({25, 80});
    if (wide) emulator->draw_wide({U'\u2550'});
    probe = true;
    show_lines_from(1);
    const std::string bytes = frame();
    const std::size_t asked = bytes.find(sequences::glyph_width_probe);
    ASSERT_NE(asked, std::string::npos) << bytes;
    // Its glyph is one that Unicode gives ambiguous width, which the renderer keeps room for.
    const Glyph& rule = glyphs.of[0xCD];
    EXPECT_TRUE(rule.ambiguous);
    EXPECT_NE(std::string(sequences::glyph_width_probe).find(std::string(rule.bytes, rule.length)),
              std::string::npos);
    EXPECT_NE(bytes.find("\x1b[H\x1b[2J", asked), std::string::npos) << bytes;
    EXPECT_EQ(emulator->answers(), wide ? "\x1b[1;3R" : "\x1b[1;2R");
    EXPECT_TRUE(emulator_shows_video());
    show_lines_from(2);
    EXPECT_EQ(frame().find("\x1b[6n"), std::string::npos);
    EXPECT_EQ(emulator->answers(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, Probe, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& wide) {
                             return wide.param ? "drawing_it_wide" : "drawing_it_narrow";
                         });

// A terminal that draws the glyphs of East Asian "ambiguous" width two cells wide: every row
// stays where it is and the status bar on the last row, nothing scrolls. Within a row the cells
// after such a glyph may show displaced, in this frame or, where the front buffer takes them to
// show what they should, in a later one; those before the first such glyph that the row has
// held show as they should, and every text row starts with the line it names.
class WideGlyphTerminal : public Renderer, public testing::WithParamInterface<TerminalSize> {
  protected:
    void SetUp() override {
        use_terminal(GetParam());
        std::vector<char32_t> wide;
        for (int c = 0; c < 256; ++c)
            if (glyphs.of[c].ambiguous) wide.push_back(cp437_glyph[c]);
        emulator->draw_wide(wide);
        wide_glyphs = true;
    }

    // Lines of German with umlauts to the row's end, rules of box glyphs, plain text.
    void show_page_from(int first) {
        show_lines_from(first);
        for (int row = 0; row < text_rows; ++row) {
            const int line = first + row;
            std::string text = "Zeile " + std::to_string(line) + " ";
            while (text.size() < screen_columns) {
                text += line % 3 == 0   ? "Gr\x81\xe1"
                                          "e aus K\x94ln, "
                        : line % 3 == 1 ? std::string(1, static_cast<char>(0xCD))
                                        : "plain text ";
            }
            write_row(row, text.substr(0, screen_columns));
        }
    }

    // Each row shown, up to and with its first glyph of ambiguous width, as on the screen; after
    // the first frame the text rows only as far as "Zeile N" goes, before any such glyph.
    testing::AssertionResult rows_in_place(bool first_frame = false) const {
        const RowMap map = row_map();
        std::vector<int> rows;
        for (int row = 0; row < map.rows; ++row) rows.push_back(screen_row(map, row));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const bool text = rows[row] < text_rows;
            const int columns =
                std::min({size.columns, int{screen_columns}, text && !first_frame ? 8 : 80});
            for (int column = 0; column < columns; ++column) {
                const uint16_t cell = cell_at(rows[row], column);
                const e2e::CellLook look = emulator->cell(static_cast<int>(row), column);
                if (look.glyph != cases::utf8(cp437_glyph[cell_character(cell)]) ||
                    look.attribute != cell_attribute(cell)) {
                    return testing::AssertionFailure()
                           << "cell " << row + 1 << "," << column + 1 << " shows " << look.glyph
                           << ", screen row " << rows[row] + 1 << " has " << +cell_character(cell);
                }
                if (glyphs.of[cell_character(cell)].ambiguous) break;
            }
        }
        return testing::AssertionSuccess();
    }
};

TEST_P(WideGlyphTerminal, KeepsEveryRowInPlace) {
    show_page_from(1);
    frame();
    EXPECT_TRUE(rows_in_place(true)) << "the first page";
    show_page_from(2);
    frame();
    EXPECT_TRUE(rows_in_place()) << "after Down";
    show_page_from(2 + text_rows);
    frame();
    EXPECT_TRUE(rows_in_place()) << "after PgDn";
    // The prompt's rule of 80 glyphs of ambiguous width, and what is typed below it.
    write_row(22, std::string(screen_columns, static_cast<char>(0xCD)));
    write_row(23, "Suche nach: K\x94ln");
    cursor = {23, 17};
    frame();
    EXPECT_TRUE(rows_in_place()) << "at the prompt";
    EXPECT_EQ(emulator->wraps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WideGlyphTerminal,
                         testing::Values(TerminalSize{25, 80}, TerminalSize{24, 80},
                                         TerminalSize{25, 100}, TerminalSize{25, 60}),
                         [](const testing::TestParamInfo<TerminalSize>& size) {
                             return std::to_string(size.param.columns) + "x" +
                                    std::to_string(size.param.rows);
                         });

// Random pages, moves, prompts and stray cells: whatever the renderer chooses to send, the
// emulator must end up showing video memory, on a terminal of the screen's size and on those
// that show a part of it, sliding.
class RandomChanges : public Renderer, public testing::WithParamInterface<TerminalSize> {
  protected:
    // The screen rows a terminal of fewer rows shows: the status bar last, and the rows above
    // it from the top, or ending with the cursor's row where that lies below them.
    std::vector<int> rows_shown() const {
        if (size.rows >= screen_rows) return screen_rows_from(0, screen_rows);
        const int above = size.rows - 1;
        const bool below = above > 0 && cursor.row >= above && cursor.row < status_row - 1;
        return above_status_bar(below ? cursor.row - above + 1 : 0, above);
    }
};

TEST_P(RandomChanges, AlwaysEndAsVideoMemory) {
    use_terminal(GetParam());
    std::mt19937 random(12345);
    int top = 1;
    show_lines_from(top);
    for (int step = 0; step < 400; ++step) {
        switch (random() % 5) {
            case 0: top += static_cast<int>(random() % 3) + 1; break;
            case 1: top -= static_cast<int>(random() % 3) + 1; break;
            case 2: top += static_cast<int>(random() % 40) - 20; break;
            default: break;
        }
        show_lines_from(top);
        if (random() % 4 == 0) {
            write_row(22, std::string(screen_columns, static_cast<char>(0xCD)));
            write_row(23, "Suche nach: abc");
        }
        // A row of any length, to the last column too, in either colours, of glyphs narrow
        // or of ambiguous width.
        if (random() % 3 == 0) {
            const char glyph = random() % 2 == 0 ? 'w' : static_cast<char>(0x81);  // w, ü
            write_row(static_cast<int>(random() % text_rows),
                      std::string(static_cast<std::size_t>(random() % (screen_columns + 1)), glyph),
                      random() % 3 == 0 ? status_attribute : text_attribute);
        }
        for (int n = static_cast<int>(random() % 4); n > 0; --n) {
            video[random() % screen_cells] = static_cast<uint16_t>(random() & 0xFFFF);
        }
        cursor = random() % 2 == 0 ? Position{24, 0}
                                   : Position{23, static_cast<int16_t>(12 + random() % 68)};
        frame();
        ASSERT_TRUE(emulator_shows(rows_shown())) << "after step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomChanges,
                         testing::Values(TerminalSize{25, 80}, TerminalSize{24, 80},
                                         TerminalSize{15, 60}, TerminalSize{3, 80}),
                         [](const testing::TestParamInfo<TerminalSize>& size) {
                             return std::to_string(size.param.columns) + "x" +
                                    std::to_string(size.param.rows);
                         });

}  // namespace
}  // namespace pc::terminal
