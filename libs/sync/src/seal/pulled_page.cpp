#include "orvane/sync/seal/pulled_page.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace orvane::sync {
namespace {

// Rows a worker takes at a time: a signature check and an open cost tens of
// microseconds, so a handful keeps the workers' turns cheap beside them.
constexpr std::size_t kRowsPerTurn = 32;
// Below this a page is opened on the calling thread alone.
constexpr std::size_t kRowsPerWorker = 128;

// Every row's outcome, in row order. The rows past a held one are opened too
// (they are read in order afterwards), which costs only on a page that stops.
std::vector<RowOutcome> open_rows(std::span<const PulledRow> rows, const OpenKeys& keys, std::size_t workers) {
    std::vector<RowOutcome> out(rows.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t at; (at = next.fetch_add(kRowsPerTurn, std::memory_order_relaxed)) < rows.size();)
            for (std::size_t i = at; i < std::min(at + kRowsPerTurn, rows.size()); ++i)
                out[i] = open_pulled_row(rows[i], keys);
    };
    workers = std::min(workers, std::max<std::size_t>(1, rows.size() / kRowsPerWorker));
    std::vector<std::jthread> helpers;
    helpers.reserve(workers - 1);
    for (std::size_t n = 1; n < workers; ++n) {
        // A thread the system refuses leaves its share to the others.
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    return out;
}

}  // namespace

std::size_t default_open_workers() {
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
        if (out.fate == RowFate::hold) {
            page.held = out.fault;
            break;
        }
        if (out.fate == RowFate::needs_update) {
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

std::size_t trim_split_group(std::span<const PulledRow> rows, bool may_continue) {
    if (!may_continue || rows.size() < 2) return rows.size();
    const PulledRow& last = rows.back();
    std::size_t keep = rows.size();
    while (keep > 0 && rows[keep - 1].device_id == last.device_id && rows[keep - 1].hlc == last.hlc) --keep;
    return keep == 0 ? rows.size() : keep;
}

}  // namespace orvane::sync
