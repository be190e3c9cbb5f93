// What agent list, group and sharing operations read and write, on the
// unit of work of one AgentWork: lists and groups with their open-task
// counts, the local share rows and the people they reach, and the sharing
// picture an operation compares before and after its change. Used by the
// thread running that AgentWork.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orvane/db/share/share_records.hpp"
#include "orvane/db/store/agent_work.hpp"

namespace orvane::db {

// One share_state row as the bridge reads it.
struct ShareStateRow {
    std::string stream_id, kind, local_id;
    ShareRole role = ShareRole::viewer;
    std::string owner_id;
    ShareStatus status = ShareStatus::active;
    std::optional<std::string> group_stream_id;
};
struct AgentShareMember {
    std::string user_id;
    ShareRole role = ShareRole::viewer;
    std::optional<std::string> display_name, access_until;
};

// Who sees what of the user's data at one moment; keys are id texts.
struct SharingSnapshot {
    struct SeenList {
        std::optional<std::string> group;
        std::set<std::string> people;
        friend bool operator==(const SeenList&, const SeenList&) = default;
    };
    std::map<std::string, std::string> lists;  // every live list: id to name
    std::set<std::string> shared_groups;
    std::map<std::string, std::string> seen_through_group;  // list to group
    std::set<std::string> shared_as_owner;
    std::map<std::string, SeenList> seen_by_others;
    std::map<std::string, std::string> tasks_seen;  // task to list
    friend bool operator==(const SharingSnapshot&, const SharingSnapshot&) = default;
};

// A shared list or group named for list_sharing_people.
struct ShareTarget {
    std::string kind;  // list or group
    std::string local_id;
};

class AgentListWork {
public:
    explicit AgentListWork(AgentWork& work);

    // --- lists ------------------------------------------------------------
    DbResult<std::optional<domain::List>> list(const base::Uuid& id);
    // Open: live, unlocked, not finished; tasks without a list count under the Inbox.
    DbResult<std::unordered_map<base::Uuid, std::uint32_t>> open_task_counts();
    // The same counts for these lists only, through the list index.
    DbResult<std::unordered_map<base::Uuid, std::uint32_t>> open_task_counts(std::span<const base::Uuid> lists);
    DbResult<std::uint32_t> open_task_count(const base::Uuid& list);
    DbResult<base::Uuid> local_user_id();
    // Name taken by another live list: the name_taken error.
    DbResult<domain::List> insert_list(const domain::List& list);
    DbResult<domain::List> update_list(const domain::List& list);
    // The lists moved.
    DbResult<std::uint32_t> set_group(std::span<const base::Uuid> lists, const std::optional<base::Uuid>& group);
    // The number of tasks moved to `to`.
    DbResult<std::uint32_t> delete_list(const base::Uuid& id, const base::Uuid& to, domain::Timestamp now);

    // --- groups -----------------------------------------------------------
    DbResult<std::optional<domain::ListGroup>> group(const base::Uuid& id);
    // Live groups in stored order.
    DbResult<std::vector<domain::ListGroup>> groups();
    // Name taken by another live group: the name_taken error.
    DbResult<domain::ListGroup> create_group(std::string_view name, std::span<const base::Uuid> lists);
    DbResult<domain::ListGroup> rename_group(const base::Uuid& id, std::string_view name);
    // Its lists leave it and stay.
    DbResult<void> remove_group(const base::Uuid& id);
    // A deleted group live again, with those of the lists that no other live
    // group holds meanwhile; gives how many went back. A live group with its
    // name: the name_taken error.
    DbResult<std::uint32_t> restore_group(const base::Uuid& id, std::span<const base::Uuid> lists);
    // Each group's live lists by order key, creation, id.
    DbResult<std::unordered_map<base::Uuid, std::vector<base::Uuid>>> group_list_ids();

    // --- tags ---------------------------------------------------------------
    struct TagRow {
        domain::Tag tag;
        std::string clock;
        std::vector<base::Uuid> task_ids;  // the tasks carrying it
    };
    // Tags no live task uses, or that a live unlocked task in the lists uses, with their clocks.
    DbResult<std::vector<std::pair<domain::Tag, std::string>>> visible_tags(const AgentLists& lists);
    DbResult<std::optional<TagRow>> tag(const base::Uuid& id);
    DbResult<void> rename_tag(const domain::Tag& tag);
    // Off every task, then gone.
    DbResult<void> remove_tag(const base::Uuid& id);
    // A removed tag back from its record, on those of the tasks still there;
    // a tag with its name: the name_taken error.
    DbResult<void> restore_tag(const domain::Tag& tag, std::span<const base::Uuid> task_ids);
    // Every link row of the tag, whatever became of the link or its task.
    DbResult<std::int64_t> tag_links(const base::Uuid& id);

    // --- sharing ------------------------------------------------------------
    // The first column of each row of a statement without parameters.
    DbResult<std::vector<std::string>> query_texts(std::string_view sql);
    // The same for a statement with the one parameter ?1; a NULL is left out.
    DbResult<std::vector<std::string>> query_texts(std::string_view sql, std::string_view param);
    DbResult<std::vector<ShareStateRow>> share_states();
    DbResult<std::optional<ShareStateRow>> share_state(std::string_view kind, std::string_view local_id);
    // Owner first, then by user id.
    DbResult<std::vector<AgentShareMember>> share_members(std::string_view stream_id);
    // Everyone else who sees the targets through a live share: user id to name.
    DbResult<std::map<std::string, std::optional<std::string>>> sharing_people(std::span<const ShareTarget> targets);
    // The lists that sharing the group would carry: live, not private, and
    // not shared on their own or by someone else; in list order.
    DbResult<std::vector<std::pair<std::string, std::string>>> group_share_lists(std::string_view group_id);
    // The tasks of a list that its sharing shows to others.
    DbResult<std::vector<std::string>> visible_task_ids_of_list(std::string_view list_id);
    // `held_groups`: groups whose share is being set up right now, besides
    // those the database holds (Database::hold_group_share). A change
    // that moves no task may leave the tasks out: they can't differ.
    enum class SnapshotTasks { read, left_out };
    DbResult<SharingSnapshot> sharing_snapshot(const std::set<std::string>& held_groups,
                                               SnapshotTasks tasks = SnapshotTasks::read);

private:
    AgentWork::Impl* impl_;
};

}  // namespace orvane::db
