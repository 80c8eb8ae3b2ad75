#pragma once
#include <cstdint>

// Row 25 in full, once at start-up.
void show_status_bar();

// Text rows 1 to 24 from `start`, a byte of the text, and the line-number field of row 25.
void show_page(const uint8_t* start);
