/*
 * Runs a caller's share operations inside one transaction. Database::share_work opens a unit of
 * work and Database::share_read a deferred transaction without one; each builds a ShareWork on its
 * own stack and hands it to the body. The methods work on the connection in Impl, so what one
 * writes the next one sees, and it all commits or rolls back together. Most pass straight to a
 * function of the share namespace, while a few query the outbox and share_state themselves.
 * Methods that need the unit of work give an invalid_state error when there is none.
 */
#include "orvane/db/share/share_work.hpp"

#include "database_access.hpp"
#include "clock/clock_service.hpp"
#include "core/transaction.hpp"
#include "orvane/db/database.hpp"
#include "share/group_follow.hpp"
#include "share/share_adopt.hpp"
#include "share/share_members.hpp"
#include "share/share_notices.hpp"
#include "share/share_purge.hpp"
#include "share/refused_undo.hpp"
#include "share/share_states.hpp"
#include "share/share_work_impl.hpp"

namespace orvane::db {
namespace {

// Returned by the methods that check for a unit of work and find none, which is the case for the
// whole of a share_read body.
DbError read_only() { return DbError::invalid_state("a share read cannot change the database"); }

}  // namespace


// Under share_work the connection is the unit of work's own, so this row stays only if the body
// returns true and the commit succeeds.
DbResult<bool> ShareWork::insert_share_state(const ShareState& state, std::string_view now) {
    return share::insert_share_state(*impl_->conn, state, now);
}

DbResult<std::int64_t> ShareWork::set_share_role(std::string_view stream_id, ShareRole role, std::string_view now) {
    return share::set_share_role(*impl_->conn, stream_id, role, now);
}

DbResult<std::int64_t> ShareWork::set_share_status(std::string_view stream_id, ShareStatus status, std::string_view now) {
    return share::set_share_status(*impl_->conn, stream_id, status, now);
}

DbResult<std::int64_t> ShareWork::raise_share_epoch(std::string_view stream_id, std::int64_t epoch, std::string_view now) {
    return share::raise_share_epoch(*impl_->conn, stream_id, epoch, now);
}

DbResult<std::int64_t> ShareWork::set_share_group_stream(std::string_view stream_id, const std::optional<std::string>& group_stream_id) {
    return share::set_share_group_stream(*impl_->conn, stream_id, group_stream_id);
}

DbResult<std::set<std::string>> ShareWork::unlisted_shares() { return share::unlisted_shares(*impl_->conn); }

DbResult<std::int64_t> ShareWork::set_share_unlisted(std::string_view stream_id, const std::optional<std::string>& since) {
    return share::set_share_unlisted(*impl_->conn, stream_id, since);
}

DbResult<void> ShareWork::delete_share_stream_rows(std::string_view stream_id) {
    return share::delete_share_stream_rows(*impl_->conn, stream_id);
}

DbResult<void> ShareWork::release_stream_outbox(std::string_view stream_id) {
    return share::release_stream_outbox(*impl_->conn, stream_id);
}

DbResult<std::int64_t> ShareWork::delete_stream_outbox(std::string_view stream_id) {
    return share::delete_stream_outbox(*impl_->conn, stream_id);
}

// Needs both halves of Impl: the floor clock comes from the unit of work, the undo itself runs on
// the connection. The floor is read first, so an error there returns before anything is undone.
DbResult<UndoneChanges> ShareWork::undo_stream_outbox(std::string_view stream_id) {
    if (!impl_->uow) return std::unexpected(read_only());
    const auto floor = TRY(share::floor_hlc(*impl_->uow));
    return share::undo_stream_outbox(*impl_->conn, stream_id, floor);
}

DbResult<void> ShareWork::drop_orphan_outbox() {
    // The call below takes just the connection, which a read has too, so this check alone is what
    // refuses it inside share_read. The two purges below depend on their checks in the same way.
    if (!impl_->uow) return std::unexpected(read_only());
    return share::drop_orphan_outbox(*impl_->conn);
}

DbResult<void> ShareWork::purge_list_locally(std::string_view list_id) {
    if (!impl_->uow) return std::unexpected(read_only());
    return share::purge_list_locally(*impl_->conn, list_id);
}

DbResult<void> ShareWork::purge_group_locally(std::string_view group_id) {
    if (!impl_->uow) return std::unexpected(read_only());
    return share::purge_group_locally(*impl_->conn, group_id);
}

DbResult<std::optional<ShareState>> ShareWork::get_share_state(std::string_view stream_id) {
    return share::get_share_state(*impl_->conn, stream_id);
}

DbResult<std::optional<ShareState>> ShareWork::find_share_state_by_local(ShareKind kind, std::string_view local_id) {
    return share::find_share_state_by_local(*impl_->conn, kind, local_id);
}

DbResult<std::vector<ShareState>> ShareWork::list_share_states() {
    return share::list_share_states(*impl_->conn);
}

DbResult<std::optional<std::string>> ShareWork::share_created_at(std::string_view stream_id) {
    return share::share_created_at(*impl_->conn, stream_id);
}

DbResult<std::optional<std::string>> ShareWork::group_stream_of(std::string_view stream_id) {
    return share::group_stream_of(*impl_->conn, stream_id);
}

DbResult<std::string> ShareWork::shared_item_name(ShareKind kind, std::string_view id) {
    return share::shared_item_name(*impl_->conn, kind, id);
}

DbResult<bool> ShareWork::store_share_roster(std::string_view stream_id, std::int64_t version, std::span<const std::uint8_t> roster, std::span<const std::uint8_t> signature, std::string_view now, std::span<const ShareMember> members) {
    return share::store_share_roster(*impl_->conn, stream_id, version, roster, signature, now, members);
}

DbResult<std::vector<ShareMember>> ShareWork::list_share_members(std::string_view stream_id) {
    return share::list_share_members(*impl_->conn, stream_id);
}

DbResult<std::map<std::string, std::int64_t>> ShareWork::load_share_cursors() {
    return share::load_share_cursors(*impl_->conn);
}

DbResult<std::map<std::string, std::int64_t>> ShareWork::load_read_again_marks() {
    return share::load_read_again_marks(*impl_->conn);
}

DbResult<void> ShareWork::read_share_streams_again() { return share::read_share_streams_again(*impl_->conn); }

DbResult<std::vector<TaskAuthors>> ShareWork::list_share_task_authors() {
    return share::list_share_task_authors(*impl_->conn);
}

DbResult<std::vector<ShareNotice>> ShareWork::load_share_notices() {
    return share::load_share_notices(*impl_->conn);
}

DbResult<void> ShareWork::push_share_notice(const ShareNotice& notice) {
    return share::push_share_notice(*impl_->conn, notice);
}

DbResult<void> ShareWork::dismiss_share_notice(std::string_view id) {
    return share::dismiss_share_notice(*impl_->conn, id);
}

DbResult<void> ShareWork::record_stopped_list(std::string_view list_id) {
    return share::record_stopped_list(*impl_->conn, list_id);
}

DbResult<void> ShareWork::mark_stops_read(std::span<const std::string> list_ids) {
    return share::mark_stops_read(*impl_->conn, list_ids);
}

DbResult<std::vector<std::string>> ShareWork::list_unread_stops() {
    return share::list_unread_stops(*impl_->conn);
}

DbResult<std::vector<std::pair<std::string, bool>>> ShareWork::load_stopped_share_lists() {
    return share::load_stopped_share_lists(*impl_->conn);
}

DbResult<std::vector<std::pair<std::string, bool>>> ShareWork::list_seen_stops() {
    return share::list_seen_stops(*impl_->conn);
}

DbResult<void> ShareWork::remove_stopped_share_list(std::string_view list_id) {
    return share::remove_stopped_share_list(*impl_->conn, list_id);
}

DbResult<void> ShareWork::forget_stopped_share_list(std::string_view list_id) {
    return share::forget_stopped_share_list(*impl_->conn, list_id);
}

DbResult<void> ShareWork::forget_private_stop(std::string_view list_id) {
    return share::forget_private_stop(*impl_->conn, list_id);
}

DbResult<void> ShareWork::note_old_stops_once() {
    return share::note_old_stops_once(*impl_->conn);
}

DbResult<std::set<std::string>> ShareWork::load_list_id_set(std::string_view key) {
    return share::load_list_id_set(*impl_->conn, key);
}

DbResult<void> ShareWork::add_lists_to_start(std::span<const std::string> list_ids) {
    return share::add_lists_to_start(*impl_->conn, list_ids);
}

DbResult<void> ShareWork::prune_lists_to_start() {
    return share::prune_lists_to_start(*impl_->conn);
}

DbResult<std::optional<domain::Hlc>> ShareWork::list_placement_clock(std::string_view list_id) {
    return share::list_placement_clock(*impl_->conn, list_id);
}

DbResult<std::optional<std::string>> ShareWork::list_group_id(std::string_view list_id) {
    return share::list_group_id(*impl_->conn, list_id);
}

DbResult<bool> ShareWork::list_is_private(std::string_view list_id) {
    return share::list_is_private(*impl_->conn, list_id);
}

DbResult<bool> ShareWork::still_private_since_stop(std::string_view list_id) {
    return share::still_private_since_stop(*impl_->conn, list_id);
}

DbResult<void> ShareWork::stop_list_by_privacy(std::string_view list_id) {
    // The unit of work is dereferenced on the next line and is null inside share_read, so this
    // check has to come first.
    if (!impl_->uow) return std::unexpected(read_only());
    return share::stop_list_by_privacy(*impl_->uow, list_id);
}

DbResult<void> ShareWork::reset_list_share_marks(std::string_view list_id, bool restamp) {
    if (!impl_->uow) return std::unexpected(read_only());
    return share::reset_list_share_marks(*impl_->uow, list_id, restamp);
}

DbResult<std::optional<AdoptedStream>> ShareWork::adopt_stream(const ShareState& state,
                                                               const std::optional<std::string>& group_stream_id,
                                                               std::string_view now) {
    // Adopting takes the whole unit of work and not just its connection, so it can run only from a
    // share_work body.
    if (!impl_->uow) return std::unexpected(read_only());
    return share::adopt_stream(*impl_->uow, state, group_stream_id, now);
}

DbResult<bool> ShareWork::adopt_group_stream(const ShareState& state, std::string_view now) {
    if (!impl_->uow) return std::unexpected(read_only());
    return share::adopt_group_stream(*impl_->uow, state, now);
}

DbResult<bool> ShareWork::list_can_join_group_stream(std::string_view list_id, std::string_view group_stream_id) {
    return share::list_can_join_group_stream(*impl_->conn, list_id, group_stream_id);
}

DbResult<std::vector<std::string>> ShareWork::group_list_ids(std::string_view group_id) {
    return share::group_list_ids(*impl_->conn, group_id);
}

// True while a change of the list's group or privacy waits in the outbox on no stream (stream_id
// NULL) with fewer than three attempts. A row with attempts = 2 still counts, one with attempts =
// 3 does not. A row for the whole list, whose field is NULL, does not count either, since NULL IN
// (...) is not true in SQL.
DbResult<bool> ShareWork::has_pending_placement_op(std::string_view list_id) {
    auto st = TRY(impl_->conn->prepare(
        "SELECT EXISTS (SELECT 1 FROM outbox WHERE stream_id IS NULL AND attempts < ?2 AND entity = 'list' "
        "AND entity_id = ?1 AND field IN ('group_id', 'is_private'))"));
    // The placeholders are numbered, so values go by number and not by where they appear in the
    // text: list_id is ?1 and the attempts limit is ?2, although ?2 comes first in the query.
    TRY(st.bind_all(list_id, 3));
    // SELECT EXISTS gives exactly one row, 0 or 1, so one step is enough and its "has a row"
    // result needs no check.
    TRY(st.step());
    return st.boolean(0);
}

// Looks for a queued row covering the list as a whole, marked by a NULL field. A queued change of
// a single field such as is_private does not count, and attempts play no part, unlike in
// has_pending_placement_op.
DbResult<bool> ShareWork::whole_list_queued(std::string_view stream_id, std::string_view list_id) {
    auto st = TRY(impl_->conn->prepare(
        "SELECT EXISTS (SELECT 1 FROM outbox WHERE stream_id = ?1 AND entity = 'list' AND entity_id = ?2 "
        "AND field IS NULL)"));
    TRY(st.bind_all(stream_id, list_id));
    TRY(st.step());
    return st.boolean(0);
}

// Broader than whole_list_queued: one outbox row of the stream is enough, whatever its entity,
// field or number of attempts.
DbResult<bool> ShareWork::stream_queued(std::string_view stream_id) {
    auto st = TRY(impl_->conn->prepare("SELECT EXISTS (SELECT 1 FROM outbox WHERE stream_id = ?1)"));
    TRY(st.bind_all(stream_id));
    TRY(st.step());
    return st.boolean(0);
}

// Gives the streams of lists in the group that this account owns, that are active and not private,
// and that are tied to the given group stream or to none. The join needs a lists row whose id is
// the share's local_id, so a stream still waiting for its item, with its own id there, finds no
// list of its own. With group_stream_id "g1", a row holding NULL becomes coalesce(NULL, 'g1') =
// 'g1' and is kept, a row holding "g1" is kept, and one holding "g2" is left out. There is no
// ORDER BY, so callers cannot count on an order.
DbResult<std::vector<std::string>> ShareWork::owned_group_list_streams(std::string_view group_id,
                                                                       std::string_view group_stream_id) {
    auto st = TRY(impl_->conn->prepare(
        "SELECT s.stream_id FROM share_state s JOIN lists l ON l.id = s.local_id WHERE s.kind = 'list' "
        "AND s.role = 'owner' AND s.status = 'active' AND l.group_id = ?1 AND l.is_private = 0 "
        "AND coalesce(s.group_stream_id, ?2) = ?2"));
    TRY(st.bind_all(group_id, group_stream_id));
    std::vector<std::string> ids;
    while (TRY(st.step())) ids.push_back(TRY(st.text(0)));
    return ids;
}

// Works in both kinds of body: a unit of work passes its environment along, while a read has only
// the connection to give.
DbResult<std::string> ShareWork::install_node() {
    if (impl_->uow) return hlc_node_id(*impl_->conn, impl_->uow->env());
    return hlc_node_id(*impl_->conn);
}

// The body decides the outcome. True commits, and true comes back only once the commit has
// succeeded. False rolls back and returns false without an error, so a caller can tell "nothing
// done" from a failure. An error from the body leaves through TRY before the commit, so the unit
// of work is dropped uncommitted as well.
DbResult<bool> Database::share_work(const std::function<DbResult<bool>(ShareWork&)>& body) const {
    const auto& db = DatabaseAccess::handle(*this);
    auto conn = TRY(db.connection());
    // conn is declared before uow and so is destroyed after it: the unit of work still has its
    // connection when it is dropped.
    auto uow = TRY(begin_unit_of_work(conn.get(), db.uow));
    // Impl holds plain pointers to locals of this function. The ShareWork must not be kept beyond
    // the body, for instance in a capture that outlives the call.
    ShareWork::Impl impl{&uow, &uow.connection()};
    ShareWork work(impl);
    if (!TRY(body(work))) return false;  // dropped uncommitted: rolled back
    // The unit of work is moved away here while impl still points at it, so work must not be used
    // from this line on.
    TRY(commit_unit_of_work(std::move(uow)));
    return true;
}

// Puts the body's reads into one transaction, so several queries see one consistent state. It is
// deferred, so no lock is taken until the first statement runs. The body returns no verdict, just
// success or an error.
DbResult<void> Database::share_read(const std::function<DbResult<void>(ShareWork&)>& body) const {
    const auto& db = DatabaseAccess::handle(*this);
    auto conn = TRY(db.connection());
    return detail::in_transaction(conn.get(), detail::TxMode::deferred, [&]() -> DbResult<void> {
        // The null unit of work marks this as a read: the methods that check it refuse, while
        // those that need only the connection work as they do in share_work.
        ShareWork::Impl impl{nullptr, &conn.get()};
        ShareWork work(impl);
        return body(work);
    });
}

}  // namespace orvane::db
