// The worst-case search, run a given number of times by the core's find_next or by the plain
// loop, for an instruction counter: the difference of two counts over the difference of the
// repeats is the cost of one search, with the set-up and the process's own start taken out.
//   lorimand_worst_scan find_next|plain REPEATS
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_text.h"
#include "navigation/navigation.h"

namespace {

int run_find_next(long repeats) {
    bench::use_text(bench::worst_text());
    const std::string term = bench::worst_term();
    int found = 0;
    for (long i = 0; i < repeats; ++i) {
        view.search_pos = view.text_begin;
        find_next(term.c_str());
        found += view.search_found;
    }
    return found;
}

int run_plain(long repeats) {
    const std::string text = bench::worst_text();
    const std::string term = bench::worst_term();
    int found = 0;
    for (long i = 0; i < repeats; ++i) {
        // The text is read through a volatile pointer so that the compiler cannot hoist the
        // search out of the loop as the same call each time.
        const std::string* volatile held = &text;
        found += bench::plain_find(*held, term) >= 0;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: lorimand_worst_scan find_next|plain REPEATS\n", stderr);
        return 2;
    }
    const long repeats = std::strtol(argv[2], nullptr, 10);
    const bool plain = std::strcmp(argv[1], "plain") == 0;
    const int found = plain ? run_plain(repeats) : run_find_next(repeats);
    return found == 0 ? 0 : 1;  // the term is never found
}
