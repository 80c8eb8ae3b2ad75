// DOS's file services over the one document the page fetched from its own folder.
#include <algorithm>

#include "pc/machine.h"
#include "pc/web/page.h"
#include "pc/web/state.h"

namespace pc {

using web::machine;

int16_t dos_open(const char* name) {
    const int32_t length = web::page_fetch_document(name);
    if (length < 0) return -1;
    machine.document_length = length;
    machine.document_read = 0;
    return first_file_handle;
}

int32_t dos_file_length(int16_t) {
    return machine.document_length;
}

uint16_t dos_read(int16_t, uint8_t* buffer, uint16_t count) {
    const int32_t left = machine.document_length - machine.document_read;
    const int32_t taken = std::min<int32_t>(count, left);
    web::page_copy_document(buffer, machine.document_read, taken);
    machine.document_read += taken;
    return static_cast<uint16_t>(taken);
}

void dos_close(int16_t) {}

}  // namespace pc
