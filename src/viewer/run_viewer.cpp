#include "console/console.h"
#include "display/display.h"
#include "navigation/navigation.h"
#include "pc/machine.h"
#include "viewer/start_up.h"
#include "viewer/view_state.h"
#include "viewer/viewer.h"

namespace {

constexpr uint8_t search_key = 0x73;  // 's'
constexpr uint8_t repeat_key = 0x6C;  // 'l'

void move(uint8_t scan_code) {
    switch (scan_code) {
        case pc::scan_up: line_up(); break;
        case pc::scan_down: line_down(); break;
        case pc::scan_page_up: page_up(); break;
        case pc::scan_page_down: page_down(); break;
        case pc::scan_home: go_home(); break;
        case pc::scan_end: go_end(); break;
        default: break;
    }
}

}  // namespace

void run_viewer() {
    char search_term[search_term_size];
    load_document();
    show_status_bar();
    for (;;) {
        show_page(view.page_top);
        const uint16_t key = read_key();
        if (key == pc::escape) break;
        if (key == pc::extended_key) {
            move(read_key());
        } else if (key == search_key) {
            search_command(search_term);
        } else if (key == repeat_key) {
            repeat_command(search_term);
        }
    }
    scroll_screen_up();
    pc::dos_exit(0);
}
