#pragma once
// The rows of every table of cases carry a `name`: each test is named after its row, and a row
// prints as its name in test listings and failures, not as a dump of its bytes. A test file
// takes the printer with `using named_cases::PrintTo;` in its own namespace, where the lookup of
// its rows' printer looks, and names its tests with `named_cases::by_name`.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace named_cases {

template <class Case>
concept Named = requires(const Case& row) {
    std::string(row.name);
};

template <Named Case>
void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

struct ByName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};
inline constexpr ByName by_name;

}  // namespace named_cases
