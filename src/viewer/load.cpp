#include "console/console.h"
#include "pc/machine.h"
#include "viewer/start_up.h"
#include "viewer/view_state.h"
#include "viewer/viewer.h"

namespace {

[[noreturn]] void fail(const char* message) {
    pc::dos_write_stdout(message);
    pc::dos_exit(1);
}

[[noreturn]] void fail_not_found() {
    pc::dos_write_stdout("Datei ");
    pc::dos_write_stdout(document_name);
    fail(" nicht gefunden");
}

}  // namespace

void load_document() {
    const int16_t document = pc::dos_open(document_name);
    if (document < 0) fail_not_found();
    // Signed: a length the system cannot tell (-1) is left to the bounded read.
    if (pc::dos_file_length(document) > int32_t{text_capacity}) {
        fail(" Angegebene Datei ist zu lang (>50000 Zeichen)");
    }
    set_cursor(1, pc::status_row);
    uint8_t* const buffer = pc::allocate_text(text_capacity);
    if (buffer == nullptr) fail("Zu wenig freier Speicher");
    view.text_begin = buffer;
    view.page_top = buffer;
    const uint16_t count = pc::dos_read(document, buffer, text_capacity);
    pc::dos_close(document);
    const bool marked = count >= 1 && buffer[count - 1] == pc::end_of_file;
    view.text_end = buffer + (marked ? count - 1 : count);
    view.top_line = 1;
}
