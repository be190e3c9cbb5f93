// A page of pulled rows turned into operations to apply, with the counts the
// engine reports, and the trimming that keeps one change of several fields
// within one page. Pure; any thread. The rows' checks and opens are
// independent, so a page spreads them over a few threads of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "orvane/sync/seal/op_seal.hpp"

namespace orvane::sync {

struct PulledPage {
    std::vector<PulledOp> ops;           // in row order
    std::optional<std::int64_t> last_seq;  // the cursor may move up to here
    std::size_t own_rows = 0;            // written by this computer, among the rows looked at
    std::size_t unverified = 0;          // bad signature or a revoked writer
    std::size_t skipped = 0;             // malformed, unopenable or unreadable
    // A row that may pass later stopped the page before it: nothing from it
    // on is consumed, and the engine ends the cycle with a retryable error.
    std::optional<RowFault> held;
    // The computer that wrote the held row: what the user is told sync waits for.
    std::string held_writer;
    // A row of a newer format: nothing of this page is applied.
    bool needs_update = false;
};

// More threads than this gain little beside the apply that waits for the page.
inline constexpr std::size_t kMaxOpenWorkers = 4;
// The cores there are, up to kMaxOpenWorkers.
std::size_t default_open_workers();

// `workers` threads at most, the caller's among them; the same page whatever
// their number.
PulledPage open_pulled_page(std::span<const PulledRow> rows, std::size_t take, const OpenKeys& keys,
                            std::string_view own_device_id, std::size_t workers = 1);

// How many rows of the page to apply now: when the page may continue, a run
// at its end sharing the last row's device and clock is left for the next
// pull, unless the run is the whole page.
std::size_t trim_split_group(std::span<const PulledRow> rows, bool may_continue);

}  // namespace orvane::sync
