#pragma once
// Standard input as DOS gives it for the keys the viewer knows: 00h and a scan code for the
// cursor block, one code for the others.
#include <string>

namespace keys {

inline const std::string up("\0\x48", 2);
inline const std::string down("\0\x50", 2);
inline const std::string page_up("\0\x49", 2);
inline const std::string page_down("\0\x51", 2);
inline const std::string home("\0\x47", 2);
inline const std::string end("\0\x4F", 2);
inline const std::string escape = "\x1B";

inline std::string times(int n, const std::string& key) {
    std::string out;
    for (int i = 0; i < n; ++i) out += key;
    return out;
}

}  // namespace keys
