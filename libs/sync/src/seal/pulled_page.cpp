#include "orvane/sync/seal/pulled_page.hpp"

#include <algorithm>

namespace orvane::sync {

PulledPage open_pulled_page(std::span<const PulledRow> rows, std::size_t take, const OpenKeys& keys,
                            std::string_view own_device_id) {
    PulledPage page;
    for (const PulledRow& row : rows.first(std::min(take, rows.size()))) {
        RowOutcome out = open_pulled_row(row, keys);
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
