// The live tasks read in two parts under one snapshot: the open ones, then
// the completed ones with their places in the whole display order.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "orvane/domain/task.hpp"

namespace orvane::db {

// The completed live tasks, each with its place in what the whole read of
// the live tasks gives at the same moment.
struct CompletedInPlace {
    std::vector<domain::Task> tasks;
    std::vector<std::uint32_t> places;  // ascending, one a task
};

// Takes the open tasks; false when the completed ones are not wanted.
using OpenTasksTaker = std::function<bool(std::vector<domain::Task> open)>;

}  // namespace orvane::db
