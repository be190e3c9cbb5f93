/*
 * Decides which stream a change belongs to and whether a single field may travel there.
 * share_scope_of_change looks up the share in effect for a row and fills in the privacy flags;
 * route then weighs stream, role, flags and the field tables to pick personal, share or refused.
 * Only the lookups touch the database, so a route is as fresh as the scope handed to it.
 */
#include "capture/share_scope.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace orvane::db {
namespace {

using Names = std::span<const std::string_view>;

bool among(Names names, std::string_view field) {
    return std::find(names.begin(), names.end(), field) != names.end();
}

// The field tables serve both route, for one field, and whole_item_members, for a whole row. A
// name in neither table of its kind, such as is_private, is not_shared: an owner's change to it
// stays personal and a member's is refused. order_key is shared for a task but personal for a list
// or group.
constexpr std::string_view kTaskShared[] = {"id", "list_id", "title", "description", "status", "due_date", "due_local",
                               "time_zone", "estimated_minutes", "emotional_weight", "recurrence_rule_json",
                               "missed_occurrence_date", "base_schedule_date", "roll_forward_count", "series_mark",
                               "order_key", "assigned_to", "completed_by", "created_at", "completed_at",
                               "let_go_at", "archived_at", "is_deleted", "tags"};
constexpr std::string_view kTaskPersonal[] = {"horizon", "do_date", "scheduled_time", "is_pinned", "reminder_at",
                                 "reminder_local", "reminder_lead_minutes", "is_urgent_alarm", "deferred_count",
                                 "day_mark"};
constexpr std::string_view kListShared[] = {"id", "name", "color_hex", "icon_slug", "kind", "is_archived", "created_at",
                               "is_deleted"};
constexpr std::string_view kListPersonal[] = {"order_key", "group_id"};
constexpr std::string_view kStepShared[] = {"id", "task_id", "title", "is_completed", "source_type", "source_metadata_json",
                               "order_index", "created_at", "completed_at"};
constexpr std::string_view kGroupShared[] = {"id", "name", "created_at", "is_deleted"};
constexpr std::string_view kGroupPersonal[] = {"order_key"};

// A stream bound to its item but still waiting for this computer's key or
// roster counts: changes made meanwhile wait in the outbox for that stream
// rather than leaving on the account's own one, where they would stay.
constexpr std::string_view kInEffect = "(status = 'active' OR (status = 'pending_key' AND local_id <> stream_id))";

DbResult<std::optional<ScopeStream>> find_stream(Connection& conn, std::string_view kind, std::string_view local_id) {
    auto st = TRY(conn.prepare("SELECT stream_id, role FROM share_state WHERE kind = ?1 AND local_id = ?2 AND " +
                               std::string(kInEffect)));
    TRY(st.bind_all(kind, local_id));
    if (!TRY(st.step())) return std::optional<ScopeStream>{};
    auto id = TRY(st.text(0));
    // A role this program does not know (a newer one's) grants the least.
    const auto role = read_share_role(TRY(st.text_view(1)));
    return std::optional<ScopeStream>(ScopeStream{std::move(id), role});
}

// A missing row, a NULL or a value not stored as an integer reads as false. col lets one SQL text
// serve two flags.
DbResult<bool> flag_query(Connection& conn, std::string_view sql, std::string_view id, int col = 0) {
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind_all(id));
    if (!TRY(st.step())) return false;
    if (st.storage_class(col) != 1 /* SQLITE_INTEGER */) return false;
    return TRY(st.int64(col)) != 0;
}

}  // namespace

// Looks at neither role nor field: a private task gives none for owner and member alike, while
// route sends the owner's change to the personal stream and refuses the member's.
std::optional<ScopeStream> effective_stream(const ChangeScope& scope) {
    if (!scope.stream || scope.list_private || scope.is_private || scope.locked) return std::nullopt;
    return scope.stream;
}

DbResult<bool> sharing_active(Connection& conn) {
    // SQLite fails to prepare a query on a table that does not exist, so the table is looked up
    // first and a database without share_state answers false.
    auto has_table = TRY(conn.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'share_state'"));
    if (!TRY(has_table.step())) return false;
    auto st = TRY(conn.prepare("SELECT 1 FROM share_state WHERE " + std::string(kInEffect) + " LIMIT 1"));
    return st.step();
}

// Groups and lists are looked up under their own id, tasks and subtasks under that of their list.
// Flags are read only once a stream is found, which keeps them false without one.
DbResult<ChangeScope> share_scope_of_change(Connection& conn, Entity kind, const Snapshot& row) {
    const std::string id = snapshot_text(row, "id").value_or("");
    ChangeScope scope;
    switch (kind) {
        case Entity::tag: return scope;
        case Entity::list_group: scope.stream = TRY(find_stream(conn, "group", id)); return scope;
        case Entity::list:
            scope.stream = TRY(find_stream(conn, "list", id));
            if (scope.stream) scope.list_private = snapshot_flag(row, "is_private");
            return scope;
        case Entity::task:
        case Entity::subtask: {
            auto list = snapshot_text(row, "sync_list_id");
            if (!list) return scope;
            scope.stream = TRY(find_stream(conn, "list", *list));
            if (!scope.stream) return scope;
            scope.list_private = TRY(flag_query(conn, "SELECT is_private FROM lists WHERE id = ?1", *list));
            // A task's flags come from the snapshot passed in, a subtask's from its parent's
            // stored row, so a step of a locked task counts as locked too.
            if (kind == Entity::task) {
                scope.is_private = snapshot_flag(row, "is_private");
                scope.locked = snapshot_flag(row, "is_locked");
            } else {
                const std::string task = snapshot_text(row, "task_id").value_or("");
                constexpr std::string_view sql = "SELECT is_private, is_locked FROM tasks WHERE id = ?1";
                scope.is_private = TRY(flag_query(conn, sql, task, 0));
                scope.locked = TRY(flag_query(conn, sql, task, 1));
            }
            return scope;
        }
    }
    return scope;
}

ShareScope share_field_scope(Entity kind, std::string_view field) {
    if (kind == Entity::tag) return ShareScope::not_shared;
    // Neither name stands in a table, so without this check pick would call them not_shared and a
    // collaborator's deletion of a task would be refused.
    if (field == "deleted" || field == "withdrawn") return ShareScope::shared;
    auto pick = [&](Names shared, Names personal) {
        if (among(shared, field)) return ShareScope::shared;
        if (among(personal, field)) return ShareScope::personal;
        return ShareScope::not_shared;
    };
    switch (kind) {
        case Entity::task: return pick(kTaskShared, kTaskPersonal);
        case Entity::list: return pick(kListShared, kListPersonal);
        case Entity::subtask: return pick(kStepShared, Names{});
        case Entity::list_group: return pick(kGroupShared, kGroupPersonal);
        case Entity::tag: break;
    }
    return ShareScope::not_shared;
}

namespace share_route {
// Flags outrank the field tables. Without flags, an owner's or collaborator's change to a task's
// title goes to the share and one to do_date to the personal stream; a viewer's title is refused,
// but do_date still stays personal. A collaborator's reach ends at tasks and subtasks, so a list's
// name is refused to anyone but the owner.
Route route(Entity kind, std::string_view field, const std::optional<ScopeStream>& stream, bool list_private,
            bool is_private, bool locked) {
    if (!stream || kind == Entity::tag) return RoutePersonal{};
    const bool owner = stream->role == StreamRole::owner;
    if (list_private || is_private || locked) return owner ? Route(RoutePersonal{}) : Route(RouteRefused{});
    const auto scope = share_field_scope(kind, field);
    if (owner) return scope == ShareScope::shared ? Route(RouteShare{stream->id}) : Route(RoutePersonal{});
    // Both fields are in kListShared, so the switch below would refuse them to a member; this
    // keeps the member's own colour and icon on the personal stream. The owner's have already gone
    // to the share.
    if (kind == Entity::list && (field == "color_hex" || field == "icon_slug")) return RoutePersonal{};
    switch (scope) {
        case ShareScope::shared:
            if (stream->role == StreamRole::collaborator && (kind == Entity::task || kind == Entity::subtask))
                return RouteShare{stream->id};
            return RouteRefused{};
        case ShareScope::personal: return RoutePersonal{};
        case ShareScope::not_shared: return RouteRefused{};
    }
    return RouteRefused{};
}
}  // namespace share_route

}  // namespace orvane::db
