#include "orvane/sync/cycle/pull.hpp"

#include <future>
#include <span>
#include <system_error>
#include <string>
#include <utility>

#include "cycle/op_records.hpp"
#include "orvane/sync/cycle/server_restored.hpp"
#include "orvane/sync/payload/pulled_row_reader.hpp"
#include "orvane/sync/seal/pulled_page.hpp"

namespace orvane::sync {
namespace {

using nlohmann::json;
using Page = std::expected<std::vector<PulledRow>, TransportError>;
using Fetched = std::expected<SyncPage, TransportError>;

constexpr std::string_view kPullPath = "/rest/v1/rpc/orvane_sync_pull";

// A fetched page as the pull takes it: the rows after the cursor it was asked
// for, whether more may follow, and how many of them go on now.
struct CutPage {
    Page rows;
    std::optional<std::int64_t> head;
    bool more = false;
    std::size_t take = 0;
    // Opened beside the apply before it, under the keys as they were then.
    std::optional<PulledPage> opened;
};

CutPage cut_page(Fetched fetched, std::int64_t cursor) {
    CutPage out;
    if (!fetched) {
        out.rows = std::unexpected(std::move(fetched.error()));
        return out;
    }
    out.head = fetched->head;
    std::vector<PulledRow>& page = fetched->rows;
    std::size_t bytes = 0;
    for (const PulledRow& row : page) bytes += row.ciphertext.size();
    out.more = page.size() >= kPullMorePages || bytes >= kPullMoreBytes;
    std::vector<PulledRow> rows;
    rows.reserve(page.size());
    for (PulledRow& row : page)
        if (row.seq > cursor) rows.push_back(std::move(row));
    out.take = trim_split_group(rows, out.more);
    out.rows = std::move(rows);
    return out;
}

// A held row is tried once more within the pull after the cache it waits
// for was read again: writers once, list keys once. `reads` counts the
// reads, so that a page opened ahead under older keys is opened again.
struct Refreshes {
    bool writers = false;
    bool list_keys = false;
    std::uint64_t reads = 0;
};

// The next page, asked for and opened beside the apply of the current one.
// Holds its own copies of the token, wiped once its request is done, and of
// the keys.
struct Prefetch {
    std::int64_t cursor = 0;
    std::uint64_t key_reads = 0;
    std::future<CutPage> page;
};

std::optional<Prefetch> start_prefetch(Transport& transport, const base::SecretString& token, std::int64_t cursor,
                                       const OpenKeys& keys, std::string_view own_device_id,
                                       std::uint64_t key_reads) {
    try {
        return Prefetch{cursor, key_reads,
                        std::async(std::launch::async, [&transport, copy = token.clone(), cursor, keys,
                                                        own = std::string(own_device_id)]() mutable {
                            CutPage page = cut_page(fetch_sync_page(transport, copy, cursor, kPullPageSize), cursor);
                            copy = base::SecretString();
                            if (page.rows && page.take > 0)
                                page.opened = open_pulled_page(*page.rows, page.take, keys, own, default_open_workers());
                            return page;
                        })};
    } catch (const std::system_error&) {
        // No thread for it: the next page is fetched when it is due.
        return std::nullopt;
    }
}

// `ahead`: the page opened beforehand under the keys still in use, taken as
// the first opening.
std::expected<PulledPage, SyncError> open_page(StreamContext& ctx, std::span<const PulledRow> rows, std::size_t take,
                                               Refreshes& done, std::optional<PulledPage> ahead) {
    for (;;) {
        PulledPage page = ahead ? std::move(*ahead)
                                : open_pulled_page(rows, take, ctx.keys.open, ctx.keys.device_id, default_open_workers());
        ahead.reset();
        if (!page.held) return page;
        const bool writer_fault = *page.held == RowFault::unknown_writer || *page.held == RowFault::bad_signature;
        if (writer_fault && !done.writers) {
            done.writers = true;
            ++done.reads;
            if (auto got = ctx.key_steps.reload_writers(ctx.keys); !got) return std::unexpected(got.error());
            continue;
        }
        if (*page.held == RowFault::no_list_key && !done.list_keys) {
            done.list_keys = true;
            ++done.reads;
            if (auto got = ctx.key_steps.fetch_list_keys(ctx.keys); !got) return std::unexpected(got.error());
            continue;
        }
        return page;
    }
}

}  // namespace

Fetched fetch_sync_page(Transport& transport, const base::SecretString& token, std::int64_t cursor,
                        std::uint32_t limit) {
    auto answer = transport.send_backend_request(
        {.method = "POST", .path = std::string(kPullPath), .bearer = &token,
         .body = json{{"p_after", cursor}, {"p_limit", limit}, {"p_head", true}}});
    if (!answer) return std::unexpected(std::move(answer.error()));
    SyncPage page;
    const json* listed = &*answer;
    if (answer->is_object()) {
        auto head = answer->find("head");
        auto rows = answer->find("rows");
        if (head == answer->end() || !head->is_number_integer() || rows == answer->end())
            return std::unexpected(malformed("a pull page with its counter lacks the counter or the rows"));
        page.head = head->get<std::int64_t>();
        listed = &*rows;
    }
    auto rows = expect_rows(*listed);
    if (!rows) return std::unexpected(std::move(rows.error()));
    page.rows.reserve((*rows)->size());
    for (const json& element : **rows) {
        auto row = read_pulled_row(element);
        if (!row) return std::unexpected(malformed(row.error().message));
        page.rows.push_back(std::move(*row));
    }
    return page;
}

SyncStep pull_operations(StreamContext& ctx, OwnPullReport& report, const PullProgressFn& progress) {
    const bool catching_up = TRY(ctx.db.sync_cursors_unset());
    std::uint64_t rows_so_far = 0;
    Refreshes refreshed;
    std::optional<Prefetch> prefetch;  // its destructor waits for a request still out

    for (;;) {
        if (ctx.is_halted()) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        const std::int64_t cursor = TRY(ctx.db.sync_cursor());

        CutPage fetched;
        std::optional<PulledPage> ahead;
        if (prefetch && prefetch->cursor == cursor) {
            fetched = prefetch->page.get();
            if (prefetch->key_reads == refreshed.reads) ahead = std::move(fetched.opened);
        } else {
            prefetch.reset();
            fetched = cut_page(fetch_sync_page(ctx.transport, ctx.access_token, cursor, kPullPageSize), cursor);
        }
        prefetch.reset();
        if (!fetched.rows) return std::unexpected(SyncError::transport(std::move(fetched.rows.error())));
        // Below the cursor, the counter went back: what the server numbers
        // from here on would be skipped as already read.
        if (fetched.head && *fetched.head < cursor)
            return std::unexpected(note_server_restored(ctx.db, "account", cursor, ctx.log));

        const bool more = fetched.more;
        std::vector<PulledRow>& rows = *fetched.rows;
        if (rows.empty()) {
            // A full page that does not move on would be asked for forever.
            if (more) ctx.log.warn("the server's pull page didn't go past the cursor; the pull stops", {{"cursor", cursor}});
            return {};
        }
        const std::size_t take = fetched.take;
        report.pulled += take;
        if (more)
            prefetch = start_prefetch(ctx.transport, ctx.access_token, rows[take - 1].seq, ctx.keys.open,
                                      ctx.keys.device_id, refreshed.reads);

        auto page = open_page(ctx, rows, take, refreshed, std::move(ahead));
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
                return std::unexpected(std::get<db::DbError>(applied.error()));
            }
            report.applied += applied->applied;
            report.refused += applied->refused;
            report.touched = report.touched || applied->changed;
            rows_so_far += take;
            if (progress) progress(catching_up, rows_so_far, applied->changed);
        }
        if (page->held) {
            report.held = page->held;
            return std::unexpected(SyncError::key_missing(std::move(page->held_writer)));
        }
        if (!more) return {};
        // A page cut short before `take` leaves its cursor below the
        // prefetch's; the next turn then asks again from the stored cursor.
    }
}

}  // namespace orvane::sync
