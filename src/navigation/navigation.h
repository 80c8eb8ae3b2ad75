#pragma once
#include <cstdint>

constexpr uint16_t search_term_size = 80;  // 79 bytes of term and the terminator

// The backward rule: the start of the line that holds the byte at q, which lies in the text or
// is text_begin: one past the last LF after text_begin and not after q, else text_begin.
const uint8_t* line_start(const uint8_t* q);

void line_up();
void line_down();
void page_up();
void page_down();
void go_home();
void go_end();

// 's': prompt on rows 23 and 24, a word of standard input into term, search from page_top.
void search_command(char* term);
// 'l': search on from the last occurrence, while the last search found one.
void repeat_command(const char* term);
// Forward scan from search_pos for the zero-terminated term, wrapping round once.
void find_next(const char* term);
