#pragma once
// What the web machine asks of the page around it, in JavaScript (page.cpp).
#include <cstdint>

namespace pc::web {

// Fetches the document from the page's own folder and keeps it: its length, or -1 when the
// server gives none.
int32_t page_fetch_document(const char* name);
// Copies `count` bytes of the kept document from byte `from` on.
void page_copy_document(uint8_t* to, int32_t from, int32_t count);

// The name of the key event the page asks about, cut to fit `capacity` with its terminator;
// no key name the program knows is that long.
void page_key_name(char* buffer, int32_t capacity);
// The next key event the page took for the program (a packed pc::Key); waits for one.
int32_t page_next_key();
int32_t page_keys_waiting();

// The screen element's content, the cursor's place (from 1) and the keys taken so far.
void page_show_screen(const char16_t* markup, int32_t length, int32_t row, int32_t column,
                      uint32_t keys);
// Text for the output element.
void page_write_output(const char16_t* text, int32_t length);
// The program has ended: the page shows the exit code and takes no more keys.
void page_ended(int32_t code);
// Waits for ever.
void page_halt();

}  // namespace pc::web
