// The row of a command table named `name`, or null: tests call a body by
// its name the way the program's registry finds it.
#pragma once

#include <iterator>
#include <string_view>

namespace orvane::testing {

template <class Rows>
auto find_row(const Rows& rows, std::string_view name) -> decltype(&*std::begin(rows)) {
    for (const auto& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace orvane::testing
