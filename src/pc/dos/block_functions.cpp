// g++ calls memset and memcpy for its own block copies and clears, even in freestanding code;
// the core's scans call memchr. Plain loops: -fno-tree-loop-distribute-patterns keeps g++ from
// turning them into calls to themselves.
#include <cstddef>

extern "C" {

void* memset(void* destination, int value, std::size_t count) {
    auto* d = static_cast<unsigned char*>(destination);
    while (count-- != 0) *d++ = static_cast<unsigned char>(value);
    return destination;
}

void* memcpy(void* destination, const void* source, std::size_t count) {
    auto* d = static_cast<unsigned char*>(destination);
    const auto* s = static_cast<const unsigned char*>(source);
    while (count-- != 0) *d++ = *s++;
    return destination;
}

void* memchr(const void* source, int value, std::size_t count) {
    const auto* s = static_cast<const unsigned char*>(source);
    for (; count != 0; --count, ++s) {
        if (*s == static_cast<unsigned char>(value)) return const_cast<unsigned char*>(s);
    }
    return nullptr;
}
}
