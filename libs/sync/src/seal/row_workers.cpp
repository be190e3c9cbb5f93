#include "orvane/sync/seal/row_workers.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace orvane::sync {
namespace {

// Rows a worker takes at a time: a handful keeps the workers' turns cheap
// beside the rows' own cost.
constexpr std::size_t kRowsPerTurn = 32;
// Below this many rows for each, another thread costs more than it saves.
constexpr std::size_t kRowsPerWorker = 128;

}  // namespace

void on_row_workers(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& open) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t at; (at = next.fetch_add(kRowsPerTurn, std::memory_order_relaxed)) < count;)
            for (std::size_t i = at; i < std::min(at + kRowsPerTurn, count); ++i) open(i);
    };
    workers = std::min(std::max<std::size_t>(workers, 1), std::max<std::size_t>(1, count / kRowsPerWorker));
    std::vector<std::jthread> helpers;
    helpers.reserve(workers - 1);
    for (std::size_t n = 1; n < workers; ++n) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
}

}  // namespace orvane::sync
