// Pulled rows checked and opened on a few threads: each row's signature check
// and open are independent of the others' and cost tens of microseconds.
#pragma once

#include <cstddef>
#include <functional>

namespace orvane::sync {

// Calls `open(i)` once for every i below `count`, on up to `workers` threads,
// the caller's among them, and returns when all are done. Few rows, or a
// thread the system refuses, leave the work to fewer threads.
void on_row_workers(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& open);

}  // namespace orvane::sync
