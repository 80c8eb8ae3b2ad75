#pragma once
// What the corpus writers share: seeds by name, and the program's run that writes them.
#include <cstdio>
#include <string>
#include <vector>

namespace fuzz {

struct Seed {
    std::string name;
    std::string bytes;
};

// The body of `PROGRAM DIR`: one file per seed in DIR. Gives the exit status.
inline int write_seeds(int argc, char** argv, const std::vector<Seed>& seeds) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    for (const Seed& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr ||
            std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), file) != seed.bytes.size()) {
            std::perror(path.c_str());
            return 1;
        }
        std::fclose(file);
    }
    return 0;
}

}  // namespace fuzz
