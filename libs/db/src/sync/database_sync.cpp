// The façade's pull and push members: one pooled connection each, on the caller's thread.
#include "database_access.hpp"
#include "orvane/db/database.hpp"
#include "sync/pull_transactions.hpp"
#include "sync/push_batch.hpp"
#include "sync/refused_ops.hpp"
#include "sync/share_pull.hpp"

namespace orvane::db {

namespace {

// Every pull and retry from here starts with read_again_until at 0. The time is the caller's
// `now_ms`, not read from a clock here, while the zone and the env come from the handle.
sync::BatchSetting setting_of(const DbHandle& db, std::int64_t now_ms) {
    return {.now_ms = now_ms, .read_again_until = 0, .zone = computer_zone(db), .env = db.env()};
}

}  // namespace

// Takes its connection by hand, unlike the members that use with_pooled_connection, because a pull
// reports PullFailure and a connection error has to be wrapped in one. `conn` stays in scope until
// the merge has returned, so the connection is held throughout.
PullResult Database::apply_own_pull(std::span<const RemoteOp> ops, std::int64_t new_cursor, std::int64_t now_ms) const {
    auto conn = handle_->connection();
    if (!conn) return std::unexpected(PullFailure(std::move(conn).error()));
    return sync::apply_own_pull(conn->get(), ops, new_cursor, setting_of(*handle_, now_ms));
}

// Wraps a connection error as apply_own_pull does. The operations, authors and texts are passed on
// as views, so the caller's storage must outlive the call.
PullResult Database::apply_share_pull(std::string_view stream_id, std::span<const RemoteOp> ops,
                                      std::int64_t new_last_seq, std::int64_t now_ms, bool is_owner,
                                      std::span<const PulledAuthor> authors, std::string_view authors_at) const {
    auto conn = handle_->connection();
    if (!conn) return std::unexpected(PullFailure(std::move(conn).error()));
    return sync::apply_share_pull(conn->get(), stream_id, ops, new_last_seq, setting_of(*handle_, now_ms), is_owner,
                                  {authors, authors_at});
}

DbResult<ApplyReport> Database::retry_refused_ops(std::int64_t now_ms) const {
    return with_pooled_connection(*handle_, [&](Connection& conn) {
        return sync::retry_refused_ops(conn, setting_of(*handle_, now_ms));
    });
}

// Passes an empty BatchesAhead, meaning no earlier batches are taken into account; otherwise the
// call is the same as outbox_batch_after.
DbResult<std::vector<PushOp>> Database::outbox_batch(const std::optional<std::string>& stream_id, std::size_t size,
                                                     bool split_items) const {
    return with_pooled_connection(
        *handle_, [&](Connection& conn) { return sync::outbox_batch_in(conn, stream_id, size, {}, split_items); });
}

DbResult<std::vector<PushOp>> Database::outbox_batch_after(const std::optional<std::string>& stream_id,
                                                           std::size_t size, const BatchesAhead& ahead,
                                                           bool split_items) const {
    return with_pooled_connection(
        *handle_, [&](Connection& conn) { return sync::outbox_batch_in(conn, stream_id, size, ahead, split_items); });
}

DbResult<std::int64_t> Database::acknowledge_pushed_ops(std::span<const PushOp> ops) const {
    return with_pooled_connection(*handle_, [&](Connection& conn) { return sync::acknowledge_pushed_ops(conn, ops); });
}

DbResult<std::int64_t> Database::count_parked_outbox_ops() const {
    return with_pooled_connection(*handle_, [](Connection& conn) { return sync::count_parked_outbox_ops(conn); });
}

DbResult<std::int64_t> Database::drop_superseded_parked_ops() const {
    return with_pooled_connection(*handle_, [](Connection& conn) { return sync::drop_superseded_parked_ops(conn); });
}

DbResult<std::optional<std::string>> Database::parked_item_name() const {
    return with_pooled_connection(*handle_, [](Connection& conn) { return sync::parked_item_name(conn); });
}

// When try_get yields no connection the result is a success holding no value, so callers must
// treat that as "not known right now" and not as an error or as zero counts. All six facts come
// from one statement and therefore from one snapshot, so the pending and parked counts belong to
// the same moment.
DbResult<std::optional<SyncStoreFacts>> Database::sync_store_facts_now() const {
    auto conn = handle_->pool->try_get();
    if (!conn) return std::optional<SyncStoreFacts>{};
    // A plain read: under the write-ahead log it sees the last commit while
    // a writer holds the lock.
    static const std::string sql = std::string(
                                       "SELECT (SELECT value FROM meta WHERE key = 'sync_last_ok_at'), "
                                       "(SELECT value FROM meta WHERE key = 'sync_enabled'), "
                                       "(SELECT value FROM meta WHERE key = 'sync_notice_dismissed'), "
                                       "(SELECT COUNT(*) FROM outbox), (") +
                                   sync::kCountParkedSql + "), (" + sync::kParkedItemSql + ")";
    auto st = TRY(conn->get().prepare(sql));
    // The outer SELECT has no FROM, so it gives one row even when the meta keys are absent; those
    // columns are then NULL.
    if (!TRY(st.step())) return std::optional<SyncStoreFacts>{};
    SyncStoreFacts facts;
    // Columns are read by position, 0 to 5, so a subquery added to or moved within the text above
    // means renumbering these reads.
    facts.last_ok_at = TRY(st.optional_text(0));
    const auto enabled = TRY(st.optional_text(1));
    const auto dismissed = TRY(st.optional_text(2));
    facts.pending = TRY(st.int64(3));
    facts.parked = TRY(st.int64(4));
    facts.parked_item = TRY(st.optional_text(5));
    // Both settings are compared with the exact text "1". Enabled "1" with no dismissed entry
    // gives true, while a missing enabled entry gives false. The parked count plays no part, so
    // the flag can be true with nothing parked.
    facts.notice_due = enabled == std::optional<std::string>("1") && dismissed != std::optional<std::string>("1");
    return std::optional<SyncStoreFacts>(std::move(facts));
}

DbResult<bool> Database::has_pending_shared_ops() const {
    return with_pooled_connection(*handle_, [](Connection& conn) { return sync::has_pending_shared_ops(conn); });
}

}  // namespace orvane::db
