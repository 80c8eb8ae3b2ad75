// Preloaded into the viewer: the one request for exactly the text buffer's size finds no
// memory, as on a PC whose memory is taken.
#include <cstddef>

extern "C" void* __libc_malloc(std::size_t size);

extern "C" void* malloc(std::size_t size) {
    return size == 50000 ? nullptr : __libc_malloc(size);
}
