#pragma once
// Standard input as DOS gives it for the keys the viewer knows: 00h and a scan code for the
// cursor block, one code for the others.
#include <cstdint>
#include <string>

#include "pc/pc_facts.h"

namespace keys {

// Any key of the cursor block or the function keys: 00h, then its scan code.
inline std::string extended(uint8_t scan_code) {
    return {static_cast<char>(pc::extended_key), static_cast<char>(scan_code)};
}

inline const std::string up = extended(pc::scan_up);
inline const std::string down = extended(pc::scan_down);
inline const std::string page_up = extended(pc::scan_page_up);
inline const std::string page_down = extended(pc::scan_page_down);
inline const std::string home = extended(pc::scan_home);
inline const std::string end = extended(pc::scan_end);
inline const std::string escape(1, static_cast<char>(pc::escape));
inline const std::string ctrl_c(1, static_cast<char>(pc::ctrl_c));

inline std::string times(int n, const std::string& key) {
    std::string out;
    for (int i = 0; i < n; ++i) out += key;
    return out;
}

}  // namespace keys
