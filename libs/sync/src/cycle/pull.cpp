#include "orvane/sync/cycle/pull.hpp"

#include <future>
#include <span>
#include <string>
#include <utility>

#include "cycle/op_records.hpp"
#include "orvane/sync/payload/pulled_row_reader.hpp"
#include "orvane/sync/seal/pulled_page.hpp"

namespace orvane::sync {
namespace {

using nlohmann::json;
using Page = std::expected<std::vector<PulledRow>, TransportError>;

constexpr std::string_view kPullPath = "/rest/v1/rpc/orvane_sync_pull";

SyncError local(const db::DbError& e) { return SyncError::store(db::to_string(e)); }

// The next page, asked for beside the apply of the current one. Holds its
// own copy of the token, wiped once its request is done.
struct Prefetch {
    std::int64_t cursor = 0;
    std::future<Page> page;
};

Prefetch start_prefetch(Transport& transport, const base::SecretString& token, std::int64_t cursor) {
    return {cursor, std::async(std::launch::async, [&transport, copy = token.clone(), cursor]() mutable {
                Page page = fetch_sync_page(transport, copy, cursor, kPullPageSize);
                copy = base::SecretString();
                return page;
            })};
}

// A held row is tried once more within the pull after the cache it waits
// for was read again: writers once, list keys once.
struct Refreshes {
    bool writers = false;
    bool list_keys = false;
};

std::expected<PulledPage, SyncError> open_page(StreamContext& ctx, std::span<const PulledRow> rows, std::size_t take,
                                               Refreshes& done) {
    for (;;) {
        PulledPage page = open_pulled_page(rows, take, ctx.keys.open, ctx.keys.device_id);
        if (!page.held) return page;
        const bool writer_fault = *page.held == RowFault::unknown_writer || *page.held == RowFault::bad_signature;
        if (writer_fault && !done.writers) {
            done.writers = true;
            if (auto got = ctx.key_steps.reload_writers(ctx.keys); !got) return std::unexpected(got.error());
            continue;
        }
        if (*page.held == RowFault::no_list_key && !done.list_keys) {
            done.list_keys = true;
            if (auto got = ctx.key_steps.fetch_list_keys(ctx.keys); !got) return std::unexpected(got.error());
            continue;
        }
        return page;
    }
}

}  // namespace

Page fetch_sync_page(Transport& transport, const base::SecretString& token, std::int64_t cursor, std::uint32_t limit) {
    auto answer = transport.send_backend_request({.method = "POST", .path = std::string(kPullPath), .bearer = &token,
                                                  .body = json{{"p_after", cursor}, {"p_limit", limit}}});
    if (!answer) return std::unexpected(std::move(answer.error()));
    auto rows = expect_rows(*answer);
    if (!rows) return std::unexpected(std::move(rows.error()));
    std::vector<PulledRow> page;
    page.reserve((*rows)->size());
    for (const json& element : **rows) {
        auto row = read_pulled_row(element);
        if (!row) return std::unexpected(malformed(row.error().message));
        page.push_back(std::move(*row));
    }
    return page;
}

SyncStep pull_operations(StreamContext& ctx, OwnPullReport& report, const PullProgressFn& progress) {
    auto unset = ctx.db.sync_cursors_unset();
    if (!unset) return std::unexpected(local(unset.error()));
    const bool catching_up = *unset;
    std::uint64_t rows_so_far = 0;
    Refreshes refreshed;
    std::optional<Prefetch> prefetch;  // its destructor waits for a request still out

    for (;;) {
        if (ctx.is_halted()) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        auto stored = ctx.db.sync_cursor();
        if (!stored) return std::unexpected(local(stored.error()));
        const std::int64_t cursor = *stored;

        Page fetched;
        if (prefetch && prefetch->cursor == cursor) {
            fetched = prefetch->page.get();
        } else {
            prefetch.reset();
            fetched = fetch_sync_page(ctx.transport, ctx.access_token, cursor, kPullPageSize);
        }
        prefetch.reset();
        if (!fetched) return std::unexpected(SyncError::transport(std::move(fetched.error())));

        const bool more = fetched->size() >= kPullMorePages;
        std::vector<PulledRow> rows;
        rows.reserve(fetched->size());
        for (PulledRow& row : *fetched)
            if (row.seq > cursor) rows.push_back(std::move(row));
        if (rows.empty()) {
            // A full page that does not move on would be asked for forever.
            if (more) ctx.log.warn("the server's pull page didn't go past the cursor; the pull stops", {{"cursor", cursor}});
            return {};
        }
        const std::size_t take = trim_split_group(rows, more);
        report.pulled += take;
        if (more) prefetch = start_prefetch(ctx.transport, ctx.access_token, rows[take - 1].seq);

        auto page = open_page(ctx, rows, take, refreshed);
        if (!page) return std::unexpected(page.error());
        if (page->needs_update) return std::unexpected(SyncError::of(SyncError::Kind::NeedsUpdate));
        report.echoed += page->own_rows;
        report.skipped_sig += page->unverified;
        report.skipped_unreadable += page->skipped;
        if (report.skipped_sig + report.skipped_unreadable != 0)
            ctx.log.debug("pulled rows were passed unread",
                          {{"skipped_sig", report.skipped_sig}, {"skipped_unreadable", report.skipped_unreadable}});

        if (ctx.is_halted()) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        if (page->last_seq) {
            std::vector<db::RemoteOp> ops;
            ops.reserve(page->ops.size());
            for (PulledOp& op : page->ops) ops.push_back(remote_op_of(std::move(op)));
            // The cursor moves with the rows it covers, never on its own.
            auto applied = ctx.db.apply_own_pull(ops, *page->last_seq, ctx.now());
            if (!applied) {
                if (std::holds_alternative<db::OpTooNew>(applied.error()))
                    return std::unexpected(SyncError::of(SyncError::Kind::NeedsUpdate));
                return std::unexpected(local(std::get<db::DbError>(applied.error())));
            }
            report.applied += applied->applied;
            report.refused += applied->refused;
            report.touched = report.touched || applied->changed;
            rows_so_far += take;
            if (progress) progress(catching_up, rows_so_far, applied->changed);
        }
        if (page->held) {
            report.held = page->held;
            return std::unexpected(SyncError::of(SyncError::Kind::KeyMissing));
        }
        if (!more) return {};
        // A page cut short before `take` leaves its cursor below the
        // prefetch's; the next turn then asks again from the stored cursor.
    }
}

}  // namespace orvane::sync
