// Standard output, the end of the program and the one allocation.
#include <cstdlib>

#include "pc/common/input/cp437.h"
#include "pc/machine.h"
#include "pc/web/calls.h"
#include "pc/web/page.h"
#include "pc/web/state.h"

namespace pc::web {

// The page keeps the last screen and learns the exit code. The program then waits for nothing
// for good: the page hands it no more keys, and ending the runtime instead would throw through
// the page's event handlers.
void end_process(uint8_t code) {
    present();
    page_ended(code);
    for (;;) page_halt();
}

}  // namespace pc::web

namespace pc {

// Every byte as its glyph, as on the screen; the page adds it as text, never as markup.
void dos_write_stdout(const char* text) {
    char16_t glyphs[64];
    int32_t count = 0;
    for (const char* p = text; *p != 0; ++p) {
        glyphs[count++] = static_cast<char16_t>(cp437_glyph[static_cast<uint8_t>(*p)]);
        if (count == sizeof glyphs / sizeof glyphs[0]) {
            web::page_write_output(glyphs, count);
            count = 0;
        }
    }
    if (count > 0) web::page_write_output(glyphs, count);
}

void dos_exit(uint8_t code) {
    web::end_process(code);
}

uint8_t* allocate_text(uint16_t size) {
    return static_cast<uint8_t*>(std::malloc(size));
}

}  // namespace pc
