// The share store as the share code uses it, inside one unit of work of
// Database::share_work (or one read transaction of share_read): the share
// rows, rosters, cursors, task authors, notices, stopped lists and the list
// marks that follow group shares. Nothing here begins or commits; a failure
// comes back as the database error and the caller's body decides. Time texts
// are the caller's stored instant texts. A ShareWork lives only inside that
// call and is used by the thread running it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "orvane/db/db_error.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/db/sync/pulled_ops.hpp"
#include "orvane/domain/hlc.hpp"

namespace orvane::db {

// The meta keys of the two list queues.
inline constexpr std::string_view kListsToStart = "share_lists_to_start";
inline constexpr std::string_view kListsByAgent = "share_lists_by_agent";

// The clock content queued again is stamped with: the floor, which every
// real change wins over, so that it never overrides a newer one; or the next
// local clock, which wins over what the other side holds.
enum class RequeueClock : std::uint8_t { floor, next };

// A shared list's (or group's) content for its share stream, one operation
// per field at the field's own clock; the requeue clock only where a field
// has none recorded. A list brings its shareable tasks and their steps.
struct ShareStreamContent {
    ShareKind kind = ShareKind::list;
    std::string local_id;
    std::string stream_id;
};
// A list's content for the account's own stream: whole items, all at the
// requeue clock, the list with all its live tasks (private and locked ones
// too: they are the account's own) and their steps.
struct PersonalListContent {
    std::string list_id;
};
using RequeuedContent = std::variant<ShareStreamContent, PersonalListContent>;

class ShareWork {
public:
    struct Impl;
    explicit ShareWork(Impl& impl) : impl_(&impl) {}

    // --- share rows ------------------------------------------------------
    // False when the stream, or the (kind, local_id) pair, has a row already.
    DbResult<bool> insert_share_state(const ShareState& state, std::string_view now);
    DbResult<std::int64_t> set_share_status(std::string_view stream_id, ShareStatus status, std::string_view now);
    // A member's role as the newest roster gives it; 1 when it changed.
    DbResult<std::int64_t> set_share_role(std::string_view stream_id, ShareRole role, std::string_view now);
    // Only a higher epoch is written.
    DbResult<std::int64_t> raise_share_epoch(std::string_view stream_id, std::int64_t epoch, std::string_view now);
    DbResult<std::int64_t> set_share_group_stream(std::string_view stream_id,
                                                  const std::optional<std::string>& group_stream_id);
    // The streams the server's last listing left out.
    DbResult<std::set<std::string>> unlisted_shares();
    // Since when a listing leaves the stream out; none once one names it.
    DbResult<std::int64_t> set_share_unlisted(std::string_view stream_id, const std::optional<std::string>& since);
    // The stream's row, members, cursor and queued operations.
    DbResult<void> delete_share_stream_rows(std::string_view stream_id);
    // Queued field changes go back to the account's own stream; whole-item
    // and withdrawal operations go.
    DbResult<void> release_stream_outbox(std::string_view stream_id);
    DbResult<std::int64_t> delete_stream_outbox(std::string_view stream_id);  // rows deleted
    // A member made a viewer: what he queued for the stream is undone here,
    // never sent, and the stream read again from its start (see refused_undo).
    DbResult<UndoneChanges> undo_stream_outbox(std::string_view stream_id);
    // Queued operations of streams this computer no longer has a row of.
    DbResult<void> drop_orphan_outbox();
    // A member's copy of an ended share, with nothing recorded for sync.
    DbResult<void> purge_list_locally(std::string_view list_id);
    DbResult<void> purge_group_locally(std::string_view group_id);
    DbResult<std::optional<ShareState>> get_share_state(std::string_view stream_id);
    DbResult<std::optional<ShareState>> find_share_state_by_local(ShareKind kind, std::string_view local_id);
    // Oldest first, ties by stream id.
    DbResult<std::vector<ShareState>> list_share_states();
    DbResult<std::optional<std::string>> share_created_at(std::string_view stream_id);
    DbResult<std::optional<std::string>> group_stream_of(std::string_view stream_id);
    // The group's or the list's name; "" when there is none.
    DbResult<std::string> shared_item_name(ShareKind kind, std::string_view id);

    // --- streams known before their item ------------------------------------
    // Links a row still waiting for its item to the item named by the first
    // operation that shows it ("list_group" for a group stream, "list" for a
    // list stream); an earlier finished share of the item is replaced. Gives
    // the item's other live share instead, leaving both rows as they are.
    DbResult<std::optional<ShareState>> link_stream_on_first_op(const ShareState& state, std::string_view entity,
                                                                std::string_view entity_id, std::int64_t op_seconds,
                                                                std::uint32_t op_nanos, std::string_view now);
    // 0 when unknown or unreadable.
    DbResult<std::int64_t> share_created_ms(std::string_view stream_id);

    // --- rosters, cursors, authors -----------------------------------------
    // True when the roster was newer than the stored one and replaced the members.
    DbResult<bool> store_share_roster(std::string_view stream_id, std::int64_t version, std::span<const std::uint8_t> roster,
                                      std::span<const std::uint8_t> signature, std::string_view now,
                                      std::span<const ShareMember> members);
    // The owner first, then by user id.
    DbResult<std::vector<ShareMember>> list_share_members(std::string_view stream_id);
    DbResult<std::map<std::string, std::int64_t>> load_share_cursors();
    DbResult<std::map<std::string, std::int64_t>> load_read_again_marks();
    // Every stream's cursor back to its start: the next pulls read them whole.
    DbResult<void> read_share_streams_again();
    DbResult<std::vector<TaskAuthors>> list_share_task_authors();

    // --- notices -----------------------------------------------------------
    // Oldest first; an unreadable record reads as none.
    DbResult<std::vector<ShareNotice>> load_share_notices();
    // Replaces notices of the same stream, kind and person; the newest kShareNoticeLimit stay.
    DbResult<void> push_share_notice(const ShareNotice& notice);
    DbResult<void> dismiss_share_notice(std::string_view id);

    // --- stopped lists -------------------------------------------------------
    DbResult<void> record_stopped_list(std::string_view list_id);
    DbResult<void> mark_stops_read(std::span<const std::string> list_ids);
    DbResult<std::vector<std::string>> list_unread_stops();
    // (list id, stopped by this account) of the entries that are no privacy stop.
    DbResult<std::vector<std::pair<std::string, bool>>> load_stopped_share_lists();
    DbResult<std::vector<std::pair<std::string, bool>>> list_seen_stops();
    DbResult<void> remove_stopped_share_list(std::string_view list_id);
    DbResult<void> forget_stopped_share_list(std::string_view list_id);
    DbResult<void> forget_private_stop(std::string_view list_id);
    // Marks unread, once, the stops of owned lists made before stops were recorded.
    DbResult<void> note_old_stops_once();

    // --- lists following group shares -----------------------------------------
    DbResult<std::set<std::string>> load_list_id_set(std::string_view key);
    DbResult<void> add_lists_to_start(std::span<const std::string> list_ids);
    // Drops queued lists that no longer qualify to join their group's share.
    DbResult<void> prune_lists_to_start();
    DbResult<std::optional<domain::Hlc>> list_placement_clock(std::string_view list_id);
    DbResult<bool> list_is_private(std::string_view list_id);
    // A list's group, read from the row deleted or not; none without one.
    DbResult<std::optional<std::string>> list_group_id(std::string_view list_id);
    DbResult<bool> still_private_since_stop(std::string_view list_id);
    // These record their changes for sync; refused in share_read.
    DbResult<void> stop_list_by_privacy(std::string_view list_id);
    DbResult<void> reset_list_share_marks(std::string_view list_id, bool restamp);

    // --- streams this account made, and the snapshots they carry ----------------
    // Takes on a new stream of one of this account's lists (owner, no roster)
    // and queues the list, its shareable tasks and their steps for it. None
    // when the stream or the list has a row already; not adopted, with
    // nothing written, when `group_stream_id` names a group stream the list
    // may not join.
    DbResult<std::optional<AdoptedStream>> adopt_stream(const ShareState& state,
                                                        const std::optional<std::string>& group_stream_id,
                                                        std::string_view now);
    // The same for a list group; its lists wait to join the group's stream.
    // False when the stream or the group has a row already.
    DbResult<bool> adopt_group_stream(const ShareState& state, std::string_view now);
    DbResult<bool> list_can_join_group_stream(std::string_view list_id, std::string_view group_stream_id);
    // The group's live lists, in the database's order.
    DbResult<std::vector<std::string>> group_list_ids(std::string_view group_id);
    // Whether the list's own move or privacy change still waits for personal
    // sync, having failed fewer than 3 times.
    DbResult<bool> has_pending_placement_op(std::string_view list_id);
    // Whether the stream's queue still holds the list as a whole.
    DbResult<bool> whole_list_queued(std::string_view stream_id, std::string_view list_id);
    // Whether anything waits in the stream's queue.
    DbResult<bool> stream_queued(std::string_view stream_id);
    // The streams of the group's lists this account shares as owner, active
    // and not private, whose group stream is `group_stream_id` or not known yet.
    DbResult<std::vector<std::string>> owned_group_list_streams(std::string_view group_id,
                                                                std::string_view group_stream_id);
    // This install's clock node.
    DbResult<std::string> install_node();
    // Folds the stream `from` into the placeholder `into` of the same list:
    // `from`'s rows go and `into` takes the list. With `move_queued`,
    // `from`'s queued field changes move over first, the list's stop record
    // goes, and the list's content is queued for `into` again, each field at
    // its own clock. Gives the number of operations queued again.
    DbResult<std::int64_t> merge_share_streams(std::string_view from, std::string_view into,
                                               std::string_view local_id, std::string_view now, bool move_queued);
    // The item's earlier share here is over (`earlier`): the placeholder
    // `state` takes the item by that fold, moving what was queued and the
    // content only when both are this account's own list shares. Gives the
    // operations queued again.
    DbResult<std::int64_t> take_over_ended_share(const ShareState& state, const ShareState& earlier,
                                                 std::string_view local_id, std::string_view now);
    // The content queued again as `content` says, at `clock`. Gives the
    // number of operations queued.
    DbResult<std::int64_t> requeue_content(const RequeuedContent& content, RequeueClock clock);

private:
    Impl* impl_;
};

}  // namespace orvane::db
