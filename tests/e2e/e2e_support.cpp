#include "e2e_support.h"

#include <sstream>

#include "memory_run.h"
#include "output_vocabulary.h"

namespace e2e {

cases::Case reference(const std::optional<std::string>& document, const std::string& dos_keys) {
    cases::Case input;
    input.document = document;
    input.keys = dos_keys;
    return cases::run_on_memory_machine(input);
}

testing::AssertionResult shows(const Emulator& screen, const cases::Case& expected) {
    std::ostringstream differences;
    for (int row = 0; row < 25; ++row) {
        const std::string glyphs = screen.row_glyphs(row);
        const std::string attributes = screen.row_attributes(row);
        const auto r = static_cast<std::size_t>(row);
        if (glyphs != expected.glyphs[r]) {
            differences << "row " << row + 1 << " glyphs\n  seen     |" << glyphs << "|\n  expected |"
                        << expected.glyphs[r] << "|\n";
        }
        if (attributes != expected.attributes[r]) {
            differences << "row " << row + 1 << " colours\n  seen     |" << attributes << "|\n  expected |"
                        << expected.attributes[r] << "|\n";
        }
    }
    if (screen.cursor_row() + 1 != expected.cursor_row || screen.cursor_column() + 1 != expected.cursor_column) {
        differences << "cursor at " << screen.cursor_row() + 1 << " " << screen.cursor_column() + 1 << ", expected "
                    << expected.cursor_row << " " << expected.cursor_column << "\n";
    }
    if (!screen.cursor_visible()) differences << "cursor hidden\n";
    if (differences.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences.str();
}

testing::AssertionResult same_modes(const termios& seen, const termios& expected) {
    std::ostringstream differences;
    const auto field = [&](const char* name, unsigned long a, unsigned long b) {
        if (a != b) differences << name << " is " << std::hex << a << ", was " << b << std::dec << "\n";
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

std::string status_bar_glyphs() {
    return reference(std::string(), "\x1b").glyphs[23];
}

Viewer::Viewer(const std::optional<std::string>& document, SessionOptions options) {
    if (document) folder.write("LORIMAND.TXT", *document);
    options.folder = folder.path();
    session.emplace(std::move(options));
}

std::string crlf_lines(int count, const std::string& prefix) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
    return text;
}

}  // namespace e2e
