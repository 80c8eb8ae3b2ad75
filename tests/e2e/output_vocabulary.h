#pragma once
// What the viewer may send to its terminal: glyphs as UTF-8, carriage return and the line feeds
// after it, and a handful of control sequences (cursor position, clear, erase to the end of a
// line, a whole line or to the start of the screen, colours, scroll region, insert and delete
// line, cursor on and off).
// Anything else in its output, above all a byte of the document passed on raw, is a fault.
#include <string>

namespace e2e {

// Empty when every byte belongs; otherwise where the first stranger stands and what it is.
std::string first_foreign_output(const std::string& output);

}  // namespace e2e
