// The page's side of the machine: thin calls into page.js, which holds the page's own state
// (the fetched document, the keys waiting) as the object Module.
#include "pc/web/page.h"

#include <emscripten/emscripten.h>

// A server's error, or no server at all, counts as no document.
EM_ASYNC_JS(int32_t, js_fetch_document, (const char* name),
            { return await Module.fetchDocument(UTF8ToString(name)); });

EM_JS(void, js_copy_document, (uint8_t * to, int32_t from, int32_t count),
      { HEAPU8.set(Module.documentBytes.subarray(from, from + count), to); });

EM_JS(void, js_key_name, (char* buffer, int32_t capacity),
      { stringToUTF8(Module.keyName, buffer, capacity); });

EM_ASYNC_JS(int32_t, js_next_key, (), { return await Module.nextKey(); });

EM_JS(int32_t, js_keys_waiting, (), { return Module.keysWaiting(); });

EM_JS(void, js_show_screen,
      (const char16_t* markup, int32_t length, int32_t row, int32_t column, uint32_t keys),
      { Module.showScreen(UTF16ToString(markup, 2 * length), row, column, keys); });

EM_JS(void, js_write_output, (const char16_t* text, int32_t length),
      { Module.writeOutput(UTF16ToString(text, 2 * length)); });

EM_JS(void, js_ended, (int32_t code), { Module.ended(code); });

EM_ASYNC_JS(void, js_halt, (), { await Module.halt(); });

namespace pc::web {

int32_t page_fetch_document(const char* name) {
    return js_fetch_document(name);
}

void page_copy_document(uint8_t* to, int32_t from, int32_t count) {
    js_copy_document(to, from, count);
}

void page_key_name(char* buffer, int32_t capacity) {
    js_key_name(buffer, capacity);
}

int32_t page_next_key() {
    return js_next_key();
}

int32_t page_keys_waiting() {
    return js_keys_waiting();
}

void page_show_screen(const char16_t* markup, int32_t length, int32_t row, int32_t column,
                      uint32_t keys) {
    js_show_screen(markup, length, row, column, keys);
}

void page_write_output(const char16_t* text, int32_t length) {
    js_write_output(text, length);
}

void page_ended(int32_t code) {
    js_ended(code);
}

void page_halt() {
    js_halt();
}

}  // namespace pc::web
