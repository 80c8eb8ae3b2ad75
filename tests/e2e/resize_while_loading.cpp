// Preloaded into the viewer: just before the first read of a regular file, that file (named by
// E2E_RESIZE_FILE) grows or shrinks to E2E_RESIZE_TO bytes, as if someone wrote to it while it
// loads. Growth appends the letter G.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

void resize_file() {
    const char* name = std::getenv("E2E_RESIZE_FILE");
    const char* to = std::getenv("E2E_RESIZE_TO");
    if (name == nullptr || to == nullptr) return;
    const off_t size = std::atol(to);
    struct stat info {};
    if (stat(name, &info) != 0) return;
    if (size <= info.st_size) {
        [[maybe_unused]] const int cut = truncate(name, size);
        return;
    }
    const int fd = open(name, O_WRONLY | O_APPEND);
    char block[4096];
    for (char& c : block) c = 'G';
    for (off_t left = size - info.st_size; left > 0;) {
        const off_t chunk = left < static_cast<off_t>(sizeof block) ? left : static_cast<off_t>(sizeof block);
        if (write(fd, block, static_cast<size_t>(chunk)) != chunk) break;
        left -= chunk;
    }
    close(fd);
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    static bool resized = false;
    struct stat info {};
    if (!resized && fd > 2 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        resized = true;
        resize_file();
    }
    return real(fd, buffer, count);
}
