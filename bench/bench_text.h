#pragma once
// The texts the benchmarks run on, and the core's view set over one of them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/memory/memory_machine.h"
#include "viewer/view_state.h"

namespace bench {

// Lines of ordinary German text with CR LF line ends, just under 50000 bytes.
inline std::string crlf_document() {
    std::string t;
    for (int line = 1; t.size() < 50000 - 80; ++line) {
        t += "Zeile " + std::to_string(line) + ": Der Leuchtturm von Lorimand steht am Rand.\r\n";
    }
    return t;
}

// Lines of 0 to 85 bytes made of words from a small vocabulary, umlauts in code page 437,
// just under 50000 bytes: successive pages share little but their blanks.
inline std::string mixed_document() {
    static const char* const words[] = {"der",
                                        "die",
                                        "das",
                                        "und",
                                        "am",
                                        "im",
                                        "vom",
                                        "zur",
                                        "bei",
                                        "nach",
                                        "Leuchtturm",
                                        "K\x81ste",
                                        "M\x94we",
                                        "Stra\xe1"
                                        "e",
                                        "Nebel",
                                        "W\x84rter",
                                        "Insel",
                                        "Hafen",
                                        "Boot",
                                        "Welle",
                                        "Sturm",
                                        "Licht",
                                        "Nacht",
                                        "Lampe",
                                        "Treppe",
                                        "Fenster",
                                        "Karte",
                                        "Ufer"};
    uint64_t state = 5;
    auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>(state >> 33);
    };
    std::string t;
    while (t.size() < 50000 - 90) {
        const std::size_t target = next() % 86;
        std::string line;
        while (line.size() < target) line += std::string(words[next() % 28]) + " ";
        t += line + "\r\n";
    }
    return t;
}

// The worst case of the forward scan: every position matches the term but for its last byte,
// so that each of them costs 79 comparisons and the search finds nothing.
inline std::string worst_text() {
    return std::string(50000, 'a');
}
inline std::string worst_term() {
    std::string term(79, 'a');
    term.back() = 'b';
    return term;
}

// The same comparisons as the core's scan makes, as a plain loop: the figure to measure it by.
inline long plain_find(const std::string& text, const std::string& term) {
    for (std::size_t p = 0; p + term.size() <= text.size(); ++p) {
        std::size_t i = 0;
        while (i < term.size() && text[p + i] == term[i]) ++i;
        if (i == term.size()) return static_cast<long>(p);
    }
    return -1;
}

// A fresh in-memory machine and the view on `text`, page and search at its start. The text
// stays in this one string for as long as the view points into it.
inline void use_text(const std::string& text) {
    static std::string held;
    pc::memory::reset();
    held = text;
    view.text_begin = reinterpret_cast<const uint8_t*>(held.data());
    view.text_end = view.text_begin + held.size();
    view.page_top = view.text_begin;
    view.search_pos = view.text_begin;
    view.top_line = 1;
}

}  // namespace bench
