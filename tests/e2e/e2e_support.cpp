#include "e2e_support.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "memory_run.h"
#include "output_vocabulary.h"
#include "pc/memory/memory_machine.h"
#include "viewer/viewer.h"

namespace e2e {

cases::Case reference(const std::optional<std::string>& document, const std::string& dos_keys) {
    cases::Case input;
    input.document = document;
    input.keys = dos_keys;
    return cases::run_on_memory_machine(input);
}

cases::Case waiting_screen(const std::optional<std::string>& document,
                           const std::string& dos_keys) {
    using pc::memory::machine;
    pc::memory::reset();
    machine.document = document;
    machine.input = dos_keys;
    cases::Case screen;
    screen.has_screen = false;
    machine.before_key = [&screen] {
        if (screen.has_screen || machine.input_pos < machine.input.size()) return;
        screen.has_screen = true;
        screen.cursor_row = machine.cursor().row + 1;
        screen.cursor_column = machine.cursor().column + 1;
        for (std::size_t row = 0; row < pc::screen_rows; ++row) {
            const uint16_t* cells = machine.video.data() + row * pc::screen_columns;
            screen.glyphs[row] = cases::glyph_row(cells);
            screen.attributes[row] = cases::attribute_row(cells);
        }
    };
    pc::memory::run();
    return screen;
}

int glyph_count(const std::string& glyphs) {
    int count = 0;
    for (unsigned char byte : glyphs) count += (byte & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

cases::Case prompt_screen(cases::Case screen, const std::string& typed, int cursor_column) {
    std::string rule;
    for (int i = 0; i < pc::screen_columns; ++i) rule += "\u2550";  // the double line
    const std::string prompt = "Suche nach: " + typed;
    screen.glyphs[22] = rule;
    screen.glyphs[23] =
        prompt +
        std::string(static_cast<std::size_t>(pc::screen_columns - glyph_count(prompt)), ' ');
    screen.attributes[22] = std::string(pc::screen_columns, '.');
    screen.attributes[23] = std::string(pc::screen_columns, '.');
    screen.cursor_row = 24;
    screen.cursor_column = cursor_column;
    return screen;
}

testing::AssertionResult shows(const Emulator& screen, const cases::Case& expected) {
    std::ostringstream differences;
    for (int row = 0; row < pc::screen_rows; ++row) {
        const std::string glyphs = screen.row_glyphs(row);
        const std::string attributes = screen.row_attributes(row);
        const auto r = static_cast<std::size_t>(row);
        if (glyphs != expected.glyphs[r]) {
            differences << "row " << row + 1 << " glyphs\n  seen     |" << glyphs
                        << "|\n  expected |" << expected.glyphs[r] << "|\n";
        }
        if (attributes != expected.attributes[r]) {
            differences << "row " << row + 1 << " colours\n  seen     |" << attributes
                        << "|\n  expected |" << expected.attributes[r] << "|\n";
        }
    }
    if (screen.cursor_row() + 1 != expected.cursor_row ||
        screen.cursor_column() + 1 != expected.cursor_column) {
        differences << "cursor at " << screen.cursor_row() + 1 << " " << screen.cursor_column() + 1
                    << ", expected " << expected.cursor_row << " " << expected.cursor_column
                    << "\n";
    }
    if (!screen.cursor_visible()) differences << "cursor hidden\n";
    if (differences.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences.str();
}

testing::AssertionResult same_modes(const termios& seen, const termios& expected) {
    std::ostringstream differences;
    const auto field = [&](const char* name, unsigned long a, unsigned long b) {
        if (a != b)
            differences << name << " is " << std::hex << a << ", was " << b << std::dec << "\n";
    };
    field("c_iflag", seen.c_iflag, expected.c_iflag);
    field("c_oflag", seen.c_oflag, expected.c_oflag);
    field("c_cflag", seen.c_cflag, expected.c_cflag);
    field("c_lflag", seen.c_lflag, expected.c_lflag);
    field("c_line", seen.c_line, expected.c_line);
    for (int i = 0; i < NCCS; ++i) {
        const std::string name = "c_cc[" + std::to_string(i) + "]";
        field(name.c_str(), seen.c_cc[i], expected.c_cc[i]);
    }
    field("input speed", cfgetispeed(&seen), cfgetispeed(&expected));
    field("output speed", cfgetospeed(&seen), cfgetospeed(&expected));
    if (differences.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences.str();
}

testing::AssertionResult terminal_handed_back(Session& session) {
    if (!session.screen().cursor_visible()) return testing::AssertionFailure() << "cursor hidden";
    session.screen().feed("X");
    const int row = session.screen().cursor_row();
    const int column = session.screen().cursor_column() - 1;
    if (session.screen().cell(row, column).attribute != -1) {
        return testing::AssertionFailure() << "colours not reset";
    }
    return same_modes(session.modes(), session.initial_modes());
}

std::string last_bytes(const std::string& output, std::size_t count) {
    return output.substr(output.size() - std::min(output.size(), count));
}

testing::AssertionResult raw_modes(const termios& seen) {
    std::ostringstream wrong;
    if ((seen.c_iflag & (BRKINT | ICRNL | INPCK | ISTRIP | IXON)) != 0) wrong << "input flags ";
    if ((seen.c_oflag & OPOST) != 0) wrong << "OPOST ";
    if ((seen.c_cflag & CSIZE) != CS8) wrong << "not CS8 ";
    if ((seen.c_lflag & (ECHO | ICANON | IEXTEN | ISIG)) != 0) wrong << "local flags ";
    if (seen.c_cc[VMIN] != 1 || seen.c_cc[VTIME] != 0) wrong << "VMIN/VTIME ";
    if (wrong.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not raw: " << wrong.str();
}

testing::AssertionResult clean_output(const std::string& output) {
    const std::string foreign = first_foreign_output(output);
    if (foreign.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << foreign;
}

std::string first_glyphs(const std::string& row, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count && end < row.size(); ++i) {
        ++end;
        while (end < row.size() && (static_cast<unsigned char>(row[end]) & 0xC0) == 0x80) ++end;
    }
    return row.substr(0, end);
}

std::vector<int> rows_shown(int terminal_rows, int first) {
    std::vector<int> rows;
    if (terminal_rows >= pc::screen_rows) first = 1;
    const int above_the_status_bar = std::min(terminal_rows, pc::screen_rows) - 1;
    for (int row = first; static_cast<int>(rows.size()) < above_the_status_bar; ++row)
        rows.push_back(row);
    rows.push_back(pc::status_row);
    return rows;
}

namespace {

// Where the terminal should show the cursor of `expected`, or nothing when it should hide it.
std::optional<std::pair<int, int>> cursor_shown(const Emulator& screen, const cases::Case& expected,
                                                const std::vector<int>& rows) {
    const auto row = std::find(rows.begin(), rows.end(), expected.cursor_row);
    if (row == rows.end() ||
        expected.cursor_column > std::min(screen.columns(), pc::screen_columns))
        return std::nullopt;
    return std::pair{static_cast<int>(row - rows.begin()), expected.cursor_column - 1};
}

}  // namespace

testing::AssertionResult shows_rows(const Emulator& screen, const cases::Case& expected,
                                    const std::vector<int>& rows) {
    std::ostringstream differences;
    const int columns = std::min(screen.columns(), pc::screen_columns);
    const auto beyond = static_cast<std::size_t>(screen.columns() - columns);
    for (int row = 0; row < screen.rows(); ++row) {
        // Beyond the PC's screen the terminal stays as the clear left it.
        std::string glyphs(static_cast<std::size_t>(screen.columns()), ' ');
        std::string attributes(static_cast<std::size_t>(screen.columns()), '?');
        if (row < static_cast<int>(rows.size())) {
            const auto shown = static_cast<std::size_t>(rows[static_cast<std::size_t>(row)] - 1);
            glyphs = first_glyphs(expected.glyphs[shown], columns) + std::string(beyond, ' ');
            attributes = expected.attributes[shown].substr(0, static_cast<std::size_t>(columns)) +
                         std::string(beyond, '?');
        }
        if (screen.row_glyphs(row) != glyphs) {
            differences << "row " << row + 1 << " glyphs\n  seen     |" << screen.row_glyphs(row)
                        << "|\n  expected |" << glyphs << "|\n";
        }
        if (screen.row_attributes(row) != attributes) {
            differences << "row " << row + 1 << " colours\n  seen     |"
                        << screen.row_attributes(row) << "|\n  expected |" << attributes << "|\n";
        }
    }
    const auto cursor = cursor_shown(screen, expected, rows);
    if (!cursor && screen.cursor_visible()) differences << "cursor shown, expected hidden\n";
    if (cursor && (!screen.cursor_visible() || screen.cursor_row() != cursor->first ||
                   screen.cursor_column() != cursor->second)) {
        differences << "cursor at " << screen.cursor_row() + 1 << " " << screen.cursor_column() + 1
                    << (screen.cursor_visible() ? "" : " (hidden)") << ", expected "
                    << cursor->first + 1 << " " << cursor->second + 1 << "\n";
    }
    if (differences.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences.str();
}

testing::AssertionResult comes_to_show_rows(Session& session, const cases::Case& expected,
                                            const std::vector<int>& rows) {
    session.wait_for(
        [&] { return static_cast<bool>(shows_rows(session.screen(), expected, rows)); }, 3000);
    return shows_rows(session.screen(), expected, rows);
}

Viewer::Viewer(const std::optional<std::string>& document, SessionOptions options) {
    if (document) folder.write(document_name, *document);
    options.folder = folder.path();
    session.emplace(std::move(options));
}

std::string sample_document() {
    std::string text;
    for (int i = 1; i <= 60; ++i) {
        std::string line = "Zeile " + std::to_string(i) + ":";
        switch (i % 6) {
            case 0:
                line +=
                    " Gr\x81\xE1"
                    "e aus K\x94ln, sch\x94ne Stra\xE1"
                    "e";
                break;
            case 1: line += "\tTab\tund\tnoch\tmehr"; break;
            case 2: line += std::string(90, '-') + "Ende"; break;
            case 3: line += " \x01\x02\x03 \x1A \x7F \xC9\xCD\xBB \xB0\xB1\xB2 \xFF"; break;
            case 4: break;
            default: line += " \x84\x94\x81 \x8E\x99\x9A"; break;
        }
        text += line + "\r\n";
    }
    return text;
}

testing::AssertionResult comes_to_show(Session& session, const cases::Case& expected,
                                       int timeout_ms) {
    session.wait_for([&] { return static_cast<bool>(shows(session.screen(), expected)); },
                     timeout_ms);
    return shows(session.screen(), expected);
}

}  // namespace e2e
