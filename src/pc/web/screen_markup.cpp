#include "pc/web/screen_markup.h"

#include "pc/common/input/cp437.h"

namespace pc::web {

namespace {

struct Writer {
    char16_t* out;
    std::size_t length;

    void put(const char16_t* text) {
        while (*text != 0) out[length++] = *text++;
    }

    // An opening tag, its class ending in the attribute's two hex digits in place of "00":
    // the last four units of the tag are those digits, the closing quote and '>'.
    void open(const char16_t* tag, uint8_t attribute) {
        constexpr char16_t hex[] = u"0123456789ABCDEF";
        put(tag);
        out[length - 4] = hex[attribute >> 4];
        out[length - 3] = hex[attribute & 0x0F];
    }

    // Glyphs that the page would read as markup are escaped; every glyph of code page 437 is
    // one UTF-16 unit.
    void glyph(uint8_t character) {
        const char16_t unit = static_cast<char16_t>(cp437_glyph[character]);
        switch (unit) {
            case u'&': put(u"&amp;"); break;
            case u'<': put(u"&lt;"); break;
            case u'>': put(u"&gt;"); break;
            default: out[length++] = unit;
        }
    }
};

void put_row(Writer& w, const uint16_t* row, int cursor_column) {
    int column = 0;
    while (column < screen_columns) {
        const uint8_t attribute = cell_attribute(row[column]);
        if (column == cursor_column) {
            w.open(markup::cursor_open, attribute);
            w.glyph(cell_character(row[column]));
            w.put(markup::close);
            ++column;
            continue;
        }
        const bool span = attribute != text_attribute;
        if (span) w.open(markup::run_open, attribute);
        for (; column < screen_columns && column != cursor_column &&
               cell_attribute(row[column]) == attribute;
             ++column) {
            w.glyph(cell_character(row[column]));
        }
        if (span) w.put(markup::close);
    }
}

}  // namespace

std::size_t screen_markup(const uint16_t* cells, Position cursor, char16_t* out) {
    Writer w{out, 0};
    for (int row = 0; row < screen_rows; ++row) {
        if (row > 0) w.out[w.length++] = u'\n';
        const int cursor_column = row == cursor.row ? cursor.column : -1;
        put_row(w, cells + row * screen_columns, cursor_column);
    }
    return w.length;
}

}  // namespace pc::web
