#pragma once
// The web machine's one state beside video memory (pc/common/video): the half of an extended key
// still to be read, the keys taken so far, and the document the page fetched.
#include <cstdint>

#include "pc/common/input/key_reads.h"
#include "pc/pc_facts.h"
#include "pc/web/screen_markup.h"

namespace pc::web {

struct State {
    KeyReads key_reads;
    uint32_t keys_taken;  // key events the program has read, shown to the page

    // The page holds the document's bytes; the reads take them in order.
    int32_t document_length;
    int32_t document_read;

    char key_name[32];  // of the key event the page asks about
    char16_t markup[longest_screen_markup];
};

// Zero-initialised, as every static is; clang-tidy takes it for dynamically initialised when it
// reads the header for the wasm target.
extern State machine;  // NOLINT(bugprone-dynamic-static-initializers)

}  // namespace pc::web
