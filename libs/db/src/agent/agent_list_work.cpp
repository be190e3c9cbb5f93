/*
 * Gives agent code its access to lists, list groups, tags and share state on the connection of the
 * AgentWork it was built from. Methods that write first check that a unit of work is present and
 * return an error when the work was opened for reading. The sharing half builds up in layers:
 * share rows and their members feed sharing_people, and sharing_snapshot combines those with lists
 * and groups to tell which lists and tasks others can see. group_share_lists states in SQL the
 * same group rules that the snapshot applies in code, so the two must change together.
 */
#include "orvane/db/store/agent_list_work.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "agent/agent_work_impl.hpp"
#include "settings/meta_store.hpp"
#include "settings/settings_store.hpp"
#include "store/group_repo.hpp"
#include "store/list_repo.hpp"
#include "store/tag_repo.hpp"
#include "store/task_reads.hpp"

namespace orvane::db {

namespace {

// Returned by the writing methods when impl_->uow is null, which is how Database::agent_read opens
// the work.
DbError read_only() { return DbError::internal("an agent read can't write"); }

// Names the table as s, so a query that splices this in must alias share_state as s.
// group_share_lists spells the same two statuses out by hand, also under the alias g, and has to
// be kept in step.
constexpr std::string_view kLive = "s.status IN ('active', 'pending_key')";

// Reads by column position, so the order here must match kShareColumns. A status that doesn't
// parse fails the whole read, not just its row.
DbResult<ShareStateRow> share_row(const Statement& st) {
    ShareStateRow r;
    r.stream_id = TRY(st.text(0));
    r.kind = TRY(st.text(1));
    r.local_id = TRY(st.text(2));
    r.role = read_share_role(TRY(st.text_view(3)));
    r.owner_id = TRY(st.text(4));
    r.status = TRY(parse_share_status(TRY(st.text_view(5))));
    // NULL and an empty string stay distinct here: sharing_snapshot takes an empty group stream as
    // a share that doesn't run through its group, and NULL as no such statement.
    r.group_stream_id = TRY(st.optional_text(6));
    return r;
}

constexpr std::string_view kShareColumns = "stream_id, kind, local_id, role, owner_id, status, group_stream_id";

}  // namespace

// Shares the AgentWork's implementation, so both act on one connection and one transaction, and
// this object is usable only while that work is.
AgentListWork::AgentListWork(AgentWork& work) : impl_(work.impl_) {}

DbResult<std::optional<domain::List>> AgentListWork::list(const base::Uuid& id) { return get_list(*impl_->conn, id); }

DbResult<std::unordered_map<base::Uuid, std::uint32_t>> AgentListWork::open_task_counts() {
    return count_open_tasks_by_list(*impl_->conn);
}

// Lists without open tasks get no entry, so a caller must read a missing key as zero. An empty
// span binds an empty JSON array, matches no row and gives an empty map.
DbResult<std::unordered_map<base::Uuid, std::uint32_t>> AgentListWork::open_task_counts(
    std::span<const base::Uuid> lists) {
    // The Inbox has this fixed id; it also takes in the tasks whose list id can't be parsed.
    const auto inbox = *base::Uuid::parse("00000000-0000-4000-8000-000000000001");
    nlohmann::json wanted = nlohmann::json::array();
    bool with_inbox = false;
    for (const auto& l : lists) {
        wanted.push_back(l.to_string());
        with_inbox = with_inbox || l == inbox;
    }
    // Runs only when the Inbox was asked for, since the unreadable ids would otherwise add an
    // Inbox count nobody requested.
    if (with_inbox) {
        // Tasks whose list id doesn't read count under the Inbox; the list
        // index alone finds those ids.
        auto st = TRY(impl_->conn->prepare("SELECT DISTINCT list_id FROM tasks WHERE is_deleted = 0"));
        while (TRY(st.step())) {
            const auto id = TRY(st.optional_text(0));
            if (id && !base::Uuid::parse(*id)) wanted.push_back(*id);
        }
    }
    // The ids travel as one JSON parameter, so the statement text is the same for two lists or two
    // thousand and no limit on bound parameters applies.
    auto st = TRY(impl_->conn->prepare(
        "SELECT list_id, COUNT(*) FROM tasks WHERE is_deleted = 0 AND list_id IN (SELECT value FROM json_each(?1)) "
        "AND is_locked = 0 AND status NOT IN ('completed', 'let_go', 'archived') GROUP BY list_id"));
    TRY(st.bind(1, wanted.dump()));
    std::unordered_map<base::Uuid, std::uint32_t> out;
    while (TRY(st.step())) {
        // Starts as the Inbox and is replaced only if the stored id parses.
        auto id = inbox;
        if (auto u = base::Uuid::parse(TRY(st.text_view(0)))) id = *u;
        const auto n = static_cast<std::uint64_t>(std::max<std::int64_t>(TRY(st.int64(1)), 0));
        auto& slot = out[id];
        // Adds rather than assigns, because several rows can land on the Inbox: 3 tasks under its
        // own id and 2 under an unreadable one give 5. The sum is made in 64 bits and capped, so
        // it can't wrap round to a small number.
        slot = static_cast<std::uint32_t>(std::min<std::uint64_t>(slot + n, UINT32_MAX));
    }
    return out;
}

// Goes through the span version, so the Inbox count includes tasks with unreadable list ids here
// too.
DbResult<std::uint32_t> AgentListWork::open_task_count(const base::Uuid& list) {
    const auto counts = TRY(open_task_counts(std::span(&list, 1)));
    const auto it = counts.find(list);
    return it == counts.end() ? 0u : it->second;
}

DbResult<base::Uuid> AgentListWork::local_user_id() { return db::local_user_id(*impl_->conn, impl_->db->env()); }

// Like the other writes below, this hands the unit of work rather than the bare connection to the
// store function, so the write belongs to the transaction that Database::agent_work commits or
// drops.
DbResult<domain::List> AgentListWork::insert_list(const domain::List& list) {
    if (!impl_->uow) return std::unexpected(read_only());
    return create_list_record(*impl_->uow, list);
}

DbResult<domain::List> AgentListWork::update_list(const domain::List& list) {
    if (!impl_->uow) return std::unexpected(read_only());
    return store_list_update(*impl_->uow, list);
}

DbResult<std::uint32_t> AgentListWork::set_group(std::span<const base::Uuid> lists,
                                                 const std::optional<base::Uuid>& group) {
    if (!impl_->uow) return std::unexpected(read_only());
    return set_lists_group(*impl_->uow, lists, group);
}

// The second id names the list that soft_delete_list is given as the destination for what the
// deleted list still holds.
DbResult<std::uint32_t> AgentListWork::delete_list(const base::Uuid& id, const base::Uuid& to, domain::Timestamp now) {
    if (!impl_->uow) return std::unexpected(read_only());
    return soft_delete_list(*impl_->uow, id, to, now);
}

DbResult<std::optional<domain::ListGroup>> AgentListWork::group(const base::Uuid& id) {
    return get_list_group(*impl_->conn, id);
}

DbResult<std::vector<domain::ListGroup>> AgentListWork::groups() {
    return query_list_groups(*impl_->conn, impl_->db->env());
}

DbResult<domain::ListGroup> AgentListWork::create_group(std::string_view name, std::span<const base::Uuid> lists) {
    if (!impl_->uow) return std::unexpected(read_only());
    return insert_list_group(*impl_->uow, name, lists);
}

DbResult<domain::ListGroup> AgentListWork::rename_group(const base::Uuid& id, std::string_view name) {
    if (!impl_->uow) return std::unexpected(read_only());
    return rename_list_group_row(*impl_->uow, id, name);
}

DbResult<void> AgentListWork::remove_group(const base::Uuid& id) {
    if (!impl_->uow) return std::unexpected(read_only());
    return remove_list_group(*impl_->uow, id);
}

// The store call returns a pair; only its second part, the count, is passed on.
DbResult<std::uint32_t> AgentListWork::restore_group(const base::Uuid& id, std::span<const base::Uuid> lists) {
    if (!impl_->uow) return std::unexpected(read_only());
    return TRY(restore_list_group(*impl_->uow, id, lists)).second;
}

// The ids in a group keep the query's order: order key, then creation time, then id to settle
// ties. A group with no live list has no entry in the map.
DbResult<std::unordered_map<base::Uuid, std::vector<base::Uuid>>> AgentListWork::group_list_ids() {
    auto st = TRY(impl_->conn->prepare(
        "SELECT id, group_id FROM lists WHERE is_deleted = 0 AND group_id IS NOT NULL "
        "ORDER BY order_key ASC, created_at ASC, id ASC"));
    std::unordered_map<base::Uuid, std::vector<base::Uuid>> out;
    while (TRY(st.step())) {
        const auto id = base::Uuid::parse(TRY(st.text_view(0)));
        const auto group = base::Uuid::parse(TRY(st.text_view(1)));
        // A row with an unreadable id on either side is left out instead of failing the whole
        // read.
        if (id && group) out[*group].push_back(*id);
    }
    return out;
}

DbResult<std::vector<std::pair<domain::Tag, std::string>>> AgentListWork::visible_tags(const AgentLists& lists) {
    return list_live_tags(*impl_->conn, lists, impl_->db->env());
}

// An unknown tag is an empty optional, not an error. The clock and the task ids come along with
// the tag, and restore_tag takes such a list of task ids back.
DbResult<std::optional<AgentListWork::TagRow>> AgentListWork::tag(const base::Uuid& id) {
    auto found = TRY(get_tag_with_tasks(*impl_->conn, id));
    if (!found) return std::nullopt;
    return TagRow{std::move(found->tag), std::move(found->hlc_timestamp), std::move(found->task_ids)};
}

DbResult<void> AgentListWork::rename_tag(const domain::Tag& tag) {
    if (!impl_->uow) return std::unexpected(read_only());
    return update_tag(*impl_->uow, tag);
}

DbResult<void> AgentListWork::remove_tag(const base::Uuid& id) {
    if (!impl_->uow) return std::unexpected(read_only());
    return db::remove_tag(*impl_->uow, id);
}

DbResult<void> AgentListWork::restore_tag(const domain::Tag& tag, std::span<const base::Uuid> task_ids) {
    if (!impl_->uow) return std::unexpected(read_only());
    TRY(db::restore_tag(*impl_->uow, tag, task_ids));
    return {};
}

// Counts link rows whatever their deleted_at says; AgentWork::live_links_of_tag is the one that
// looks at live links on live tasks.
DbResult<std::int64_t> AgentListWork::tag_links(const base::Uuid& id) {
    return impl_->conn->query_int64("SELECT COUNT(*) FROM task_tags WHERE tag_id = ?1", id.to_string());
}

// For fixed statements without placeholders. The parameter check matters because SQLite reads an
// unbound placeholder as NULL, which would quietly match nothing. A NULL in the first column is
// kept as an empty string, so the result has one entry per row.
DbResult<std::vector<std::string>> AgentListWork::query_texts(std::string_view sql) {
    auto st = TRY(impl_->conn->prepare(sql));
    TRY(st.check_parameter_count(0));
    std::vector<std::string> out;
    while (TRY(st.step())) out.push_back(TRY(st.optional_text(0)).value_or(""));
    return out;
}

// Unlike the version without a parameter, this drops rows whose first column is NULL, so the
// result can be shorter than the row count.
DbResult<std::vector<std::string>> AgentListWork::query_texts(std::string_view sql, std::string_view param) {
    auto st = TRY(impl_->conn->prepare(sql));
    TRY(st.check_parameter_count(1));
    TRY(st.bind(1, param));
    std::vector<std::string> out;
    while (TRY(st.step()))
        if (auto v = TRY(st.optional_text(0))) out.push_back(std::move(*v));
    return out;
}

DbResult<std::vector<ShareStateRow>> AgentListWork::share_states() {
    auto st = TRY(impl_->conn->prepare("SELECT " + std::string(kShareColumns) + " FROM share_state ORDER BY stream_id"));
    std::vector<ShareStateRow> out;
    while (TRY(st.step())) out.push_back(TRY(share_row(st)));
    return out;
}

// Finds a share in any status, ended ones included, so callers that care must test the status
// themselves, as sharing_people does.
DbResult<std::optional<ShareStateRow>> AgentListWork::share_state(std::string_view kind, std::string_view local_id) {
    auto st = TRY(impl_->conn->prepare("SELECT " + std::string(kShareColumns) +
                                       " FROM share_state WHERE kind = ?1 AND local_id = ?2"));
    TRY(st.bind_all(kind, local_id));
    if (!TRY(st.step())) return std::nullopt;
    return TRY(share_row(st));
}

// The CASE puts owners first, and the user id after it makes the order of the rest stable between
// calls.
DbResult<std::vector<AgentShareMember>> AgentListWork::share_members(std::string_view stream_id) {
    auto st = TRY(impl_->conn->prepare(
        "SELECT user_id, role, display_name, access_until FROM share_members WHERE stream_id = ?1 "
        "ORDER BY CASE role WHEN 'owner' THEN 0 ELSE 1 END, user_id"));
    TRY(st.bind(1, stream_id));
    std::vector<AgentShareMember> out;
    while (TRY(st.step()))
        out.push_back({TRY(st.text(0)), read_share_role(TRY(st.text_view(1))), TRY(st.optional_text(2)),
                       TRY(st.optional_text(3))});
    return out;
}

// Collects the other people on the live shares among the targets, keyed by user id, so somebody
// reached through both a list and its group appears once. Targets with no share row or an ended
// one add nobody. The value is the display name, or empty when no share gives a usable one.
DbResult<std::map<std::string, std::optional<std::string>>> AgentListWork::sharing_people(
    std::span<const ShareTarget> targets) {
    std::map<std::string, std::optional<std::string>> out;
    // The outer optional says whether the setting was looked up, the inner one whether it holds a
    // value; a missing setting is therefore not queried again for the next target.
    std::optional<std::optional<std::string>> me_member;  // sync_user_id, read once
    for (const auto& t : targets) {
        const auto row = TRY(share_state(t.kind, t.local_id));
        if (!row || !live(row->status)) continue;
        const bool owner = row->role == ShareRole::owner;
        std::optional<std::string> me;
        // On an owned share the row itself names this user; on a share from someone else the id
        // has to come from the sync setting.
        if (owner) {
            me = row->owner_id;
        } else {
            if (!me_member) me_member = TRY(get_meta(*impl_->conn, "sync_user_id"));
            me = *me_member;
        }
        for (auto& m : TRY(share_members(row->stream_id))) {
            // Owner entries are skipped on an owned share even if their user id differs from
            // owner_id or owner_id is of no help.
            if (owner && m.role == ShareRole::owner) continue;
            // If this user's id isn't known, nobody is filtered out here, and the user's own entry
            // may remain in the result.
            if (me && m.user_id == *me) continue;
            std::optional<std::string> name;
            // A name made only of whitespace counts as no name, so it can't block a real one from
            // another share.
            if (m.display_name && m.display_name->find_first_not_of(" \t\r\n\f\v") != std::string::npos)
                name = std::move(m.display_name);
            // The first usable name wins. If the list share has no name for a user and the group
            // share says Ann, the entry is filled with Ann; a later Annie changes nothing.
            auto [it, fresh] = out.try_emplace(m.user_id, name);
            if (!fresh && !it->second) it->second = std::move(name);
        }
    }
    return out;
}

// Picks the lists that go along when the group is shared. Left out are deleted and private lists,
// lists with a live share that came from someone else or has an empty group stream, and lists
// whose own share has ended while this user owns a live share of the group. A list with no share
// row passes.
DbResult<std::vector<std::pair<std::string, std::string>>> AgentListWork::group_share_lists(std::string_view group_id) {
    auto st = TRY(impl_->conn->prepare(
        "SELECT l.id, l.name FROM lists l WHERE l.group_id = ?1 AND l.is_deleted = 0 AND l.is_private = 0 "
        "AND NOT EXISTS (SELECT 1 FROM share_state s WHERE s.kind = 'list' AND s.local_id = l.id AND "
        "s.status IN ('active', 'pending_key') AND (s.role <> 'owner' OR s.group_stream_id = '')) "
        "AND NOT (EXISTS (SELECT 1 FROM share_state s WHERE s.kind = 'list' AND s.local_id = l.id AND "
        "s.status NOT IN ('active', 'pending_key')) AND EXISTS (SELECT 1 FROM share_state g WHERE g.kind = 'group' "
        "AND g.local_id = ?1 AND g.role = 'owner' AND g.status IN ('active', 'pending_key'))) "
        "ORDER BY l.order_key ASC, l.created_at ASC, l.id ASC"));
    TRY(st.bind(1, group_id));
    std::vector<std::pair<std::string, std::string>> out;
    while (TRY(st.step())) out.emplace_back(TRY(st.text(0)), TRY(st.text(1)));
    return out;
}

// Applies the task-level filter for others' eyes: locked and private tasks stay out even when
// their list is shared.
DbResult<std::vector<std::string>> AgentListWork::visible_task_ids_of_list(std::string_view list_id) {
    auto st = TRY(impl_->conn->prepare(
        "SELECT id FROM tasks WHERE list_id = ?1 AND is_deleted = 0 AND is_locked = 0 AND is_private = 0"));
    TRY(st.bind(1, list_id));
    std::vector<std::string> out;
    while (TRY(st.step())) out.push_back(TRY(st.text(0)));
    return out;
}

// Works in three steps: gather the groups that count as shared, load the live lists with their
// live share, then decide list by list who sees it and by which way.
DbResult<SharingSnapshot> AgentListWork::sharing_snapshot(const std::set<std::string>& held_groups, SnapshotTasks tasks) {
    SharingSnapshot snap;
    const std::string live(kLive);
    // Kept apart from the wider shared set because the rule for ended shares below applies only to
    // groups this user owns.
    std::set<std::string> owned_groups;
    for (auto& g : TRY(query_texts("SELECT s.local_id FROM share_state s WHERE s.kind = 'group' AND s.role = 'owner' AND " + live)))
        owned_groups.insert(std::move(g));
    // Three sources make a group count as shared: an owned live share, the groups the caller
    // passes in, and those in the database's own holds.
    std::set<std::string> shared = owned_groups;
    shared.insert(held_groups.begin(), held_groups.end());
    if (impl_->db && impl_->db->group_holds)
        for (auto& g : impl_->db->group_holds->held()) shared.insert(std::move(g));
    // Lists that have a share row whose status is no longer live.
    std::set<std::string> ended_own;
    for (auto& l : TRY(query_texts("SELECT s.local_id FROM share_state s WHERE s.kind = 'list' AND NOT " + live)))
        ended_own.insert(std::move(l));

    struct Row {
        std::string id;
        std::optional<std::string> group;
        std::optional<ShareRole> role;
        std::optional<std::string> group_stream;
    };
    std::vector<Row> rows;
    {
        // The live test sits in the join condition, not in WHERE, so a list without a live share
        // still yields a row, with a NULL role.
        auto st = TRY(impl_->conn->prepare(
            "SELECT l.id, l.name, l.group_id, l.is_private, s.role, s.group_stream_id "
            "FROM lists l LEFT JOIN share_state s ON s.kind = 'list' AND s.local_id = l.id AND " + live +
            " WHERE l.is_deleted = 0"));
        while (TRY(st.step())) {
            std::optional<ShareRole> role;
            if (!st.is_null(4)) role = read_share_role(TRY(st.text_view(4)));
            Row r{TRY(st.text(0)), TRY(st.optional_text(2)), role, TRY(st.optional_text(5))};
            // Names are recorded before the private check, so snap.lists covers private lists too,
            // while the sharing decisions below never reach them.
            snap.lists[r.id] = TRY(st.text(1));
            if (TRY(st.int64(3)) != 0) continue;
            rows.push_back(std::move(r));
        }
    }
    for (const auto& r : rows) {
        const bool own_share = r.role.has_value();
        // A list shared to this user belongs to another owner, so sharing the group it was filed
        // under doesn't pass it on.
        const bool from_someone = own_share && *r.role != ShareRole::owner;
        if (own_share && !from_someone) snap.shared_as_owner.insert(r.id);
        bool through = r.group && shared.contains(*r.group) && !from_someone;
        // An empty group stream marks a list shared on its own, apart from the group.
        if (through && own_share && r.group_stream && r.group_stream->empty()) through = false;
        // Ended share in an owned group: the list stays out, although an unshared list in the same
        // group would be in. In a group that is shared only through a hold this doesn't apply.
        if (through && !own_share && ended_own.contains(r.id) && owned_groups.contains(*r.group)) through = false;
        if (through) snap.seen_through_group[r.id] = *r.group;
        // Neither shared directly nor through its group, so nobody else sees it and it gets no
        // entry.
        if (!own_share && !through) continue;
        // The list's own share is asked for even when there is none, as sharing_people ignores
        // missing rows. A list shared both ways gets the union of both sets of people.
        std::vector<ShareTarget> targets{{"list", r.id}};
        if (through) targets.push_back({"group", *r.group});
        SharingSnapshot::SeenList seen;
        if (through) seen.group = *r.group;
        for (auto& [user, _] : TRY(sharing_people(targets))) seen.people.insert(user);
        snap.seen_by_others[r.id] = std::move(seen);
        // Costs one more query per seen list, so callers that don't need the task map can leave it
        // out.
        if (tasks == SnapshotTasks::read)
            for (auto& t : TRY(visible_task_ids_of_list(r.id))) snap.tasks_seen[t] = r.id;
    }
    // The shared set may still name groups that are deleted or unknown here; only ids with a live
    // group row are reported.
    std::set<std::string> live_groups;
    for (auto& g : TRY(query_texts("SELECT id FROM list_groups WHERE is_deleted = 0"))) live_groups.insert(std::move(g));
    for (const auto& g : shared)
        if (live_groups.contains(g)) snap.shared_groups.insert(g);
    return snap;
}

}  // namespace orvane::db
