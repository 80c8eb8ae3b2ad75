#include "pc/web/screen_markup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pc/common/input/cp437.h"

namespace pc::web {
namespace {

// The markup read back as the page reads it: the glyph and the attribute of every cell, and
// the cell of the cursor's span. Anything but the markup's own tags and entities fails.
struct Screen {
    std::vector<std::u16string> glyphs{1};
    std::vector<std::vector<uint8_t>> attributes{1};
    std::optional<Position> cursor;
};

bool starts(const std::u16string& text, std::size_t at, const std::u16string& prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

uint8_t hex_byte(const std::u16string& text, std::size_t at) {
    return static_cast<uint8_t>(std::stoi(
        std::string(text.begin() + static_cast<long>(at), text.begin() + static_cast<long>(at) + 2),
        nullptr, 16));
}

void add_cell(Screen& screen, char16_t glyph, uint8_t attribute) {
    screen.glyphs.back() += glyph;
    screen.attributes.back().push_back(attribute);
}

Screen read_markup(const std::u16string& m) {
    Screen screen;
    std::vector<uint8_t> open{text_attribute};
    bool in_cursor = false;
    for (std::size_t i = 0; i < m.size();) {
        if (starts(m, i, u"<span class=\"cursor a") && starts(m, i + 23, u"\">")) {
            open.push_back(hex_byte(m, i + 21));
            in_cursor = true;
            const auto row = static_cast<int16_t>(screen.glyphs.size() - 1);
            const auto column = static_cast<int16_t>(screen.glyphs.back().size());
            EXPECT_FALSE(screen.cursor.has_value()) << "a second cursor";
            screen.cursor = Position{row, column};
            i += 25;
        } else if (starts(m, i, u"<span class=\"a") && starts(m, i + 16, u"\">")) {
            open.push_back(hex_byte(m, i + 14));
            i += 18;
        } else if (starts(m, i, u"</span>")) {
            EXPECT_GT(open.size(), 1u) << "a span closed that was not open";
            if (open.size() > 1) open.pop_back();
            if (in_cursor) {
                EXPECT_EQ(screen.glyphs.back().size(),
                          static_cast<std::size_t>(screen.cursor->column) + 1)
                    << "the cursor's span holds one cell";
            }
            in_cursor = false;
            i += 7;
        } else if (m[i] == u'\n') {
            EXPECT_EQ(open.size(), 1u) << "a span open across rows";
            screen.glyphs.emplace_back();
            screen.attributes.emplace_back();
            ++i;
        } else if (starts(m, i, u"&amp;") || starts(m, i, u"&lt;") || starts(m, i, u"&gt;")) {
            add_cell(screen, m[i + 1] == u'a' ? u'&' : m[i + 1] == u'l' ? u'<' : u'>', open.back());
            i += m[i + 1] == u'a' ? 5 : 4;
        } else {
            EXPECT_TRUE(m[i] != u'<' && m[i] != u'>' && m[i] != u'&')
                << "markup unescaped at " << i;
            add_cell(screen, m[i], open.back());
            ++i;
        }
    }
    return screen;
}

// Every byte in every row, in runs of changing length and attribute, the text's own among them.
std::vector<uint16_t> mixed_screen() {
    constexpr uint8_t attributes[] = {text_attribute, status_attribute, text_attribute, 0x1F,
                                      status_attribute};
    std::vector<uint16_t> cells(screen_cells);
    for (int i = 0; i < screen_cells; ++i) {
        const uint8_t attribute = attributes[(i / 7 + i / screen_columns) % 5];
        cells[static_cast<std::size_t>(i)] = video_cell(attribute, static_cast<uint8_t>(i * 7));
    }
    return cells;
}

std::u16string markup_of(const std::vector<uint16_t>& cells, Position cursor) {
    std::vector<char16_t> out(longest_screen_markup);
    const std::size_t length = screen_markup(cells.data(), cursor, out.data());
    EXPECT_LE(length, longest_screen_markup);
    return std::u16string(out.data(), length);
}

class MarkupWithCursorAt : public testing::TestWithParam<Position> {};

std::string place_name(const testing::TestParamInfo<Position>& info) {
    return "row_" + std::to_string(info.param.row) + "_column_" + std::to_string(info.param.column);
}

TEST_P(MarkupWithCursorAt, ReadsBackAsVideoMemory) {
    const std::vector<uint16_t> cells = mixed_screen();
    const Position cursor = GetParam();
    const Screen screen = read_markup(markup_of(cells, cursor));
    ASSERT_EQ(screen.glyphs.size(), static_cast<std::size_t>(screen_rows));
    for (int row = 0; row < screen_rows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        ASSERT_EQ(screen.glyphs[r].size(), static_cast<std::size_t>(screen_columns)) << row;
        for (int column = 0; column < screen_columns; ++column) {
            const auto c = static_cast<std::size_t>(column);
            const uint16_t cell = cells[r * screen_columns + c];
            EXPECT_EQ(screen.glyphs[r][c], static_cast<char16_t>(cp437_glyph[cell_character(cell)]))
                << row << "," << column;
            EXPECT_EQ(screen.attributes[r][c], cell_attribute(cell)) << row << "," << column;
        }
    }
    const bool on_screen = cursor.row < screen_rows && cursor.column < screen_columns;
    EXPECT_EQ(screen.cursor, on_screen ? std::optional<Position>(cursor) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Places, MarkupWithCursorAt,
                         testing::Values(Position{24, 0}, Position{0, 0}, Position{24, 79},
                                         Position{3, 17}, Position{25, 0}, Position{0, 80}),
                         place_name);

// Every cell a run of its own, each one escaped, the cursor's span the longest: the bound the
// page's buffer is made for holds.
TEST(Markup, WorstScreenFitsTheBound) {
    std::vector<uint16_t> cells(screen_cells);
    for (int i = 0; i < screen_cells; ++i)
        cells[static_cast<std::size_t>(i)] = video_cell(i % 2 ? status_attribute : 0x1F, '&');
    std::vector<char16_t> out(longest_screen_markup + 1, u'#');
    const std::size_t length = screen_markup(cells.data(), {12, 40}, out.data());
    EXPECT_LE(length, longest_screen_markup);
    EXPECT_EQ(out.back(), u'#');
}

}  // namespace
}  // namespace pc::web
