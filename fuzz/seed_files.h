#pragma once
// Seed corpora as files: one file per seed, named for the hard spot it starts the fuzzer on.
#include <cstdio>
#include <string>
#include <vector>

namespace fuzz {

struct Seed {
    std::string name;
    std::string bytes;
};

// Writes each seed into `folder`; gives the exit code of a seed writer.
inline int write_seeds(const char* folder, const std::vector<Seed>& seeds) {
    for (const Seed& seed : seeds) {
        const std::string path = std::string(folder) + "/" + seed.name;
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
