// The renderer's frames fed to a real terminal emulator: after every frame the emulator must
// show video memory, whatever changed and however the rows moved.
#include "pc/terminal/render.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <regex>
#include <string>

#include "case_file.h"
#include "emulator.h"
#include "output_vocabulary.h"
#include "pc/cp437.h"

namespace pc::terminal {
namespace {

class Renderer : public testing::Test {
  protected:
    Renderer() {
        video.fill(text_blank_cell);
        front.cursor = unknown_position;
        front.attribute = -1;
    }

    // Renders one frame and feeds it to the emulator; gives the frame's bytes.
    std::string frame(TerminalSize size = {25, 80}) {
        out->length = 0;
        render_frame(front, video.data(), cursor, size, *out);
        std::string bytes(out->bytes, out->length);
        emulator.feed(bytes);
        return bytes;
    }

    testing::AssertionResult emulator_shows_video(int rows = 25, int columns = 80) const {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const uint16_t cell = video[static_cast<std::size_t>(row * 80 + column)];
                const e2e::CellLook look = emulator.cell(row, column);
                if (look.glyph != cases::utf8(cp437_glyph[cell & 0xFF]) ||
                    look.attribute != cell >> 8 || !look.plain) {
                    return testing::AssertionFailure()
                           << "cell " << row + 1 << "," << column + 1 << " shows " << look.glyph
                           << " in " << look.attribute << ", video has " << (cell & 0xFF) << " in "
                           << (cell >> 8);
                }
            }
        }
        if (cursor.row < rows &&
            (emulator.cursor_row() != cursor.row || emulator.cursor_column() != cursor.column)) {
            return testing::AssertionFailure()
                   << "cursor at " << emulator.cursor_row() << "," << emulator.cursor_column();
        }
        return testing::AssertionSuccess();
    }

    void write_row(int row, const std::string& text, uint8_t attribute = 0x07) {
        for (int column = 0; column < 80; ++column) {
            const uint8_t c = column < static_cast<int>(text.size())
                                  ? static_cast<uint8_t>(text[static_cast<std::size_t>(column)])
                                  : ' ';
            video[static_cast<std::size_t>(row * 80 + column)] =
                static_cast<uint16_t>(attribute << 8 | c);
        }
    }

    void show_lines_from(int first) {
        for (int row = 0; row < 24; ++row)
            write_row(row, "Zeile " + std::to_string(first + row) + " mit Text");
        // The status bar as the viewer draws it: the line number in a field of five.
        const std::string number = std::to_string(first);
        write_row(24,
                  " Zeile: " + number + std::string(7 - number.size(), ' ') +
                      "Filename: LORIMAND.TXT" + std::string(13, ' ') +
                      "\x18 \x19 PGUP PGDOWN HOME END  ESC ",
                  0x70);
    }

    std::array<uint16_t, screen_cells> video{};
    Front front{};
    Position cursor{24, 0};
    std::unique_ptr<FrameBuffer> out = std::make_unique<FrameBuffer>();
    e2e::Emulator emulator{25, 80};
};

TEST_F(Renderer, TheFirstFrameClearsAndShowsEveryCell) {
    show_lines_from(1);
    const std::string bytes = frame();
    // Cleared in the text colours, the rows' closing blanks need no erase.
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[37;40m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos);
    EXPECT_TRUE(emulator_shows_video());
    EXPECT_EQ(e2e::first_foreign_output(bytes), "");
}

TEST_F(Renderer, AnUnchangedScreenSendsNothing) {
    show_lines_from(1);
    frame();
    EXPECT_EQ(frame(), "");
}

TEST_F(Renderer, ChangedCellsGoOutWithOneMovePerRunAndColoursOnlyWhenTheyChange) {
    show_lines_from(1);
    frame();
    video[5 * 80 + 10] = 0x0758;  // X
    video[5 * 80 + 11] = 0x0759;  // Y, adjacent
    video[7 * 80 + 3] = 0x705A;   // Z in the status colours
    // The status bar came last in the first frame: its colours go first.
    EXPECT_EQ(frame(), "\x1b[8;4HZ\x1b[6;11H\x1b[37;40mXY\x1b[25H");
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, RowsBelowStartWithLineFeedsAndTheCursorsRowWithACarriageReturn) {
    show_lines_from(1);
    frame();
    video[3 * 80] = 0x0741;       // A
    video[4 * 80] = 0x0742;       // B, the next row
    video[6 * 80] = 0x0743;       // C, two rows on
    video[24 * 80 + 8] = 0x7039;  // 9 in the line number
    EXPECT_EQ(frame(), "\x1b[25;9H9\x1b[4H\x1b[37;40mA\r\nB\r\n\nC\x1b[25H");
    EXPECT_TRUE(emulator_shows_video());
    video[24 * 80 + 8] = 0x7038;
    EXPECT_EQ(frame(), "\x1b[25;9H\x1b[30;47m8\r");
    EXPECT_TRUE(emulator_shows_video());
}

// A row start by line feed is sure only where no row written since the last known column can
// have wrapped on a terminal that draws the glyphs of ambiguous width two cells wide.
struct RowBefore {
    const char* name;
    uint8_t glyph;  // the row above is this glyph `count` times
    int count;
    bool line_feed;
};

void PrintTo(const RowBefore& row, std::ostream* out) {
    *out << row.name;
}

class RowStarts : public Renderer, public testing::WithParamInterface<RowBefore> {};

TEST_P(RowStarts, GoByLineFeedOnlyWhereNoRowCanHaveWrapped) {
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
    testing::Values(RowBefore{"narrow glyphs", 'a', 60, true},
                    RowBefore{"narrow glyphs to the last column", 'a', 80, true},
                    RowBefore{"wide glyphs that fit even two cells wide", 0xCD, 40, true},
                    RowBefore{"wide glyphs that would wrap", 0xCD, 41, false},
                    RowBefore{"wide glyphs to the last column", 0xCD, 80, false}),
    [](const testing::TestParamInfo<RowBefore>& row) {
        std::string name = row.param.name;
        for (char& c : name) c = c == ' ' ? '_' : c;
        return name;
    });

TEST_F(Renderer, WhereTheLineDisciplineAltersCarriageReturnsOnlySequencesMoveTheCursor) {
    front.no_line_controls = true;
    show_lines_from(1);
    frame();
    show_lines_from(2);
    write_row(22, std::string(80, static_cast<char>(0xCD)));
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
    video[23 * 80 + 12] = 0x074E;  // N
    cursor = {23, 13};
    EXPECT_EQ(frame(), "N");
}

TEST_F(Renderer, APromptsBlankIsWrittenRatherThanTheCursorMoved) {
    show_lines_from(1);
    frame();
    write_row(23, "Suche nach:");
    cursor = {23, 12};
    const std::string bytes = frame();
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\x1b[K ");
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, AShortUnchangedStretchIsWrittenOverRatherThanJumped) {
    write_row(0, "abcdefghijklmnopqrstuvwxyz");
    frame();
    write_row(0, "aXcXefghijklmnopqrstuvwxyY");
    cursor = {0, 4};
    // One cell between the changes costs a byte; the long stretch after them a cursor move;
    // the way back a carriage return and four cells.
    EXPECT_EQ(frame(), "\x1b[1;2HXcX\x1b[1;26HY\raXcX");
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, ACursorMoveAloneIsJustTheMove) {
    show_lines_from(1);
    frame();
    cursor = {23, 12};
    EXPECT_EQ(frame(), "\x1b[24;13H");
}

TEST_F(Renderer, EveryByteGoesOutAsItsGlyphInEveryColour) {
    for (int i = 0; i < screen_cells; ++i)
        video[static_cast<std::size_t>(i)] =
            static_cast<uint16_t>((i / 256 * 0x11 + i % 7) << 8 | (i % 256));
    const std::string bytes = frame();
    EXPECT_TRUE(emulator_shows_video());
    EXPECT_EQ(e2e::first_foreign_output(bytes), "");
}

TEST_F(Renderer, ATrashedTerminalIsClearedAndSentEverything) {
    show_lines_from(1);
    frame();
    emulator.feed("\x1b[H\x1b[2Jnoise");
    front.trashed = true;
    EXPECT_NE(frame().find("\x1b[2J"), std::string::npos);
    EXPECT_TRUE(emulator_shows_video());
}

TEST_F(Renderer, ASmallTerminalGetsOnlyWhatFitsAndNoCursorOutsideIt) {
    e2e::Emulator small(20, 60);
    show_lines_from(1);
    out->length = 0;
    render_frame(front, video.data(), cursor, {20, 60}, *out);
    small.feed(std::string(out->bytes, out->length));
    EXPECT_EQ(small.lines_scrolled_off(), 0);
    EXPECT_FALSE(small.cursor_visible());
    for (int row = 0; row < 20; ++row) {
        EXPECT_EQ(small.row_glyphs(row), cases::glyph_row(video.data() + row * 80).substr(0, 60));
    }
}

TEST_F(Renderer, BlanksAreErasedOnlyUpToColumn80OfAWiderTerminal) {
    e2e::Emulator wide(25, 100);
    show_lines_from(1);
    out->length = 0;
    render_frame(front, video.data(), cursor, {25, 100}, *out);
    wide.feed(std::string(out->bytes, out->length));
    wide.feed("\x1b[3;90Hkeep");  // something else's on the terminal beyond the screen
    write_row(2, "kurz");
    out->length = 0;
    render_frame(front, video.data(), cursor, {25, 100}, *out);
    wide.feed(std::string(out->bytes, out->length));
    EXPECT_EQ(wide.row_glyphs(2), "kurz" + std::string(85, ' ') + "keep" + std::string(7, ' '));
}

// Pages that moved by k text rows, either way: the rows move inside the scroll region and the
// status bar stays.
class RowShifts : public Renderer, public testing::WithParamInterface<int> {};

TEST_P(RowShifts, MoveTheTextRowsAndSendTheNewOnes) {
    show_lines_from(30);
    frame();
    show_lines_from(30 + GetParam());
    const std::string bytes = frame();
    EXPECT_NE(bytes.find("\x1b[1;24r"), std::string::npos);
    EXPECT_TRUE(emulator_shows_video());
    EXPECT_EQ(e2e::first_foreign_output(bytes), "");
}

INSTANTIATE_TEST_SUITE_P(ByRows, RowShifts, testing::Values(1, 2, 5, 12, 21, -1, -3, -12, -21));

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
    for (int i = 0; i < 24 * 80; ++i)
        video[static_cast<std::size_t>(i)] = video[static_cast<std::size_t>(i + 80)];
    write_row(24, "");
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

// Random pages, moves, prompts and stray cells: whatever the renderer chooses to send, the
// emulator must end up showing video memory.
TEST_F(Renderer, RandomChangesAlwaysEndAsVideoMemory) {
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
            write_row(22, std::string(80, static_cast<char>(0xCD)));
            write_row(23, "Suche nach: abc");
        }
        // A row of any length, to the last column too, in either colours, of glyphs narrow
        // or of ambiguous width.
        if (random() % 3 == 0) {
            const char glyph = random() % 2 == 0 ? 'w' : static_cast<char>(0x81);  // w, ü
            write_row(static_cast<int>(random() % 24),
                      std::string(static_cast<std::size_t>(random() % 81), glyph),
                      random() % 3 == 0 ? 0x70 : 0x07);
        }
        for (int n = static_cast<int>(random() % 4); n > 0; --n) {
            video[random() % screen_cells] = static_cast<uint16_t>(random() & 0xFFFF);
        }
        cursor = random() % 2 == 0 ? Position{24, 0}
                                   : Position{23, static_cast<int16_t>(12 + random() % 68)};
        frame();
        ASSERT_TRUE(emulator_shows_video()) << "after step " << step;
    }
}

}  // namespace
}  // namespace pc::terminal
