/*
 * Opens a page of pulled rows on several threads, then goes through the outcomes in row order to
 * gather the operations, the counts and the last sequence number passed. A held row ends the page
 * but keeps what came before it.
 */
#include "orvane/sync/seal/pulled_page.hpp"

#include <algorithm>
#include <thread>

#include "orvane/sync/seal/row_workers.hpp"

namespace orvane::sync {
namespace {

// Every row's outcome, in row order. The rows past a held one are opened too
// (they are read in order afterwards), which costs only on a page that stops.
std::vector<RowOutcome> open_rows(std::span<const PulledRow> rows, const OpenKeys& keys, std::size_t workers) {
    // Sized up front so that each worker writes its own element and no lock is needed.
    std::vector<RowOutcome> out(rows.size());
    on_row_workers(rows.size(), workers, [&](std::size_t i) { out[i] = open_pulled_row(rows[i], keys); });
    return out;
}

}  // namespace

std::size_t default_open_workers() {
    // The standard lets hardware_concurrency return 0 when the number is unknown; the clamp makes
    // that 1.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxOpenWorkers);
}

PulledPage open_pulled_page(std::span<const PulledRow> rows, std::size_t take, const OpenKeys& keys,
                            std::string_view own_device_id, std::size_t workers) {
    rows = rows.first(std::min(take, rows.size()));
    std::vector<RowOutcome> outcomes = open_rows(rows, keys, std::max<std::size_t>(workers, 1));
    PulledPage page;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PulledRow& row = rows[i];
        RowOutcome& out = outcomes[i];
        // Stops before last_seq moves, so the held row isn't counted as passed.
        if (out.fate == RowFate::hold) {
            page.held = out.fault;
            page.held_writer = row.device_id;
            break;
        }
        if (out.fate == RowFate::needs_update) {
            // Replaces the whole page, dropping operations already gathered from earlier rows.
            page = PulledPage{.needs_update = true};
            return page;
        }
        if (row.device_id == own_device_id) ++page.own_rows;
        if (out.fate == RowFate::apply) page.ops.push_back(std::move(*out.op));
        else if (out.fault == RowFault::bad_signature || out.fault == RowFault::revoked_writer) ++page.unverified;
        else ++page.skipped;
        page.last_seq = row.seq;
    }
    return page;
}

// Returns how many rows to keep when the last group, of one device and clock, may go on in the
// next page. Groups A A B B keep 2; a page that is one single group is kept whole, or nothing
// would ever be taken.
std::size_t trim_split_group(std::span<const PulledRow> rows, bool may_continue) {
    if (!may_continue || rows.size() < 2) return rows.size();
    const PulledRow& last = rows.back();
    std::size_t keep = rows.size();
    while (keep > 0 && rows[keep - 1].device_id == last.device_id && rows[keep - 1].hlc == last.hlc) --keep;
    return keep == 0 ? rows.size() : keep;
}

}  // namespace orvane::sync
